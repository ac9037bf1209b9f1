// The keyboard's areas (FocusAreas.h), the key help and the command
// buttons' hints.

#include "app/MainForm.h"
#include "editor/BlockWords.h"
#include "platform/windows/MessageBox.h"

namespace kreslio {

void TMainForm::SetupKeys() {
  FAreas = std::make_unique<TFocusAreas>(*this);
  for (TSyntaxButton* B : FCommandButtons) {
    B->SetHint(CommandButtonHint(B->Prototype()));
    // A click picks the block wherever a drag would carry it.
    B->OnCanPick = [this](TObject*) { return CanDragCommand(); };
  }
  // A click in the editor gives it the keyboard.
  FEditor->OnCursorClick = [this](TObject*) { FAreas->SetArea(faEditor); };
  FAreas->Reset();
}

void TMainForm::ShowKeyHelp() {
  MessageBox(Words(wiKeyHelp), Words(wiKeyHelpTitle), MB_OK | MB_ICONINFORMATION);
}

bool TMainForm::RouteAreaKey(const TMsg& Msg) {
  const bool Char = Msg.Message == WM_CHAR;
  if ((Msg.Message != WM_KEYDOWN && Msg.Message != WM_SYSKEYDOWN && !Char) || !FAreas || FDestroyed)
    return false;
  // Only keys of this window; popups and dialogs run their own loops.
  TWinControl* Target = TWinControl::FindControl(Msg.Hwnd);
  if (!Target || (Target != this && GetParentForm(Target) != this) || WindowSystem().GetCapture())
    return false;
  if (Char)
    return (KeyboardShiftState() & (ssCtrl | ssAlt)) == 0 &&
           FAreas->CharTyped(static_cast<char32_t>(Msg.WParam));
  const auto Key = static_cast<uint16_t>(Msg.WParam);
  const TShiftState Shift = KeyboardShiftState();
  if (Key == VK_F1 && (Shift & (ssShift | ssAlt | ssCtrl)) == ssShift) {
    ShowKeyHelp();
    return true;
  }
  if (SeeingKey(Key, Shift) || SpeechKey(Key, Shift))
    return true;
  return FAreas->KeyDown(Key, Shift);
}

} // namespace kreslio
