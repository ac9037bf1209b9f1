/*
 * A test canvas on which shapes draw nothing, while TextOut and DrawImage record each text's
 * position and each picture's destination, so tests can check layout. TextExtent counts 7 × 14
 * pixels per byte of the string: "abc" is 21 × 14, and a multi-byte UTF-8 character counts once
 * per byte. Find returns the first recorded text equal to the given one, or null if there is none.
 */
#pragma once

// A canvas that records where texts and pictures go; every character is
// 7 x 14 pixels.

#include <string>
#include <vector>

#include "util/Canvas.h"

namespace kreslio {

class TRecordingCanvas : public TCanvas {
public:
  struct TText {
    int32_t X, Y;
    std::string Text;
  };
  std::vector<TText> Texts;
  std::vector<TRect> Images; // logical destinations

  void LineTo(int32_t, int32_t) override {}
  void Rectangle(const TRect&) override {}
  void FillRect(const TRect&) override {}
  void Ellipse(const TRect&) override {}
  void Polygon(const TPoint*, int32_t) override {}
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override { Texts.push_back({X, Y, Text}); }
  TSize TextExtent(const std::string& Text) override { return {7 * static_cast<int32_t>(Text.size()), 14}; }
  void DrawImage(const TRect& Dest, const TImageView&) override { Images.push_back(Dest); }

  const TText* Find(const std::string& Text) const {
    for (const TText& T : Texts)
      if (T.Text == Text)
        return &T;
    return nullptr;
  }
};

} // namespace kreslio
