#include "app/MainForm.h"

#include <algorithm>

#include "editor/Icons.h"
#include "engine/Runner.h"
#include "raster/DrawingExport.h"
#include "raster/PixelOps.h"
#include "raster/Pixels.h"

namespace kreslio {

void TMainForm::Run() {
  FRunner.Clear();
  if (!FCurrent) {
    PaintDrawing(false);
    return;
  }
  // In an activity only the last procedure, the main one, starts where the
  // activity says.
  const bool Main = FMode != mdFree && FCurrent->Index() >= ProcedureCount() - 1;
  TMachineCodes Codes;
  Codes.reserve(FProcedures.size());
  for (const auto& P : FProcedures)
    Codes.push_back(P->SharedCode());
  FRunner.Start(Codes, FCurrent->Index(), Main ? FStartState : DefaultTurtleState);
}

void TMainForm::RunSlice() { FRunner.RunSlice(); }

void TMainForm::RunToEnd() { FRunner.RunToEnd(); }

void TMainForm::EditorChange() {
  if (FCurrent)
    FCurrent->UpdateCode(FPalette);
  ResizeDrawing();
  FThumbnailPending = true;
  Run();
}

void TMainForm::UpdateThumbnail() {
  FThumbnailPending = false;
  if (!FCurrent)
    return;
  SetThumbnail(*FCurrent, FRunner.DisplayList());
  if (FEditor)
    FEditor->Invalidate();
}

void TMainForm::SetThumbnail(TSubroutine& P, const TDisplayList& Drawing) {
  TPixels Picture;
  Picture.Assign(CreateThumbnail(Drawing).get());
  // The drawing without its white ground, on the button's and block's face.
  ColorToAlpha(Picture, Picture.Bounds(), 0, clWhite);
  auto Icons = std::make_unique<TIcons>();
  Icons->SetPicture(Picture, true);
  // The button lets go of the old set before the procedure frees it.
  if (TSyntaxButton* B = CallButtonOf(P))
    B->SetIcons(Icons.get());
  P.SetIcon(std::move(Icons));
}

// Runs each procedure from From on by itself to its end, on a machine of its
// own, and gives it the thumbnail of that drawing (their calls changed).
void TMainForm::UpdateThumbnailsFrom(int32_t From) {
  TMachineCodes Codes;
  Codes.reserve(FProcedures.size());
  for (const auto& P : FProcedures)
    Codes.push_back(P->SharedCode());
  for (int32_t I = std::max(0, From); I < ProcedureCount(); ++I) {
    const bool Main = FMode != mdFree && I == ProcedureCount() - 1;
    TRunner Runner;
    Runner.Start(Codes, I, Main ? FStartState : DefaultTurtleState);
    Runner.RunToEnd();
    SetThumbnail(*FProcedures[static_cast<size_t>(I)], Runner.DisplayList());
  }
  if (FEditor)
    FEditor->Invalidate();
}

// The picture is drawn when it is shown, so the many changes of a start or
// of one step make one drawing, not one each.
void TMainForm::PaintDrawing(bool Immediate) {
  FDrawingStale = true;
  if (Immediate) {
    RenderDrawing();
    Image.Repaint();
  } else {
    Image.Invalidate();
  }
}

void TMainForm::RenderDrawing() {
  if (!FDrawingStale)
    return;
  FDrawingStale = false;
  const bool ShowBackground = FProcedures.empty() || (FCurrent && FCurrent->Index() == ProcedureCount() - 1);
  FView.Paint(Image.Picture(), FRunner.DisplayList(), FRunner.Turtle(), ShowBackground);
  PaintPointedHalo(Image.Picture());
}

const TBitmap& TMainForm::DrawingPicture() {
  RenderDrawing();
  return Image.Picture();
}

// The panel is as wide as the blocks, up to half the window: deep nesting
// scrolls sideways in the editor and leaves the drawing its room. It is
// aligned to the right: it keeps its right edge.
void TMainForm::FitEditorPanel() {
  if (!FEditor)
    return;
  const int32_t Cap = std::max(ClientWidth() / 2, MinEditorPanelWidth);
  const int32_t W = std::min(FEditor->PreferredWidth(), Cap);
  if (EditorPanel.Width() != W)
    EditorPanel.SetWidth(W);
}

void TMainForm::ResizeDrawing() {
  FitEditorPanel();
  TBitmap& B = Image.Picture();
  const int32_t W = std::max(0, Image.Width());
  const int32_t H = std::max(0, Image.Height());
  if (B.Width() != W || B.Height() != H)
    B.SetSize(W, H);
  PaintDrawing(false);
}

void TMainForm::ToggleEditorPanel() {
  EditorPanel.SetVisible(!EditorPanel.Visible());
  ResizeDrawing();
}

} // namespace kreslio
