/*
 * Shows a popup menu in a topmost window and runs a nested loop until an item is chosen or the
 * menu is dismissed. Popup fires OnPopup, gathers the visible items, measures them on a scratch
 * bitmap, fits the window on the desktop, then runs TModalLoop with a filter that routes clicks
 * and keys to the menu window, which tracks the highlighted item. The chosen item's OnClick runs
 * only after the loop ends and the window is hidden. StripAccessKey removes the '&' markers for
 * drawing and measuring.
 */
#include "platform/windows/PopupMenu.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/windows/CustomControl.h"
#include "platform/windows/Geometry.h"

namespace kreslio {

// "&&" yields one literal '&'; the first single '&' marks the next character, whose byte index in
// the returned text goes to KeyIndex (-1 if none); a trailing '&' is kept. Example: "Save &As"
// gives "Save As" with 5, and "A&&B" gives "A&B" with -1.
std::string StripAccessKey(const std::string& Caption, int32_t& KeyIndex) {
  std::string Text;
  KeyIndex = -1;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&' && I + 1 < Caption.size()) {
      ++I;
      if (Caption[I] != '&' && KeyIndex < 0)
        KeyIndex = static_cast<int32_t>(Text.size());
    }
    Text += Caption[I];
  }
  return Text;
}

namespace {

constexpr int32_t ItemHeight = 22;
constexpr int32_t LineHeight = 7;

// The menu's window: draws the visible items and tracks the highlighted one.
class TMenuWindow : public TCustomControl {
public:
  explicit TMenuWindow(std::vector<TMenuItem*> Items) : FItems(std::move(Items)) {
    FVisible = false;
    FColor = clMenu;
    FControlStyle |= csOpaque;
    FControlStyle &= ~csCaptureMouse;
  }

  int32_t ItemAt(TPoint P) const {
    if (!PtInRect(ClientRect(), P))
      return -1;
    // Rows start 2 pixels down, as Paint draws them; points outside the client area or on a
    // separator answer -1.
    int32_t Y = 2;
    for (size_t I = 0; I < FItems.size(); ++I) {
      int32_t H = FItems[I]->IsLine() ? LineHeight : ItemHeight;
      if (P.Y >= Y && P.Y < Y + H)
        return FItems[I]->IsLine() ? -1 : static_cast<int32_t>(I);
      Y += H;
    }
    return -1;
  }

  void SetHot(int32_t I) {
    if (I != FHot) {
      FHot = I;
      Invalidate();
    }
  }

  void Step(int32_t Dir) {
    int32_t N = static_cast<int32_t>(FItems.size());
    int32_t I = FHot;
    for (int32_t K = 0; K < N; ++K) {
      // With nothing highlighted, Dir picks the first or last item; otherwise the index wraps,
      // e.g. 4 items, hot 0 and Dir -1 give 3. Lines and disabled items are skipped, and after N
      // tries nothing changes; an empty menu does nothing.
      I = I < 0 ? (Dir > 0 ? 0 : N - 1) : (I + Dir + N) % N;
      if (!FItems[static_cast<size_t>(I)]->IsLine() && FItems[static_cast<size_t>(I)]->Enabled) {
        SetHot(I);
        return;
      }
    }
  }

  TMenuItem* Hot() const { return FHot >= 0 ? FItems[static_cast<size_t>(FHot)] : nullptr; }
  const std::vector<TMenuItem*>& Items() const { return FItems; }

protected:
  void CreateParams(TCreateParams& P) override {
    TCustomControl::CreateParams(P);
    P.Style = WS_POPUP | WS_BORDER;
    P.ExStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    P.ClassName = "TMenuWindow";
  }

  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override {
    SetHot(ItemAt({X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
  }

  void Paint() override {
    TCanvas& C = *Canvas();
    C.Brush.Color = clMenu;
    C.FillRect(ClientRect());
    int32_t Y = 2;
    for (size_t I = 0; I < FItems.size(); ++I) {
      TMenuItem* M = FItems[I];
      if (M->IsLine()) {
        C.Brush.Color = clBtnShadow;
        C.FillRect({4, Y + 3, ClientWidth() - 4, Y + 4});
        Y += LineHeight;
        continue;
      }
      // A disabled item is never drawn highlighted, even when it is the hot one.
      bool Hot = static_cast<int32_t>(I) == FHot && M->Enabled;
      if (Hot) {
        C.Brush.Color = clHighlight;
        C.FillRect({2, Y, ClientWidth() - 2, Y + ItemHeight});
      }
      C.Font.Color = !M->Enabled ? clGrayText : Hot ? clHighlightText : clMenuText;
      C.Brush.Style = bsClear;
      int32_t Key = -1;
      const std::string Text = StripAccessKey(M->Caption, Key);
      TSize S = C.TextExtent(Text);
      if (M->Checked)
        C.TextOut(8, Y + (ItemHeight - S.CY) / 2, "\xE2\x9C\x93");
      C.TextOut(24, Y + (ItemHeight - S.CY) / 2, Text);
      if (Key >= 0) {
        // The access key is underlined, as the framework shows it.
        const int32_t X0 = 24 + C.TextExtent(Text.substr(0, static_cast<size_t>(Key))).CX;
        size_t End = static_cast<size_t>(Key) + 1;
        // The underline extends over UTF-8 continuation bytes, so a multi-byte key character is
        // underlined whole.
        while (End < Text.size() && (static_cast<uint8_t>(Text[End]) & 0xC0) == 0x80)
          ++End;
        const int32_t X1 = 24 + C.TextExtent(Text.substr(0, End)).CX;
        // The underline sits at the bottom of the vertically centred text.
        const int32_t UY = Y + (ItemHeight + S.CY) / 2;
        C.Pen.Color = C.Font.Color;
        C.MoveTo(X0, UY);
        C.LineTo(X1, UY);
      }
      C.Brush.Style = bsSolid;
      Y += ItemHeight;
    }
  }

private:
  std::vector<TMenuItem*> FItems;
  int32_t FHot = -1;
};

} // namespace

TPopupMenu::TPopupMenu() = default;
TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const std::string& Caption, TNotifyEvent OnClick) {
  auto Item = std::make_unique<TMenuItem>();
  Item->Caption = Caption;
  Item->OnClick = std::move(OnClick);
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  // A Popup while the menu is open returns at once; OnPopup runs before the visible items are
  // gathered, so it can still change them.
  if (FOpen)
    return;
  if (OnPopup)
    OnPopup(this);
  std::vector<TMenuItem*> Items;
  for (auto& I : FItems)
    if (I->Visible)
      Items.push_back(I.get());
  if (Items.empty())
    return;
  // The window lives only during this call and holds plain pointers into FItems.
  TMenuWindow Window(Items);
  TBitmap Scratch(1, 1);
  Scratch.Canvas().Font = Window.Font();
  // Width is at least 120 or the widest caption plus 48; height is 4 plus each row, e.g. three
  // items and one line give 4 + 3 * 22 + 7 = 77.
  int32_t W = 120, H = 4;
  for (TMenuItem* I : Items) {
    int32_t Key = -1;
    W = std::max(W, Scratch.Canvas().TextExtent(StripAccessKey(I->Caption, Key)).CX + 48);
    H += I->IsLine() ? LineHeight : ItemHeight;
  }
  TRect D = WindowSystem().DesktopRect();
  X = std::clamp(X, D.Left, std::max(D.Left, D.Right - W));
  // A menu that would pass the desktop bottom opens upwards from Y, but not above the top: with
  // bottom 768, Y 720 and H 77 it starts at 643.
  Y = Y + H > D.Bottom ? std::max(D.Top, Y - H) : Y;
  Window.SetBounds(X, Y, W, H);
  Window.HandleNeeded();
  Window.SetVisible(true);
  FOpen = true;
  FCloseRequested = false;
  TMenuItem* Chosen = nullptr;
  bool Finished = false;
  TWindowSystem& WS = WindowSystem();
  HWND Menu = Window.Handle();
  {
    struct TClose {
      TPopupMenu& Self;
      TMenuWindow& Window;
      // Runs on any exit from the block, exceptions included, so the menu is closed before
      // OnClick.
      ~TClose() {
        Self.FOpen = false;
        Window.SetVisible(false);
      }
    } Close{*this, Window};
    // Keys and clicks belong to the menu; the rest is dispatched as usual.
    auto Filter = [&](TMsg& M) {
      bool Inside = M.Hwnd == Menu || WS.IsChild(Menu, M.Hwnd);
      if (IsMouseButtonDown(M.Message) ||
          (M.Message >= WM_NCLBUTTONDOWN && M.Message <= WM_NCMBUTTONDBLCLK)) {
        // A click elsewhere closes the menu and is swallowed.
        Finished = !Inside;
        return true;
      }
      if (IsMouseButtonUp(M.Message) && Inside) {
        int32_t K = Window.ItemAt(PointFromLParam(M.LParam));
        TMenuItem* I = K >= 0 ? Window.Items()[static_cast<size_t>(K)] : nullptr;
        if (I && I->Enabled) {
          Chosen = I;
          Finished = true;
        }
        return true;
      }
      if (M.Message == WM_KEYDOWN || M.Message == WM_SYSKEYDOWN) {
        // Any system key closes the menu; every other key is swallowed, whether or not it does
        // anything.
        if (M.WParam == VK_ESCAPE || M.Message == WM_SYSKEYDOWN)
          Finished = true;
        else if (M.WParam == VK_UP || M.WParam == VK_DOWN)
          Window.Step(M.WParam == VK_UP ? -1 : 1);
        else if (TMenuItem* I = Window.Hot(); M.WParam == VK_RETURN && I && I->Enabled) {
          Chosen = I;
          Finished = true;
        }
        return true;
      }
      // Characters and key releases are swallowed so they reach no other control; everything else,
      // mouse moves included, is dispatched, which lets MouseMove move the highlight.
      return M.Message == WM_CHAR || M.Message == WM_KEYUP;
    };
    // The menu also closes when FCloseRequested is set or its window is hidden from outside.
    FLoop.Run([&] { return Finished || FCloseRequested || !WS.IsWindowVisible(Menu); }, Filter);
  }
  // OnClick runs after FOpen was cleared, so the handler may open this menu again.
  if (Chosen && Chosen->OnClick)
    Chosen->OnClick(Chosen);
}

} // namespace kreslio
