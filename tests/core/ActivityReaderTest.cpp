/*
 * Tests how an activity text becomes a TActivitySetup. Each test writes any pictures it needs to a
 * per-process temporary folder with WriteBmp, then reads the key lines with LoadActivitySetup
 * through a host that measures BMP headers. It compares the resulting fields and the numbered
 * problem lines. The folder is wiped before and after every test, and every Load clears Problems
 * first, so ProblemText always describes the latest load only.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "formats/ActivitySetup.h"
#include "formats/ActivityText.h"
#include "tests/InEnglish.h"
#include "util/Cp1250.h"
#include "util/Utf8.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of the given size, rows padded to four bytes.
void WriteBmp(const fs::path& Path, int32_t W, int32_t H) {
  // Each row of 3-byte pixels is rounded up to a multiple of four bytes: W = 5 gives 15 + 3 = 18,
  // 18 / 4 = 4, so 16 bytes.
  const int32_t Row = (W * 3 + 3) / 4 * 4;
  // 54 bytes of file and info headers precede the pixel rows, which are left as zero bytes.
  const int32_t Size = 54 + Row * H;
  std::string B(static_cast<size_t>(Size), '\0');
  // Stores V little-endian, lowest byte first, in the four bytes starting at At.
  auto Put32 = [&](size_t At, int32_t V) {
    for (int I = 0; I < 4; ++I)
      B[At + static_cast<size_t>(I)] = static_cast<char>((V >> (8 * I)) & 0xFF);
  };
  B[0] = 'B';
  B[1] = 'M';
  // Standard BMP header fields: file size at 2, pixel data offset at 10, info header size 40 at
  // 14, then width at 18 and height at 22.
  Put32(2, Size);
  Put32(10, 54);
  Put32(14, 40);
  Put32(18, W);
  Put32(22, H);
  // One colour plane and 24 bits per pixel; only the low byte of each 16-bit field needs setting,
  // since the rest is already zero.
  B[26] = 1;
  B[28] = 24;
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the test loads it.
  std::ofstream(Path, std::ios::binary) << B;
}

// Reads picture sizes from BMP headers, as far as these tests need; anything
// else cannot be read.
class TBmpHost : public TActivityHost {
public:
  // Both loads measure the file, so a file that is not a BMP throws here, and the reader shows
  // that exception's message in its problem line ("cannot be read: not a BMP picture").
  TSize LoadBackground(const std::string& Path) override { return Size(Path); }
  void LoadObject(const std::string& Path) override {
    // Measuring first means a bad picture throws before its path is recorded.
    Size(Path);
    Objects.push_back(Path);
  }
  // The centring tests rely on these widths: offsets stop at half of 800 in direct mode and half
  // of 700 otherwise.
  TSize DrawingArea(TMode Mode) override { return Mode == mdDirect ? TSize{800, 600} : TSize{700, 600}; }

  // Paths handed to LoadObject, in order, with the file name as it is on disk.
  std::vector<std::string> Objects;

private:
  static TSize Size(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::string B((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Fewer than 54 bytes or a missing BM signature throws, and this message reaches the problem
    // text.
    if (B.size() < 54 || B[0] != 'B' || B[1] != 'M')
      throw std::runtime_error("not a BMP picture");
    auto Get32 = [&](size_t At) {
      int32_t V = 0;
      // Walks the four bytes from the highest down, shifting earlier ones up, which rebuilds the
      // little-endian value WriteBmp stored.
      for (int I = 3; I >= 0; --I)
        V = (V << 8) | static_cast<unsigned char>(B[At + static_cast<size_t>(I)]);
      return V;
    };
    // Width and height from the info header; the pixel rows are never checked.
    return {Get32(18), Get32(22)};
  }
};

class ActivityReader : public ::testing::Test {
protected:
  TInEnglish English; // the problem lines are compared in English
  void SetUp() override {
    // The process id keeps concurrent test processes apart; remove_all clears anything left from
    // an earlier run under the same id.
    FDir = fs::temp_directory_path() / ("kreslio-activity-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    // The obrazky subfolder holds the nested pictures of the picture tests.
    fs::create_directories(FDir / "obrazky");
  }
  void TearDown() override { fs::remove_all(FDir); }

  // Reads Text as if it were the file Name inside FDir, with the folder passed with a trailing
  // slash. The default name is what a "*" picture is derived from, so the background becomes 03
  // Stvorec.bmp.
  TActivitySetup Load(const std::string& Text, const std::string& Name = "03 Stvorec.txt") {
    // Problems is shared by every load in a test, so it is cleared first.
    Problems.clear();
    auto Input = TInput::FromText(Text);
    return LoadActivitySetup(*Input, FDir.string() + "/", Name, Host, Problems);
  }

  // One "line: message" row per problem, so a whole expected report can be compared as one string;
  // empty when there were none.
  std::string ProblemText() const {
    std::string Out;
    for (const TReadProblem& P : Problems)
      Out += std::to_string(P.Line) + ": " + P.Message + "\n";
    return Out;
  }

  // Names of the enabled command buttons in button order, separated by single spaces; empty when
  // every button is off.
  static std::string Offer(const TActivitySetup& S) {
    std::string Out;
    for (int32_t I = 0; I < CommandButtonCount; ++I)
      if (S.Commands[static_cast<size_t>(I)])
        Out += std::string(Out.empty() ? "" : " ") + CommandButtonNames[static_cast<size_t>(I)];
    return Out;
  }

  fs::path FDir;
  TBmpHost Host;
  TReadProblems Problems;
};

// Red goes in the low byte, green in the next and blue in bits 16 to 23, the form in which the
// setup's colours are compared.
constexpr TColor Rgb(int R, int G, int B) { return R | (G << 8) | (B << 16); }

} // namespace

// The simple-mode sample: "*" takes the picture named after the activity, and DIRECTION 90 becomes
// 2 steps of 45 degrees in the start state.
TEST_F(ActivityReader, WorkedSimpleExample) {
  WriteBmp(FDir / "03 Stvorec.bmp", 300, 250);
  const TActivitySetup S = Load("TASK = Nakresli stvorec so stranou 3.\n"
                                "MODE = SIMPLE - FILL - WAIT - PEN WIDTH\n"
                                "BACKGROUND = *\n"
                                "X0 = 120\n"
                                "Y0 = 200\n"
                                "GRID = 40\n"
                                "PALETTE red = 220, 20, 20\n"
                                "DIRECTION = 90\n"
                                "PEN COLOUR = red\n"
                                "PEN WIDTH = 2\n");
  EXPECT_EQ(ProblemText(), "");
  EXPECT_EQ(S.Mode, mdSimple);
  // The three "-" names remove fill, wait and penwidth from the ten default buttons, leaving
  // seven.
  EXPECT_EQ(Offer(S), "forward right left dot repeat erase pencolour");
  EXPECT_EQ(S.Task, "Nakresli stvorec so stranou 3.");
  ASSERT_TRUE(S.HasBackground);
  EXPECT_EQ(S.BackgroundName, "03 Stvorec.bmp");
  EXPECT_EQ(S.BackgroundSize, (TSize{300, 250}));
  EXPECT_EQ(S.BackgroundX0, 120);
  EXPECT_EQ(S.BackgroundY0, 200);
  // Centred with the final origin: 120 - 150 and 200 - 125.
  EXPECT_EQ(S.OffsetX, -30);
  EXPECT_EQ(S.OffsetY, 75);
  EXPECT_EQ(S.Scale, 40);
  // red is palette entry 2, so the PALETTE line replaces that entry and the pen takes the new
  // value.
  EXPECT_EQ(S.ActivityPalette[2], Rgb(220, 20, 20));
  EXPECT_EQ(S.StartState, (TTurtleState{0, 0, 2, Rgb(220, 20, 20), 2, 1}));
  EXPECT_EQ(S.Object, osDefault);
  // Simple mode without procedures gets one empty procedure with the view.
  ASSERT_EQ(S.Procedures.size(), 1u);
  EXPECT_EQ(S.Procedures[0]->Body()->Count(), 0);
  EXPECT_EQ(S.Procedures[0]->ViewScale(), 40);
  EXPECT_EQ(S.Procedures[0]->ViewX(), -30);
}

// With no MODE line the mode is procedural with all ten buttons. A bare DIRECT starts from
// forward, right and left, and names after "+" or "-" are added or removed in order: in the
// PROCEDURAL case, "-" drops both PENCOLOUR and PEN WIDTH and the later "+" brings penwidth back.
// Only simple mode adds a procedure.
TEST_F(ActivityReader, ModeLinesAndDefaults) {
  const struct {
    const char* Text;
    TMode Mode;
    const char* Offer;
    size_t Procedures;
  } Cases[] = {
      {"", mdProcedural, "forward right left dot fill repeat erase wait pencolour penwidth", 0},
      {"MODE DIRECT + DOT\n", mdDirect, "forward right left dot", 0},
      {"mode = direct - forward\n", mdDirect, "right left", 0},
      {"MODE SIMPLE - FILL - WAIT\n", mdSimple, "forward right left dot repeat erase pencolour penwidth", 1},
      // Names before any sign are shown; numbers and other words are ignored.
      {"MODE DIRECT DOT 5 ERASE\n", mdDirect, "forward right left dot erase", 0},
      {"MODE PROCEDURAL - PENCOLOUR PEN WIDTH + PENWIDTH\n", mdProcedural,
       "forward right left dot fill repeat erase wait penwidth", 0},
      {"MODE DIRECT - FORWARD RIGHT LEFT\n", mdDirect, "", 0},
      // An unknown mode word changes nothing; the later MODE line wins.
      {"MODE SIMPLE\nMODE FAST\n", mdSimple,
       "forward right left dot fill repeat erase wait pencolour penwidth", 1},
  };
  for (const auto& C : Cases) {
    const TActivitySetup S = Load(C.Text);
    EXPECT_EQ(S.Mode, C.Mode) << C.Text;
    EXPECT_EQ(Offer(S), C.Offer) << C.Text;
    EXPECT_EQ(S.Procedures.size(), C.Procedures) << C.Text;
  }
}

TEST_F(ActivityReader, LaterKeysSeeEarlierOnes) {
  WriteBmp(FDir / "pozadie.bmp", 100, 80);
  // X0 before BACKGROUND is lost; PEN COLOUR sees only the palette above it.
  TActivitySetup S =
      Load("X0 = 5\nPEN COLOUR = red\nPALETTE [red] = 1 2 3\nBACKGROUND = pozadie.bmp\nY0 = 7\n");
  // The earlier X0 = 5 does not survive the later BACKGROUND line, while Y0 after it is kept.
  EXPECT_EQ(S.BackgroundX0, 100);
  EXPECT_EQ(S.BackgroundY0, 7);
  // At the PEN COLOUR line, red still means default entry 2.
  EXPECT_EQ(S.StartState.PenColor, DefaultPalette[2]);
  EXPECT_EQ(S.ActivityPalette[2], Rgb(1, 2, 3));

  S = Load("PALETTE 17 = 9, 8, 7\nPEN COLOUR = 40\n");
  EXPECT_EQ(S.StartState.PenColor, Rgb(9, 8, 7)); // index clamped to 17

  // A procedure is compiled with the palette in force where it stands.
  S = Load("procedure 0\n  pen colour red\n#display: x=0, y=0, grid=64\n"
           "PALETTE red = 1, 1, 1\n"
           "procedure 1\n  pen colour red\n#display: x=0, y=0, grid=64\n");
  ASSERT_EQ(S.Procedures.size(), 2u);
  EXPECT_NE(S.Procedures[0]->Code().Count(), 0);
  // Both procedures say pen colour red but compile to different operands, because the palette line
  // between them changes entry 2.
  EXPECT_NE(S.Procedures[0]->Code()[0].Operand, S.Procedures[1]->Code()[0].Operand);
  EXPECT_EQ(S.Procedures[1]->Code()[0].Operand, Rgb(1, 1, 1));
}

// Each procedure takes the view in force where it stands: GRID 20 for procedure 0, and its own
// #display line for procedure 1. In procedure 2, paint 0 is a call, so the body has one item.
TEST_F(ActivityReader, ProceduresTakeTheViewInForceAndShowIt) {
  const TActivitySetup S = Load("GRID 20\nprocedure 0\n  forward 1\n"
                                "procedure 1\n  forward 2\n#display: x=-48, y=16, grid=24\n"
                                "GRID SIZE = 500\n"
                                "procedure 2\n  paint 0\n");
  ASSERT_EQ(S.Procedures.size(), 3u);
  EXPECT_EQ(S.Procedures[0]->ViewScale(), 20);
  EXPECT_EQ(S.Procedures[1]->ViewX(), -48);
  // The view in force after procedure 1 is its own, then GRID clamps to 128.
  EXPECT_EQ(S.Procedures[2]->ViewX(), -48);
  EXPECT_EQ(S.Procedures[2]->ViewY(), 16);
  // 500 is clamped to the largest grid, 128.
  EXPECT_EQ(S.Procedures[2]->ViewScale(), 128);
  EXPECT_EQ(S.Procedures[2]->Body()->Count(), 1); // the call of procedure 0
  // The setup's final scale and offset are the view left in force at the end of the file.
  EXPECT_EQ(S.Scale, 128);
  EXPECT_EQ(S.OffsetX, -48);
}

// Out-of-range values are clamped, not skipped: grid 1 to 128 with default 64, pen width 0 to 100
// with default 1. Direction is counted in 45-degree steps and reduced modulo 360, so -90 becomes
// 270 / 45 = 6 and 360 becomes 0. A key with no value leaves every default.
TEST_F(ActivityReader, NumbersAreClamped) {
  const struct {
    const char* Text;
    int32_t Grid, Direction, Width;
  } Cases[] = {
      {"GRID 0\n", 1, 0, 1},          {"GRID = 500\n", 128, 0, 1},
      {"DIRECTION 135\n", 64, 3, 1},  {"DIRECTION = -90\n", 64, 6, 1},
      {"DIRECTION 360\n", 64, 0, 1},  {"PEN WIDTH 1000\n", 64, 0, 100},
      {"PEN WIDTH = -3\n", 64, 0, 0}, {"GRID\nDIRECTION\nPEN WIDTH\n", 64, 0, 1},
  };
  for (const auto& C : Cases) {
    const TActivitySetup S = Load(C.Text);
    EXPECT_EQ(S.Scale, C.Grid) << C.Text;
    EXPECT_EQ(S.StartState.Direction, C.Direction) << C.Text;
    EXPECT_EQ(S.StartState.PenWidth, C.Width) << C.Text;
  }
}

TEST_F(ActivityReader, PaletteNeedsAllThreeNumbers) {
  TActivitySetup S = Load("PALETTE red = 220, 20\nPALETTE purpleish = 1, 2, 3\nPALETTE 99 = 300, -5, 7\n");
  EXPECT_EQ(S.ActivityPalette[2], DefaultPalette[2]);
  EXPECT_EQ(S.ActivityPalette[17], Rgb(255, 0, 7));
  EXPECT_EQ(ProblemText(), "1: PALETTE wants three numbers for red, green and blue; the line is skipped\n"
                           "2: unknown colour \"purpleish\" (the colours: black, darkred, red, orange, "
                           "ocherous, yellow, brown, darkgreen, green, lightgreen, skyblue, blue, darkblue, "
                           "purple, pink, gray, silver, white); the line is skipped\n"
                           "3: PALETTE 99 is out of range 0 to 17; 17 is used\n"
                           "3: PALETTE 300 is out of range 0 to 255; 255 is used\n"
                           "3: PALETTE -5 is out of range 0 to 255; 0 is used\n");
}

// Each faulty line is reported once with its 1-based number; the valid TASK line adds nothing. The
// "#" line is not taken as a comment: the word after "#" is reported as a key.
TEST_F(ActivityReader, SkippedLinesAreReportedWithTheirNumbers) {
  Load("# a note for the teacher\n"
       "TASK ok\n"
       "SPEED 3\n"
       "MODE FAST\n"
       "MODE SIMPLE - JUMP\n"
       "PEN COLOUR = mauve\n"
       "procedure x\n"
       "PALETTE\n");
  EXPECT_EQ(ProblemText(),
            "1: unknown key \"a\"\n"
            "3: unknown key \"SPEED\"\n"
            "4: unknown mode \"FAST\"; the line is skipped\n"
            "5: unknown command \"JUMP\"\n"
            "6: unknown colour \"mauve\" (the colours: black, darkred, red, orange, ocherous, "
            "yellow, brown, darkgreen, green, lightgreen, skyblue, blue, darkblue, purple, pink, "
            "gray, silver, white); the pen colour is not changed\n"
            "7: PROCEDURE wants a number; the line is skipped\n"
            "8: PALETTE wants a colour and three numbers; the line is skipped\n");
}

// The task keeps the bytes after the key and an optional "=" as they are, trailing blanks included
// and not recoded. A later TASK replaces an earlier one, and a TASK with no text still counts as
// set.
TEST_F(ActivityReader, TaskTextKeepsEverySkippedCharacter) {
  const struct {
    const char* Text;
    const char* Raw;
  } Cases[] = {
      {"TASK = \xC4\x8Ciara dlh\xC3\xA1 3.  \n", "\xC4\x8Ciara dlh\xC3\xA1 3.  "}, // UTF-8 "Čiara"
      {"task \xDAloha\n", "\xDAloha"},                                             // Windows-1250 "Úloha"
      {"TASK=[1] (a)\n", "[1] (a)"},
      {"TASK\n", ""},
      {"TASK = \n", ""},
      {"TASK first\nTASK = second\n", "second"},
  };
  for (const auto& C : Cases) {
    const TActivitySetup S = Load(C.Text);
    EXPECT_TRUE(S.HasTask) << C.Text;
    EXPECT_EQ(S.Task, C.Raw) << C.Text;
  }
  EXPECT_FALSE(Load("MODE SIMPLE\n").HasTask);
  // DecodeFileText keeps text that is valid UTF-8 and reads anything else as Windows-1250, so the
  // overlong form below falls back to Windows-1250.
  EXPECT_EQ(DecodeFileText("\xDAloha \x9A\x9D\x9E"), "Úloha šťž");
  EXPECT_EQ(DecodeFileText("\xC4\x8Ciara"), "Čiara");
  EXPECT_EQ(DecodeFileText("\xC0\x80"), "Ŕ€"); // an overlong form is not UTF-8
  // IsValidUtf8 rejects surrogates and truncated sequences but accepts four-byte forms.
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));   // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xC4"));           // cut short
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x90\xA2"));
}

// TASK XX keys: read beside TASK, reported when the code is not a language
// of the interface, and never taken for the Slovak TASK.
TEST_F(ActivityReader, TasksInOtherLanguages) {
  const struct {
    const char* Text;
    const char* Task;   // "-" when there is no TASK
    const char* Others; // "language=text" in file order
    const char* Problems;
  } Cases[] = {
      {"TASK = Nakresli dom.\nTASK CS = Nakresli dům.\nTASK HU = Rajzolj egy házat.\n"
       "TASK UK = Намалюй будинок.\nTASK EN = Draw a house.\n",
       "Nakresli dom.", "cs=Nakresli dům.|hu=Rajzolj egy házat.|uk=Намалюй будинок.|en=Draw a house.|", ""},
      // Any case, "=" optional, no TASK at all; a language given again wins.
      {"task en Draw.\nTask Hu = Rajzolj!\nTASK EN = Draw again.\n", "-", "en=Draw again.|hu=Rajzolj!|", ""},
      {"TASK CS\nTASK HU =\n", "-", "cs=|hu=|", ""},
      // A code only counts standing alone right after TASK.
      {"TASK = EN route\n", "EN route", "", ""},
      {"TASK ENTER the maze\n", "ENTER the maze", "", ""},
      {"TASK Na dvore.\n", "Na dvore.", "", ""},
      {"TASK CS: Nakresli.\n", "-", "cs=Nakresli.|",
       "1: \"TASK CS:\" \u2014 a key is followed by \"=\", not \":\"; read as \"=\"\n"},
      {"TASK SK = Nakresli.\n", "Nakresli.", "",
       "1: \"TASK SK\" \u2014 the Slovak task is written as TASK; read as TASK\n"},
      {"TASK = Nakresli.\nTASK CZ = Nakresli.\nTASK DE = Zeichne.\n", "Nakresli.", "",
       "2: unknown language \"CZ\" in \"TASK CZ\" \u2014 did you mean TASK CS? (the languages: CS, HU, UK, "
       "EN); the line is skipped\n"
       "3: unknown language \"DE\" in \"TASK DE\" (the languages: CS, HU, UK, EN); the line is skipped\n"},
      // Prose under a translated task is reported as under TASK.
      {"TASK EN = Draw\na house.\n", "-", "en=Draw|",
       "2: unknown key \"a\": a task must be written on one line; this line is not part of it and is "
       "skipped\n"},
      {"TASKEN = Draw.\n", "-", "", "1: unknown key \"TASKEN\" \u2014 did you mean TASK EN?\n"},
  };
  // Translations are listed in file order with lower-case codes; a repeated language keeps its
  // first place and takes the later text.
  for (const auto& C : Cases) {
    const TActivitySetup S = Load(C.Text);
    EXPECT_EQ(S.HasTask ? S.Task : "-", C.Task) << C.Text;
    std::string Others;
    for (const TLanguageTask& T : S.OtherTasks)
      Others += T.Language + "=" + T.Text + "|";
    EXPECT_EQ(Others, C.Others) << C.Text;
    EXPECT_EQ(ProblemText(), C.Problems) << C.Text;
  }
}

// ChooseTask matches the language case-insensitively by its first two letters when they stand
// alone or before "_" or "-": hu_HU.UTF-8 and en-GB match, eng does not. Without a matching
// translation it falls back to the Slovak TASK. It returns nullptr when there is no TASK, even if
// translations exist.
TEST_F(ActivityReader, TaskChosenForTheLanguage) {
  const TActivitySetup Both = Load("TASK = Slovensky\nTASK HU = Magyarul\nTASK EN = In English\n");
  const TActivitySetup OnlyOther = Load("TASK EN = In English\n");
  const TActivitySetup None = Load("MODE SIMPLE\n");
  const struct {
    const TActivitySetup* Setup;
    const char* Language;
    const char* Task; // nullptr: none
  } Cases[] = {
      {&Both, "hu", "Magyarul"},      {&Both, "en", "In English"}, {&Both, "sk", "Slovensky"},
      {&Both, "cs", "Slovensky"},     {&Both, "uk", "Slovensky"},  {&Both, "de", "Slovensky"},
      {&Both, "", "Slovensky"},       {&Both, "EN", "In English"}, {&Both, "hu_HU.UTF-8", "Magyarul"},
      {&Both, "en-GB", "In English"}, {&Both, "eng", "Slovensky"}, {&OnlyOther, "en", "In English"},
      {&OnlyOther, "sk", nullptr},    {&OnlyOther, "cs", nullptr}, {&None, "en", nullptr},
  };
  for (const auto& C : Cases) {
    const std::string* Task = ChooseTask(*C.Setup, C.Language);
    if (C.Task == nullptr) {
      EXPECT_EQ(Task, nullptr) << C.Language;
    } else {
      ASSERT_NE(Task, nullptr) << C.Language;
      EXPECT_EQ(*Task, C.Task) << C.Language;
    }
  }
}

// Picture names are matched without regard to letter case, with either slash, and trailing blanks
// are dropped. A name that leaves the folder through "..", an absolute path or a drive letter is
// refused. A folder, an unknown extension and an unreadable BMP each give their own message.
TEST_F(ActivityReader, PicturesAreFoundOnlyInsideTheFolder) {
  WriteBmp(FDir / "Strom.BMP", 10, 20);
  WriteBmp(FDir / "obrazky" / "Dom.bmp", 30, 40);
  WriteBmp(FDir / "korytnacka.bmp", 5, 5);
  // A .bmp name with no BM header makes the host throw once the file is found.
  std::ofstream(FDir / "zly.bmp") << "not a picture";
  std::ofstream(FDir / "obrazok.gif") << "GIF89a";
  const struct {
    const char* Line;
    const char* Name; // "" when no background is loaded
    const char* Problem;
  } Cases[] = {
      {"BACKGROUND = Strom.BMP", "Strom.BMP", ""},
      {"BACKGROUND = strom.bmp   ", "strom.bmp", ""}, // letter case and trailing blanks
      {"BACKGROUND OBRAZKY\\dom.bmp", "OBRAZKY\\dom.bmp", ""},
      {"BACKGROUND = ./obrazky/Dom.bmp", "./obrazky/Dom.bmp", ""},
      {"BACKGROUND = ../Strom.BMP", "",
       "background picture \"../Strom.BMP\" lies outside the activities folder"},
      {"BACKGROUND = obrazky\\..\\Strom.BMP", "",
       "background picture \"obrazky\\..\\Strom.BMP\" lies outside the activities folder"},
      {"BACKGROUND = /etc/passwd", "",
       "background picture \"/etc/passwd\" lies outside the activities folder"},
      {"BACKGROUND = C:\\x.bmp", "", "background picture \"C:\\x.bmp\" lies outside the activities folder"},
      {"BACKGROUND = chyba.bmp", "", "background picture \"chyba.bmp\" not found"},
      {"BACKGROUND = obrazky", "", "background picture \"obrazky\" not found"},
      {"BACKGROUND = obrazok.gif", "", "background picture \"obrazok.gif\" is not a BMP, JPEG or PNG file"},
      {"BACKGROUND = zly.bmp", "", "background picture \"zly.bmp\" cannot be read: not a BMP picture"},
      {"BACKGROUND = *", "",
       "background picture \"03 Stvorec.bmp\", \".jpg\", \".jpeg\" or \".png\" not found"},
  };
  for (const auto& C : Cases) {
    // The key after the picture is still read.
    const TActivitySetup S = Load(std::string(C.Line) + "\nGRID 10\n");
    EXPECT_EQ(S.HasBackground ? S.BackgroundName : "", C.Name) << C.Line;
    EXPECT_EQ(ProblemText(), *C.Problem ? "1: " + std::string(C.Problem) + "\n" : "") << C.Line;
    EXPECT_EQ(S.Scale, 10) << C.Line;
  }
  // A NUL byte inside a name does not find the file named by the part before it.
  EXPECT_FALSE(Load(std::string("BACKGROUND = Strom.BMP\0x.bmp\n", 29)).HasBackground);
  // A later BACKGROUND drops the earlier one even when it fails.
  EXPECT_FALSE(Load("BACKGROUND Strom.BMP\nBACKGROUND chyba.bmp\n").HasBackground);
}

TEST_F(ActivityReader, TurtlePicture) {
  WriteBmp(FDir / "03 Stvorec.bmp", 5, 5);
  WriteBmp(FDir / "korytnacka.bmp", 5, 5);
  TActivitySetup S = Load("OBJECT = *\n");
  EXPECT_EQ(S.Object, osLoaded);
  EXPECT_EQ(S.ObjectName, "03 Stvorec.bmp");
  S = Load("OBJECT = *.*\n", "7.txt");
  EXPECT_EQ(S.Object, osMissing);
  EXPECT_EQ(S.ObjectName, "7.png");
  S = Load("OBJECT KORYTNACKA.bmp\n");
  EXPECT_EQ(S.Object, osLoaded);
  EXPECT_EQ(S.ObjectName, "KORYTNACKA.bmp");
  // The host is given the name as it is on disk, in lower case, while ObjectName keeps the
  // spelling from the line.
  EXPECT_EQ(Host.Objects.back(), FDir.string() + "/korytnacka.bmp");
  S = Load("OBJECT = nie.png\n");
  EXPECT_EQ(S.Object, osMissing);
  EXPECT_EQ(ProblemText(), "1: turtle picture \"nie.png\" not found\n");
}

// Centring subtracts half the picture from the origin and clamps to half the area: 4000 - 4000 / 2
// = 2000 stops at 800 / 2 = 400, while -100 - 10 / 2 = -105 stays within 300.
TEST_F(ActivityReader, CentringIsClampedToTheDrawingArea) {
  WriteBmp(FDir / "velky.bmp", 4000, 10);
  // Direct mode's area is 800 wide here: the offset stops at 400.
  TActivitySetup S = Load("MODE DIRECT\nBACKGROUND velky.bmp\nX0 = 4000\nY0 = -100\n");
  EXPECT_EQ(S.OffsetX, 400);
  EXPECT_EQ(S.OffsetY, -105);
  // The final centring uses the final mode's area.
  S = Load("MODE DIRECT\nBACKGROUND velky.bmp\nMODE PROCEDURAL\n");
  // The final mode is procedural, whose 700-wide area clamps at 350.
  EXPECT_EQ(S.OffsetX, 350);
  // A procedure read before the final centring keeps the view it was given.
  S = Load("BACKGROUND velky.bmp\nprocedure 0\n  forward 1\nX0 = 2000\n");
  // Procedure 0 got the clamped 350 before X0 = 2000 was read; the final offset is 2000 - 4000 / 2
  // = 0.
  EXPECT_EQ(S.Procedures[0]->ViewX(), 350);
  EXPECT_EQ(S.OffsetX, 0);
}

// The overload that takes a file path opens the file itself and throws when it is missing, instead
// of adding a problem line.
TEST_F(ActivityReader, MissingFileRaises) {
  TReadProblems P;
  EXPECT_THROW(LoadActivitySetup((FDir / "chyba.txt").string(), Host, P), std::exception);
}

// What a teacher wrote in a plain text editor, and what the reader must say.
// Each line is read as UTF-8 and as Windows-1250: the messages are the same
// UTF-8 text either way.
TEST_F(ActivityReader, TeachersFindingsAreReportedWholeInBothCodePages) {
  WriteBmp(FDir / "Lúka.bmp", 40, 30);
  fs::create_directories(FDir / "Riešenia");
  std::ofstream(FDir / "Riešenia" / "Domček.txt") << "procedure 0\n  forward 1\n";
  // The cases cover near-miss hints for keys, colours and modes, and a number with trailing
  // letters whose leading digits are still used. They also cover a direction off the 45-degree
  // steps, which falls back to 0, and the origin range of -1000000 to 1000000.
  const struct {
    const char* Text; // UTF-8
    const char* Problems;
  } Cases[] = {
      {"PEN COLOUR = červená\n",
       "1: unknown colour \"červená\" (the colours: black, darkred, red, orange, ocherous, yellow, brown, "
       "darkgreen, green, lightgreen, skyblue, blue, darkblue, purple, pink, gray, silver, white); the pen "
       "colour is not changed\n"},
      {"ÚLOHA = Nakresli dom\n", "1: unknown key \"ÚLOHA\"\n"},
      {"MODE = SIMPLE - VÝPLŇ\n", "1: unknown command \"VÝPLŇ\"\n"},
      {"X0 = 12a\n", "1: X0 = \"12a\" is not a whole number; 12 is used\n"},
      {"Y0 = stred\n", "1: Y0 wants a number, not \"stred\"; the line is skipped\n"},
      {"GRID = štyridsať\n", "1: GRID wants a number, not \"štyridsať\"; the line is skipped\n"},
      {"PEN WIDTH = hrubé\n", "1: PEN WIDTH wants a number, not \"hrubé\"; the line is skipped\n"},
      {"DIRECTION = 30\n", "1: DIRECTION 30 is not a multiple of 45; 0 is used\n"},
      {"GRID = 500\n", "1: GRID 500 is out of range 1 to 128; 128 is used\n"},
      {"GRID: 40\n", "1: \"GRID:\" \u2014 a key is followed by \"=\", not \":\"; read as \"=\"\n"},
      {"TASK: Nakresli dom\n", "1: \"TASK:\" \u2014 a key is followed by \"=\", not \":\"; read as \"=\"\n"},
      {"TASK = Nakresli dom\na strechu.\n",
       "2: unknown key \"a\": a task must be written on one line; this line is not part of it and is "
       "skipped\n"},
      {"PEN COLOR = red\n", "1: unknown key \"PEN COLOR\" \u2014 did you mean PEN COLOUR?\n"},
      {"YO = 110\n", "1: unknown key \"YO\" \u2014 did you mean Y0?\n"},
      {"PEN COLOUR = grey\n", "1: unknown colour \"grey\" \u2014 did you mean gray?; the pen colour is not "
                              "changed\n"},
      {"MODE = SIMPEL\n", "1: unknown mode \"SIMPEL\" \u2014 did you mean SIMPLE?; the line is skipped\n"},
      {"X0 = -2147483648\n", "1: X0 -2147483648 is out of range -1000000 to 1000000; -1000000 is used\n"},
      {"BACKGROUND = Lúka.bmp\n", ""},
      {"BACKGROUND = Lúčka.bmp\n", "1: background picture \"Lúčka.bmp\" not found\n"},
      {"SOLUTION = Riešenia/Domček.txt\n", ""},
  };
  for (const auto& C : Cases) {
    for (const bool Cp1250 : {false, true}) {
      SCOPED_TRACE(std::string(C.Text) + (Cp1250 ? " (Windows-1250)" : " (UTF-8)"));
      // Utf8ToCp1250 re-encodes the same case, so both passes must give the identical report.
      const std::string Text = Cp1250 ? Utf8ToCp1250(C.Text) : std::string(C.Text);
      const TActivitySetup S = Load(Text);
      EXPECT_EQ(ProblemText(), C.Problems);
      // Words quoted from the file reach the messages as UTF-8 even when the line was read as
      // Windows-1250.
      for (const TReadProblem& P : Problems)
        EXPECT_TRUE(IsValidUtf8(P.Message)) << P.Message;
      if (std::string(C.Text).starts_with("BACKGROUND = Lúka")) {
        EXPECT_TRUE(S.HasBackground);
      }
      if (std::string(C.Text).starts_with("SOLUTION")) {
        EXPECT_EQ(S.SolutionPath, (FDir / "Riešenia" / "Domček.txt").string());
      }
    }
  }
}

// X0 and Y0 clamp to MaxOrigin on each side. The offsets then clamp to half the 700 by 600
// procedural area, giving -350 and 300.
TEST_F(ActivityReader, HugeOriginsCentreOnTheRightSide) {
  WriteBmp(FDir / "pozadie.bmp", 100, 80);
  // The origin far to the left puts the picture to the right of it: the view
  // offset stops at the left edge of the clamp, not at the right.
  TActivitySetup S = Load("BACKGROUND pozadie.bmp\nX0 = -2147483648\nY0 = 2147483647\n");
  EXPECT_EQ(S.BackgroundX0, -MaxOrigin);
  EXPECT_EQ(S.BackgroundY0, MaxOrigin);
  EXPECT_EQ(S.OffsetX, -350);
  EXPECT_EQ(S.OffsetY, 300);
}

// A goal is a whole number from 1 to 10000, which may be followed by words ("7 for the roof");
// "3a" and "2.5" are refused. A refused value leaves any earlier goal in place, so 3 stays after
// BLOCKS = 0, and with no earlier goal it stays 0. A later valid value replaces an earlier one.
TEST_F(ActivityReader, BlocksSetsAGoalOrSaysWhyNot) {
  const struct {
    const char* Text;
    int32_t Goal;
    const char* Problems;
  } Cases[] = {
      {"BLOCKS = 3\n", 3, ""},
      {"blocks 7 for the roof\n", 7, ""},
      {"BLOCKS = 10000\n", 10000, ""},
      {"BLOCKS = 3\nBLOCKS = 5\n", 5, ""},
      {"BLOCKS = 3\nBLOCKS = 0\n", 3,
       "2: BLOCKS = \"0\" is not a whole number of blocks from 1 to 10000; no goal "
       "is set\n"},
      {"BLOCKS = -3\n", 0,
       "1: BLOCKS = \"-3\" is not a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOCKS = 10001\n", 0,
       "1: BLOCKS = \"10001\" is not a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOCKS = 99999999999\n", 0,
       "1: BLOCKS = \"99999999999\" is not a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOCKS = 3a\n", 0,
       "1: BLOCKS = \"3a\" is not a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOCKS = 2.5\n", 0,
       "1: BLOCKS = \"2.5\" is not a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOCKS = tri\n", 0,
       "1: BLOCKS wants a whole number of blocks from 1 to 10000, not \"tri\"; no goal is set\n"},
      {"BLOCKS =\n", 0, "1: BLOCKS wants a whole number of blocks from 1 to 10000; no goal is set\n"},
      {"BLOKS = 3\n", 0, "1: unknown key \"BLOKS\" \u2014 did you mean BLOCKS?\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TActivitySetup S = Load(C.Text);
    EXPECT_EQ(S.BlockGoal, C.Goal);
    EXPECT_EQ(ProblemText(), C.Problems);
  }
}
