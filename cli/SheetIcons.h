#pragma once

// Pictures for blocks printed without a window: the command icons from the
// icon folder and each procedure's thumbnail, prepared as the editor
// prepares them (pale on the window colour, and nearly full colour).

#include <array>
#include <memory>

#include "engine/Turtle.h"
#include "model/IconRegistry.h"
#include "model/Subroutine.h"
#include "raster/SystemPixels.h"

namespace kreslio {

class TPixels;
class TProgram;

class TSheetIconSet : public TIconSet {
public:
  // An empty picture gives a set without images.
  explicit TSheetIconSet(const TPixels& Picture);
  const TGraphic* MutedOnWindowImage() const override { return FMuted.get(); }
  const TGraphic* HighlightedImage() const override { return FHighlighted.get(); }

private:
  std::unique_ptr<TSystemPixels> FMuted;
  std::unique_ptr<TSystemPixels> FHighlighted;
};

// The command icons, registered for the blocks while it lives. A missing or
// unreadable picture leaves its blocks without an icon.
class TSheetIcons {
public:
  TSheetIcons();
  ~TSheetIcons();
  TSheetIcons(const TSheetIcons&) = delete;
  TSheetIcons& operator=(const TSheetIcons&) = delete;

private:
  std::array<std::unique_ptr<TSheetIconSet>, IconCount> FSets;
};

// Runs every procedure of Program (the last from MainStart, the others from
// the default state) and gives it its thumbnail as its icon set.
void GiveThumbnails(const TProgram& Program, const TTurtleState& MainStart);

} // namespace kreslio
