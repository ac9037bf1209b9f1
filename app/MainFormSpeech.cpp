// Speech and sounds: the tool bar's speaker, speech and sounds buttons and
// what the window says and plays (SpeechControls.h).

#include "app/MainForm.h"

namespace kreslio {

void TMainForm::SetupSpeech() {
  FSpeech = std::make_unique<TSpeechControls>(*this, FSession, std::make_unique<TSpeaker>(),
                                              std::make_unique<TSoundPlayer>(FLocations.DataDir + "Sounds/"));
  FSpeech->CreateButtons(&ToolPanel);
}

} // namespace kreslio
