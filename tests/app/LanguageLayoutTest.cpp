#include "AppFixture.h"

#include "model/Body.h"
#include "model/Commands.h"
#include "model/Subroutine.h"
#include "platform/graphics/Bitmap.h"
#include "raster/Texts.h"
#include "util/Translate.h"
#include "widgets/Appearance.h"

namespace kreslio {
namespace {

// Every block kind, with fixed and random values.
constexpr const char* EveryBlock = "procedure 0\n"
                                   "  forward 1\n"
                                   "\n"
                                   "procedure 1\n"
                                   "  pen colour = red\n"
                                   "  pen width = random\n"
                                   "  paint 0\n"
                                   "  forward 4 with pen up\n"
                                   "  left 45\n"
                                   "  right random\n"
                                   "  repeat 2 times\n"
                                   "    forward random\n"
                                   "  repeat random times\n"
                                   "    dot 0\n"
                                   "  fill skyblue\n"
                                   "  dot random\n"
                                   "  erase\n"
                                   "  wait 500\n";

class LanguageLayout : public AppTest {
protected:
  void TearDown() override {
    AppTest::TearDown();
    SetLanguage("sk");
  }
};

// Nothing a window shows is cut in any language: tool bar captions in their
// buttons, block captions before their value, random words in their boxes.
TEST_F(LanguageLayout, EveryTextFitsItsControlInEveryLanguage) {
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    TMainForm& F = Start();
    // The new button shows either caption, whatever the mode.
    for (const std::string& Caption : {Tr("New"), Tr("Again")})
      EXPECT_LE(TextExtent(Caption, WidgetFont).Width() + 8 + 16 + 32, F.NewButton()->Width())
          << Language << ": " << Caption;
    for (TIconsButton* B : {F.OpenButton(), F.SaveButton(), F.ActivitiesButton(), F.FreeButton()}) {
      EXPECT_LE(TextExtent(B->Caption(), WidgetFont).Width() + 8 + 16 + 32, B->Width())
          << Language << ": " << B->Caption();
      EXPECT_LE(B->Left() + B->Width(), F.ToolPanel.Width()) << Language << ": " << B->Caption();
    }
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = DefaultFont();
    EXPECT_LE(Scratch.Canvas().TextExtent(F.RunButton.Caption()).CX + 8, F.RunButton.Width()) << Language;

    Load(EveryBlock);
    Pump();
    const TBody& Body = *F.Procedure(1)->Body();
    ASSERT_GT(Body.Count(), 10);
    for (int32_t I = 0; I < Body.Count(); ++I) {
      const auto* C = dynamic_cast<const TParametricCommand*>(Body.Item(I));
      if (C == nullptr)
        continue;
      const TParameter& P = *C->Parameter();
      // The caption starts 40 pixels in; the repeat's word follows its count.
      const bool Repeat = dynamic_cast<const TRepeatCommand*>(C) != nullptr;
      const std::string Caption = Repeat ? Tr("Repeat") : "";
      if (Repeat) {
        EXPECT_LE(C->Left() + 40 + Scratch.Canvas().TextExtent(Caption).CX + 4, P.Left()) << Language;
        EXPECT_LE(P.Left() + P.Width() + 8 + Scratch.Canvas().TextExtent(TrN("time", "times", 5)).CX,
                  C->Left() + C->Width())
            << Language;
      }
      if (dynamic_cast<const TAnyParameter*>(&P) != nullptr) {
        for (const std::string& Word : {Tr("randomly"), Tr("random")})
          EXPECT_LE(Scratch.Canvas().TextExtent(Word).CX + 2, P.Width()) << Language << ": " << Word;
      }
    }
    for (const char* Caption :
         {N_("Forward"), N_("Right"), N_("Left"), N_("Dot"), N_("Fill"), N_("Pen colour"), N_("Pen width"),
          N_("Erase"), N_("Wait"), N_("Draw"), N_("Jump")}) {
      // The narrowest place a caption has: a block with a fixed value.
      const auto* C = dynamic_cast<const TParametricCommand*>(Body.Item(0));
      ASSERT_NE(C, nullptr);
      EXPECT_LE(C->Left() + 40 + Scratch.Canvas().TextExtent(Tr(Caption)).CX + 4, C->Parameter()->Left())
          << Language << ": " << Tr(Caption);
    }
    Stop();
  }
}

// A task long enough to fill its place keeps off the tool bar's last button
// in every language (the Czech one touched the sounds button).
TEST_F(LanguageLayout, TheTaskKeepsOffTheToolBarButtonsInEveryLanguage) {
  std::filesystem::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt",
        "TASK = " + std::string(30, 'W') + " " + std::string(30, 'W') + "\nMODE = SIMPLE\n");
  Write("kreslio_app_tests.ini", "activity mode\r\n");
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    TMainForm& F = Start();
    int32_t Right = 0;
    for (int32_t I = 0; I < F.ToolPanel.ControlCount(); ++I) {
      const TControl* C = F.ToolPanel.Control(I);
      if (C != &F.ActivityLabel && C->Visible() && C->Top() < F.ActivityLabel.Top() + 32 &&
          C->Left() < F.ActivityLabel.Left() + F.ActivityLabel.Width() / 2)
        Right = std::max(Right, C->Left() + C->Width());
    }
    EXPECT_GE(F.ActivityLabel.Left(), Right + 4) << Language;
    Stop();
  }
}

} // namespace
} // namespace kreslio
