#include "editor/Icons.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

#include "raster/PixelOps.h"
#include "util/Blending.h"
#include "util/Paths.h"

namespace kreslio {

namespace {

enum TRecipe { rcDisabled, rcDisabledOnWindow, rcMuted, rcMutedOnWindow, rcHighlighted, rcFull };

// A disabled picture in the contrast theme: faded to 25 % it would vanish,
// so it stays opaque but loses its colours (greys from dark to middle, so
// its lines keep 4.5:1 on the light faces) and is hatched by transparent
// diagonal lines, one pixel in four at 32 px (as thick at twice the size),
// which no enabled picture has.
void HatchedGrey(TPixels& V) {
  const int32_t Unit = std::max(1, V.Width() / 32);
  for (int32_t Y = 0; Y < V.Height(); ++Y) {
    uint8_t* Row = V.Row(Y);
    for (int32_t X = 0; X < V.Width(); ++X) {
      uint8_t* Px = Row + 4 * X; // B, G, R, A
      if (Px[3] == 0)
        continue;
      if (((X + Y) / Unit) % 4 == 3) {
        Px[0] = Px[1] = Px[2] = Px[3] = 0;
        continue;
      }
      const int32_t Light = (2 * Px[0] + 4 * Px[1] + 3 * Px[2]) / 9;
      const auto Grey = static_cast<uint8_t>(40 + Light * 110 / 255);
      Px[0] = Px[1] = Px[2] = Grey;
    }
  }
}

std::unique_ptr<TSystemPixels> MakeVariant(const TPixels& Picture, TRecipe Recipe, bool KeepColours) {
  auto V = std::make_unique<TSystemPixels>(Picture.Width(), Picture.Height());
  CopyFrom(*V, 0, 0, Picture);
  const TRect All = V->Bounds();
  switch (Recipe) {
  case rcDisabled:
  case rcDisabledOnWindow:
  case rcMuted:
  case rcMutedOnWindow: {
    const bool OnWindow = Recipe == rcDisabledOnWindow || Recipe == rcMutedOnWindow;
    const bool Disabled = Recipe == rcDisabled || Recipe == rcDisabledOnWindow;
    if (Disabled && !KeepColours && Theme().Kind == thContrast) {
      HatchedGrey(*V);
      break;
    }
    if (KeepColours) {
      // A drawing stays recognisable: only faded, never greyed.
      Lighten(*V, All, 48);
    } else {
      Lighten(*V, All, 128);
      Tint(*V, All, ColorAlpha(OnWindow ? clWindow : clBtnFace, 255));
    }
    if (Disabled)
      ScaleAlpha(*V, All, 64);
    break;
  }
  case rcHighlighted:
    Lighten(*V, All, 32);
    break;
  case rcFull:
    break;
  }
  Premultiply(*V);
  return V;
}

std::array<std::unique_ptr<TIcons>, IconCount> ProgramSets;

} // namespace

void TIcons::SetPicture(const TPixels& Picture, bool KeepColours) {
  Disabled.reset();
  DisabledOnWindow.reset();
  Muted.reset();
  MutedOnWindow.reset();
  Highlighted.reset();
  Full.reset();
  FSource.reset();
  FKeepColours = KeepColours;
  if (Picture.Empty())
    return;
  FSource = std::make_unique<TPixels>(Picture.Width(), Picture.Height());
  CopyFrom(*FSource, 0, 0, Picture);
  MakeFaded();
  Highlighted = MakeVariant(Picture, rcHighlighted, KeepColours);
  Full = MakeVariant(Picture, rcFull, KeepColours);
}

void TIcons::MakeFaded() {
  FTheme = Theme().Kind;
  Disabled = MakeVariant(*FSource, rcDisabled, FKeepColours);
  DisabledOnWindow = MakeVariant(*FSource, rcDisabledOnWindow, FKeepColours);
  Muted = MakeVariant(*FSource, rcMuted, FKeepColours);
  MutedOnWindow = MakeVariant(*FSource, rcMutedOnWindow, FKeepColours);
}

void TIcons::FollowTheme() {
  // A drawing's faded variants are only lightened: no theme colour in them.
  if (FSource && !FKeepColours && FTheme != Theme().Kind)
    MakeFaded();
  if (DoubleSize)
    DoubleSize->FollowTheme();
}

namespace {

// The set of one picture file, empty when it is missing or unreadable.
std::unique_ptr<TIcons> LoadOneSet(const std::string& FileName) {
  auto Set = std::make_unique<TIcons>();
  const std::string Path = DataDir() + "Icons/" + FileName;
  if (!FileExists(Path))
    return Set;
  try {
    TPixels Picture;
    Picture.LoadFromPng(Path);
    Set->SetPicture(Picture);
  } catch (const std::exception& E) {
    // One damaged picture must not keep the program from starting.
    std::fprintf(stderr, "%s: %s\n", Path.c_str(), E.what());
    Set = std::make_unique<TIcons>();
  }
  return Set;
}

} // namespace

std::unique_ptr<TIcons> LoadIconSet(const std::string& FileName) {
  auto Set = LoadOneSet(FileName);
  if (Set->Empty())
    return Set;
  if (auto Double = LoadOneSet("2x/" + FileName); !Double->Empty())
    Set->DoubleSize = std::move(Double);
  return Set;
}

void LoadIconSets() {
  for (size_t I = 0; I < IconFileNames.size(); ++I) {
    ProgramSets[I] = LoadIconSet(IconFileNames[I]);
    RegisterIconSet(static_cast<TIconId>(I), ProgramSets[I].get());
  }
}

void FreeIconSets() {
  for (size_t I = 0; I < ProgramSets.size(); ++I) {
    RegisterIconSet(static_cast<TIconId>(I), nullptr);
    ProgramSets[I].reset();
  }
}

void FollowThemeIconSets() {
  for (auto& Set : ProgramSets)
    if (Set)
      Set->FollowTheme();
}

TIcons& Icons(TIconId Id) {
  static TIcons Empty;
  if (Id >= IconCount || !ProgramSets[Id])
    return Empty;
  return *ProgramSets[Id];
}

} // namespace kreslio
