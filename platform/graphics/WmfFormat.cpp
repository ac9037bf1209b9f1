/*
 * Converts between TMetafile recordings and placeable Windows metafiles. TWmfWriter walks the
 * records once, writing GDI records into FRecords while tracking which pen, brush and font live in
 * the object table, so each is created only when it changes and deleted once nothing refers to it;
 * a clip becomes a SaveDC and IntersectClipRect pair that RestoreDC undoes. Write then prepends
 * the placeable and standard headers, whose counts need the finished records. TWmfReader checks
 * both headers, then steps through records by their size words, replaying the ones it knows onto a
 * TMetafileCanvas with window coordinates mapped to the picture size; malformed input throws.
 */
#include "platform/graphics/WmfFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/Rasterizer.h"
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr uint16_t PS_SOLID = 0, PS_NULL = 5, PS_INSIDEFRAME = 6;
constexpr uint16_t BS_SOLID = 0, BS_NULL = 1;
constexpr uint16_t TRANSPARENT = 1, OPAQUE = 2;
constexpr uint16_t ALTERNATE = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;
constexpr uint32_t SRCCOPY = 0x00CC0020;

// ---------------------------------------------------------------- writing

struct TPenKey {
  // Describes a pen as it is written; Select compares keys so an object equal to the selected one
  // is not created again.
  uint16_t Style = 0;
  int16_t Width = 0;
  uint32_t Color = 0;
  friend bool operator==(const TPenKey&, const TPenKey&) = default;
};

struct TBrushKey {
  uint16_t Style = 0;
  uint32_t Color = 0;
  friend bool operator==(const TBrushKey&, const TBrushKey&) = default;
};

// One kind of selected object (pen, brush or font): its slot in the object
// table and what it is, plus what was selected when the DC was saved.
template <typename TKey> struct TSelection {
  // Slot -1 means nothing of this kind is selected yet; SavedSlot and SavedKey hold the selection
  // at the open SaveDC.
  int Slot = -1;
  TKey Key{};
  int SavedSlot = -1;
  TKey SavedKey{};
};

struct TFontKey {
  int16_t Height = 0;
  uint8_t Style = 0;
  std::string Name;
  friend bool operator==(const TFontKey&, const TFontKey&) = default;
};

// Metafile coordinates are 16-bit; a value such as 40000 throws instead of wrapping.
int16_t Coord(int64_t V) {
  if (V < -32768 || V > 32767)
    throw Exception(
        Fill(Tr("The picture is too large for a Windows metafile (coordinate %1)"), {std::to_string(V)}));
  return static_cast<int16_t>(V);
}

class TWmfWriter {
public:
  std::vector<uint8_t> Write(const TMetafile& M);

private:
  void Emit(uint16_t Function, const std::vector<uint16_t>& Params);
  // The low word goes first, as the format stores 32-bit values.
  static void Push32(std::vector<uint16_t>& P, uint32_t V) {
    P.push_back(static_cast<uint16_t>(V & 0xFFFF));
    P.push_back(static_cast<uint16_t>(V >> 16));
  }
  int CreateObject(uint16_t Function, const std::vector<uint16_t>& Params);
  void DeleteObject(int Slot);
  template <typename TKey>
  void Select(TSelection<TKey>& S, const TKey& Key, uint16_t Function, const std::vector<uint16_t>& Params);
  void SelectPen(const TPen& Pen, bool InsideFrame);
  void SelectBrush(const TBrush& Brush);
  void SelectFont(const TFont& Font);
  void SetClip(const TMetaRecord& R);
  void EndClip();
  template <typename TKey> void Unwind(TSelection<TKey>& S);
  void WriteRecord(const TMetaRecord& R);
  void WriteText(const TMetaRecord& R);
  void WriteImage(const TMetaRecord& R);

  std::vector<uint8_t> FRecords;
  uint32_t FMaxRecord = 0;
  // One entry per object table slot, true while an object lives there; its final size is the table
  // size given in the header.
  std::vector<bool> FSlots;
  TSelection<TPenKey> FPen;
  TSelection<TBrushKey> FBrush;
  TSelection<TFontKey> FFont;
  bool FInSave = false;
  TRect FClip;
  // Whether playback's current position is known to equal FPos, which lets connected lines skip
  // MoveTo.
  bool FPosKnown = false;
  TPoint FPos;
};

void TWmfWriter::Emit(uint16_t Function, const std::vector<uint16_t>& Params) {
  // A record is a 32-bit size in words, counting its two size words and the function word, then
  // the parameters: a LineTo with two parameters is 5 words.
  const uint32_t Words = 3 + static_cast<uint32_t>(Params.size());
  FMaxRecord = std::max(FMaxRecord, Words);
  auto Put16 = [this](uint16_t V) {
    FRecords.push_back(static_cast<uint8_t>(V));
    FRecords.push_back(static_cast<uint8_t>(V >> 8));
  };
  Put16(static_cast<uint16_t>(Words & 0xFFFF));
  Put16(static_cast<uint16_t>(Words >> 16));
  Put16(Function);
  for (uint16_t P : Params)
    Put16(P);
}

int TWmfWriter::CreateObject(uint16_t Function, const std::vector<uint16_t>& Params) {
  Emit(Function, Params);
  // A new object takes the lowest free slot of the table.
  const auto Free = std::find(FSlots.begin(), FSlots.end(), false);
  // The reader's AddObject takes the first free entry in the same way, so the indexes written in
  // SelectObject and DeleteObject match on reading.
  if (Free != FSlots.end()) {
    *Free = true;
    return static_cast<int>(Free - FSlots.begin());
  }
  FSlots.push_back(true);
  return static_cast<int>(FSlots.size() - 1);
}

void TWmfWriter::DeleteObject(int Slot) {
  Emit(META_DELETEOBJECT, {static_cast<uint16_t>(Slot)});
  FSlots[static_cast<size_t>(Slot)] = false;
}

// Creates and selects a new object, then deletes the one it replaced unless
// a saved DC state still refers to it (RestoreDC selects it again).
template <typename TKey>
void TWmfWriter::Select(TSelection<TKey>& S, const TKey& Key, uint16_t Function,
                        const std::vector<uint16_t>& Params) {
  if (S.Slot >= 0 && S.Key == Key)
    return;
  const int Slot = CreateObject(Function, Params);
  // The new object is selected before the old one is deleted, so the DC never holds a deleted
  // object.
  Emit(META_SELECTOBJECT, {static_cast<uint16_t>(Slot)});
  if (S.Slot >= 0 && !(FInSave && S.Slot == S.SavedSlot))
    DeleteObject(S.Slot);
  S.Slot = Slot;
  S.Key = Key;
}

void TWmfWriter::SelectPen(const TPen& Pen, bool InsideFrame) {
  TPenKey K;
  if (Pen.Style == psClear) {
    K.Style = PS_NULL;
  } else {
    // Same full width as the bitmap canvas, so pen widths 2 and 3 both become 3; a width beyond 16
    // bits throws.
    K.Width = Coord(2 * PenRadius(Pen.Width) + 1);
    // An inside-frame pen keeps a wide frame within the shape's box; a one-pixel pen needs no such
    // style.
    K.Style = InsideFrame && K.Width > 1 ? PS_INSIDEFRAME : PS_SOLID;
    K.Color = static_cast<uint32_t>(ColorToRGB(Pen.Color));
  }
  // Parameters: style, width, a zero word, then the colour as two words.
  std::vector<uint16_t> P{K.Style, static_cast<uint16_t>(K.Width), 0};
  Push32(P, K.Color);
  Select(FPen, K, META_CREATEPENINDIRECT, P);
}

void TWmfWriter::SelectBrush(const TBrush& Brush) {
  TBrushKey K;
  K.Style = Brush.Style == bsClear ? BS_NULL : BS_SOLID;
  K.Color = Brush.Style == bsClear ? 0 : static_cast<uint32_t>(ColorToRGB(Brush.Color));
  std::vector<uint16_t> P{K.Style};
  Push32(P, K.Color);
  P.push_back(0); // hatch
  Select(FBrush, K, META_CREATEBRUSHINDIRECT, P);
}

void TWmfWriter::SelectFont(const TFont& Font) {
  // The name is cut to 31 bytes, leaving room for a terminator in the 32-byte field the reader
  // scans; the height goes through Coord.
  const TFontKey K{Coord(Font.Height), Font.Style, Font.Name.substr(0, 31)};
  // Eighteen bytes of fixed fields precede the face name: height at 0, weight at 8, italic at 10,
  // underline at 11, character set at 13; the rest stay zero.
  std::vector<uint8_t> B(18, 0);
  auto Put = [&B](size_t At, int16_t V) {
    B[At] = static_cast<uint8_t>(V);
    B[At + 1] = static_cast<uint8_t>(static_cast<uint16_t>(V) >> 8);
  };
  Put(0, K.Height);
  Put(8, (Font.Style & fsBold) ? 700 : 400);
  B[10] = (Font.Style & fsItalic) ? 1 : 0;
  B[11] = (Font.Style & fsUnderline) ? 1 : 0;
  B[13] = EASTEUROPE_CHARSET;
  const std::string Face = Utf8ToCp1250(K.Name);
  B.insert(B.end(), Face.begin(), Face.end());
  B.push_back(0);
  // Padding to an even size lets the bytes pack into whole words, low byte first.
  if (B.size() % 2)
    B.push_back(0);
  std::vector<uint16_t> P;
  for (size_t I = 0; I < B.size(); I += 2)
    P.push_back(static_cast<uint16_t>(B[I] | (B[I + 1] << 8)));
  Select(FFont, K, META_CREATEFONTINDIRECT, P);
}

template <typename TKey> void TWmfWriter::Unwind(TSelection<TKey>& S) {
  // RestoreDC selects the saved object again; one made since is now free.
  if (S.Slot >= 0 && S.Slot != S.SavedSlot)
    DeleteObject(S.Slot);
  S.Slot = S.SavedSlot;
  S.Key = S.SavedKey;
}

void TWmfWriter::EndClip() {
  if (!FInSave)
    return;
  // -1 restores the most recently saved state.
  Emit(META_RESTOREDC, {static_cast<uint16_t>(-1)});
  FInSave = false;
  Unwind(FPen);
  Unwind(FBrush);
  Unwind(FFont);
  // The position after RestoreDC is not tracked, so the next line writes a MoveTo.
  FPosKnown = false;
}

void TWmfWriter::SetClip(const TMetaRecord& R) {
  // Nothing is written when both are unclipped or share the same clip; any other change first
  // closes the open save, since IntersectClipRect can only narrow the clip.
  if (R.HasClip == FInSave && (!R.HasClip || R.Clip == FClip))
    return;
  EndClip();
  if (!R.HasClip)
    return;
  Emit(META_SAVEDC, {});
  FInSave = true;
  FClip = R.Clip;
  // The selections at the save are what RestoreDC brings back; Select keeps them alive and Unwind
  // returns to them.
  FPen.SavedSlot = FPen.Slot, FPen.SavedKey = FPen.Key;
  FBrush.SavedSlot = FBrush.Slot, FBrush.SavedKey = FBrush.Key;
  FFont.SavedSlot = FFont.Slot, FFont.SavedKey = FFont.Key;
  // Parameters run in reverse, bottom, right, top, left, as the reader's case for this record
  // reads them.
  Emit(META_INTERSECTCLIPRECT,
       {static_cast<uint16_t>(Coord(R.Clip.Bottom)), static_cast<uint16_t>(Coord(R.Clip.Right)),
        static_cast<uint16_t>(Coord(R.Clip.Top)), static_cast<uint16_t>(Coord(R.Clip.Left))});
}

void TWmfWriter::WriteText(const TMetaRecord& R) {
  SelectFont(R.Font);
  std::vector<uint16_t> C;
  Push32(C, static_cast<uint32_t>(ColorToRGB(R.Font.Color)));
  Emit(META_SETTEXTCOLOR, C);
  // An opaque background fills the text's box with the brush colour; a clear brush makes it
  // transparent.
  Emit(META_SETBKMODE, {R.Brush.Style == bsClear ? TRANSPARENT : OPAQUE});
  if (R.Brush.Style != bsClear) {
    std::vector<uint16_t> B;
    Push32(B, static_cast<uint32_t>(ColorToRGB(R.Brush.Color)));
    Emit(META_SETBKCOLOR, B);
  }
  std::string Bytes = Utf8ToCp1250(R.Text);
  // The length goes into one word that the reader takes as signed, hence the 32767 limit.
  if (Bytes.size() > 32767)
    throw Exception(Tr("Text too long for a Windows metafile"));
  std::vector<uint16_t> P{static_cast<uint16_t>(Bytes.size())};
  if (Bytes.size() % 2)
    Bytes += '\0';
  for (size_t I = 0; I < Bytes.size(); I += 2)
    P.push_back(
        static_cast<uint16_t>(static_cast<uint8_t>(Bytes[I]) | (static_cast<uint8_t>(Bytes[I + 1]) << 8)));
  // After the padded text come y and then x of the text's position.
  P.push_back(static_cast<uint16_t>(Coord(R.Points[0].Y)));
  P.push_back(static_cast<uint16_t>(Coord(R.Points[0].X)));
  Emit(META_TEXTOUT, P);
}

// A device-independent bitmap, 24 bits, bottom-up; alpha is blended over
// white because the format has none.
void TWmfWriter::WriteImage(const TMetaRecord& R) {
  const int32_t W = R.ImageWidth, H = R.ImageHeight;
  // Pixels must hold four bytes for every pixel of the picture, else nothing is written.
  if (W <= 0 || H <= 0 || R.Pixels.size() != size_t(W) * size_t(H) * 4)
    return;
  // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, rounded up to
  // 16.
  const uint32_t RowBytes = (static_cast<uint32_t>(W) * 3 + 3) & ~3u;
  std::vector<uint8_t> Dib(40 + size_t(RowBytes) * size_t(H), 0);
  auto Put32 = [&Dib](size_t At, uint32_t V) {
    for (int K = 0; K < 4; ++K)
      Dib[At + K] = static_cast<uint8_t>(V >> (8 * K));
  };
  // Header: its own size 40, the width, a positive height meaning bottom-up rows, then the image
  // size; compression stays zero.
  Put32(0, 40);
  Put32(4, static_cast<uint32_t>(W));
  Put32(8, static_cast<uint32_t>(H));
  Dib[12] = 1;  // planes
  Dib[14] = 24; // bits a pixel
  Put32(20, RowBytes * static_cast<uint32_t>(H));
  for (int32_t Y = 0; Y < H; ++Y) {
    const uint8_t* S = R.Pixels.data() + size_t(Y) * size_t(W) * 4;
    // Row Y of the picture goes to stored row H - 1 - Y because the rows are stored bottom-up.
    uint8_t* D = Dib.data() + 40 + size_t(H - 1 - Y) * RowBytes;
    for (int32_t X = 0; X < W; ++X, S += 4, D += 3)
      for (int K = 0; K < 3; ++K)
        D[K] = static_cast<uint8_t>((S[K] * S[3] + 255 * (255 - S[3]) + 127) / 255);
  }
  const TPoint A = R.Points[0], B = R.Points[1];
  std::vector<uint16_t> P;
  Push32(P, SRCCOPY);
  // With the two-word operation these make the eleven words before the DIB that the reader's DibAt
  // expects: a zero, the picture's height and width, two zeros, then destination height, width, y
  // and x.
  for (int64_t V : {int64_t(0), int64_t(H), int64_t(W), int64_t(0), int64_t(0), int64_t(B.Y) - A.Y,
                    int64_t(B.X) - A.X, int64_t(A.Y), int64_t(A.X)})
    P.push_back(static_cast<uint16_t>(Coord(V)));
  for (size_t I = 0; I < Dib.size(); I += 2)
    P.push_back(static_cast<uint16_t>(Dib[I] | (Dib[I + 1] << 8)));
  Emit(META_STRETCHDIB, P);
}

void TWmfWriter::WriteRecord(const TMetaRecord& R) {
  // The clip is settled first, so objects selected for this record are made inside any new SaveDC.
  SetClip(R);
  const std::vector<TPoint>& Pt = R.Points;
  switch (R.Kind) {
  case mkLine: {
    // Records with an unexpected number of points are skipped without output, here and in the
    // other cases.
    if (Pt.size() != 2)
      return;
    SelectPen(R.Pen, false);
    // A MoveTo is written only when the position is not already the line's start, so a connected
    // run becomes one MoveTo and a series of LineTos.
    if (!FPosKnown || !(FPos == Pt[0]))
      Emit(META_MOVETO, {static_cast<uint16_t>(Coord(Pt[0].Y)), static_cast<uint16_t>(Coord(Pt[0].X))});
    Emit(META_LINETO, {static_cast<uint16_t>(Coord(Pt[1].Y)), static_cast<uint16_t>(Coord(Pt[1].X))});
    FPos = Pt[1];
    FPosKnown = true;
    return;
  }
  case mkRectangle:
  case mkFillRect:
  case mkEllipse: {
    if (Pt.size() != 2)
      return;
    // Rectangles and ellipses take their corners in either order; FillRect uses them as given and
    // skips an empty one.
    int64_t L = std::min(Pt[0].X, Pt[1].X), T = std::min(Pt[0].Y, Pt[1].Y);
    int64_t Ri = std::max(Pt[0].X, Pt[1].X), B = std::max(Pt[0].Y, Pt[1].Y);
    if (R.Kind == mkFillRect) {
      L = Pt[0].X, T = Pt[0].Y, Ri = Pt[1].X, B = Pt[1].Y;
      if (L >= Ri || T >= B)
        return;
    }
    TPen Pen = R.Pen;
    TBrush Brush = R.Brush;
    // FillRect is written as a rectangle with a null pen, filled by the brush.
    if (R.Kind == mkFillRect)
      Pen.Style = psClear;
    // The inside-frame pen keeps wide frames within the box; lines and polygons pass false.
    SelectPen(Pen, true);
    SelectBrush(Brush);
    // Without a pen the format leaves out the right and bottom edge.
    if (R.Kind != mkEllipse && Pen.Style == psClear)
      ++Ri, ++B;
    // Parameters run in reverse, bottom first; the reader's Shape subtracts the added one again
    // for a pen-less rectangle.
    Emit(R.Kind == mkEllipse ? META_ELLIPSE : META_RECTANGLE,
         {static_cast<uint16_t>(Coord(B)), static_cast<uint16_t>(Coord(Ri)), static_cast<uint16_t>(Coord(T)),
          static_cast<uint16_t>(Coord(L))});
    return;
  }
  case mkPolygon: {
    if (Pt.size() < 2)
      return;
    // The reader takes the point count as signed, so at most 32767 points fit.
    if (Pt.size() > 32767)
      throw Exception(Tr("Polygon with too many points for a Windows metafile"));
    SelectPen(R.Pen, false);
    SelectBrush(R.Brush);
    // The count is followed by x, y pairs in point order.
    std::vector<uint16_t> P{static_cast<uint16_t>(Pt.size())};
    for (const TPoint& V : Pt) {
      P.push_back(static_cast<uint16_t>(Coord(V.X)));
      P.push_back(static_cast<uint16_t>(Coord(V.Y)));
    }
    Emit(META_POLYGON, P);
    return;
  }
  case mkText:
    if (Pt.size() == 1)
      WriteText(R);
    return;
  case mkImage:
    if (Pt.size() == 2)
      WriteImage(R);
    return;
  }
}

std::vector<uint8_t> TWmfWriter::Write(const TMetafile& M) {
  // The picture size must fit 16 bits itself; with window origin 0, 0 and this extent the reader's
  // Map is the identity.
  const int16_t W = Coord(M.Width()), H = Coord(M.Height());
  Emit(META_SETWINDOWORG, {0, 0});
  Emit(META_SETWINDOWEXT, {static_cast<uint16_t>(H), static_cast<uint16_t>(W)});
  // Alternate filling is the even-odd rule that RasterPolygon uses.
  Emit(META_SETPOLYFILLMODE, {ALTERNATE});
  for (const TMetaRecord& R : M.Records())
    WriteRecord(R);
  // Closing the last save deletes the objects made inside it; the objects still selected are then
  // deleted before the end record.
  EndClip();
  for (int Slot : {FPen.Slot, FBrush.Slot, FFont.Slot})
    if (Slot >= 0)
      DeleteObject(Slot);
  Emit(META_EOF, {});

  std::vector<uint8_t> Out;
  auto Put16 = [&Out](uint16_t V) {
    Out.push_back(static_cast<uint8_t>(V));
    Out.push_back(static_cast<uint8_t>(V >> 8));
  };
  auto Put32 = [&Put16](uint32_t V) {
    Put16(static_cast<uint16_t>(V & 0xFFFF));
    Put16(static_cast<uint16_t>(V >> 16));
  };
  // Placeable header; its checksum is the XOR of its first ten words.
  const uint16_t Head[10] = {static_cast<uint16_t>(WmfPlaceableKey & 0xFFFF),
                             static_cast<uint16_t>(WmfPlaceableKey >> 16),
                             0,
                             0,
                             0,
                             static_cast<uint16_t>(W),
                             static_cast<uint16_t>(H),
                             TMetafile::Inch,
                             0,
                             0};
  // The placeable header holds the key, a zero handle, the box 0, 0, W, H, TMetafile::Inch units
  // per inch and two zero words.
  uint16_t Sum = 0;
  for (uint16_t V : Head) {
    Put16(V);
    Sum ^= V;
  }
  // Read repeats this XOR and rejects a file whose checksum differs.
  Put16(Sum);
  // Standard header: memory metafile, 9 words, version 3.0.
  Put16(1);
  Put16(9);
  Put16(0x0300);
  // File size in words: the 18-byte standard header plus all records.
  Put32(static_cast<uint32_t>((18 + FRecords.size()) / 2));
  // The object count is the largest table size reached.
  Put16(static_cast<uint16_t>(FSlots.size()));
  Put32(FMaxRecord);
  Put16(0);
  Out.insert(Out.end(), FRecords.begin(), FRecords.end());
  return Out;
}

// ---------------------------------------------------------------- reading

// Why stays as written: the format's own terms, for whoever looks into the file.
[[noreturn]] void Malformed(const std::string& Why) {
  throw Exception(Fill(Tr("Bad Windows metafile: %1"), {Why}));
}

// Little-endian reads that refuse to leave the buffer.
struct TBytes {
  const uint8_t* Data;
  size_t Size;
  uint16_t U16(size_t At) const {
    // At > Size is tested first so that Size - At cannot wrap around.
    if (At > Size || Size - At < 2)
      Malformed("unexpected end of data");
    return static_cast<uint16_t>(Data[At] | (Data[At + 1] << 8));
  }
  int16_t I16(size_t At) const { return static_cast<int16_t>(U16(At)); }
  uint32_t U32(size_t At) const { return U16(At) | (uint32_t(U16(At + 2)) << 16); }
};

// okOther keeps a slot for objects the reader does not draw, so later object indexes stay in step
// with the file.
enum TObjectKind : uint8_t { okFree, okPen, okBrush, okFont, okOther };

struct TObject {
  TObjectKind Kind = okFree;
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

// What SaveDC keeps besides the canvas's own Save: selected objects, text settings and position.
struct TDcState {
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TColor TextColor;
  TColor BkColor;
  uint16_t BkMode;
  TPoint Pos;
};

// Replays a placeable metafile into a TMetafile through FCanvas; FOrgX, FOrgY, FExtX and FExtY
// hold the window the file sets, FWidth and FHeight the picture size it maps to.
class TWmfReader {
public:
  TWmfReader(const uint8_t* Data, size_t Size, TMetafile& M) : FIn{Data, Size}, FMetafile(M), FCanvas(M) {}
  void Read();

private:
  // One record's parameters: 16-bit words from At, Count of them.
  struct TParams {
    const TBytes* In;
    size_t At;
    size_t Count;
    int16_t operator[](size_t I) const {
      // Each parameter read is checked against the record's own word count, then against the
      // buffer by TBytes.
      if (I >= Count)
        Malformed("record too short");
      return In->I16(At + 2 * I);
    }
    uint16_t U(size_t I) const { return static_cast<uint16_t>((*this)[I]); }
    uint32_t U32(size_t I) const { return U(I) | (uint32_t(U(I + 1)) << 16); }
  };

  int32_t MapX(int64_t X) const { return Map(X - FOrgX, FWidth, FExtX); }
  int32_t MapY(int64_t Y) const { return Map(Y - FOrgY, FHeight, FExtY); }
  // Scales a window coordinate to the picture: with extent 200 and size 100, 50 becomes 25; a zero
  // extent, or one equal to the size, leaves the value as it is.
  static int32_t Map(int64_t V, int64_t Size, int64_t Ext) {
    if (Ext == 0 || Ext == Size)
      return static_cast<int32_t>(V);
    return static_cast<int32_t>(V * Size / Ext);
  }
  // Widths 0 and 1 stay; others scale by the horizontal extent, so 6 with size 100 and extent 200
  // becomes 3, and never drop below 1.
  int32_t MapWidth(int32_t W) const {
    if (FExtX == 0 || W <= 1)
      return W;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(double(W) * FWidth / std::abs(FExtX))));
  }
  void AddObject(const TObject& O);
  TObject& ObjectAt(uint16_t Index);
  void Record(uint16_t Function, const TParams& P);
  void Shape(uint16_t Function, const TParams& P);
  void Text(const TParams& P);
  void Image(const TParams& P);

  TBytes FIn;
  TMetafile& FMetafile;
  TMetafileCanvas FCanvas;
  int64_t FWidth = 0, FHeight = 0;
  int64_t FOrgX = 0, FOrgY = 0, FExtX = 0, FExtY = 0;
  std::vector<TObject> FObjects;
  TColor FTextColor = clBlack;
  TColor FBkColor = clWhite;
  uint16_t FBkMode = OPAQUE;
  TPoint FPos;
  std::vector<TDcState> FSaved;
};

void TWmfReader::AddObject(const TObject& O) {
  // The first free entry is reused before the table grows, the same rule the writer follows.
  for (TObject& Slot : FObjects)
    if (Slot.Kind == okFree) {
      Slot = O;
      return;
    }
  // Object indexes are 16-bit words, hence the limit.
  if (FObjects.size() >= 65535)
    Malformed("too many objects");
  FObjects.push_back(O);
}

TObject& TWmfReader::ObjectAt(uint16_t Index) {
  // Selecting or deleting a freed or never-created object is an error.
  if (Index >= FObjects.size() || FObjects[Index].Kind == okFree)
    Malformed("object " + std::to_string(Index) + " does not exist");
  return FObjects[Index];
}

void TWmfReader::Shape(uint16_t Function, const TParams& P) {
  if (Function == META_POLYGON) {
    const int16_t N = P[0];
    // N points need 2N words after the count word; each point is read as x, then y.
    if (N < 0 || size_t(N) * 2 + 1 > P.Count)
      Malformed("polygon point count");
    std::vector<TPoint> Points;
    for (int16_t I = 0; I < N; ++I)
      Points.push_back({MapX(P[1 + 2 * I]), MapY(P[2 + 2 * I])});
    FCanvas.Polygon(Points);
    return;
  }
  // Box parameters arrive in reverse order, bottom first.
  int32_t B = P[0], R = P[1], T = P[2], L = P[3];
  if (Function == META_RECTANGLE && FCanvas.Pen.Style == psClear)
    --R, --B; // the format's pen-less rectangle leaves out the right and bottom edge
  const TRect Box{MapX(L), MapY(T), MapX(R), MapY(B)};
  if (Function == META_ELLIPSE)
    FCanvas.Ellipse(Box);
  else
    FCanvas.Rectangle(Box);
}

void TWmfReader::Text(const TParams& P) {
  const int16_t Len = P[0];
  if (Len < 0)
    Malformed("text length");
  // Text bytes fill whole words: a length of 5 takes 3 words, and y and x follow them.
  const size_t Words = (size_t(Len) + 1) / 2;
  if (1 + Words + 2 > P.Count)
    Malformed("text record too short");
  // The text starts right after the count word; the check above keeps it inside the record.
  std::string Bytes(reinterpret_cast<const char*>(FIn.Data + P.At + 2), size_t(Len));
  const int16_t Y = P[1 + Words], X = P[2 + Words];
  const TBrush Old = FCanvas.Brush;
  // The background colour and mode act as the brush for the text's box, and the old brush comes
  // back afterwards.
  FCanvas.Brush = {FBkColor, FBkMode == TRANSPARENT ? bsClear : bsSolid};
  FCanvas.Font.Color = FTextColor;
  FCanvas.TextOut(MapX(X), MapY(Y), Cp1250ToUtf8(Bytes));
  FCanvas.Brush = Old;
}

// Only what we write: a 24-bit uncompressed DIB.
void TWmfReader::Image(const TParams& P) {
  constexpr size_t DibAt = 11; // words of parameters before the DIB
  if (P.Count < DibAt + 20)
    Malformed("picture record too short");
  const TBytes& In = FIn;
  const size_t Dib = P.At + DibAt * 2;
  const int32_t W = static_cast<int32_t>(In.U32(Dib + 4)), H = static_cast<int32_t>(In.U32(Dib + 8));
  // Header size 40, 24 bits per pixel and no compression mark the kind of picture the writer
  // makes.
  if (In.U32(Dib) != 40 || In.U16(Dib + 14) != 24 || In.U32(Dib + 16) != 0)
    return; // another kind of picture: not ours, left out
  // A negative height means top-down rows; sizes beyond 16384 are refused.
  if (W <= 0 || W > 16384 || H == 0 || H < -16384 || H > 16384)
    Malformed("picture size");
  const int32_t AbsH = std::abs(H);
  const size_t RowBytes = (size_t(W) * 3 + 3) & ~size_t(3);
  // The data after the first eleven words must cover the header and every padded row.
  if ((P.Count - DibAt) * 2 < 40 + RowBytes * size_t(AbsH))
    Malformed("picture data too short");
  const uint8_t* Bits = In.Data + Dib + 40;
  // For bottom-up rows Top is the last stored row and the stride is negative, so stepping by
  // Stride walks the picture downwards.
  const uint8_t* Top = H > 0 ? Bits + RowBytes * size_t(AbsH - 1) : Bits;
  const int32_t Stride = H > 0 ? -static_cast<int32_t>(RowBytes) : static_cast<int32_t>(RowBytes);
  // Destination height, width, y and x, in the order the writer puts them.
  const int16_t DH = P[7], DW = P[8], DY = P[9], DX = P[10];
  FCanvas.DrawImage({MapX(DX), MapY(DY), MapX(int32_t(DX) + DW), MapY(int32_t(DY) + DH)},
                    {Top, W, AbsH, Stride, ifBGR24});
}

void TWmfReader::Record(uint16_t Function, const TParams& P) {
  switch (Function) {
  case META_SETWINDOWORG:
    FOrgY = P[0], FOrgX = P[1];
    return;
  case META_SETWINDOWEXT:
    FExtY = P[0], FExtX = P[1];
    return;
  case META_CREATEPENINDIRECT: {
    TObject O;
    O.Kind = okPen;
    // Only the low four bits give the style; anything but PS_NULL reads as solid.
    O.Pen.Style = (P.U(0) & 0x0F) == PS_NULL ? psClear : psSolid;
    // A negative width is taken as 0 before scaling.
    O.Pen.Width = MapWidth(std::max<int16_t>(P[1], 0));
    O.Pen.Color = static_cast<TColor>(P.U32(3) & 0xFFFFFF);
    AddObject(O);
    return;
  }
  case META_CREATEBRUSHINDIRECT: {
    TObject O;
    O.Kind = okBrush;
    O.Brush.Style = P.U(0) == BS_NULL ? bsClear : bsSolid;
    O.Brush.Color = static_cast<TColor>(P.U32(1) & 0xFFFFFF);
    AddObject(O);
    return;
  }
  case META_CREATEFONTINDIRECT: {
    // Nine words cover the 18 fixed bytes read below; the face name follows at byte 18 and is read
    // up to 32 bytes or a zero byte, never past the record.
    if (P.Count < 9)
      Malformed("font record too short");
    TObject O;
    O.Kind = okFont;
    O.Font.Height = P[0];
    const uint8_t* B = FIn.Data + P.At;
    // Weight 700 or more reads as bold; nonzero italic and underline bytes set those styles.
    O.Font.Style =
        static_cast<uint8_t>((P[4] >= 700 ? fsBold : 0) | (B[10] ? fsItalic : 0) | (B[11] ? fsUnderline : 0));
    std::string Face;
    for (size_t I = 18; I < P.Count * 2 && I < 18 + 32 && B[I] != 0; ++I)
      Face += static_cast<char>(B[I]);
    O.Font.Name = Cp1250ToUtf8(Face);
    AddObject(O);
    return;
  }
  // Kinds not drawn here only occupy a slot.
  case 0x00F7: // CreatePalette
  case 0x01F9: // CreatePatternBrush
  case 0x0142: // DibCreatePatternBrush
  case 0x06FF: // CreateRegion
    AddObject({okOther, {}, {}, {}});
    return;
  case META_SELECTOBJECT: {
    const TObject& O = ObjectAt(P.U(0));
    if (O.Kind == okPen)
      FCanvas.Pen = O.Pen;
    else if (O.Kind == okBrush)
      FCanvas.Brush = O.Brush;
    else if (O.Kind == okFont)
      FCanvas.Font = O.Font;
    return;
  }
  case META_DELETEOBJECT:
    ObjectAt(P.U(0)).Kind = okFree;
    return;
  case META_SETTEXTCOLOR:
    FTextColor = static_cast<TColor>(P.U32(0) & 0xFFFFFF);
    return;
  case META_SETBKCOLOR:
    FBkColor = static_cast<TColor>(P.U32(0) & 0xFFFFFF);
    return;
  case META_SETBKMODE:
    FBkMode = P.U(0);
    return;
  case META_MOVETO:
    FPos = {P[1], P[0]};
    return;
  case META_LINETO:
    // The canvas is moved to FPos each time, so the line starts where the file's position says.
    FCanvas.MoveTo(MapX(FPos.X), MapY(FPos.Y));
    FPos = {P[1], P[0]};
    FCanvas.LineTo(MapX(FPos.X), MapY(FPos.Y));
    return;
  case META_RECTANGLE:
  case META_ELLIPSE:
  case META_POLYGON:
    Shape(Function, P);
    return;
  case META_TEXTOUT:
    Text(P);
    return;
  case META_STRETCHDIB:
    Image(P);
    return;
  case META_SAVEDC:
    // The depth is capped at 1024; the canvas Save here pairs with the Restore in RestoreDC.
    if (FSaved.size() >= 1024)
      Malformed("too many saved states");
    FSaved.push_back({FCanvas.Pen, FCanvas.Brush, FCanvas.Font, FTextColor, FBkColor, FBkMode, FPos});
    FCanvas.Save();
    return;
  case META_RESTOREDC: {
    // -n goes back n states; a positive n to the n-th saved state.
    const int16_t N = P[0];
    // With 3 saved states, -1 pops one; 2 pops two, applying the second state and leaving the
    // first on the stack; an n beyond the depth pops none.
    size_t Pops =
        N < 0 ? size_t(-int32_t(N)) : (size_t(N) <= FSaved.size() ? FSaved.size() - size_t(N) + 1 : 0);
    for (; Pops > 0 && !FSaved.empty(); --Pops) {
      const TDcState S = FSaved.back();
      FSaved.pop_back();
      FCanvas.Restore();
      FCanvas.Pen = S.Pen, FCanvas.Brush = S.Brush, FCanvas.Font = S.Font;
      FTextColor = S.TextColor, FBkColor = S.BkColor, FBkMode = S.BkMode, FPos = S.Pos;
    }
    return;
  }
  case META_INTERSECTCLIPRECT:
    // Parameters arrive as bottom, right, top, left.
    FCanvas.IntersectClip({MapX(P[3]), MapY(P[2]), MapX(P[1]), MapY(P[0])});
    return;
  default:
    return; // records we do not draw
  }
}

void TWmfReader::Read() {
  // The 22-byte placeable header and the 18-byte standard header must be present before any
  // record.
  if (!FIn.Data || FIn.Size < 22 + 18)
    Malformed("file too short");
  if (FIn.U32(0) != WmfPlaceableKey)
    Malformed("not a placeable metafile");
  uint16_t Sum = 0;
  // The checksum is the XOR of the first ten words, as the writer computes it.
  for (size_t I = 0; I < 10; ++I)
    Sum ^= FIn.U16(2 * I);
  if (Sum != FIn.U16(20))
    Malformed("header checksum");
  const int16_t L = FIn.I16(6), T = FIn.I16(8), R = FIn.I16(10), B = FIn.I16(12);
  // The box must not be inverted and the units per inch must not be zero.
  if (R < L || B < T || FIn.U16(14) == 0)
    Malformed("bounding box");
  const uint16_t Type = FIn.U16(22);
  // Only type 1 or 2 with a header size of 9 words is accepted.
  if ((Type != 1 && Type != 2) || FIn.U16(24) != 9)
    Malformed("standard header");
  FWidth = R - L, FHeight = B - T;
  // Until the file sets its own window, the window is the box, so Map turns box coordinates into
  // picture pixels counted from 0.
  FOrgX = L, FOrgY = T, FExtX = FWidth, FExtY = FHeight;
  FMetafile.SetSize(static_cast<int32_t>(FWidth), static_cast<int32_t>(FHeight));
  FMetafile.Clear();
  size_t At = 22 + 18;
  for (;;) {
    if (FIn.Size - At < 6)
      Malformed("no end record");
    const uint32_t Words = FIn.U32(At);
    const uint16_t Function = FIn.U16(At + 4);
    // A record must hold its three header words and fit in the rest of the data, which keeps At
    // from ever passing Size.
    if (Words < 3 || Words > (FIn.Size - At) / 2)
      Malformed("record size " + std::to_string(Words) + " at byte " + std::to_string(At));
    // Reading stops at the end record; bytes after it are ignored.
    if (Function == META_EOF)
      return;
    Record(Function, {&FIn, At + 6, Words - 3});
    At += size_t(Words) * 2;
  }
}

} // namespace

std::vector<uint8_t> WriteWmf(const TMetafile& Metafile) { return TWmfWriter().Write(Metafile); }

void ReadWmf(const uint8_t* Data, size_t Size, TMetafile& Metafile) {
  TWmfReader(Data, Size, Metafile).Read();
}

} // namespace kreslio
