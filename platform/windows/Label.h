#pragma once

// A label: a windowless caption with alignment and an optional background.

#include "platform/windows/GraphicControl.h"
#include "platform/windows/WinControl.h"

namespace kreslio {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
public:
  TLabel();
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool Transparent = false;
  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
};

} // namespace kreslio
