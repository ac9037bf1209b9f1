/*
 * Tests how TIcons builds its shaded variants of a picture, loads sets from the program's Icons
 * folder, follows a theme switch and registers the program's sets by id. Small reference formulas
 * in the anonymous namespace recompute each variant pixel by pixel, and the tests compare the
 * set's output against them. The tests share global state: AppDir (set by TIconFolder or
 * directly), the current theme and the program's icon sets. Each test that changes that state sets
 * it back at its end, and LoadIconSets is always paired with FreeIconSets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "IconTestPictures.h"
#include "editor/Icons.h"
#include "raster/PixelTables.h"
#include "util/Blending.h"
#include "util/Theme.h"

namespace kreslio {

namespace {

// Per-pixel twins of the variant recipes, written from the formulas.
struct TPx {
  // Plain ints, so the recipe arithmetic below never wraps at a byte; the order follows Unpack,
  // lowest byte first.
  int B, G, R, A;
  friend bool operator==(const TPx&, const TPx&) = default;
};

// Lets gtest print a TPx in failure messages instead of raw bytes.
std::ostream& operator<<(std::ostream& S, const TPx& P) {
  return S << "(" << P.B << ", " << P.G << ", " << P.R << ", " << P.A << ")";
}

// Rounded A * C / 255; for example Mul(64, 255) = (16320 + 127) / 255 = 64 and Mul(128, 16) = 2175
// / 255 = 8.
int Mul(int A, int C) { return (A * C + 127) / 255; }

// Splits a pixel word into blue (bits 0-7), green, red and alpha (bits 24-31).
TPx Unpack(uint32_t W) { return {int(W & 0xFF), int((W >> 8) & 0xFF), int((W >> 16) & 0xFF), int(W >> 24)}; }

// Moves every channel towards white by an amount shrunk for saturated colours, then passes it
// through the PowerTable row picked by 255 - Amount; alpha is kept.
TPx Lighten(TPx P, int Amount) {
  const int Mn = std::min({P.B, P.G, P.R});
  const int Mx = std::max({P.B, P.G, P.R});
  // S runs from 16 for a grey (Mx == Mn) up to (255 >> 2) + 16 = 79 for pure red, green or blue.
  const int S = (Mul(Mx, Mx - Mn) >> 2) + 16;
  const int F = 255 - Mul(Amount, S);
  // Mul(F, C) + (255 - F) stays within 0..255 because Mul(F, 255) == F. For black with Amount 128:
  // F = 255 - 8 = 247, so the index is 8.
  auto Ch = [&](int C) { return int(PowerTable[255 - Amount][Mul(F, C) + (255 - F)]); };
  return {Ch(P.B), Ch(P.G), Ch(P.R), P.A};
}

// Tint with an opaque target (B, G, R).
TPx Tint(TPx P, int TB, int TG, int TR) {
  // Fully transparent pixels come back untouched, so premultiplying them later gives all zeros.
  if (P.A == 0)
    return P;
  // Weighted lightness with weights 2, 4 and 3 summing to 9, so L and E range over 0..2295.
  const int L = 2 * P.B + 4 * P.G + 3 * P.R;
  const int E = 2 * TB + 4 * TG + 3 * TR;
  auto Round = [](int N, int D) { return (2 * N + D) / (2 * D); };
  if (L == E)
    return {TB, TG, TR, P.A};
  if (L < E) {
    // A darker pixel scales the target down. Red against 192 grey: L = 765, E = 1728, M = 113, and
    // Mul(113, 192) = 85.
    const int M = Round(255 * L, E);
    return {Mul(M, TB), Mul(M, TG), Mul(M, TR), P.A};
  }
  // A lighter pixel blends the target towards white. Here L > E, so 2295 - E is never zero.
  const int M = Round(255 * (2295 - L), 2295 - E);
  return {Mul(M, TB) + 255 - M, Mul(M, TG) + 255 - M, Mul(M, TR) + 255 - M, P.A};
}

// The variants are stored premultiplied, so every expected pixel passes through here last.
TPx Premultiplied(TPx P) { return {Mul(P.A, P.B), Mul(P.A, P.G), Mul(P.A, P.R), P.A}; }

TPx Faded(TPx P) {
  // Keeps a quarter of the alpha: opaque 255 becomes 64.
  P.A = Mul(64, P.A);
  return P;
}

// Only B, G and R are passed to Tint; the alpha field is never read.
constexpr TPx Face{240, 240, 240, 0};   // the button face of this platform
constexpr TPx Window{255, 255, 255, 0}; // the window background

// A 16 x 16 picture of assorted colours and alphas, the corners fixed.
void AssortedPicture(TPixels& P) {
  P.SetSize(16, 16);
  // A fixed seed and a linear congruential step give the same picture on every run.
  uint32_t Seed = 12345;
  for (int32_t Y = 0; Y < 16; ++Y)
    for (int32_t X = 0; X < 16; ++X) {
      Seed = Seed * 1103515245u + 12345u;
      // Shifting right clears the top bit, so these random pixels all have alpha below 128.
      P.SetPixel(X, Y, Seed >> 1);
    }
  // These four pixels are overwritten so the spot checks see known values: opaque black, opaque
  // grey, half-transparent red and a fully transparent colour.
  P.SetPixel(0, 0, PackPixel(0, 0, 0, 255));
  P.SetPixel(1, 0, PackPixel(128, 128, 128, 255));
  P.SetPixel(2, 0, PackPixel(255, 0, 0, 128));
  P.SetPixel(3, 0, PackPixel(10, 200, 30, 0));
}

} // namespace

TEST(IconsTest, TheReferenceFormulasAgreeWithTheDocumentedExamples) {
  EXPECT_EQ(Lighten({0, 0, 0, 255}, 128), (TPx{45, 45, 45, 255}));
  EXPECT_EQ(Lighten({128, 128, 128, 255}, 128), (TPx{184, 184, 184, 255}));
  EXPECT_EQ(Lighten({0, 0, 255, 255}, 128), (TPx{101, 101, 255, 255}));
  EXPECT_EQ(Lighten({0, 0, 0, 255}, 32), (TPx{4, 4, 4, 255}));
  EXPECT_EQ(Lighten({128, 128, 128, 255}, 32), (TPx{141, 141, 141, 255}));
  // Red tinted to 192 grey: the worked example at the darker branch of Tint.
  EXPECT_EQ(Tint({0, 0, 255, 255}, 192, 192, 192), (TPx{85, 85, 85, 255}));
  EXPECT_EQ(Tint({0, 0, 0, 255}, 192, 192, 192), (TPx{0, 0, 0, 255}));
}

TEST(IconsTest, EachVariantFollowsItsRecipeOnEveryPixel) {
  TPixels Picture;
  AssortedPicture(Picture);
  TIcons Set;
  Set.SetPicture(Picture);
  ASSERT_FALSE(Set.Empty());

  struct TCase {
    const char* Name;
    const TSystemPixels* Variant;
    TPx (*Recipe)(TPx);
  };
  // Each variant paired with its formula. Disabled and Muted differ only by Faded, and the
  // OnWindow forms only by their target background.
  const TCase Cases[] = {
      {"Disabled", Set.Disabled.get(),
       [](TPx P) { return Faded(Tint(Lighten(P, 128), Face.B, Face.G, Face.R)); }},
      {"DisabledOnWindow", Set.DisabledOnWindow.get(),
       [](TPx P) { return Faded(Tint(Lighten(P, 128), Window.B, Window.G, Window.R)); }},
      {"Muted", Set.Muted.get(), [](TPx P) { return Tint(Lighten(P, 128), Face.B, Face.G, Face.R); }},
      {"MutedOnWindow", Set.MutedOnWindow.get(),
       [](TPx P) { return Tint(Lighten(P, 128), Window.B, Window.G, Window.R); }},
      {"Highlighted", Set.Highlighted.get(), [](TPx P) { return Lighten(P, 32); }},
      {"Full", Set.Full.get(), [](TPx P) { return P; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    ASSERT_NE(C.Variant, nullptr);
    ASSERT_EQ(C.Variant->Width(), 16);
    ASSERT_EQ(C.Variant->Height(), 16);
    int Wrong = 0;
    // Stops after three wrong pixels per variant so one broken recipe does not flood the output.
    for (int32_t Y = 0; Y < 16 && Wrong < 3; ++Y)
      for (int32_t X = 0; X < 16 && Wrong < 3; ++X) {
        const TPx Expected = Premultiplied(C.Recipe(Unpack(Picture.Pixel(X, Y))));
        const TPx Got = Unpack(C.Variant->Pixel(X, Y));
        if (Got != Expected) {
          ++Wrong;
          ADD_FAILURE() << "pixel (" << X << ", " << Y << "): " << Got << " instead of " << Expected;
        }
      }
  }
  // Spot values: black is pale grey when muted, the half-transparent red
  // turns grey and is premultiplied.
  EXPECT_EQ(Unpack(Set.MutedOnWindow->Pixel(0, 0)), (TPx{45, 45, 45, 255}));
  // The source pixel is red 255 at alpha 128; premultiplying gives Mul(128, 255) = 128 in red.
  EXPECT_EQ(Unpack(Set.Full->Pixel(2, 0)), (TPx{0, 0, 128, 128}));
  EXPECT_EQ(Unpack(Set.Disabled->Pixel(0, 0)).A, 64);
  EXPECT_EQ(Unpack(Set.Muted->Pixel(3, 0)), (TPx{0, 0, 0, 0})) << "transparent stays transparent";
}

// An empty set has null variants and null image accessors. Each SetPicture rebuilds the variants
// at the new size, and an empty picture clears them again.
TEST(IconsTest, SetPictureReplacesTheVariantsAndAnEmptyPictureEmptiesTheSet) {
  TPixels Small;
  FillPicture(Small, 4, 2, PackPixel(0, 0, 0, 255));
  TIcons Set;
  EXPECT_TRUE(Set.Empty());
  EXPECT_EQ(Set.MutedOnWindowImage(), nullptr);
  Set.SetPicture(Small);
  EXPECT_EQ(Set.Highlighted->Width(), 4);
  EXPECT_EQ(Set.HighlightedImage(), Set.Highlighted.get());
  TPixels Larger;
  FillPicture(Larger, 8, 8, PackPixel(255, 255, 255, 255));
  Set.SetPicture(Larger);
  EXPECT_EQ(Set.Disabled->Width(), 8);
  EXPECT_EQ(Unpack(Set.Full->Pixel(7, 7)), (TPx{255, 255, 255, 255}));
  Set.SetPicture(TPixels());
  EXPECT_TRUE(Set.Empty());
  EXPECT_EQ(Set.Muted, nullptr);
}

TEST(IconsTest, LoadingGivesEmptySetsForMissingAndUnreadableFiles) {
  TIconFolder Folder("load");
  TPixels Picture;
  FillPicture(Picture, 32, 32, PackPixel(0, 90, 200, 255));
  Folder.WritePicture("FD.png", Picture);
  Folder.WritePicture("RT.png", Picture);
  std::filesystem::create_directories(Folder.IconPath("2x"));
  TPixels Double;
  FillPicture(Double, 64, 64, PackPixel(0, 90, 200, 255));
  Folder.WritePicture("2x/FD.png", Double);
  Folder.WritePicture("2x/LT.png", Double); // no picture of its own: not used
  {
    std::ofstream Broken(Folder.IconPath("2x/RT.png"), std::ios::binary);
    Broken << "not a picture at all";
  }
  {
    std::ofstream Broken(Folder.IconPath("LT.png"), std::ios::binary);
    Broken << "not a picture at all";
  }
  // Captures the load reports printed to stderr.
  testing::internal::CaptureStderr();
  auto Good = LoadIconSet("FD.png");
  auto DamagedDouble = LoadIconSet("RT.png");
  auto Missing = LoadIconSet("Wait.png");
  auto Damaged = LoadIconSet("LT.png");
  const std::string Reported = testing::internal::GetCapturedStderr();
  ASSERT_FALSE(Good->Empty());
  EXPECT_EQ(Good->Full->Width(), 32);
  EXPECT_EQ(Unpack(Good->Full->Pixel(5, 5)), (TPx{200, 90, 0, 255}));
  ASSERT_NE(Good->DoubleSize, nullptr) << "the picture of twice the size comes with it";
  EXPECT_EQ(Good->Double(), Good->DoubleSize.get());
  EXPECT_EQ(Good->DoubleSize->Full->Width(), 64);
  // The 1x picture loads even though its 2x file is damaged; only DoubleSize stays null.
  ASSERT_FALSE(DamagedDouble->Empty()) << "a damaged 2x picture leaves the 1x one";
  EXPECT_EQ(DamagedDouble->DoubleSize, nullptr);
  EXPECT_TRUE(Missing->Empty());
  EXPECT_TRUE(Damaged->Empty());
  EXPECT_EQ(Damaged->DoubleSize, nullptr);
  EXPECT_NE(Reported.find("Icons/LT.png"), std::string::npos) << Reported;
  EXPECT_NE(Reported.find("2x/RT.png"), std::string::npos) << Reported;
  EXPECT_EQ(Reported.find("Wait.png"), std::string::npos) << "a missing file is not reported";
  // Exactly two reports: the damaged LT.png and the damaged 2x/RT.png, one line each.
  EXPECT_EQ(std::count(Reported.begin(), Reported.end(), '\n'), 2) << Reported;
}

// The faded variants are tinted towards the theme's face; after a switch
// they are as a set made in the new theme, the others untouched. (Both faces
// are grey and the tint keeps lightness, so a stale variant differs only by
// rounding, in some colours: the picture holds many.)
TEST(IconsTest, FadedVariantsFollowTheTheme) {
  TPixels Picture;
  FillPicture(Picture, 32, 32, 0);
  // A gradient over X, Y and X + Y yields many distinct colours, so rounding differences between
  // the themes show up.
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 32; ++X)
      Picture.SetPixel(X, Y,
                       PackPixel(static_cast<uint8_t>(X * 8), static_cast<uint8_t>(Y * 8),
                                 static_cast<uint8_t>((X + Y) * 4), 255));
  TIcons Set, Fresh;
  Set.SetPicture(Picture);
  // A hand-made 2x set, so FollowTheme can be seen reaching DoubleSize as well.
  Set.DoubleSize = std::make_unique<TIcons>();
  Set.DoubleSize->SetPicture(Picture);
  const TSystemPixels* Full = Set.Full.get();
  auto Differ = [](const TSystemPixels& A, const TSystemPixels& B) {
    int32_t N = 0;
    for (int32_t Y = 0; Y < A.Height(); ++Y)
      for (int32_t X = 0; X < A.Width(); ++X)
        N += A.Pixel(X, Y) != B.Pixel(X, Y);
    return N;
  };
  SetTheme(thContrast);
  Fresh.SetPicture(Picture);
  // Before following, the set built in the normal theme differs from one built in the contrast
  // theme.
  EXPECT_GT(Differ(*Set.Muted, *Fresh.Muted), 0) << "made in the other theme";
  Set.FollowTheme();
  // The theme goes back before the comparison, and Set still matches Fresh, so a theme switch
  // alone does not rebuild the variants.
  SetTheme(thNormal);
  for (const TIcons* S : {&Set, Set.DoubleSize.get()}) {
    EXPECT_EQ(Differ(*S->Disabled, *Fresh.Disabled), 0);
    EXPECT_EQ(Differ(*S->DisabledOnWindow, *Fresh.DisabledOnWindow), 0);
    EXPECT_EQ(Differ(*S->Muted, *Fresh.Muted), 0);
    EXPECT_EQ(Differ(*S->MutedOnWindow, *Fresh.MutedOnWindow), 0);
  }
  // Full is not rebuilt: the same object survives FollowTheme.
  EXPECT_EQ(Set.Full.get(), Full);
}

TEST(IconsTest, TheProgramSetsAreRegisteredForTheBlocksUntilFreed) {
  TIconFolder Folder("program");
  TPixels Picture;
  FillPicture(Picture, 32, 32, PackPixel(20, 20, 20, 255));
  Folder.WritePicture("Repeat.png", Picture);
  Folder.WritePicture("Add.png", Picture);
  // Loads every program set from AppDir's Icons folder; the ids whose files are absent still get a
  // registered, empty set.
  LoadIconSets();
  EXPECT_EQ(IconSet(iiRepeat), &Icons(iiRepeat));
  EXPECT_EQ(FindIconSet("Repeat.png"), &Icons(iiRepeat));
  EXPECT_FALSE(Icons(iiRepeat).Empty());
  EXPECT_FALSE(Icons(iiAdd).Empty());
  EXPECT_TRUE(Icons(iiWait).Empty()) << "no file: an empty set all the same";
  EXPECT_NE(IconSet(iiWait), nullptr);
  EXPECT_EQ(FindIconSet("Unknown.png"), nullptr);
  EXPECT_EQ(std::string(IconFileNames[iiFDPenUp]), "FDPenUp.png");
  FreeIconSets();
  // After FreeIconSets the lookup by id gives null, while Icons(id) still returns an empty set.
  EXPECT_EQ(IconSet(iiRepeat), nullptr);
  EXPECT_TRUE(Icons(iiRepeat).Empty());
}

TEST(IconsTest, EveryShippedPictureGivesAFullSetOfBlockSize) {
  // Points AppDir at the data directory given by KRESLIO_DATA_DIR, so the shipped pictures are
  // read.
  SetAppDir(KRESLIO_DATA_DIR);
  testing::internal::CaptureStderr();
  LoadIconSets();
  const std::string Reported = testing::internal::GetCapturedStderr();
  SetAppDir("");
  // No picture may produce a load report.
  EXPECT_EQ(Reported, "");
  for (size_t I = 0; I < IconFileNames.size(); ++I) {
    SCOPED_TRACE(IconFileNames[I]);
    const TIcons& Set = Icons(static_cast<TIconId>(I));
    ASSERT_FALSE(Set.Empty());
    EXPECT_EQ(Set.Full->Width(), 32);
    EXPECT_EQ(Set.Full->Height(), 32);
    EXPECT_TRUE(Set.Full->Transparent()) << "drawn with alpha";
  }
  FreeIconSets();
}

} // namespace kreslio

namespace kreslio {

// In the contrast theme a disabled picture stays plainly visible (its
// darkest lines at 4.5:1 on the face it is drawn on) and plainly unlike an
// enabled one: no colour left, and hatched (a quarter of its pixels
// transparent); at twice the size too. The normal theme keeps its 25 %
// fading (the recipe test above).
TEST(IconsTest, DisabledPicturesInTheContrastThemeAreVisibleGreyAndHatched) {
  // This test also changes global state: AppDir, the theme and the loaded sets are all set back at
  // its end.
  SetAppDir(KRESLIO_DATA_DIR);
  SetTheme(thContrast);
  LoadIconSets();
  auto Check = [](const TIcons& Set, const char* Name) {
    SCOPED_TRACE(Name);
    const int32_t Side = Set.Full->Width();
    for (const auto& [Variant, Back] : {std::pair{Set.Disabled.get(), TColor(clBtnFace)},
                                        std::pair{Set.DisabledOnWindow.get(), TColor(clWindow)}}) {
      // Takes the low byte of the RGB value as the background grey; with a grey face, any channel
      // would give the same.
      const int BackGrey = static_cast<int>(ColorToRGB(Back) & 0xFF); // the faces are grey
      int32_t Shown = 0, Hatched = 0, Coloured = 0, Darkest = 255;
      for (int32_t Y = 0; Y < Side; ++Y)
        for (int32_t X = 0; X < Side; ++X) {
          const TPx F = Unpack(Set.Full->Pixel(X, Y));
          const TPx D = Unpack(Variant->Pixel(X, Y));
          // Only pixels the full picture shows at least half-opaque are counted.
          if (F.A < 128)
            continue;
          ++Shown;
          // A hatched pixel has alpha 0 in the disabled variant.
          Hatched += D.A == 0;
          Coloured += std::max({D.B, D.G, D.R}) != std::min({D.B, D.G, D.R});
          // Premultiplied over the background.
          Darkest = std::min(Darkest, D.R + Mul(255 - D.A, BackGrey));
        }
      ASSERT_GT(Shown, 0);
      EXPECT_EQ(Coloured, 0);
      // Hatched must lie between a fifth and a third of the shown pixels, which takes in the
      // quarter.
      EXPECT_GE(Hatched * 5, Shown) << Hatched << " of " << Shown;
      EXPECT_LE(Hatched * 3, Shown) << Hatched << " of " << Shown;
      // Coloured is zero, so D.R stands for every channel, and the darkest composited grey must
      // reach 4.5:1 against the background.
      EXPECT_GE(ContrastRatio(RGB(Darkest, Darkest, Darkest), Back), 4.5) << Darkest;
    }
  };
  for (size_t I = 0; I < IconFileNames.size(); ++I) {
    const TIcons& Set = Icons(static_cast<TIconId>(I));
    Check(Set, IconFileNames[I]);
    // The 2x picture, when present, gets the same checks.
    if (Set.DoubleSize)
      Check(*Set.DoubleSize, IconFileNames[I]);
  }
  // Frees the sets before the theme and AppDir are restored.
  FreeIconSets();
  SetTheme(thNormal);
  SetAppDir("");
}

} // namespace kreslio
