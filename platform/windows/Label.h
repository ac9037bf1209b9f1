#pragma once

// A label: a windowless caption with alignment and an optional background.
// With WordWrap, a caption wider than the label is broken into lines at
// spaces; the lines are aligned one by one and laid out as one block.

#include <string>
#include <vector>

#include "platform/windows/GraphicControl.h"
#include "platform/windows/WinControl.h"

namespace kreslio {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

class TCanvas;

// Caption broken greedily at spaces into lines no wider than Width; a word
// wider than Width keeps a line of its own.
std::vector<std::string> WrapText(TCanvas& Canvas, const std::string& Text, int32_t Width);

class TLabel : public TGraphicControl {
public:
  TLabel();
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool Transparent = false;
  bool WordWrap = false;
  // After the caption or the font changed (an owner may make room for it).
  TNotifyEvent OnChange;
  // The lines Paint would draw in Width with the label's font, and the
  // height of one.
  std::vector<std::string> Lines(int32_t Width, int32_t* LineHeight = nullptr) const;
  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
};

} // namespace kreslio
