// Seeing: the high-contrast theme (Ctrl+Shift+H, "theme=contrast") and
// bigger blocks (Ctrl++ and Ctrl+- in the editor, Ctrl+wheel over it,
// "block size=150"), both kept in the settings.

#include "app/MainForm.h"
#include "editor/Icons.h"
#include "util/Theme.h"

namespace kreslio {

namespace {

// Every windowed control repaints; gadgets paint with their parents.
void InvalidateTree(TWinControl& Control) {
  Control.Invalidate();
  for (int32_t I = 0; I < Control.ControlCount(); ++I)
    if (auto* Child = dynamic_cast<TWinControl*>(Control.Control(I)))
      InvalidateTree(*Child);
}

} // namespace

void TMainForm::SetupSeeing(const TSettings& Settings) {
  FEditor->OnBlockScaleChange = [this](TObject*) { ApplyBlockScale(); };
  SetContrast(Settings.Contrast);
  FEditor->SetBlockScale(Settings.BlockSize);
  ApplyBlockScale();
}

bool TMainForm::SeeingKey(uint16_t Key, TShiftState Shift) {
  if (Key != 'H' || (Shift & (ssShift | ssAlt | ssCtrl)) != (ssShift | ssCtrl))
    return false;
  SetContrast(Theme().Kind != thContrast);
  return true;
}

void TMainForm::SetContrast(bool On) {
  SetTheme(On ? thContrast : thNormal);
  FollowThemeIconSets();
  FSession.SetLook(On, FEditor->BlockScale());
  InvalidateTree(*this);
}

void TMainForm::ApplyBlockScale() {
  FSession.SetLook(Theme().Kind == thContrast, FEditor->BlockScale());
  LayoutCommandPanel();
}

int32_t TMainForm::ScaleCommandButtons() {
  const int32_t Percent = FEditor ? FEditor->BlockScale() : 100;
  const int32_t Side = 32 * Percent / 100;
  auto Size = [&](TIconsButton& B) {
    B.SetBounds(B.Left(), B.Top(), Side, Side);
    B.SetIconScale(Percent);
  };
  for (TSyntaxButton* B : FCommandButtons)
    Size(*B);
  for (auto& B : FCallButtons)
    Size(*B);
  if (FAddButton)
    Size(*FAddButton);
  return Side;
}

} // namespace kreslio
