#include "app/ClassPage.h"

#include <algorithm>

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
    B->OnClick = [this, I](TObject*) {
      if (OnPick)
        OnPick(static_cast<int32_t>(I));
    };
    FButtons.push_back(std::move(B));
  }
  OnResize = [this](TObject*) { LayoutNames(); };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { PageKeyDown(Key); };
  OnShow = [this](TObject*) {
    if (!FButtons.empty())
      FocusControl(FButtons.front().get());
  };
  if (!FButtons.empty())
    SetActiveControlQuietly(FButtons.front().get());
  SetWindowState(wsMaximized);
  LayoutNames();
}

void TClassPage::LayoutNames() {
  const int32_t W = ClientWidth(), H = ClientHeight();
  TitleLabel.SetBounds(0, Margin / 2, W, TitleHeight);
  int32_t Top = Margin / 2 + TitleHeight;
  if (NoteLabel.Visible()) {
    NoteLabel.SetBounds(0, Top, W, NoteHeight);
    Top += NoteHeight;
  }
  Top += Gap;
  const auto Count = static_cast<int32_t>(FButtons.size());
  if (Count == 0)
    return;
  int32_t Widest = MinButtonWidth;
  for (const auto& B : FButtons)
    Widest = std::max(Widest, TextExtent(B->Caption(), TTextAttr{B->Font().Name, B->Font().Height}).Width() +
                                  2 * Gap);
  const int32_t Room = std::max(1, W - 2 * Margin);
  const int32_t MostColumns = std::max(1, (Room + Gap) / (std::min(Widest, Room) + Gap));
  // The fewest columns whose rows fit the height, with the buttons shrunk
  // to their least height when nothing else fits.
  const int32_t Height = std::max(1, H - Top - Margin);
  int32_t Columns = 1, ButtonH = ButtonHeight;
  for (Columns = 1; Columns < MostColumns; ++Columns)
    if (((Count + Columns - 1) / Columns) * (ButtonHeight + Gap) <= Height + Gap)
      break;
  const int32_t Rows = (Count + Columns - 1) / Columns;
  ButtonH = std::clamp((Height + Gap) / Rows - Gap, MinButtonHeight, ButtonHeight);
  const int32_t ButtonW = std::min(std::max(Widest, 240), (Room + Gap) / Columns - Gap);
  const int32_t Left = (W - (Columns * (ButtonW + Gap) - Gap)) / 2;
  FColumns = Columns;
  // Filled by columns, so the names read down in their order.
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t Col = I / Rows, Row = I % Rows;
    FButtons[static_cast<size_t>(I)]->SetBounds(Left + Col * (ButtonW + Gap), Top + Row * (ButtonH + Gap),
                                                ButtonW, ButtonH);
  }
}

int32_t TClassPage::FocusedIndex() const {
  for (size_t I = 0; I < FButtons.size(); ++I)
    if (FButtons[I]->Focused())
      return static_cast<int32_t>(I);
  return -1;
}

void TClassPage::PageKeyDown(uint16_t& Key) {
  const int32_t Count = NameCount();
  if (Count == 0)
    return;
  const int32_t Rows = (Count + FColumns - 1) / FColumns;
  const int32_t I = std::max(0, FocusedIndex());
  int32_t Next = -1;
  switch (Key) {
  case VK_UP:
    Next = I - 1;
    break;
  case VK_DOWN:
    Next = I + 1;
    break;
  case VK_LEFT:
    Next = I - Rows;
    break;
  case VK_RIGHT:
    Next = I + Rows;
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
  Key = 0;
  if (Next >= 0 && Next < Count)
    FocusControl(FButtons[static_cast<size_t>(Next)].get());
}

} // namespace kreslio
