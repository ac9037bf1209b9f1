// Slow motion: the toolbar's "Pomaly" toggle and "Krok", and the block lit
// in the editor while the shown procedure runs slowly.

#include "app/MainForm.h"

namespace kreslio {

void TMainForm::SlowButtonClick() {
  const bool On = !FRunner.Slow();
  FRunner.SetSlow(On);
  // A finished drawing is drawn again, slowly.
  if (On && !FRunner.Running())
    Run();
  UpdateSlowControls();
}

void TMainForm::StepButtonClick() { FRunner.Step(); }

void TMainForm::UpdateSlowControls() {
  if (FDestroyed)
    return;
  if (FSlowButton) {
    FSlowButton->SetSelected(FRunner.Slow());
    FStepButton->SetEnabled(FRunner.CanStep());
  }
  if (!FEditor)
    return;
  // The source is trusted only while the run is on the shown procedure's
  // current code; the editor still looks it up among its own blocks.
  const void* Source = nullptr;
  if (FRunner.LitCode() != nullptr && FCurrent && FRunner.LitCode() == FCurrent->SharedCode().get())
    Source = FRunner.LitSource();
  FEditor->SetLit(Source);
}

} // namespace kreslio
