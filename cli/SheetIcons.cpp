/*
 * Builds the two-image icon sets that blocks paint with when no editor window exists. Variant
 * copies a picture and derives a muted and a highlighted image from it. TSheetIconSet holds that
 * pair, and TSheetIcons loads every command picture from the data folder and registers its set
 * under its icon id for as long as the object lives. GiveThumbnails runs each procedure, turns its
 * display list into a thumbnail and gives the procedure a set made from it.
 */
#include "cli/SheetIcons.h"

#include <exception>

#include "engine/Runner.h"
#include "formats/Program.h"
#include "raster/DrawingExport.h"
#include "raster/PixelOps.h"
#include "util/Blending.h"
#include "util/Paths.h"

namespace kreslio {

namespace {

// The editor's recipes: pale on the window colour, and nearly full colour.
std::unique_ptr<TSystemPixels> Variant(const TPixels& Picture, bool Muted) {
  // The picture is copied first, so the caller's pixels stay untouched; Premultiply comes after
  // every colour change.
  auto V = std::make_unique<TSystemPixels>(Picture.Width(), Picture.Height());
  CopyFrom(*V, 0, 0, Picture);
  const TRect All = V->Bounds();
  if (Muted) {
    Lighten(*V, All, 128);
    Tint(*V, All, ColorAlpha(clWindow, 255));
  } else {
    Lighten(*V, All, 32);
  }
  Premultiply(*V);
  return V;
}

} // namespace

TSheetIconSet::TSheetIconSet(const TPixels& Picture) {
  // With no pixels both images stay null, so the set reports none.
  if (Picture.Empty())
    return;
  FMuted = Variant(Picture, true);
  FHighlighted = Variant(Picture, false);
}

TSheetIcons::TSheetIcons() {
  for (size_t I = 0; I < FSets.size(); ++I) {
    const std::string Path = DataDir() + "Icons/" + IconFileNames[I];
    try {
      TPixels Picture;
      if (FileExists(Path))
        Picture.LoadFromPng(Path);
      FSets[I] = std::make_unique<TSheetIconSet>(Picture);
    } catch (const std::exception&) {
      FSets[I] = std::make_unique<TSheetIconSet>(TPixels());
    }
    // The id is registered even when loading failed, so those blocks find a set that has no
    // images.
    RegisterIconSet(static_cast<TIconId>(I), FSets[I].get());
  }
}

TSheetIcons::~TSheetIcons() {
  for (size_t I = 0; I < FSets.size(); ++I)
    RegisterIconSet(static_cast<TIconId>(I), nullptr);
}

void GiveThumbnails(const TProgram& Program, const TTurtleState& MainStart) {
  TRunner Runner;
  const int32_t Count = Program.ProcedureCount();
  for (int32_t I = 0; I < Count; ++I) {
    Runner.Start(Program.Codes(), I, I == Count - 1 ? MainStart : DefaultTurtleState);
    Runner.RunToEnd();
    TPixels Picture;
    Picture.Assign(CreateThumbnail(Runner.DisplayList()).get());
    Program.Procedure(I).SetIcon(std::make_unique<TSheetIconSet>(Picture));
  }
}

} // namespace kreslio
