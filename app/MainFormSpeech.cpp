// Speech and sounds: the tool bar's speaker, speech and sounds buttons and
// what the window says and plays (SpeechControls.h).

#include "app/MainForm.h"

namespace kreslio {

void TMainForm::SetupSpeech() {
  FSpeech = std::make_unique<TSpeechControls>(*this, FSession, std::make_unique<TSpeaker>(),
                                              std::make_unique<TSoundPlayer>(FLocations.DataDir + "Sounds/"));
  FSpeech->CreateButtons(&ToolPanel);
}

// Ctrl+Shift+S as on the class page: the speech button, pressed by a child
// who cannot find it. Nothing when speaking cannot work (the button says why).
bool TMainForm::SpeechKey(uint16_t Key, TShiftState Shift) {
  if (Key != 'S' || (Shift & (ssShift | ssAlt | ssCtrl)) != (ssShift | ssCtrl))
    return false;
  TIconsButton* Button = FSpeech ? FSpeech->SpeechButton() : nullptr;
  if (Button && Button->Enabled())
    FSpeech->SetSpeech(!FSpeech->Speaker().Enabled());
  return true;
}

} // namespace kreslio
