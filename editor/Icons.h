#pragma once

// Icon sets: one picture turned once into six prepared variants, so that a
// button or a block only picks the variant for its state and blends it.

#include <memory>
#include <string>

#include "model/IconRegistry.h"
#include "model/Subroutine.h"
#include "raster/SystemPixels.h"
#include "util/Theme.h"

namespace kreslio {

class TIcons : public TIconSet {
public:
  // Frees the variants, then builds all six from a straight-alpha picture;
  // the caller keeps the picture. With KeepColours (a procedure's drawing)
  // the muted variants are faded in the picture's own colours, not greyed.
  void SetPicture(const TPixels& Picture, bool KeepColours = false);
  bool Empty() const { return Full == nullptr; }
  // Builds the faded variants again (set and double size) when the theme
  // changed since they were made: they are tinted towards its face and
  // window colours.
  void FollowTheme();

  const TGraphic* MutedOnWindowImage() const override { return MutedOnWindow.get(); }
  const TGraphic* HighlightedImage() const override { return Highlighted.get(); }
  const TIconSet* Double() const override { return DoubleSize.get(); }

  // All premultiplied, all of the picture's size; nullptr in an empty set.
  std::unique_ptr<TSystemPixels> Disabled;
  std::unique_ptr<TSystemPixels> DisabledOnWindow;
  std::unique_ptr<TSystemPixels> Muted;
  std::unique_ptr<TSystemPixels> MutedOnWindow;
  std::unique_ptr<TSystemPixels> Highlighted;
  std::unique_ptr<TSystemPixels> Full;
  // The set of the picture drawn at twice the size (Icons/2x/), or nullptr.
  std::unique_ptr<TIcons> DoubleSize;

private:
  void MakeFaded();

  std::unique_ptr<TPixels> FSource; // straight alpha, kept for FollowTheme
  bool FKeepColours = false;
  TThemeKind FTheme = thNormal;
};

// A set from AppDir + "Icons/" + FileName, with the picture of twice the
// size from "Icons/2x/" + FileName where there is one. A missing file gives
// an empty set; so does a file that is not a readable picture, which is
// reported on standard error.
std::unique_ptr<TIcons> LoadIconSet(const std::string& FileName);

// Loads the program's sets (IconFileNames) and registers them for the
// blocks; again after FreeIconSets. The sets live until FreeIconSets.
void LoadIconSets();
void FreeIconSets();
// Every program set follows the current theme (after SetTheme).
void FollowThemeIconSets();
// The program's set for Id; an empty set before LoadIconSets.
TIcons& Icons(TIconId Id);

} // namespace kreslio
