/*
 * Shows a body it does not own as blocks scaled by FScale percent, painted through an off-screen
 * bitmap, and turns mouse input into edits. A press sets the hot node and the cursor; on an arrow
 * it steps the number, and MouseRepeat repeats the step while the press is held. A move past the
 * system drag distance hands the command to the drag service, and DragOver and DragEnd then track
 * the drop mark and carry out the drop through DropNode. A release picks a command for
 * click-to-place, flips a setting or opens a parameter popup. Every change goes through Modify,
 * which forgets destroyed nodes, relays out and fires OnChange, then OnEdit.
 */
#include "editor/Editor.h"

#include <algorithm>
#include <cstdlib>

#include "editor/Dragging.h"
#include "editor/ParameterPopup.h"
#include "editor/ScaledCanvas.h"
#include "model/Commands.h"
#include "model/LitBlock.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"

namespace kreslio {

TEditor::TEditor() {
  SetColor(clWindow);
  SetBorder(true);
}

// The body belongs to the owner: forgotten, never freed.
TEditor::~TEditor() {
  FRoot = nullptr;
  FHot = nullptr;
}

// ---------------------------------------------------------------- content

void TEditor::SetRoot(TBody* Body) {
  // Every pointer into the old tree is cleared, since none may outlive the body it came from.
  if (Body == FRoot)
    return;
  FHot = nullptr;
  FLit = nullptr;
  FDragArmed = false;
  FTarget = {};
  FRoot = Body;
  FCursor = nullptr;
  FCursorOrdinal = 0;
  FTypedOn = nullptr;
  if (!FDestroying)
    ContentChanged();
}

// Rounds toward minus infinity, whereas Device truncates. At FScale 150, 3 gives 300/150 = 2 and
// -1 gives -((100 + 149) / 150) = -1, so a pixel above or left of the origin maps to a negative
// coordinate.
int32_t TEditor::Logical(int32_t V) const {
  const int64_t P = static_cast<int64_t>(V) * 100;
  return static_cast<int32_t>(P >= 0 ? P / FScale : -((-P + FScale - 1) / FScale));
}

TRect TEditor::DeviceRect(const TSyntax& Node) const {
  return {Device(Node.Left()), Device(Node.Top()), Device(Node.Left() + Node.Width()),
          Device(Node.Top() + Node.Height())};
}

// Example: going from 100 to 200 with the bar at 300 keeps logical 300 on top, so the bar scrolls
// by Device(300) - 300 = 300 after the relayout.
void TEditor::SetBlockScale(int32_t Percent) {
  Percent = std::clamp(Percent, MinBlockScale, MaxBlockScale);
  if (Percent == FScale)
    return;
  // The block at the top of the view stays there.
  const int32_t Top = Logical(VertBar().Position());
  FScale = Percent;
  ContentChanged();
  VertBar().ScrollBy(Device(Top) - VertBar().Position());
}

void TEditor::StepBlockScale(bool Up) {
  const int32_t Old = FScale;
  // Moves to the next multiple of 25: 100 up gives 125, and 110 or 125 down gives 100. At a limit
  // the clamp keeps the scale, so no event fires.
  SetBlockScale(Up ? (FScale / 25 + 1) * 25 : (FScale - 1) / 25 * 25);
  if (FScale != Old && OnBlockScaleChange)
    OnBlockScaleChange(this);
}

void TEditor::ContentChanged() {
  Invalidate();
  TRect M;
  GetFrameMargins(M);
  const int32_t Frame = M.Right - M.Left;
  const int32_t Bar = VertBar().Thickness();
  if (FRoot) {
    FRoot->MeasureTree();
    FContentWidth = Device(std::max(FRoot->Width(), MinContentWidth));
    FContentHeight = Device(FRoot->Height());
    // The preferred width always includes the bar's thickness, whether the bar is shown or not.
    FPreferredWidth = FContentWidth + Bar + Frame;
    FPreferredHeight = FContentHeight + (M.Bottom - M.Top);
    // The bars first: when one appears the client narrows, and the blocks'
    // right-hand arrows must stay left of it.
    UpdateBars();
    // The root is laid out at least as large as the client area in logical units, so it reaches
    // the visible edges.
    FRoot->SetBounds(0, 0, std::max(FRoot->Width(), Logical(ClientWidth())),
                     std::max(FRoot->Height(), Logical(ClientHeight())));
  } else {
    FContentWidth = Device(MinContentWidth);
    FContentHeight = 0;
    FPreferredWidth = Bar + Frame + FContentWidth;
    FPreferredHeight = EmptyPreferredHeight;
    VertBar().SetParams(0, 0, ClientHeight());
    HorzBar().SetParams(0, 0, ClientWidth());
  }
  if (OnChange)
    OnChange(this);
}

void TEditor::ContentReplaced() {
  FHot = nullptr;
  FLit = nullptr;
  FPressing = false;
  FDragArmed = false;
  FTarget = {};
  ContentChanged();
}

void TEditor::Modify(const std::function<bool()>& Change) {
  // A Change that answers false skips the relayout and both events.
  if (!FRoot || !Change())
    return;
  // A destroyed node must not stay hot: it would be painted or stepped.
  if (FHot && !FindNode(FRoot, FHot))
    FHot = nullptr;
  if (FLit && !FindNode(FRoot, FLit))
    FLit = nullptr;
  ContentChanged();
  if (OnEdit)
    OnEdit(this);
}

void TEditor::Resize() {
  TScrollingWidget::Resize();
  if (!FRoot)
    return;
  const int32_t W = FContentWidth, H = FContentHeight;
  if (ClientWidth() == W && ClientHeight() == H)
    return;
  UpdateBars();
  FRoot->SetBounds(0, 0, std::max(FRoot->Width() > 0 ? Logical(W) : 0, Logical(ClientWidth())),
                   std::max(Logical(H), Logical(ClientHeight())));
  Invalidate();
}

// A panel narrower than the blocks scrolls sideways. Each bar that appears
// narrows the other direction's page, so both are set twice.
void TEditor::UpdateBars() {
  for (int32_t Pass = 0; Pass < 2; ++Pass) {
    VertBar().SetParams(VertBar().Position(), FContentHeight, ClientHeight());
    HorzBar().SetParams(HorzBar().Position(), FContentWidth, ClientWidth());
  }
}

// ---------------------------------------------------------------- painting

void TEditor::Paint() {
  // Each side is at least 1 pixel, so the buffer is never empty. The buffer is remade only when
  // the size changes and is refilled white on every paint. The tree is drawn shifted by both
  // scroll positions, through a scaling canvas only when FScale is not 100, then copied to the
  // screen in one Draw.
  const int32_t W = std::max(ClientWidth(), 1), H = std::max(ClientHeight(), 1);
  if (!FBuffer || FBuffer->Width() != W || FBuffer->Height() != H)
    FBuffer = std::make_unique<TBitmap>(W, H); // starts white
  TCanvas& C = FBuffer->Canvas();
  C.Font = DefaultFont();
  C.Pen = TPen{clWhite};
  C.Brush = TBrush{clWhite, bsSolid};
  C.FillRect({0, 0, W, H});
  if (FRoot) {
    TCanvasSaver Saver(C);
    C.SetOrigin({-HorzBar().Position(), -VertBar().Position()});
    TLitBlockScope Lit(FLit);
    if (FScale == 100) {
      FRoot->Paint(C, FHot, *FPalette);
    } else {
      TScaledCanvas Scaled(C, FScale);
      FRoot->Paint(Scaled, FHot, *FPalette);
    }
    PaintCursor(C);
  }
  Canvas()->Draw(0, 0, *FBuffer);
}

void TEditor::SetLit(const void* Source) {
  const TSyntax* Node = FRoot && Source ? FindNode(FRoot, Source) : nullptr;
  if (Node == FLit)
    return;
  FLit = Node;
  Invalidate();
  if (FLit)
    ScrollIntoView(FLit);
}

// ---------------------------------------------------------------- mouse

TSyntax* TEditor::HitTestClient(int32_t X, int32_t Y) {
  // Client point plus scroll position gives content pixels, and Logical turns those into the
  // coordinates HitTest takes.
  return FRoot ? FRoot->HitTest(Logical(X + HorzBar().Position()), Logical(Y + VertBar().Position()))
               : nullptr;
}

void TEditor::SetHot(TSyntax* Node) {
  if (Node == FHot)
    return;
  FHot = Node;
  Invalidate();
  if (OnHotChange)
    OnHotChange(this);
}

bool TEditor::IsArrowOfCommand(const TSyntax* Node) const {
  return dynamic_cast<const TParameterUpDown*>(Node) && dynamic_cast<TParametricCommand*>(Node->Parent());
}

void TEditor::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TScrollingWidget::MouseDown(Button, Shift, X, Y);
  if (!FRoot || Button == mbMiddle)
    return;
  // Each press is one action, so every repeated step of a held arrow shares its number.
  ++FAction;
  SetHot(HitTestClient(X, Y));
  FPressX = X;
  FPressY = Y;
  FPressing = true;
  FDragArmed = true;
  if (FHot) {
    SetCursor(dynamic_cast<TCommand*>(FHot) ? FHot : FHot->Parent());
    if (OnCursorClick)
      OnCursorClick(this);
  }
  // An arrow disarms the drag and steps at once; MouseRepeat steps again while the press lasts.
  if (IsArrowOfCommand(FHot)) {
    FDragArmed = false;
    StepParameter();
  }
}

void TEditor::MouseRepeat() {
  if (FPressing && !PressHeld()) {
    // The right button takes no capture: its release may have gone to
    // another window.
    FPressing = false;
    FDragArmed = false;
    return;
  }
  if (FPressing && IsArrowOfCommand(FHot))
    StepParameter();
}

bool TEditor::PressHeld() const {
  // The high bit of GetKeyState is set while that button is down.
  return (WindowSystem().GetKeyState(VK_LBUTTON) | WindowSystem().GetKeyState(VK_RBUTTON)) & 0x8000;
}

void TEditor::StepParameter() {
  const auto* Arrow = static_cast<const TParameterUpDown*>(FHot);
  // Direction 0 steps up, and any other value steps down.
  StepCommand(static_cast<TParametricCommand*>(FHot->Parent()), Arrow->Direction() == 0);
}

void TEditor::StepCommand(TParametricCommand* Command, bool Up) {
  Modify([Command, Up] {
    if (auto* P = dynamic_cast<TConstParameter*>(Command->Parameter())) {
      // A delay steps by 10 and any other kind by 1. A parameter that is not a constant is
      // replaced by the constant 1, which always counts as a change.
      const int32_t Step = Command->Kind() == pkDelay ? 10 : 1;
      const int32_t Old = P->Value();
      P->SetValue(Up ? Old + Step : Old - Step);
      // At a limit the value stays: no change, no re-run.
      return P->Value() != Old;
    }
    Command->SetParameter(std::make_unique<TConstParameter>(1));
    return true;
  });
}

void TEditor::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TScrollingWidget::MouseMove(Shift, X, Y);
  if (!FRoot || FPanning)
    return;
  if (FPressing && !(Shift & (ssLeft | ssRight))) {
    FPressing = false; // released over another window
    FDragArmed = false;
  }
  if (!FPressing) {
    SetHot(HitTestClient(X, Y));
    return;
  }
  if (!FDragArmed || !FHot)
    return;
  // The drag starts only once the mouse leaves the system drag box in either axis. With SM_CXDRAG
  // at 4, a 3-pixel sideways move stays a press.
  if (std::abs(X - FPressX) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(Y - FPressY) < GetSystemMetrics(SM_CYDRAG))
    return;
  StartBlockDrag(X, Y);
}

void TEditor::StartBlockDrag(int32_t X, int32_t Y) {
  TSyntax* Command = FHot;
  if (!dynamic_cast<TCommand*>(Command))
    Command = Command->Parent();
  // A part of a block drags its command. A node whose parent is not a command starts nothing.
  if (!dynamic_cast<TCommand*>(Command) || !DragDriver)
    return;
  SetHot(Command);
  FPressing = false;
  FDragArmed = false;
  // The picture is drawn at the blocks' size: the grab point as drawn.
  const TRect R = DeviceRect(*Command);
  // Example: a press at X 10 with the bar at 20, on a block whose device left is 24, gives a hot
  // spot X of 6.
  const TPoint Hot{X + HorzBar().Position() - R.Left, Y + VertBar().Position() - R.Top};
  DragDriver->Start(std::make_unique<TSyntaxDrag>(Command, *FPalette, ClientToScreen({X, Y}), Hot, FScale));
}

void TEditor::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TScrollingWidget::MouseUp(Button, Shift, X, Y);
  if (!FPressing || Button == mbMiddle)
    return;
  FPressing = false;
  FDragArmed = false;
  TSyntax* P = HitTestClient(X, Y);
  // Only a left release on the very command that was pressed picks it. Its number, arrows and
  // setting fall through to the cases below.
  if (Button == mbLeft && P && P == FHot && dynamic_cast<TCommand*>(P)) {
    PickBlock(P, X, Y);
    return;
  }
  if (auto* Setting = dynamic_cast<TFDCommandSetting*>(P)) {
    Modify([Setting] {
      Setting->SetPenUp(Setting->PenUp() ? 0 : 1);
      return true;
    });
    return;
  }
  if (dynamic_cast<TParameter*>(P) && dynamic_cast<TParametricCommand*>(P->Parent()))
    OpenParameterPopup(P);
}

void TEditor::OpenParameterPopup(TSyntax* P) {
  auto* Command = static_cast<TParametricCommand*>(P->Parent());
  const TRect R = DeviceRect(*P);
  const int32_t Left = R.Left - HorzBar().Position();
  const int32_t Top = R.Top - VertBar().Position();
  // The popup opens at the parameter's lower-left corner on screen, with the parameter's client
  // rectangle passed as Exclude.
  const TPoint At = ClientToScreen({Left, Top + (R.Bottom - R.Top)});
  const TRect Exclude = Bounds(Left, Top, R.Right - R.Left, R.Bottom - R.Top);
  ++FAction;
  Modify([&] { return EditCommandParameter(Command, *FPalette, At.X, At.Y, this, Exclude, FScale); });
}

void TEditor::MouseLeave() {
  if (!FPressing && FHot)
    SetHot(nullptr);
}

bool TEditor::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  // Ctrl alone with the wheel changes the scale and consumes the message, even when the delta is
  // zero.
  if ((Shift & (ssCtrl | ssShift | ssAlt)) == ssCtrl) {
    if (WheelDelta != 0)
      StepBlockScale(WheelDelta > 0);
    return true;
  }
  if (TScrollingWidget::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  // Fallback: a delta of -120 scrolls by 41, and +120 by -41.
  if (WheelDelta < 0)
    VertBar().ScrollBy(-WheelDelta / 3 + 1);
  else
    VertBar().ScrollBy(-(WheelDelta / 3 + 1));
  return true;
}

// ---------------------------------------------------------------- drag and drop

bool TEditor::HasVisibleWindow() { return HandleAllocated() && WindowSystem().IsWindowVisible(Handle()); }

void TEditor::DragBegin() { FTarget = {}; }

void TEditor::DragOver(TDrag*, TPoint ScreenPoint) {
  if (!HasVisibleWindow())
    return;
  const TPoint Client = ScreenToClient(ScreenPoint);
  FTarget = {};
  if (!FRoot)
    return;
  // Outside the visible area a drop removes, however far the view scrolled.
  if (PtInRect(ClientRect(), Client))
    FRoot->FindDropTarget(Logical(Client.X + HorzBar().Position()), Logical(Client.Y + VertBar().Position()),
                          nullptr, FTarget);
  // A point outside the client removes, and so does a point inside where neither a target kind nor
  // a body was found.
  if (FTarget.Kind == dtNone && !FTarget.Body)
    FTarget.Kind = dtRemove;
  if (FRoot->UpdateDropMark(FTarget))
    Invalidate();
}

void TEditor::DragEnd(TDrag* Drag, bool Accepted) {
  if (!HasVisibleWindow())
    return;
  // The mark is cleared before any check, so it disappears even when the drop is refused. DropNode
  // reads FTarget, so the saved target is restored only for the change.
  const TDropTarget Target = FTarget;
  FTarget = {};
  if (FRoot && FRoot->UpdateDropMark(FTarget))
    Invalidate();
  auto* SD = dynamic_cast<TSyntaxDrag*>(Drag);
  if (!Accepted || !SD || !SD->Syntax() || !FRoot)
    return;
  TSyntax* Placed = nullptr;
  FTarget = Target;
  ++FAction;
  Modify([&] { return DropNode(SD->Syntax(), SD, Placed); });
  FTarget = {};
  if (Placed)
    ScrollIntoView(Placed);
}

bool TEditor::DropNode(TSyntax* S, TDrag* Drag, TSyntax*& Placed) {
  auto* SD = static_cast<TSyntaxDrag*>(Drag);
  auto* From = dynamic_cast<TBody*>(S->Parent());
  // Only blocks of the shown procedure are moved or removed.
  if (From ? !TSyntax::IsInside(From, FRoot) : S->Parent() != nullptr)
    return false;
  if (FTarget.Kind == dtRemove) {
    if (!From)
      return false; // a palette block dropped outside
    // The drag object forgets the node before it is deleted, so it holds no pointer to a freed
    // node.
    SD->ForgetSyntax();
    From->Delete(From->IndexOf(S)).reset();
    return true;
  }
  if (FTarget.Kind != dtInsert || !FTarget.Body)
    return false;
  TBody* To = FTarget.Body;
  int32_t I = std::clamp(FTarget.Index, 0, To->Count());
  if (!From) {
    TSyntaxPtr Copy = S->Copy();
    // Only a copy that is a command is inserted; any other copy is refused and freed.
    if (!dynamic_cast<TCommand*>(Copy.get()))
      return false;
    Placed = Copy.get();
    To->Insert(I, std::move(Copy));
    return true;
  }
  const int32_t C = From->IndexOf(S);
  if (From == To) {
    // Within one body the removal shifts later slots. Moving index 1 to slot 3 lands it at 2,
    // while slot 2 becomes 1, its own place.
    if (C < I)
      --I;
    if (C == I)
      return false; // dropped on its own place
  } else if (TSyntax::IsInside(To, S)) {
    return false; // dropped into its own body
  }
  TSyntaxPtr Moved = From->Delete(C);
  To->Insert(I, std::move(Moved));
  Placed = S;
  return true;
}

void TEditor::ScrollIntoView(const TSyntax* Node) {
  const int32_t V = VertBar().Position();
  const int32_t H = ClientHeight();
  const TRect R = DeviceRect(*Node);
  int32_t New = V;
  // Bottom first, then top, so a node taller than the view shows its top. Example: bar 0, height
  // 100 and a node from 150 to 180 give 80.
  if (R.Bottom > New + H)
    New = R.Bottom - H;
  if (R.Top < New)
    New = R.Top;
  New = std::max(New, 0);
  if (New != V)
    VertBar().ScrollBy(New - V);
}

} // namespace kreslio
