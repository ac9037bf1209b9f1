// Invalidation and painting of the window system: every top-level window
// paints into its own surface, parents before children.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/windows/Geometry.h"
#include "platform/windows/ScopedValue.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowRecord.h"

namespace kreslio {

namespace {

// The parts of Pieces outside Cut, as disjoint rectangles.
std::vector<TRect> SubtractRect(const std::vector<TRect>& Pieces, const TRect& Cut) {
  // Each piece overlapping Cut splits into up to four bands: full-width strips above and below the
  // overlap, then left and right strips within its rows, so the parts never overlap. Example: A
  // {0,0,10,10} minus {3,3,6,6} gives {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
  std::vector<TRect> Out;
  for (const TRect& A : Pieces) {
    TRect I = IntersectRect(A, Cut);
    if (IsRectEmpty(I)) {
      Out.push_back(A);
      continue;
    }
    for (TRect Part : {TRect{A.Left, A.Top, A.Right, I.Top}, TRect{A.Left, I.Bottom, A.Right, A.Bottom},
                       TRect{A.Left, I.Top, I.Left, I.Bottom}, TRect{I.Right, I.Top, A.Right, I.Bottom}})
      if (!IsRectEmpty(Part))
        Out.push_back(Part);
  }
  return Out;
}

} // namespace

// ---------------------------------------------------------------- painting

TPoint TWindowSystem::SurfaceOffset(HWND H) const {
  // Both rectangles come from GetWindowRect, so their difference is H's position in its
  // top-level's surface; the top-level itself is at 0,0.
  HWND Root = GetTopLevel(H);
  TRect W = GetWindowRect(H);
  TRect RW = GetWindowRect(Root);
  return {W.Left - RW.Left, W.Top - RW.Top};
}

// The window's visible area in its top-level's surface: its rectangle cut by
// the client areas of its ancestors.
TRect TWindowSystem::VisibleInSurface(HWND H) const {
  if (!IsWindowVisible(H))
    return {};
  TPoint O = SurfaceOffset(H);
  TRecord& R = Get(H);
  TRect V = Bounds(O.X, O.Y, R.Rect.Width(), R.Rect.Height());
  // Each ancestor's client area, moved into surface coordinates, clips the rectangle, so a child
  // reaching past its parent's edge or over its border is cut there.
  for (TRecord* P = Find(R.Parent); P; P = Find(P->Parent)) {
    TPoint PO = SurfaceOffset(P->Handle);
    V = IntersectRect(V, OffsetRect(P->Client, PO.X, PO.Y));
  }
  return V;
}

void TWindowSystem::InvalidateSurface(HWND Root, const TRect& R) {
  TRecord* T = Find(Root);
  if (!T)
    return;
  // The rectangle is clipped to the surface size and united into a single dirty rectangle, so two
  // small distant areas repaint the box covering both.
  TRect Clip = IntersectRect(R, {0, 0, T->Rect.Width(), T->Rect.Height()});
  T->Dirty = UnionRect(T->Dirty, Clip);
}

void TWindowSystem::InvalidateRect(HWND H, const TRect* R) {
  if (!IsWindowVisible(H))
    return;
  TRect V = VisibleInSurface(H);
  if (R) {
    TPoint O = SurfaceOffset(H);
    // R is in client coordinates; adding the surface offset and the client origin moves it into
    // surface coordinates. Without R the whole visible window, border included, is invalidated.
    TRect C = OffsetRect(*R, O.X + Get(H).Client.Left, O.Y + Get(H).Client.Top);
    V = IntersectRect(V, C);
  }
  InvalidateSurface(GetTopLevel(H), V);
}

void TWindowSystem::ValidateWindow(HWND H) {
  // Only top-level windows hold a dirty rectangle, so for a child this does nothing.
  if (TRecord* R = Find(H); R && R->IsTopLevel())
    R->Dirty = {};
}

bool TWindowSystem::GetUpdateRect(HWND H, TRect& R) const {
  TRecord* T = Find(GetTopLevel(H));
  if (!T || !IsWindowVisible(H))
    return false;
  TRect V = IntersectRect(T->Dirty, VisibleInSurface(H));
  if (IsRectEmpty(V))
    return false;
  TPoint O = SurfaceOffset(H);
  // The answer is moved back into H's client coordinates.
  R = OffsetRect(V, -O.X - Get(H).Client.Left, -O.Y - Get(H).Client.Top);
  return true;
}

void TWindowSystem::UpdateWindow(HWND H) {
  HWND Root = GetTopLevel(H);
  if (TRecord* R = Find(Root); R && !IsRectEmpty(R->Dirty))
    PaintTopLevel(Root);
}

void TWindowSystem::PaintTopLevel(HWND Root) {
  TRecord* R = Find(Root);
  if (!R)
    return;
  TRect Dirty = R->Dirty;
  // Cleared before painting, so invalidations raised by paint handlers stay for a later round.
  R->Dirty = {};
  if (!R->Visible() || IsRectEmpty(Dirty))
    return;
  // What was painted reaches the screen even when a paint handler throws.
  struct TDamage {
    TWindowSystem& WS;
    HWND Root;
    TRect Dirty;
    ~TDamage() {
      // The top-level is looked up again after painting, since it may have moved, been hidden or
      // been destroyed meanwhile.
      if (TRecord* After = WS.Find(Root); After && After->Visible())
        WS.DamageScreen(OffsetRect(Dirty, After->Rect.Left, After->Rect.Top));
    }
  } Damage{*this, Root, Dirty};
  PaintTree(Root, Dirty);
  if (FPaintFailure)
    std::rethrow_exception(std::exchange(FPaintFailure, nullptr));
}

// Parents paint before their children, so a child always ends on top.
void TWindowSystem::PaintTree(HWND H, const TRect& Clip) {
  TRecord* R = Find(H);
  if (!R || !R->Visible())
    return;
  TRect V = IntersectRect(Clip, VisibleInSurface(H));
  if (IsRectEmpty(V))
    return;
  // A failing window keeps the others painting; the first failure is
  // raised once the whole tree has painted.
  try {
    TScopedValue<HWND> Window(FPaintingWindow, H);
    TScopedValue<TRect> Clip(FPaintClip, V);
    CallProc(H, WM_NCPAINT, 1, 0);
    // The WM_NCPAINT handler may destroy the window, and its painting calls may change the
    // painting window and clip, so both are set again before WM_PAINT.
    if (Find(H)) {
      FPaintingWindow = H;
      FPaintClip = V;
      CallProc(H, WM_PAINT, 0, 0);
    }
  } catch (...) {
    if (!FPaintFailure)
      FPaintFailure = std::current_exception();
  }
  // The record is looked up again after the handlers ran; children are copied and clipped to this
  // window's painted part V.
  R = Find(H);
  if (!R)
    return;
  for (HWND K : std::vector<HWND>(R->Children))
    PaintTree(K, V);
}

TCanvas* TWindowSystem::BeginPaint(HWND H, TPaintStruct& PS) {
  PS = TPaintStruct{};
  TRecord* Root = Find(GetTopLevel(H));
  // A null answer leaves PS.Canvas null, which makes the matching EndPaint do nothing.
  if (!Root || !Root->Surface || !IsWindowVisible(H))
    return nullptr;
  TPoint O = SurfaceOffset(H);
  TRecord& R = Get(H);
  TRect ClientInSurface = OffsetRect(R.Client, O.X, O.Y);
  // Inside PaintTree the clip is the dirty part being painted; when called at other times it is
  // the whole visible area.
  TRect Clip = FPaintingWindow == H ? FPaintClip : VisibleInSurface(H);
  Clip = IntersectRect(Clip, ClientInSurface);
  if (IsRectEmpty(Clip))
    return nullptr;
  TCanvas& C = Root->Surface->Canvas();
  // The canvas state is saved, its tools reset, and its origin moved to the client's top-left so
  // handlers draw in client coordinates; EndPaint restores it, so the two calls must pair.
  C.Save();
  C.Pen = TPen{};
  C.Brush = TBrush{};
  C.Font = TFont{};
  C.SetOrigin({ClientInSurface.Left, ClientInSurface.Top});
  TRect Logical = OffsetRect(Clip, -ClientInSurface.Left, -ClientInSurface.Top);
  C.IntersectClip(Logical);
  PS.Canvas = &C;
  PS.Paint = Logical;
  return &C;
}

void TWindowSystem::EndPaint(HWND H, const TPaintStruct& PS) {
  if (!PS.Canvas)
    return;
  (void)H;
  PS.Canvas->Restore();
}

void TWindowSystem::PaintNonClient(HWND H, const std::function<void(TCanvas& Canvas)>& Paint,
                                   const std::vector<TRect>& Excluded) {
  // Works only while PaintTree is painting H, that is from H's own paint handlers.
  if (FPaintingWindow != H)
    return;
  TRecord* Root = Find(GetTopLevel(H));
  if (!Root || !Root->Surface)
    return;
  TPoint O = SurfaceOffset(H);
  TRect Client = OffsetRect(Get(H).Client, O.X, O.Y);
  // The pieces are the paint clip minus the client area minus each Excluded rectangle, given
  // relative to the window's top-left; Paint runs once per piece with that origin.
  std::vector<TRect> Pieces = SubtractRect({FPaintClip}, Client);
  for (const TRect& E : Excluded)
    Pieces = SubtractRect(Pieces, OffsetRect(E, O.X, O.Y));
  TCanvas& C = Root->Surface->Canvas();
  for (const TRect& Piece : Pieces) {
    TCanvasSaver Saver(C);
    C.Pen = TPen{};
    C.Brush = TBrush{};
    C.Font = TFont{};
    C.SetOrigin(O);
    C.IntersectClip(OffsetRect(Piece, -O.X, -O.Y));
    Paint(C);
  }
}

void TWindowSystem::ScrollWindow(HWND H, int32_t DX, int32_t DY, bool ScrollChildren) {
  TRecord* R = Find(H);
  if (!R)
    return;
  // Children are moved by DX and DY at their size, then the whole window is invalidated; no pixels
  // are copied.
  if (ScrollChildren)
    for (HWND K : std::vector<HWND>(R->Children))
      if (TRecord* KR = Find(K)) {
        TRect B = OffsetRect(KR->Rect, DX, DY);
        SetWindowPos(K, 0, B, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
  InvalidateRect(H);
}

void TWindowSystem::Flush() {
  // Paints every dirty top-level now and presents, without waiting for a queue round.
  for (HWND T : std::vector<HWND>(FTopLevels))
    if (TRecord* R = Find(T); R && !IsRectEmpty(R->Dirty))
      PaintTopLevel(T);
  PresentDamage();
}

} // namespace kreslio
