/*
 * A button that paints an icon variant, a caption or both. Look chooses the colours and the
 * variant from the enabled, selected, hovered and pressed state and from the theme. Paint first
 * lets the icon set remake its faded variants for the current theme, then draws the frame and
 * fill. It then either stretches the icon to FIconScale or hands off to DrawIconAndCaption, and
 * finally draws the focus frame on top. The setters invalidate only when the value actually
 * changes.
 */
#include "editor/IconsButton.h"

#include <algorithm>

#include "editor/FocusFrame.h"
#include "util/Blending.h"
#include "util/Theme.h"

namespace kreslio {

TIconsButton::TIconsButton() {
  // Two quick clicks count as two clicks.
  SetControlStyle(ControlStyle() & ~csDoubleClicks);
}

TIconsButton::~TIconsButton() { FIcons = nullptr; }

void TIconsButton::SetIcons(TIcons* Icons) {
  if (Icons == FIcons)
    return;
  FIcons = Icons;
  Invalidate();
}

void TIconsButton::SetSelected(bool Selected) {
  if (Selected == FSelected)
    return;
  FSelected = Selected;
  Changed();
}

void TIconsButton::Changed() { Invalidate(); }

TIconsButton::TLook TIconsButton::Look() const {
  const TColor Face = Color();
  const TIcons* I = FIcons;
  // Above 100 %, an icon-only button reads from the double-size set when there is one. It is still
  // drawn at the 100 % picture's size times FIconScale; for example, a 32 px picture at 150 %
  // fills 48 px from the 64 px variant.
  if (FIconScale > 100 && I != nullptr && Caption().empty() && I->DoubleSize && !I->DoubleSize->Empty())
    I = I->DoubleSize.get();
  // A pointer to member lets one lambda read any variant from the chosen set; it gives nullptr
  // when there is no set.
  auto Pick = [I](const std::unique_ptr<TSystemPixels> TIcons::*Variant) -> const TSystemPixels* {
    return I != nullptr ? (I->*Variant).get() : nullptr;
  };
  const bool Contrast = Theme().Kind == thContrast;
  TLook L;
  if (Enabled()) {
    if (FSelected) {
      const bool Hot = FHovered;
      L.Outer = Blend(clWindow, clHighlight, Hot ? 192 : 128);
      L.Frame = Hot ? static_cast<TColor>(clHighlight) : Blend(clWindow, clHighlight, 192);
      L.Fill = clWindow;
      L.Text = clWindowText;
      L.Icon = Pick(&TIcons::Full);
      // Offset 1 moves both icon and caption one pixel right and down.
      L.Offset = 1;
    } else if (!FHovered && Contrast) {
      // At rest too: a dark frame, black caption, the icon in colour.
      L.Frame = Theme().IdleFrame;
      L.Fill = Theme().IdleFace;
      L.Text = Theme().IdleCaption;
      L.Icon = Pick(&TIcons::Full);
    } else if (!FHovered) {
      L.Frame = Blend(Face, clWindowText, 8);
      L.Fill = Blend(Face, clWindow, 32);
      L.Text = Blend(Face, clWindowText, 128);
      L.Icon = Pick(&TIcons::Muted);
    } else if (FPressed) {
      L.Frame = Blend(clWindow, clHighlight, 128);
      L.Fill = clWindow;
      L.Text = clWindowText;
      L.Icon = Pick(&TIcons::Full);
      L.Offset = 1;
    } else {
      L.Frame = Blend(clWindow, clHighlight, 64);
      L.Fill = clWindow;
      L.Text = clWindowText;
      L.Icon = Pick(&TIcons::Highlighted);
    }
  } else if (FSelected) {
    L.Outer = Blend(Face, clWindowText, 64);
    L.Frame = L.Outer;
    L.Fill = clWindow;
    L.Text = Blend(Face, clWindowText, 64);
    L.Icon = Pick(&TIcons::DisabledOnWindow);
  } else {
    L.Frame = Blend(Face, clWindowText, 8);
    L.Fill = Blend(Face, clWindow, 32);
    L.Text = Contrast ? Theme().DisabledCaption : Blend(Face, clWindowText, 64);
    L.Icon = Pick(&TIcons::Disabled);
  }
  return L;
}

void TIconsButton::Paint() {
  TCanvas& C = *Canvas();
  // The faded pictures were made for the theme of their time.
  if (FIcons != nullptr)
    FIcons->FollowTheme();
  const TLook L = Look();
  const int32_t W = Width();
  const int32_t H = Height();
  C.Pen.Style = psSolid;
  // Only the selected looks set Outer. It is drawn as a one-pixel ring, with the frame and fill
  // inset inside it.
  if (L.Outer != clNone) {
    C.Pen.Color = L.Outer;
    C.Brush.Style = bsClear;
    C.Rectangle({0, 0, W, H});
    C.Pen.Color = L.Frame;
    C.Brush.Color = L.Fill;
    C.Brush.Style = bsSolid;
    C.Rectangle({1, 1, W - 1, H - 1});
  } else {
    C.Pen.Color = L.Frame;
    C.Brush.Color = L.Fill;
    C.Brush.Style = bsSolid;
    C.Rectangle({0, 0, W, H});
  }
  C.Font.Color = L.Text;
  if (FIconScale != 100 && L.Icon != nullptr && FIcons != nullptr && FIcons->Full && Caption().empty()) {
    // The icon at the scaled size of the 100 % picture, centred.
    const int32_t IW = FIcons->Full->Width() * FIconScale / 100,
                  IH = FIcons->Full->Height() * FIconScale / 100;
    // For example, W 40 and IW 24 give X = (40 − 24 − 1) / 2 = 7.
    const int32_t X = L.Offset + (W - IW - 1) / 2, Y = L.Offset + (H - IH - 1) / 2;
    C.StretchDraw({X, Y, X + IW, Y + IH}, *L.Icon);
  } else {
    DrawIconAndCaption(C, W, H, L.Offset, L.Icon, Caption());
  }
  if (FFocusMark)
    PaintFocusFrame(C, {0, 0, W, H});
}

void TIconsButton::SetIconScale(int32_t Percent) {
  if (Percent == FIconScale)
    return;
  FIconScale = Percent;
  Invalidate();
}

void TIconsButton::SetFocusMark(bool On) {
  if (On == FFocusMark)
    return;
  FFocusMark = On;
  Invalidate();
}

void TIconsButton::DrawIconAndCaption(TCanvas& Canvas, int32_t W, int32_t H, int32_t Offset,
                                      const TPixels* Icon, const std::string& Caption) {
  const int32_t O = Offset;
  const bool HasIcon = Icon != nullptr && !Icon->Empty();
  TSize Text{0, 0};
  if (!Caption.empty())
    Text = Canvas.TextExtent(Caption);
  const TBrushStyle Saved = Canvas.Brush.Style;
  // The icon and caption are drawn without a background box; the caller's brush style is restored
  // at the end.
  Canvas.Brush.Style = bsClear;
  if (HasIcon && Caption.empty()) {
    Canvas.Draw(O + (W - Icon->Width() - 1) / 2, O + (H - Icon->Height() - 1) / 2, *Icon);
  } else if (!HasIcon && !Caption.empty()) {
    // The caption rounds down from centre by one pixel: H 32 and CY 15 give (32 − 15 + 1) / 2 = 9.
    Canvas.TextOut(O + (W - Text.CX - 1) / 2, O + (H - Text.CY + 1) / 2, Caption);
  } else if (HasIcon) {
    const int32_t IW = Icon->Width();
    // The icon gets a field at least the button's height plus 16 wide. If the caption would not
    // fit beside it, the field shrinks to W minus the text width, but never below the icon's
    // width. For W 120, H 32, IW 24: a 70 px caption keeps F = 48; a 100 px caption gives F = 24.
    int32_t F = std::max(IW, H) + 16;
    if (F + Text.CX > W)
      F = std::max(IW, W - Text.CX);
    // The icon is centred in its field, and the caption starts right where the field ends.
    Canvas.Draw(O + (F - IW - 1) / 2, O + (H - Icon->Height()) / 2, *Icon);
    Canvas.TextOut(O + F, O + (H - Text.CY + 1) / 2, Caption);
  }
  Canvas.Brush.Style = Saved;
}

} // namespace kreslio
