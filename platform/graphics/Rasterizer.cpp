#include "platform/graphics/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "util/Int128.h"

namespace kreslio {

namespace {

inline void PutPixel(const TRasterTarget& T, int64_t X, int64_t Y, TColor RGB) {
  uint8_t* P = T.Bits + Y * T.Stride + X * 3;
  P[0] = static_cast<uint8_t>(RGB >> 16);
  P[1] = static_cast<uint8_t>(RGB >> 8);
  P[2] = static_cast<uint8_t>(RGB);
}

// One Bresenham line, seen along its major axis: pixel i has the major
// coordinate Major0 + MajorStep * i and the minor offset
// floor((2 * i * DMinor + DMajor) / (2 * DMajor)), that is i * DMinor / DMajor
// rounded half up.
struct TLineWalk {
  bool XMajor = true;
  int64_t Major0 = 0, Minor0 = 0;
  int64_t MajorStep = 1, MinorStep = 1;
  int64_t DMajor = 0, DMinor = 0;

  TLineWalk(TPoint64 A, TPoint64 B) {
    const int64_t DX = B.X - A.X, DY = B.Y - A.Y;
    XMajor = std::abs(DX) >= std::abs(DY);
    const int64_t DMaj = XMajor ? DX : DY, DMin = XMajor ? DY : DX;
    Major0 = XMajor ? A.X : A.Y;
    Minor0 = XMajor ? A.Y : A.X;
    MajorStep = DMaj < 0 ? -1 : 1;
    MinorStep = DMin < 0 ? -1 : 1;
    DMajor = std::abs(DMaj);
    DMinor = std::abs(DMin);
  }

  // The steps i in [0, DMajor] whose major coordinate lies in [Lo, Hi).
  bool StepRange(int64_t Lo, int64_t Hi, int64_t& I0, int64_t& I1) const {
    if (MajorStep > 0) {
      I0 = Lo - Major0;
      I1 = Hi - 1 - Major0;
    } else {
      I0 = Major0 - (Hi - 1);
      I1 = Major0 - Lo;
    }
    I0 = std::max<int64_t>(I0, 0);
    I1 = std::min<int64_t>(I1, DMajor);
    return I0 <= I1;
  }
};

// Walks the steps I0..I1 and calls Visit(X, Y) for each pixel. The minor
// offset is kept as a quotient and remainder, so each step is one add and
// one compare (plain: Off = (2 * i * DMinor + DMajor) / (2 * DMajor)).
// The minor offset of step I0 as quotient Off and remainder Rem of
// (2 * I0 * DMinor + DMajor) / (2 * DMajor); DMajor > 0.
void StartOffset(const TLineWalk& L, int64_t I0, int64_t& Off, int64_t& Rem) {
  const int64_t Den = 2 * L.DMajor;
  Off = 0, Rem = L.DMajor; // step 0: offset 0, remainder DMajor
  if (I0 > 0 && I0 < (int64_t(1) << 30) && L.DMinor < (int64_t(1) << 30)) {
    const int64_t Num = 2 * I0 * L.DMinor + L.DMajor; // fits in 64 bits
    Off = Num / Den;
    Rem = Num % Den;
  } else if (I0 > 0) {
    const TInt128 Num = TInt128(2) * I0 * L.DMinor + L.DMajor;
    Off = static_cast<int64_t>(Num / Den);
    Rem = static_cast<int64_t>(Num % Den);
  }
}

template <typename TVisit> void WalkLine(const TLineWalk& L, int64_t I0, int64_t I1, TVisit&& Visit) {
  if (L.DMajor == 0) {
    Visit(L.XMajor ? L.Major0 : L.Minor0, L.XMajor ? L.Minor0 : L.Major0);
    return;
  }
  const int64_t Den = 2 * L.DMajor;
  int64_t Off = 0, Rem = 0;
  StartOffset(L, I0, Off, Rem);
  int64_t Major = L.Major0 + L.MajorStep * I0;
  for (int64_t I = I0; I <= I1; ++I) {
    const int64_t Minor = L.Minor0 + L.MinorStep * Off;
    if (L.XMajor)
      Visit(Major, Minor);
    else
      Visit(Minor, Major);
    Major += L.MajorStep;
    Rem += 2 * L.DMinor;
    if (Rem >= Den) {
      Rem -= Den;
      ++Off;
    }
  }
}

// Walks the steps I0..I1 as runs of steps with the same minor coordinate,
// in walk order: Visit(Minor, MajorFirst, MajorLast, IsFirstRun, IsLastRun).
// (Plain: WalkLine, starting a new run whenever the minor coordinate changes.)
template <typename TVisit> void WalkRuns(const TLineWalk& L, int64_t I0, int64_t I1, TVisit&& Visit) {
  // A single point is one run: with no steps, the loop below visits it.
  const int64_t Den = L.DMajor == 0 ? 1 : 2 * L.DMajor, Inc = 2 * L.DMinor;
  int64_t Off = 0, Rem = 0;
  if (L.DMajor > 0)
    StartOffset(L, I0, Off, Rem);
  int64_t Major = L.Major0 + L.MajorStep * I0;
  for (int64_t I = I0, First = 1;; First = 0) {
    const int64_t Start = Major;
    while (I < I1 && (Rem += Inc) < Den) // step I + 1 stays on this minor coordinate
      ++I, Major += L.MajorStep;
    const bool Last = I >= I1;
    Visit(L.Minor0 + L.MinorStep * Off, Start, Major, First != 0, Last);
    if (Last)
      return;
    Rem -= Den, ++Off, ++I, Major += L.MajorStep;
  }
}

void ThinLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, TColor RGB) {
  const TLineWalk L(A, B);
  int64_t I0 = 0, I1 = 0;
  const bool Fits = L.XMajor ? L.StepRange(T.Clip.Left, T.Clip.Right, I0, I1)
                             : L.StepRange(T.Clip.Top, T.Clip.Bottom, I0, I1);
  if (!Fits)
    return;
  const TRect C = T.Clip;
  WalkLine(L, I0, I1, [&](int64_t X, int64_t Y) {
    if (X >= C.Left && X < C.Right && Y >= C.Top && Y < C.Bottom)
      PutPixel(T, X, Y, RGB);
  });
}

// Sixteen pixels of one colour (B, G, R repeated): rows are filled by block
// copies from it, and since a pixel is the pattern's period, a copy may
// start at any pixel.
struct TFillPattern {
  uint8_t Bytes[48];
  explicit TFillPattern(TColor RGB) {
    for (int I = 0; I < 48; I += 3) {
      Bytes[I] = static_cast<uint8_t>(RGB >> 16);
      Bytes[I + 1] = static_cast<uint8_t>(RGB >> 8);
      Bytes[I + 2] = static_cast<uint8_t>(RGB);
    }
  }
};

// N pixels from P on. Plain: P[0] = B, P[1] = G, P[2] = R for each pixel.
// Here groups of 16, 8 or 4 pixels are copied whole; the last group ends at
// the last pixel and overlaps the one before rather than running past it.
inline void FillPixels(uint8_t* P, int64_t N, const TFillPattern& Pat) {
  if (N >= 16) {
    int64_t I = 0;
    for (; I + 16 <= N; I += 16)
      std::memcpy(P + I * 3, Pat.Bytes, 48);
    if (I < N)
      std::memcpy(P + (N - 16) * 3, Pat.Bytes, 48);
    return;
  }
  if (N >= 8) {
    std::memcpy(P, Pat.Bytes, 24);
    std::memcpy(P + (N - 8) * 3, Pat.Bytes, 24);
    return;
  }
  if (N >= 4) {
    std::memcpy(P, Pat.Bytes, 12);
    std::memcpy(P + (N - 4) * 3, Pat.Bytes, 12);
    return;
  }
  for (int64_t I = 0; I < N; ++I)
    std::memcpy(P + I * 3, Pat.Bytes, 3);
}

// Half-width of disc row D (-R <= D <= R): a table lookup, or for a pen too
// wide for a table, worked out each time. Reach lists the distances T
// (0 <= T <= R) at which a run of a flat line can give a row its end (see
// WideLineSpans); without a table, every T is tried.
struct TTableHalf {
  const int32_t* Mid; // row 0 of the table
  const int32_t* Reach;
  const int32_t* ReachEnd;
  int32_t operator()(int64_t D) const { return Mid[D]; }
};
struct TComputedHalf {
  int64_t R;
  int64_t operator()(int64_t D) const { return DiscHalfWidth(R, D < 0 ? -D : D); }
};

// The span of each row RowLo .. RowHi - 1 of a wide line, as inclusive ends
// Left and Right (empty while Left > Right), widened disc by disc.
template <typename TInt, typename THalf> struct TWideSpans {
  TInt* Left;
  TInt* Right;
  int64_t RowLo, RowHi;
  THalf Half;

  // Rows Cy + D for D in [DLo, DHi] reach X - Half(D) on the left.
  void WidenLeft(int64_t Cy, int64_t DLo, int64_t DHi, TInt X) const {
    const int64_t Y0 = std::max(Cy + DLo, RowLo), Y1 = std::min(Cy + DHi, RowHi - 1);
    for (int64_t Y = Y0; Y <= Y1; ++Y) {
      const TInt V = static_cast<TInt>(X - Half(Y - Cy));
      TInt& E = Left[Y - RowLo];
      E = V < E ? V : E;
    }
  }
  // Rows Cy + D for D in [DLo, DHi] reach X + Half(D) on the right.
  void WidenRight(int64_t Cy, int64_t DLo, int64_t DHi, TInt X) const {
    const int64_t Y0 = std::max(Cy + DLo, RowLo), Y1 = std::min(Cy + DHi, RowHi - 1);
    for (int64_t Y = Y0; Y <= Y1; ++Y) {
      const TInt V = static_cast<TInt>(X + Half(Y - Cy));
      TInt& E = Right[Y - RowLo];
      E = V > E ? V : E;
    }
  }
  // Rows Cy + Sigma * T for the distances T of Half's Reach: on the left
  // when Side < 0 (X - Half), else on the right (X + Half).
  void WidenReach(int64_t Cy, int64_t Sigma, int Side, TInt X) const {
    if constexpr (std::is_same_v<THalf, TComputedHalf>) {
      const int64_t R = Half.R, Lo = Sigma > 0 ? 0 : -R, Hi = Sigma > 0 ? R : 0;
      if (Side < 0)
        WidenLeft(Cy, Lo, Hi, X);
      else
        WidenRight(Cy, Lo, Hi, X);
    } else {
      for (const int32_t* T = Half.Reach; T != Half.ReachEnd; ++T) {
        const int64_t D = Sigma * *T, Y = Cy + D;
        if (Y < RowLo || Y >= RowHi)
          continue;
        TInt& E = (Side < 0 ? Left : Right)[Y - RowLo];
        const TInt V = static_cast<TInt>(Side < 0 ? X - Half(D) : X + Half(D));
        E = (Side < 0 ? V < E : V > E) ? V : E;
      }
    }
  }
  // Rows [Y0, Y1] all reach [X0, X1].
  void WidenFlat(int64_t Y0, int64_t Y1, TInt X0, TInt X1) const {
    Y0 = std::max(Y0, RowLo), Y1 = std::min(Y1, RowHi - 1);
    for (int64_t Y = Y0; Y <= Y1; ++Y) {
      TInt& L = Left[Y - RowLo];
      TInt& R = Right[Y - RowLo];
      L = X0 < L ? X0 : L;
      R = X1 > R ? X1 : R;
    }
  }
};

// Collects the spans of the discs of radius R centred on steps I0..I1 of
// the line, then fills them. The discs are taken a run of centres with the
// same minor coordinate at a time. (Plain: for every centre and every row K
// of its disc, widen that row's span by the disc's half-width there.)
template <typename TInt, typename THalf>
void WideLineSpans(const TRasterTarget& T, const TLineWalk& L, int64_t I0, int64_t I1, int64_t R,
                   const TWideSpans<TInt, THalf>& S, TColor RGB) {
  const TRect C = T.Clip;
  const int64_t RowCount = S.RowHi - S.RowLo;
  // Empty rows: bytes 0x7F make a number above every span end, 0x80 one
  // below (plain: fill with the type's max and min).
  std::memset(S.Left, 0x7F, static_cast<size_t>(RowCount) * sizeof(TInt));
  std::memset(S.Right, 0x80, static_cast<size_t>(RowCount) * sizeof(TInt));
  if (L.XMajor) {
    // A run is a row of centres [A0, A1] x {Cy}; runs step one pixel left
    // or right and one row. Row Y's left end is the least of s - Half(T)
    // over runs with start s at distance T from Y. A run further right than
    // the one on row Y starts further right with a narrower disc row there,
    // so only runs on the row or left of it count. Among those, the one at
    // T starts at least a pixel left of the one at T - 1, so it wins or
    // ties unless Half drops by 2 or more from T - 1 to T: only distances T
    // followed by such a drop (and T = R) can give a row its end, and those
    // are Half's Reach. The leftmost run, with no runs beyond it, widens all
    // its rows. The right ends mirror this. (Plain: every run widens all
    // 2R + 1 rows of its discs on both sides.)
    const int64_t Sigma = L.MajorStep * L.MinorStep; // row step from one run to the next on the right
    WalkRuns(L, I0, I1, [&](int64_t Cy, int64_t A0, int64_t A1, bool First, bool Last) {
      if (A0 > A1)
        std::swap(A0, A1);
      const bool Leftmost = L.MajorStep > 0 ? First : Last, Rightmost = L.MajorStep > 0 ? Last : First;
      if (Leftmost)
        S.WidenLeft(Cy, -R, R, static_cast<TInt>(A0));
      else
        S.WidenReach(Cy, Sigma, -1, static_cast<TInt>(A0));
      if (Rightmost)
        S.WidenRight(Cy, -R, R, static_cast<TInt>(A1));
      else
        S.WidenReach(Cy, -Sigma, 1, static_cast<TInt>(A1));
    });
  } else {
    // A run is a column of centres {Cx} x [A0, A1]: rows above it reach the
    // top centre's disc, rows below the bottom one's, rows beside it the
    // full radius. As above, a run right of the one beside row Y is further
    // right and further away, so it cannot set the row's left end: a run
    // widens on the left only the rows towards the runs right of it (and
    // the leftmost run all), and mirrored on the right. Cx is clamped to a
    // column whose discs reach the clip in the same way, so that it fits
    // TInt. (Plain: every run widens the rows of all its discs.)
    const int64_t Sigma = L.MajorStep * L.MinorStep; // row step towards the next run on the right
    const TInt H0 = static_cast<TInt>(S.Half(0));
    WalkRuns(L, I0, I1, [&](int64_t Cx, int64_t A0, int64_t A1, bool First, bool Last) {
      if (A0 > A1)
        std::swap(A0, A1);
      const bool Leftmost = L.MinorStep > 0 ? First : Last, Rightmost = L.MinorStep > 0 ? Last : First;
      const TInt X = static_cast<TInt>(std::clamp<int64_t>(Cx, C.Left - R - 1, C.Right + R));
      S.WidenFlat(A0, A1, X - H0, X + H0);
      if (Sigma < 0 || Leftmost)
        S.WidenLeft(A0, -R, -1, X);
      if (Sigma > 0 || Leftmost)
        S.WidenLeft(A1, 1, R, X);
      if (Sigma > 0 || Rightmost)
        S.WidenRight(A0, -R, -1, X);
      if (Sigma < 0 || Rightmost)
        S.WidenRight(A1, 1, R, X);
    });
  }
  const TFillPattern Pat(RGB);
  for (int64_t Y = S.RowLo; Y < S.RowHi; ++Y) {
    const int64_t X0 = std::max<int64_t>(S.Left[Y - S.RowLo], C.Left);
    const int64_t X1 =
        std::min<int64_t>(S.Right[Y - S.RowLo], C.Right - 1) + 1; // Right may be the empty marker
    if (X0 < X1)
      FillPixels(T.Bits + Y * T.Stride + X0 * 3, X1 - X0, Pat);
  }
}

// The disc table for radius R, made the latest of the scratch's two.
const TDiscTable& DiscTable(TRasterScratch& S, int64_t R) {
  if (S.Discs[0].Radius == R)
    return S.Discs[0];
  std::swap(S.Discs[0], S.Discs[1]);
  TDiscTable& D = S.Discs[0];
  if (D.Radius == R)
    return D;
  D.HalfWidths.resize(static_cast<size_t>(2 * R + 1));
  for (int64_t K = 0; K <= R; ++K)
    D.HalfWidths[static_cast<size_t>(R - K)] = D.HalfWidths[static_cast<size_t>(R + K)] =
        static_cast<int32_t>(DiscHalfWidth(R, K));
  D.Reach.clear();
  for (int64_t K = 0; K <= R; ++K)
    if (K == R ||
        D.HalfWidths[static_cast<size_t>(R + K)] - D.HalfWidths[static_cast<size_t>(R + K + 1)] >= 2)
      D.Reach.push_back(static_cast<int32_t>(K));
  D.Radius = R;
  return D;
}

// The largest radius given a table of half-widths (and int32 span ends).
constexpr int64_t MaxTableRadius = int64_t(1) << 16;

// A round-pen line: the union of discs centred on the Bresenham pixels. Each
// disc is one span a row, and along a monotone line the discs touching a row
// follow one another, so the union is one span a row: collect its ends, then
// fill. (Plain: stamp a disc at every line pixel.)
void WideLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t R, TColor RGB, TRasterScratch& S) {
  const TRect C = T.Clip;
  const int64_t RowLo = std::max<int64_t>(std::min(A.Y, B.Y) - R, C.Top);
  const int64_t RowHi = std::min<int64_t>(std::max(A.Y, B.Y) + R + 1, C.Bottom);
  if (RowLo >= RowHi)
    return;
  if (std::max(A.X, B.X) + R < C.Left || std::min(A.X, B.X) - R >= C.Right)
    return;
  const TLineWalk L(A, B);
  int64_t I0 = 0, I1 = 0;
  const bool Fits =
      L.XMajor ? L.StepRange(C.Left - R, C.Right + R, I0, I1) : L.StepRange(C.Top - R, C.Bottom + R, I0, I1);
  if (!Fits)
    return;
  const size_t Rows = static_cast<size_t>(RowHi - RowLo);
  // Span ends lie in [Left - 2R - 1, Right + 2R]; int32 holds them, below
  // the empty marker, for any pen with a table.
  if (R > MaxTableRadius || int64_t(C.Right) + 2 * R + 1 >= 0x7F7F7F7F) {
    std::vector<int64_t> Left(Rows), Right(Rows);
    WideLineSpans(T, L, I0, I1, R,
                  TWideSpans<int64_t, TComputedHalf>{Left.data(), Right.data(), RowLo, RowHi, {R}}, RGB);
    return;
  }
  if (S.SpanLeft.size() < Rows) {
    S.SpanLeft.resize(Rows);
    S.SpanRight.resize(Rows);
  }
  const TDiscTable& D = DiscTable(S, R);
  const TTableHalf Half{D.HalfWidths.data() + R, D.Reach.data(), D.Reach.data() + D.Reach.size()};
  WideLineSpans(T, L, I0, I1, R,
                TWideSpans<int32_t, TTableHalf>{S.SpanLeft.data(), S.SpanRight.data(), RowLo, RowHi, Half},
                RGB);
}

// The ellipse of a box as a predicate on doubled offsets from its centre:
// U = 2x + 1 - (Left + Right), V = 2y + 1 - (Top + Bottom); inside when
// (U / W)^2 + (V / H)^2 <= 1, multiplied out to stay in integers.
struct TEllipseBox {
  int64_t Left, Top, Right, Bottom;
  int64_t W() const { return Right - Left; }
  int64_t H() const { return Bottom - Top; }
  bool Valid() const { return W() > 0 && H() > 0; }
  bool Contains(int64_t X, int64_t Y) const {
    const TInt128 U = 2 * X + 1 - (Left + Right), V = 2 * Y + 1 - (Top + Bottom);
    const TInt128 WW = TInt128(W()) * W(), HH = TInt128(H()) * H();
    return U * U * HH + V * V * WW <= WW * HH;
  }
  // Row Y's pixels inside, [X0, X1]; false when none.
  bool Span(int64_t Y, int64_t& X0, int64_t& X1) const {
    if (Y < Top || Y >= Bottom)
      return false;
    const int64_t Mid2 = Left + Right - 1; // twice the centre column
    const long double V = static_cast<long double>(2 * Y + 1 - (Top + Bottom));
    const long double Hd = static_cast<long double>(H());
    const long double UMax =
        static_cast<long double>(W()) * std::sqrt(std::max<long double>(0, Hd * Hd - V * V)) / Hd;
    int64_t XR = static_cast<int64_t>(std::floor((static_cast<long double>(Mid2) + UMax) / 2));
    // The estimate is within a pixel or so; settle it exactly.
    while (Contains(XR + 1, Y))
      ++XR;
    while (2 * XR >= Mid2 && !Contains(XR, Y))
      --XR;
    X1 = XR;
    X0 = Mid2 - XR;
    return X0 <= X1;
  }
};

} // namespace

int64_t PenRadius(int32_t Width) { return Width <= 1 ? 0 : Width / 2; }

int64_t DiscHalfWidth(int64_t Radius, int64_t K) {
  const int64_t Limit = Radius * Radius + Radius - K * K;
  if (Limit < 0)
    return -1;
  int64_t I = static_cast<int64_t>(std::sqrt(static_cast<double>(Limit)));
  while (I * I > Limit)
    --I;
  while ((I + 1) * (I + 1) <= Limit)
    ++I;
  return I;
}

namespace {

// FillSpan with the colour's pattern made once by the caller.
void FillSpanWith(const TRasterTarget& T, int64_t Y, int64_t X0, int64_t X1, const TFillPattern& Pat) {
  if (Y < T.Clip.Top || Y >= T.Clip.Bottom)
    return;
  X0 = std::max<int64_t>(X0, T.Clip.Left);
  X1 = std::min<int64_t>(X1, T.Clip.Right);
  if (X0 < X1)
    FillPixels(T.Bits + Y * T.Stride + X0 * 3, X1 - X0, Pat);
}

} // namespace

void FillSpan(const TRasterTarget& T, int64_t Y, int64_t X0, int64_t X1, TColor RGB) {
  FillSpanWith(T, Y, X0, X1, TFillPattern(RGB));
}

void FillRectangle(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                   TColor RGB) {
  const int64_t Y0 = std::max<int64_t>(Top, T.Clip.Top), Y1 = std::min<int64_t>(Bottom, T.Clip.Bottom);
  const int64_t X0 = std::max<int64_t>(Left, T.Clip.Left), X1 = std::min<int64_t>(Right, T.Clip.Right);
  if (Y0 >= Y1 || X0 >= X1)
    return;
  const TFillPattern Pat(RGB);
  for (int64_t Y = Y0; Y < Y1; ++Y)
    FillPixels(T.Bits + Y * T.Stride + X0 * 3, X1 - X0, Pat);
}

void RasterLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t Radius, TColor RGB,
                TRasterScratch& S) {
  if (T.Empty())
    return;
  if (Radius <= 0)
    ThinLine(T, A, B, RGB);
  else
    WideLine(T, A, B, Radius, RGB, S);
}

void RasterEllipse(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                   int64_t PenWidth, TColor PenRGB, TColor BrushRGB) {
  const TEllipseBox Outer{Left, Top, Right, Bottom};
  if (T.Empty() || !Outer.Valid() || Outer.W() > MaxEllipseSide || Outer.H() > MaxEllipseSide)
    return;
  if (PenRGB < 0 && BrushRGB < 0)
    return;
  const TEllipseBox Inner{Left + PenWidth, Top + PenWidth, Right - PenWidth, Bottom - PenWidth};
  const TFillPattern Pen(PenRGB), Brush(BrushRGB);
  const int64_t Y0 = std::max<int64_t>(Top, T.Clip.Top), Y1 = std::min<int64_t>(Bottom, T.Clip.Bottom);
  for (int64_t Y = Y0; Y < Y1; ++Y) {
    int64_t X0 = 0, X1 = 0;
    if (!Outer.Span(Y, X0, X1))
      continue;
    if (PenRGB < 0) {
      FillSpanWith(T, Y, X0, X1 + 1, Brush);
      continue;
    }
    int64_t I0 = 0, I1 = 0;
    if (!Inner.Valid() || !Inner.Span(Y, I0, I1)) {
      FillSpanWith(T, Y, X0, X1 + 1, Pen);
      continue;
    }
    FillSpanWith(T, Y, X0, I0, Pen);
    if (BrushRGB >= 0)
      FillSpanWith(T, Y, I0, I1 + 1, Brush);
    FillSpanWith(T, Y, I1 + 1, X1 + 1, Pen);
  }
}

namespace {

// A non-horizontal polygon edge, oriented downwards, active on rows
// [YTop, YBottom). On an active row its left fill bound is X: the first
// pixel whose centre lies at or right of the crossing.
struct TPolyEdge {
  int64_t XA, YA, DX, DY; // upper end and extent (DY > 0)
  int64_t X = 0, Rem = 0; // X = ceil(Num / Den), Rem = X * Den - Num
  int64_t StepQ = 0, StepR = 0;
  int64_t YBottom() const { return YA + DY; }

  // Num = 2 XA DY + (2 Y - 2 YA) DX over Den = 2 DY is the edge's crossing
  // of row Y. Pixel (X, Y) is sampled at the point (X, Y) itself, where the
  // pen's lines put their pixels, so a polygon's fill meets its outline.
  void Start(int64_t Y) {
    const TInt128 Den = 2 * TInt128(DY);
    const TInt128 Num = 2 * TInt128(XA) * DY + (2 * TInt128(Y) - 2 * TInt128(YA)) * DX;
    const TInt128 Q = CeilDiv(Num, Den);
    X = static_cast<int64_t>(Q);
    Rem = static_cast<int64_t>(Q * Den - Num);
    StepQ = static_cast<int64_t>(FloorDiv(2 * TInt128(DX), Den));
    StepR = static_cast<int64_t>(2 * TInt128(DX) - TInt128(StepQ) * Den);
  }
  // Num grows by 2 DX a row; keep X = ceil(Num / Den) without dividing.
  void Step() {
    X += StepQ;
    if (StepR > Rem) {
      ++X;
      Rem += 2 * DY - StepR;
    } else {
      Rem -= StepR;
    }
  }
};

} // namespace

void RasterPolygon(const TRasterTarget& T, const std::vector<TPoint64>& Points, TColor RGB) {
  if (T.Empty() || Points.size() < 3)
    return;
  std::vector<TPolyEdge> Edges;
  Edges.reserve(Points.size());
  for (size_t I = 0; I < Points.size(); ++I) {
    TPoint64 A = Points[I], B = Points[(I + 1) % Points.size()];
    if (A.Y == B.Y)
      continue;
    if (A.Y > B.Y)
      std::swap(A, B);
    Edges.push_back({A.X, A.Y, B.X - A.X, B.Y - A.Y});
  }
  if (Edges.empty())
    return;
  std::sort(Edges.begin(), Edges.end(), [](const TPolyEdge& L, const TPolyEdge& R) { return L.YA < R.YA; });
  int64_t YMax = Edges.front().YBottom();
  for (const TPolyEdge& E : Edges)
    YMax = std::max(YMax, E.YBottom());
  const int64_t Y0 = std::max<int64_t>(Edges.front().YA, T.Clip.Top);
  const int64_t Y1 = std::min<int64_t>(YMax, T.Clip.Bottom);
  const TFillPattern Pat(RGB);
  std::vector<TPolyEdge*> Active;
  std::vector<int64_t> Xs;
  size_t Next = 0;
  for (int64_t Y = Y0; Y < Y1; ++Y) {
    std::erase_if(Active, [Y](const TPolyEdge* E) { return E->YBottom() <= Y; });
    for (TPolyEdge* E : Active)
      E->Step();
    for (; Next < Edges.size() && Edges[Next].YA <= Y; ++Next) {
      if (Edges[Next].YBottom() <= Y)
        continue;
      Edges[Next].Start(Y);
      Active.push_back(&Edges[Next]);
    }
    Xs.clear();
    for (const TPolyEdge* E : Active)
      Xs.push_back(E->X);
    std::sort(Xs.begin(), Xs.end());
    for (size_t K = 0; K + 1 < Xs.size(); K += 2)
      FillSpanWith(T, Y, Xs[K], Xs[K + 1], Pat);
  }
}

} // namespace kreslio
