#pragma once

// A flat button that shows an icon variant and an optional caption by its
// state: disabled, idle, hovered, pressed, selected.

#include <string>

#include "editor/Icons.h"
#include "widgets/FlatGadget.h"

namespace kreslio {

class TIconsButton : public TFlatGadget {
public:
  TIconsButton();
  ~TIconsButton() override;

  TIcons* Icons() const { return FIcons; }
  void SetIcons(TIcons* Icons);
  bool Selected() const { return FSelected; }
  void SetSelected(bool Selected);
  // Shows the keyboard's focus frame over the button.
  void SetFocusMark(bool On);
  bool FocusMark() const { return FFocusMark; }
  // Bigger blocks: the icon drawn at Percent of its size (the picture of
  // twice the size when the set has one); a button with a caption keeps
  // its icon's own size.
  void SetIconScale(int32_t Percent);
  int32_t IconScale() const { return FIconScale; }

  // The face for the current state: frame pens, fill, caption colour, icon
  // variant and content offset.
  struct TLook {
    TColor Outer = clNone; // clNone: the single rectangle only
    TColor Frame = clNone;
    TColor Fill = clNone;
    TColor Text = clNone;
    const TSystemPixels* Icon = nullptr;
    int32_t Offset = 0;
  };
  TLook Look() const;

  // The icon and caption placed in a W x H button at Offset.
  static void DrawIconAndCaption(TCanvas& Canvas, int32_t W, int32_t H, int32_t Offset, const TPixels* Icon,
                                 const std::string& Caption);

protected:
  // The selected state changed.
  virtual void Changed();
  void Paint() override;

  TIcons* FIcons = nullptr; // not owned
  bool FSelected = false;
  bool FFocusMark = false;
  int32_t FIconScale = 100;
};

} // namespace kreslio
