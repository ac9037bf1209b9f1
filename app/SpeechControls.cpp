/*
 * Spoken feedback and sounds for the main window: it owns the speaker and the sound player, builds
 * the three tool buttons, and keeps their enabled state, selection and hints in step with the
 * speaker's connection state. The constructor connects a poll timer, the message box listener and
 * the parameter popup listener, and the destructor disconnects them. BeforeMessage and
 * AfterMessage bracket each input message. The first records the focus and the block count, and
 * the second speaks the new focus unless something was already said during that message. DragBegun
 * and Edited compare block counts to choose the placed or removed sound and the words to say.
 */
#include "app/SpeechControls.h"

#include <algorithm>

#include "app/ActivitySession.h"
#include "app/MainForm.h"
#include "editor/BlockWords.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "editor/ParameterPopup.h"
#include "editor/ToolButtons.h"
#include "platform/windows/MessageBox.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr int32_t ButtonSide = 32;
// The stars of a block goal at best (GoalStars).
constexpr int32_t MostStars = 3;
// How often the hints follow a connection being made.
constexpr uint32_t StatePoll = 500;
// A refusal repeated within this time (a drag that keeps being refused while
// the mouse moves) sounds once.
constexpr auto RefusalGap = std::chrono::milliseconds(700);

// Only key presses, characters and left clicks count as input; mouse moves, paints and timer ticks
// neither take a snapshot nor speak, so the Before and After calls stay paired on these four kinds
// alone.
bool IsInput(const TMsg& Msg) {
  return Msg.Message == WM_KEYDOWN || Msg.Message == WM_SYSKEYDOWN || Msg.Message == WM_CHAR ||
         Msg.Message == WM_LBUTTONDOWN;
}

// Counts the node and all its descendants; null gives 0, so an empty editor counts 0. Example: a
// root with two children, one of which has a child, gives 1 + 1 + (1 + 1) = 4.
int32_t CountNodes(const TSyntax* Node) {
  if (!Node)
    return 0;
  int32_t N = 1;
  for (int32_t I = 0; I < Node->Count(); ++I)
    N += CountNodes(Node->Item(I));
  return N;
}

} // namespace

TSpeechControls::TSpeechControls(TMainForm& Form, TActivitySession& Session,
                                 std::unique_ptr<TSpeaker> Speaker, std::unique_ptr<TSoundPlayer> Player)
    : FForm(Form), FSession(Session), FSpeaker(std::move(Speaker)), FPlayer(std::move(Player)) {
  // The timer starts disabled; UpdateButtons turns it on only while the speaker is connecting, and
  // each tick turns it off again once the state has moved on.
  FStateTimer.SetInterval(StatePoll);
  FStateTimer.SetEnabled(false);
  FStateTimer.OnTimer = [this](TObject*) { UpdateButtons(); };
  // Both listeners capture this, so the destructor must clear them before the object goes.
  SetMessageBoxListener(
      [this](const std::string& Text, const std::string& Button) { MessageShown(Text, Button); });
  SetParameterPopupListener([this](const std::string& Words) { Say(Words); });
}

void TSpeechControls::SettingsLoaded() {
  FSpeaker->SetEnabled(FSession.Speech());
  FPlayer->SetEnabled(FSession.Sounds());
  UpdateButtons();
}

// The timer is stopped before the buttons are destroyed, so no tick's UpdateButtons reaches them;
// resetting the buttons here also destroys them while the speaker, player and icon sets still
// exist.
TSpeechControls::~TSpeechControls() {
  SetMessageBoxListener(nullptr);
  SetParameterPopupListener(nullptr);
  FStateTimer.SetEnabled(false);
  FSpeakerButton.reset();
  FSpeechButton.reset();
  FSoundsButton.reset();
}

void TSpeechControls::CreateButtons(TWinControl* ToolBar) {
  FSpeakerIcons = LoadIconSet("Speak.png");
  FSpeechIcons = LoadIconSet("Speech.png");
  FSoundsIcons = LoadIconSet("Sounds.png");
  // The buttons get raw pointers to icon sets owned by this object, which must outlive them.
  auto Make = [ToolBar](TIcons* Icons) {
    return CreateToolButton(ToolBar, 0, 0, ButtonSide, ButtonSide, nullptr, Icons, "", "", akLeft | akTop);
  };
  FSpeakerButton = Make(FSpeakerIcons.get());
  FSpeechButton = Make(FSpeechIcons.get());
  FSoundsButton = Make(FSoundsIcons.get());
  FSpeakerButton->OnClick = [this](TObject*) { ReadTask(); };
  // The toggles flip the speaker's and player's own flags, not the button's selection.
  FSpeechButton->OnClick = [this](TObject*) { SetSpeech(!FSpeaker->Enabled()); };
  FSoundsButton->OnClick = [this](TObject*) { SetSounds(!FPlayer->Enabled()); };
  UpdateButtons();
}

// Empty before CreateButtons; the order is the one Layout places from left to right.
std::vector<TIconsButton*> TSpeechControls::Buttons() const {
  if (!FSpeakerButton)
    return {};
  return {FSpeakerButton.get(), FSpeechButton.get(), FSoundsButton.get()};
}

// Example: X = 100 in free mode hides the speaker button, places speech at 100 and sounds at 132,
// and returns 164.
int32_t TSpeechControls::Layout(int32_t X) {
  if (!FSpeakerButton)
    return X;
  // Free creation has no task to read.
  FSpeakerButton->SetVisible(FForm.Mode() != mdFree);
  for (TIconsButton* B : Buttons()) {
    if (!B->Visible())
      continue;
    B->SetLeft(X);
    X += B->Width();
  }
  return X;
}

void TSpeechControls::UpdateButtons() {
  if (!FSpeakerButton)
    return;
  const TSpeechState State = FSpeaker->State();
  // Only a missing library or a server that cannot start disables speech; while connecting, the
  // buttons stay usable. The sounds button is never disabled here.
  const bool Works = State != ssNoLibrary && State != ssNoServer;
  FStateTimer.SetEnabled(State == ssConnecting);
  FSpeakerButton->SetEnabled(Works);
  FSpeechButton->SetEnabled(Works);
  FSpeechButton->SetSelected(FSpeaker->Enabled());
  FSoundsButton->SetSelected(FPlayer->Enabled());
  if (State == ssNoLibrary) {
    FSpeakerButton->SetHint(
        Tr("Reading aloud does not work: the program speech-dispatcher is missing on this computer."));
    FSpeechButton->SetHint(
        Tr("Speaking does not work: the program speech-dispatcher is missing on this computer."));
  } else if (State == ssNoServer) {
    FSpeakerButton->SetHint(
        Tr("Reading aloud does not work: the program speech-dispatcher cannot be started."));
    FSpeechButton->SetHint(Tr("Speaking does not work: the program speech-dispatcher cannot be started."));
  } else {
    FSpeakerButton->SetHint(Tr("Read the task aloud"));
    FSpeechButton->SetHint(FSpeaker->Enabled() ? Tr("Turn speaking off") : Tr("Turn speaking on"));
  }
  FSoundsButton->SetHint(FPlayer->Enabled() ? Tr("Turn sounds off") : Tr("Turn sounds on"));
}

// The speaker is enabled before Say, because Say drops everything while speech is off. Turning
// speech off says nothing, since the empty text is dropped.
void TSpeechControls::SetSpeech(bool On) {
  FSpeaker->SetEnabled(On);
  FSession.SetSpeech(On);
  UpdateButtons();
  Say(On ? Tr("Speaking is on.") : std::string());
}

void TSpeechControls::SetSounds(bool On) {
  FPlayer->SetEnabled(On);
  FSession.SetSounds(On);
  UpdateButtons();
  // The announcement goes through speech, so it is heard only when speech is on.
  Say(On ? Tr("Sounds are on.") : Tr("Sounds are off."));
}

void TSpeechControls::ReadTask() {
  // SayAlways bypasses the speech toggle. Marking the message as spoken keeps AfterMessage from
  // talking over the task with focus words.
  FSpeaker->SayAlways(FForm.ActivityLabel.Caption());
  FSpokeInMessage = true;
  UpdateButtons();
}

// Drops empty text and all text while speech is off. A spoken text suppresses the focus words for
// the current message, and the poll starts if the speaker is still connecting.
void TSpeechControls::Say(const std::string& Text) {
  if (Text.empty() || !FSpeaker->Enabled())
    return;
  FSpeaker->Say(Text);
  FSpokeInMessage = true;
  if (FSpeaker->State() == ssConnecting)
    FStateTimer.SetEnabled(true);
}

// Thing identifies the focused object by address; for other areas it stays null, so those compare
// only by area and words.
TSpeechControls::TFocus TSpeechControls::Focus() const {
  TFocusAreas& Areas = FForm.Areas();
  TFocus F;
  F.Area = Areas.Area();
  switch (Areas.Area()) {
  case faCommands:
    F.Thing = Areas.CommandButton();
    break;
  case faEditor:
    F.Thing = FForm.Editor().Cursor();
    break;
  case faToolBar:
    F.Thing = Areas.ToolButton();
    break;
  default:
    break;
  }
  F.Words = Areas.FocusWords();
  return F;
}

int32_t TSpeechControls::BlockCount() const { return CountNodes(FForm.EditorRoot()); }

void TSpeechControls::BeforeMessage(const TMsg& Msg) {
  // The depth counter makes only the outermost input message take a snapshot: a nested one raises
  // the depth to 2 and returns.
  if (!IsInput(Msg) || ++FMessageDepth > 1)
    return;
  FSpokeInMessage = false;
  FFocusBefore = Focus();
  FCountBefore = BlockCount();
  // A keyboard message forgets the dragged block's words, so a keyboard edit is not spoken as the
  // drag. A left click keeps them, as it may drop that block.
  if (Msg.Message != WM_LBUTTONDOWN)
    FCarried.clear();
}

void TSpeechControls::AfterMessage(const TMsg& Msg) {
  if (!IsInput(Msg) || --FMessageDepth > 0)
    return;
  // An After without a matching Before drives the depth to -1; this puts it back to 0.
  FMessageDepth = 0;
  // An edit or a reading said in this message is not cut by the focus.
  if (FSpokeInMessage)
    return;
  const TFocus Now = Focus();
  if (!(Now == FFocusBefore))
    Say(Now.Words);
}

// Unlike ReadTask, this follows the speech toggle.
void TSpeechControls::ActivityOpened() { Say(FForm.ActivityLabel.Caption()); }

void TSpeechControls::DragBegun(TDrag* Drag) {
  // Only syntax drags carry words; any other drag clears them. The recount makes Edited compare
  // against the tree as it was before the drop.
  const auto* S = dynamic_cast<TSyntaxDrag*>(Drag);
  FCarried = S ? BlockWords(S->Syntax()) : std::string();
  FCountBefore = BlockCount();
  Say(FCarried);
}

// Example: 5 blocks before and 7 now plays the placed sound and says the words; 4 now plays
// removed and says "Erased: …". The same count (a move) stays silent.
void TSpeechControls::Edited() {
  const int32_t Count = BlockCount();
  const int32_t Before = FCountBefore;
  FCountBefore = Count;
  if (Count == Before)
    return;
  const bool Placed = Count > Before;
  FPlayer->Play(Placed ? snPlaced : snRemoved);
  // The carried block's words, else the keyboard's: a block inserted from the
  // command panel is its focused button's, a deleted one was at the cursor.
  std::string Words = FCarried;
  // Without a drag, a block placed from the editor is the one at the cursor; one placed from the
  // command panel, or one removed, uses the words focused before the message.
  if (Words.empty())
    Words =
        Placed && FFocusBefore.Area != faCommands ? BlockWords(FForm.Editor().Cursor()) : FFocusBefore.Words;
  FCarried.clear();
  Say(Placed ? Words : Fill(Tr("Erased: %1"), {Words}));
}

void TSpeechControls::Solved(const std::string& Shown, int32_t Stars) {
  FPlayer->Play(snSolved);
  // With a block goal the stars are said too, as they are shown.
  Say(Stars > 0
          ? Fill(TrN("Well done! %1 star of %2.", "Well done! %1 stars of %2.", static_cast<uint64_t>(Stars)),
                 {std::to_string(Stars), std::to_string(MostStars)})
          : Shown);
}

void TSpeechControls::Refused() {
  const auto Now = std::chrono::steady_clock::now();
  // FLastRefusal moves only when the sound plays. Refusals at 0, 300 and 900 ms sound at 0 and
  // 900.
  if (Now - FLastRefusal < RefusalGap)
    return;
  FLastRefusal = Now;
  FPlayer->Play(snRefused);
}

void TSpeechControls::MessageShown(const std::string& Text, const std::string& Button) {
  // The text and the focused button's words go out as one utterance.
  Say(Text + "\n" + Button);
}

} // namespace kreslio
