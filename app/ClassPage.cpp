/*
 * Shows the page where a child picks their name from the class list. Each name gets a large
 * button, laid out in a grid that fills the window. When the names do not fit even at their least
 * height, the grid is paged with Previous and More buttons. LayoutNames runs on each resize and
 * sets FColumns, FRows, FPerPage and FPages, which ShowPage, FocusName and PageKeyDown all rely
 * on. Focus moves by arrows, page keys, Home and End, and each move to a name or page button is
 * spoken through Say. Picking a name calls OnPick with its index.
 */
#include "app/ClassPage.h"

#include <algorithm>

#include "app/Speaker.h"
#include "platform/windows/Messages.h"
#include "platform/windows/WindowSystem.h"
#include "raster/Texts.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr int32_t Margin = 24;
constexpr int32_t Gap = 12;
constexpr int32_t TitleHeight = 56;
constexpr int32_t NoteHeight = 24;
// A name button's height: comfortable, and the least it may shrink to.
constexpr int32_t ButtonHeight = 52;
constexpr int32_t MinButtonHeight = 32;
constexpr int32_t MinButtonWidth = 150;
constexpr int32_t NameFontHeight = -22;
constexpr int32_t NavHeight = 48;
constexpr int32_t NavFontHeight = -20;
// The speech toggle: the main window's picture, half as big again, for a
// child's hand on a page of large buttons.
constexpr int32_t ToggleSide = 48;

TFont PageFont(int32_t Height, bool Bold) {
  TFont F = DefaultFont();
  F.Height = Height;
  F.Style = Bold ? fsBold : 0;
  F.Color = clWindowText;
  return F;
}

// A name button whose focus shows from across the room: a thick frame in the
// highlight colour, and a lighter face under the mouse.
class TNameButton : public TButton {
protected:
  // The frame is drawn over the normal button face, only while focused, as four FocusWidth strips
  // along the edges.
  void Paint() override {
    TButton::Paint();
    if (!Focused())
      return;
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.Brush.Style = bsSolid;
    C.Brush.Color = clHighlight;
    C.FillRect({R.Left, R.Top, R.Right, R.Top + FocusWidth});
    C.FillRect({R.Left, R.Bottom - FocusWidth, R.Right, R.Bottom});
    C.FillRect({R.Left, R.Top, R.Left + FocusWidth, R.Bottom});
    C.FillRect({R.Right - FocusWidth, R.Top, R.Right, R.Bottom});
  }

private:
  static constexpr int32_t FocusWidth = 3;
};

} // namespace

TClassPage::TClassPage(const std::vector<std::string>& Names, const std::string& Note) {
  // A hyphen: SDL 2.26 under X keeps the old title when the new one holds
  // an en dash.
  SetCaption(std::string(ProductName()) + " - " + Tr("Who are you?"));
  SetColor(clWindow);
  SetKeyPreview(true);
  TitleLabel.SetParent(this);
  TitleLabel.SetFont(PageFont(-36, true));
  TitleLabel.SetCaption(Tr("Who are you?"));
  TitleLabel.Alignment = taCenter;
  TitleLabel.Transparent = true;
  NoteLabel.SetParent(this);
  NoteLabel.SetFont(PageFont(-14, false));
  NoteLabel.SetCaption(Note);
  NoteLabel.Alignment = taCenter;
  NoteLabel.Transparent = true;
  NoteLabel.SetVisible(!Note.empty());
  for (size_t I = 0; I < Names.size(); ++I) {
    std::unique_ptr<TButton> B = std::make_unique<TNameButton>();
    B->SetParent(this);
    B->SetFont(PageFont(NameFontHeight, false));
    B->SetCaption(Names[I]);
    // Each button captures its own index, so OnPick gets the name's place in Names.
    B->OnClick = [this, I](TObject*) {
      if (OnPick)
        OnPick(static_cast<int32_t>(I));
    };
    B->OnEnter = [this](TObject* Sender) { Say(FocusWords(static_cast<TWinControl*>(Sender))); };
    FButtons.push_back(std::move(B));
  }
  // The page buttons come after the names in the tab order.
  for (TButton* B : {&PreviousButton, &NextButton}) {
    B->SetParent(this);
    B->SetFont(PageFont(NavFontHeight, true));
    B->OnEnter = [this](TObject* Sender) { Say(FocusWords(static_cast<TWinControl*>(Sender))); };
  }
  PreviousButton.SetCaption(Tr("< Previous names"));
  NextButton.SetCaption(Tr("More names >"));
  // FPage counts from 0, so the first page is spoken as "Page 1 of N".
  PreviousButton.OnClick = [this](TObject*) {
    ShowPage(FPage - 1);
    Say(Fill(Tr("Page %1 of %2"), {std::to_string(FPage + 1), std::to_string(FPages)}));
  };
  NextButton.OnClick = [this](TObject*) {
    ShowPage(FPage + 1);
    Say(Fill(Tr("Page %1 of %2"), {std::to_string(FPage + 1), std::to_string(FPages)}));
  };
  FSpeechIcons = LoadIconSet("Speech.png");
  SpeechButton.SetParent(this);
  SpeechButton.SetIcons(FSpeechIcons.get());
  SpeechButton.SetIconScale(150);
  SpeechButton.SetBounds(0, 0, ToggleSide, ToggleSide);
  SpeechButton.SetVisible(false);
  // The toggle does nothing until UseSpeaker has given the page a speaker.
  SpeechButton.OnClick = [this](TObject*) {
    if (FSpeaker)
      SetSpeech(!FSpeaker->Enabled());
  };
  PageLabel.SetParent(this);
  PageLabel.SetFont(PageFont(-18, false));
  PageLabel.Alignment = taCenter;
  PageLabel.Transparent = true;
  OnResize = [this](TObject*) { LayoutNames(); };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    // Exactly Ctrl+Shift+S, with Alt up, toggles speaking; the key is consumed so PageKeyDown
    // never sees it.
    if (Key == 'S' && (Shift & (ssShift | ssAlt | ssCtrl)) == (ssShift | ssCtrl)) {
      Key = 0;
      if (FSpeaker)
        SetSpeech(!FSpeaker->Enabled());
      return;
    }
    PageKeyDown(Key);
  };
  // The first words said, whichever focus move brings them, greet too.
  FGreeting = true;
  OnShow = [this](TObject*) {
    if (FButtons.empty())
      return;
    FocusControl(FButtons.front().get());
    // Already the active control: no focus move to tell of.
    if (FGreeting)
      Say(FocusWords(FButtons.front().get()));
  };
  if (!FButtons.empty())
    SetActiveControlQuietly(FButtons.front().get());
  // The page is laid out for its size now; OnResize lays it out again when maximizing changes that
  // size.
  SetWindowState(wsMaximized);
  LayoutNames();
}

// Only the speaker's address is kept, so the speaker has to outlive the page.
void TClassPage::UseSpeaker(TSpeaker& Speaker) {
  FSpeaker = &Speaker;
  SpeechButton.SetVisible(true);
  UpdateSpeechButton();
}

void TClassPage::SetSpeech(bool On) {
  // Nothing happens without a speaker or while the toggle is disabled because speaking cannot
  // work.
  if (!FSpeaker || !SpeechButton.Enabled())
    return;
  FSpeaker->SetEnabled(On);
  FSpeechChanged = true;
  UpdateSpeechButton();
  if (!On)
    return;
  // One utterance (a new one cuts the one speaking): on, where, and who.
  const int32_t Focused = FocusedIndex();
  // The focused control is sought among the names first, then the two page buttons; with none of
  // them, only the greeting is spoken.
  const TWinControl* Control = Focused >= 0               ? FButtons[static_cast<size_t>(Focused)].get()
                               : PreviousButton.Focused() ? static_cast<const TWinControl*>(&PreviousButton)
                               : NextButton.Focused()     ? static_cast<const TWinControl*>(&NextButton)
                                                          : nullptr;
  const std::string Where = Control ? FocusWords(Control) : std::string();
  FSpeaker->Say(Tr("Speaking is on.") + " " + Tr("Who are you?") + (Where.empty() ? "" : " " + Where));
  // The greeting was part of this utterance, so Say does not add it again.
  FGreeting = false;
}

void TClassPage::UpdateSpeechButton() {
  const TSpeechState State = FSpeaker->State();
  // The toggle is disabled when the speech library is missing or its server cannot start, and the
  // hint tells which.
  SpeechButton.SetEnabled(State != ssNoLibrary && State != ssNoServer);
  SpeechButton.SetSelected(FSpeaker->Enabled());
  if (State == ssNoLibrary)
    SpeechButton.SetHint(
        Tr("Speaking does not work: the program speech-dispatcher is missing on this computer."));
  else if (State == ssNoServer)
    SpeechButton.SetHint(Tr("Speaking does not work: the program speech-dispatcher cannot be started."));
  else
    SpeechButton.SetHint(FSpeaker->Enabled() ? Tr("Turn speaking off") : Tr("Turn speaking on"));
}

void TClassPage::LayoutNames() {
  const int32_t W = ClientWidth(), H = ClientHeight();
  TitleLabel.SetBounds(0, Margin / 2, W, TitleHeight);
  SpeechButton.SetBounds(W - Margin - ToggleSide, Margin / 2 + (TitleHeight - ToggleSide) / 2, ToggleSide,
                         ToggleSide);
  int32_t Top = Margin / 2 + TitleHeight;
  if (NoteLabel.Visible()) {
    NoteLabel.SetBounds(0, Top, W, NoteHeight);
    Top += NoteHeight;
  }
  Top += Gap;
  const auto Count = static_cast<int32_t>(FButtons.size());
  if (Count == 0) {
    for (TControl* C : std::initializer_list<TControl*>{&PreviousButton, &NextButton, &PageLabel})
      C->SetVisible(false);
    return;
  }
  // The widest caption plus two gaps, at least MinButtonWidth.
  int32_t Widest = MinButtonWidth;
  for (const auto& B : FButtons)
    Widest = std::max(Widest, TextExtent(B->Caption(), TTextAttr{B->Font().Name, B->Font().Height}).Width() +
                                  2 * Gap);
  const int32_t Room = std::max(1, W - 2 * Margin);
  // The number of widest-button columns that fit: room 1000 and widest 200 give (1000 + 12) / 212
  // = 4.
  const int32_t MostColumns = std::max(1, (Room + Gap) / (std::min(Widest, Room) + Gap));
  // The fewest columns whose rows fit the height, with the buttons shrunk
  // to their least height when nothing else fits.
  int32_t Height = std::max(1, H - Top - Margin);
  int32_t Columns = 1;
  // With 20 names and Height 500: 1 column needs 20 * 64 = 1280, 2 columns need 640, and 3 columns
  // need 7 * 64 = 448 ≤ 512, so 3. Otherwise the loop stops at MostColumns.
  for (Columns = 1; Columns < MostColumns; ++Columns)
    if (((Count + Columns - 1) / Columns) * (ButtonHeight + Gap) <= Height + Gap)
      break;
  int32_t Rows = (Count + Columns - 1) / Columns;
  FPages = 1;
  FPerPage = Count;
  // Paging starts only when even buttons of the least height overflow, counting MinButtonHeight +
  // Gap per row.
  if (Rows * (MinButtonHeight + Gap) > Height + Gap) {
    // Pages: the most columns, as many rows as fit above the page buttons.
    Height = std::max(1, Height - NavHeight - Gap);
    Columns = MostColumns;
    // Height 400 left above the page buttons gives (400 + 12) / 44 = 9 rows; with 4 columns that
    // is 36 per page, and 80 names make 3 pages.
    Rows = std::max(1, (Height + Gap) / (MinButtonHeight + Gap));
    FPerPage = Rows * Columns;
    FPages = (Count + FPerPage - 1) / FPerPage;
  }
  // The rows share the height, clamped between 32 and 52: (500 + 12) / 7 - 12 = 61 becomes 52.
  const int32_t ButtonH = std::clamp((Height + Gap) / Rows - Gap, MinButtonHeight, ButtonHeight);
  // At least 240 wide, unless a column is narrower than that.
  const int32_t ButtonW = std::min(std::max(Widest, 240), (Room + Gap) / Columns - Gap);
  const int32_t GridW = Columns * (ButtonW + Gap) - Gap;
  const int32_t Left = (W - GridW) / 2;
  FColumns = Columns;
  FRows = Rows;
  // Filled by columns, so the names read down in their order.
  for (int32_t I = 0; I < Count; ++I) {
    // J is the index within its page; with 9 rows, J = 10 falls in column 1, row 1.
    const int32_t J = I % FPerPage, Col = J / Rows, Row = J % Rows;
    FButtons[static_cast<size_t>(I)]->SetBounds(Left + Col * (ButtonW + Gap), Top + Row * (ButtonH + Gap),
                                                ButtonW, ButtonH);
  }
  // The page buttons sized to their words, at the grid's two ends.
  const int32_t NavTop = Top + Rows * (ButtonH + Gap);
  auto NavWidth = [](const TButton& B) {
    return TextExtent(B.Caption(), TTextAttr{B.Font().Name, B.Font().Height}).Width() + 3 * Gap;
  };
  const int32_t NavW = std::max({NavWidth(PreviousButton), NavWidth(NextButton), MinButtonWidth});
  // The page buttons follow the grid's left edge, but stay a margin inside the window and leave
  // room for both buttons and a gap.
  const int32_t NavLeft = std::max(Margin, std::min(Left, (W - 2 * NavW - Gap) / 2));
  const int32_t NavRight = std::min(W - Margin, std::max(Left + GridW, NavLeft + 2 * NavW + Gap));
  PreviousButton.SetBounds(NavLeft, NavTop, NavW, NavHeight);
  NextButton.SetBounds(NavRight - NavW, NavTop, NavW, NavHeight);
  PageLabel.SetBounds(NavLeft + NavW, NavTop + (NavHeight - 24) / 2,
                      std::max(0, NavRight - NavLeft - 2 * NavW), 24);
  // After a resize the focused name stays in sight.
  const int32_t Focused = FocusedIndex();
  // Without a focused name the current page is shown again, clamped to the new page count.
  ShowPage(Focused >= 0 ? Focused / FPerPage : FPage);
}

void TClassPage::ShowPage(int32_t Index) {
  const int32_t Count = NameCount();
  // FPages - 1 may be 0; FPage then stays 0.
  FPage = std::clamp(Index, 0, std::max(0, FPages - 1));
  const int32_t First = FPage * FPerPage, End = std::min(Count, First + FPerPage);
  const int32_t Focused = FocusedIndex();
  for (int32_t I = 0; I < Count; ++I)
    FButtons[static_cast<size_t>(I)]->SetVisible(I >= First && I < End);
  const bool Paged = FPages > 1;
  PreviousButton.SetVisible(Paged);
  NextButton.SetVisible(Paged);
  PageLabel.SetVisible(Paged);
  PreviousButton.SetEnabled(FPage > 0);
  NextButton.SetEnabled(FPage + 1 < FPages);
  PageLabel.SetCaption(Paged ? Fill(Tr("Page %1 of %2"), {std::to_string(FPage + 1), std::to_string(FPages)})
                             : "");
  // A name that went out of sight hands the focus to the page's first; a
  // page button that became disabled, to the other one.
  if (Focused >= 0 && (Focused < First || Focused >= End) && First < End)
    FocusControl(FButtons[static_cast<size_t>(First)].get());
  else if (PreviousButton.Focused() && !PreviousButton.Enabled())
    FocusControl(&NextButton);
  else if (NextButton.Focused() && !NextButton.Enabled())
    FocusControl(&PreviousButton);
}

int32_t TClassPage::FocusedIndex() const {
  // -1 when the focus is on no name, such as a page button or the speech toggle.
  for (size_t I = 0; I < FButtons.size(); ++I)
    if (FButtons[I]->Focused())
      return static_cast<int32_t>(I);
  return -1;
}

void TClassPage::FocusName(int32_t Index) {
  if (Index < 0 || Index >= NameCount())
    return;
  // The target's page is shown first, so the button is visible when it takes the focus.
  if (Index / FPerPage != FPage)
    ShowPage(Index / FPerPage);
  FocusControl(FButtons[static_cast<size_t>(Index)].get());
}

// A name gives its caption, its 1-based place and the count, plus the page when paged. A page
// button gives its label and the page. Any other control gives "".
std::string TClassPage::FocusWords(const TWinControl* Control) const {
  std::string Words;
  for (size_t I = 0; I < FButtons.size(); ++I) {
    if (FButtons[I].get() != Control)
      continue;
    const std::string Name = FButtons[I]->Caption(), Place = std::to_string(I + 1),
                      All = std::to_string(FButtons.size());
    Words = FPages > 1 ? Fill(Tr("%1, name %2 of %3, page %4 of %5"),
                              {Name, Place, All, std::to_string(FPage + 1), std::to_string(FPages)})
                       : Fill(Tr("%1, name %2 of %3"), {Name, Place, All});
  }
  if (Control == &PreviousButton || Control == &NextButton)
    Words = Fill(Tr("%1, button, page %2 of %3"),
                 {Control == &PreviousButton ? Tr("Previous names") : Tr("More names"),
                  std::to_string(FPage + 1), std::to_string(FPages)});
  return Words;
}

void TClassPage::Say(const std::string& Words) {
  if (Words.empty())
    return;
  // A new utterance cuts the one speaking: the greeting goes with the first.
  const std::string Said = FGreeting ? Tr("Who are you?") + " " + Words : Words;
  if (OnSay)
    OnSay(Said);
  if (FSpeaker) {
    FSpeaker->Say(Said);
    UpdateSpeechButton();
  }
  // Cleared only once something was actually said, since empty words return early.
  FGreeting = false;
}

void TClassPage::PageKeyDown(uint16_t& Key) {
  const int32_t Count = NameCount();
  if (Count == 0)
    return;
  const int32_t Focused = FocusedIndex();
  // From a page button, the page's first name is the starting point.
  const int32_t I = Focused >= 0 ? Focused : FPage * FPerPage;
  int32_t Next = -1;
  switch (Key) {
  case VK_UP:
    Next = I - 1;
    break;
  case VK_DOWN:
    Next = I + 1;
    break;
  case VK_LEFT:
    // The grid is filled by columns, so one column is FRows names: with 9 rows, Left from 10 goes
    // to 1. From the first column the target is negative, and FocusName ignores it.
    Next = I - FRows;
    break;
  case VK_RIGHT:
    Next = I + FRows;
    break;
  case VK_PRIOR:
    // PageUp and PageDown stop at the first and last names.
    Next = std::max(0, I - FPerPage);
    break;
  case VK_NEXT:
    Next = std::min(Count - 1, I + FPerPage);
    break;
  case VK_HOME:
    Next = 0;
    break;
  case VK_END:
    Next = Count - 1;
    break;
  default:
    return;
  }
  // From a page button the other keys come back to the page's first name.
  if (Focused < 0 && Key != VK_HOME && Key != VK_END)
    Next = I;
  // The key is consumed even when the target lies outside the list and the focus stays.
  Key = 0;
  FocusName(Next);
}

} // namespace kreslio
