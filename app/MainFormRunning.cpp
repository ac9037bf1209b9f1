#include "app/MainForm.h"

#include "editor/Icons.h"
#include "raster/DrawingExport.h"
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
    FCurrent->UpdateCode();
  // The panel is aligned to the right: it keeps its right edge.
  if (FEditor && EditorPanel.Width() != FEditor->PreferredWidth())
    EditorPanel.SetWidth(FEditor->PreferredWidth());
  ResizeDrawing();
  FThumbnailPending = true;
  Run();
}

void TMainForm::UpdateThumbnail() {
  FThumbnailPending = false;
  if (!FCurrent)
    return;
  TPixels Picture;
  Picture.Assign(CreateThumbnail(FRunner.DisplayList()).get());
  auto Icons = std::make_unique<TIcons>();
  Icons->SetPicture(Picture);
  // The button lets go of the old set before the procedure frees it.
  if (TSyntaxButton* B = CallButtonOf(*FCurrent))
    B->SetIcons(Icons.get());
  FCurrent->SetIcon(std::move(Icons));
  if (FEditor)
    FEditor->Invalidate();
}

void TMainForm::PaintDrawing(bool Immediate) {
  TBitmap& B = Image.Picture();
  const bool ShowBackground = FProcedures.empty() || (FCurrent && FCurrent->Index() == ProcedureCount() - 1);
  FView.Paint(B, FRunner.DisplayList(), FRunner.Turtle(), ShowBackground);
  if (Immediate)
    Image.Repaint();
  else
    Image.Invalidate();
}

void TMainForm::ResizeDrawing() {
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
