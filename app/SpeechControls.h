#pragma once

// Speech and sounds in the main window: the tool bar's speaker button (reads
// the task once, whether speech is on or off), the speech and sounds
// toggles, and what is said and heard when the window changes: the task when
// an activity opens, the words of what gets the keyboard focus, a block's
// words when it is picked, placed or removed, the praise when solved, a
// message box's text and its focused button.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Sounds.h"
#include "app/Speaker.h"
#include "platform/windows/Timer.h"

namespace kreslio {

class TActivitySession;
class TDrag;
class TIcons;
class TIconsButton;
class TMainForm;
class TWinControl;
struct TMsg;

class TSpeechControls {
public:
  // Speech and sounds as the session's settings say.
  TSpeechControls(TMainForm& Form, TActivitySession& Session, std::unique_ptr<TSpeaker> Speaker,
                  std::unique_ptr<TSoundPlayer> Player);
  ~TSpeechControls();
  TSpeechControls(const TSpeechControls&) = delete;
  TSpeechControls& operator=(const TSpeechControls&) = delete;

  // The three buttons on the tool bar.
  void CreateButtons(TWinControl* ToolBar);
  // The speaker, speech and sounds buttons, left to right.
  std::vector<TIconsButton*> Buttons() const;
  TIconsButton* SpeakerButton() const { return FSpeakerButton.get(); }
  TIconsButton* SpeechButton() const { return FSpeechButton.get(); }
  TIconsButton* SoundsButton() const { return FSoundsButton.get(); }
  // Places the shown buttons from X on; answers where they end.
  int32_t Layout(int32_t X);

  TSpeaker& Speaker() { return *FSpeaker; }
  TSoundPlayer& Player() { return *FPlayer; }
  void SetSpeech(bool On);
  void SetSounds(bool On);
  // Speech and sounds as the settings just read say.
  void SettingsLoaded();
  // The speaker button: the task, once.
  void ReadTask();

  // What the window tells. Messages of the application's hook come before
  // and after their routing: a focus that moved is spoken after it.
  void BeforeMessage(const TMsg& Msg);
  void AfterMessage(const TMsg& Msg);
  void ActivityOpened();
  void DragBegun(TDrag* Drag);
  // After every edit of the user: a block placed or removed.
  void Edited();
  // The praise as shown.
  void Solved(const std::string& Shown, int32_t Stars = 0);
  void Refused();
  void MessageShown(const std::string& Text, const std::string& Button);

private:
  struct TFocus {
    int32_t Area = -1;
    const void* Thing = nullptr;
    std::string Words;
    bool operator==(const TFocus&) const = default;
  };
  TFocus Focus() const;
  int32_t BlockCount() const;
  void Say(const std::string& Text);
  void UpdateButtons();

  TMainForm& FForm;
  TActivitySession& FSession;
  std::unique_ptr<TSpeaker> FSpeaker;
  std::unique_ptr<TSoundPlayer> FPlayer;
  std::unique_ptr<TIcons> FSpeakerIcons, FSpeechIcons, FSoundsIcons;
  std::unique_ptr<TIconsButton> FSpeakerButton, FSpeechButton, FSoundsButton;
  // Follows the connection until it is made or has failed, for the hints.
  TTimer FStateTimer;
  TFocus FFocusBefore;
  int32_t FCountBefore = 0;
  std::string FCarried; // the words of the block being dragged
  bool FSpokeInMessage = false;
  int32_t FMessageDepth = 0;
  std::chrono::steady_clock::time_point FLastRefusal{};
};

} // namespace kreslio
