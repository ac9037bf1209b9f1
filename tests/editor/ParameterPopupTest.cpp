/*
 * Tests the popup that edits one command's parameter. Each test builds a command of some kind and
 * opens the popup through Edit. While EditParameter runs its loop, the backend's idle hook plays
 * steps against the popup: they inspect layout, screen pixels or hints, then press Esc or click a
 * button. Afterwards the test checks EditParameter's result and the command's stored parameter,
 * which ValueOf reads as a fixed value or -1 for random.
 */
#include <functional>
#include <memory>

#include "WidgetFixture.h"
#include "editor/ColorPopupButton.h"
#include "editor/ParameterPopup.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "raster/Pixels.h"
#include "raster/Texts.h"
#include "util/Blending.h"
#include "util/Rects.h"
#include "util/Translate.h"
#include "widgets/Appearance.h"

namespace kreslio {

namespace {

// Gives a colour as ScreenPixel reports it: ColorAlpha sets alpha to 0 and SwapRB swaps red and
// blue.
uint32_t Screen(TColor C) { return SwapRB(ColorAlpha(C, 0)); }

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }
TParameterPtr Any() { return std::make_unique<TAnyParameter>(); }

// Kinds with their own command class get that class. Any other kind, such as pkNone in the layout
// test, falls to a plain TParametricCommand carrying the kind.
std::unique_ptr<TParametricCommand> CommandOf(uint8_t Kind, TParameterPtr P) {
  switch (Kind) {
  case pkDistance:
    return std::make_unique<TFDCommand>(std::move(P), 0);
  case pkAngle:
    return std::make_unique<TRTCommand>(std::move(P));
  case pkColor:
    return std::make_unique<TSetPenColorCommand>(std::move(P));
  case pkDotSize:
    return std::make_unique<TDotCommand>(std::move(P));
  case pkPenWidth:
    return std::make_unique<TSetPenWidthCommand>(std::move(P));
  case pkRepeatCount:
    return std::make_unique<TRepeatCommand>(std::move(P));
  case pkDelay:
    return std::make_unique<TWaitCommand>(std::move(P));
  default:
    return std::make_unique<TParametricCommand>(Kind, std::move(P));
  }
}

// The value of a fixed parameter, or -1 for a random one.
int32_t ValueOf(const TParametricCommand& C) {
  // Any parameter that is not a TConstParameter, such as a TAnyParameter, reads as -1.
  const auto* P = dynamic_cast<const TConstParameter*>(C.Parameter());
  return P ? P->Value() : -1;
}

} // namespace

class ParameterPopupTest : public WidgetTest {
protected:
  using TStep = std::function<void(TParameterPopupWidget&)>;
  // Runs the steps one by one whenever the popup's loop waits, the screen
  // composed first; fails if any step never ran.
  // The palette the popups show.
  TPalette Colours = DefaultPalette;

  // Each idle call flushes the screen, runs one step and returns true. Once every step has run it
  // returns false, so the loop waits for the input the last step queued. At is a screen point, and
  // Exclude a box in the form's client coordinates. The result is EditParameter's: whether the
  // command changed.
  bool Edit(TParametricCommand& Command, std::vector<TStep> Steps, TPoint At = {20, 20}, TRect Exclude = {},
            int32_t Scale = 100) {
    TParameterPopupWidget Popup;
    Popup.SetScale(Scale);
    // Next, Steps and Popup are captured by reference. The hook is cleared right after
    // EditParameter returns, so it never outlives them.
    size_t Next = 0;
    Backend->OnIdle = [&] {
      if (Next >= Steps.size())
        return false;
      WS().Flush();
      Steps[Next++](Popup);
      return true;
    };
    const bool Changed = Popup.EditParameter(&Command, Colours, At.X, At.Y, Form.get(), Exclude);
    Backend->OnIdle = nullptr;
    Pump(); // what the steps left queued (the release of Esc)
    EXPECT_EQ(Next, Steps.size());
    EXPECT_FALSE(Popup.Visible());
    return Changed;
  }
  bool Edit(TParametricCommand& Command, TStep Step, TPoint At = {20, 20}, TRect Exclude = {}) {
    // The one-step form, always at scale 100.
    return Edit(Command, std::vector<TStep>{std::move(Step)}, At, Exclude);
  }
  // The screen centre of the popup's button number N.
  TPoint ButtonCentre(TParameterPopupWidget& P, int32_t N) {
    // Control bounds are in the popup's client coordinates, so the centre is mapped to the screen
    // before the mouse can use it.
    const TControl* B = P.Control(N);
    return P.ClientToScreen({B->Left() + B->Width() / 2, B->Top() + B->Height() / 2});
  }
  void ClickButton(TParameterPopupWidget& P, int32_t N) {
    // Move, press and release all happen at one point; the release on the button is what chooses
    // it.
    const TPoint C = ButtonCentre(P, N);
    Backend->MoveMouse(C);
    Backend->Press(C);
    Backend->Release(C);
  }
};

// Value buttons alike, as wide as the widest number needs (4 pixels each
// side, at least 32); the random button as its word needs (8 each side, at
// least 64).
TEST_F(ParameterPopupTest, EachKindOffersItsValuesInOneRow) {
  struct TCase {
    uint8_t Kind;
    std::vector<std::string> Captions; // value buttons; empty texts for colours
    const char* Random;
    int32_t ValueWidth;
    int32_t RandomWidth;
  };
  const TCase Cases[] = {
      {pkDistance, {"1", "2", "3", "4", "5", "10", "15", "20", "30", "50"}, "náhodne", 32, 70},
      {pkAngle, {"45", "90", "135", "180", "225", "270", "315"}, "náhodne", 33, 70},
      {pkColor, std::vector<std::string>(18), "náhodná", 32, 70},
      {pkDotSize, {"1", "2", "3", "4", "5", "10", "15", "20", "30", "50"}, "náhodná", 32, 70},
      {pkPenWidth, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "náhodná", 32, 70},
      {pkRepeatCount,
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "50", "75", "100"},
       "náhodne",
       33,
       70},
      {pkDelay, {"10", "50", "100", "250", "500", "1000"}, nullptr, 41, 0},
      {pkNone, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, nullptr, 32, 0},
  };
  // 926 pixels hold the widest single row: 17 repeat counts × 33 + 70 + 4 = 635.
  Backend->SetScreenSize({926, 683});
  Pump();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Kind));
    auto Command = CommandOf(C.Kind, Fixed(1));
    const bool Changed = Edit(*Command, [&](TParameterPopupWidget& P) {
      // Width is values × value width + random width + 4, and height is 32 + 4. Distance gives 10
      // × 32 + 70 + 4 = 394; delay, with no random button, gives 6 × 41 + 4 = 250.
      EXPECT_EQ(P.Width(), static_cast<int32_t>(C.Captions.size()) * C.ValueWidth + C.RandomWidth + 4);
      EXPECT_EQ(P.Height(), 36);
      const int32_t Values = static_cast<int32_t>(C.Captions.size());
      ASSERT_EQ(P.ControlCount(), Values + (C.Random ? 1 : 0));
      for (int32_t N = 0; N < Values; ++N) {
        const TControl* B = P.Control(N);
        // Value buttons sit left to right in row 0, each ValueWidth wide and 32 high.
        EXPECT_EQ(B->BoundsRect(), Bounds(C.ValueWidth * N, 0, C.ValueWidth, 32)) << N;
        EXPECT_GE(B->Width(), TextExtent(B->Caption(), WidgetFont).Width() + 8) << N;
        EXPECT_EQ(B->Caption(), C.Captions[static_cast<size_t>(N)]) << N;
        // Colour buttons pass both casts, so a TColorPopupButton is also a TConstPopupButton. Only
        // the colour kind uses it.
        EXPECT_EQ(dynamic_cast<const TColorPopupButton*>(B) != nullptr, C.Kind == pkColor);
        ASSERT_NE(dynamic_cast<const TConstPopupButton*>(B), nullptr);
      }
      if (C.Random) {
        const TControl* R = P.Control(Values);
        // The random button comes right after the values and is not a TConstPopupButton.
        EXPECT_EQ(R->BoundsRect(), Bounds(C.ValueWidth * Values, 0, C.RandomWidth, 32));
        EXPECT_EQ(R->Caption(), C.Random);
        EXPECT_EQ(dynamic_cast<const TConstPopupButton*>(R), nullptr);
      }
      Backend->Key(VK_ESCAPE);
    });
    // Esc makes EditParameter return false and leaves the value at 1.
    EXPECT_FALSE(Changed) << "Esc changes nothing";
    EXPECT_EQ(ValueOf(*Command), 1);
  }
}

// A row wider than the screen goes on in a second row: every button inside
// the popup and the popup inside the screen (the screen is 400 wide here).
TEST_F(ParameterPopupTest, ARowWiderThanTheScreenWraps) {
  // Scale 200 doubles the 32-pixel rows.
  for (const int32_t Scale : {100, 200}) {
    SCOPED_TRACE(Scale);
    auto Command = CommandOf(pkRepeatCount, Fixed(1));
    Edit(*Command, {[&](TParameterPopupWidget& P) {
      EXPECT_LE(P.Width(), 400);
      EXPECT_GT(P.Height(), 2 * 32 * Scale / 100) << "two rows or more";
      int32_t Area = 0;
      for (int32_t N = 0; N < P.ControlCount(); ++N) {
        const TRect R = P.Control(N)->BoundsRect();
        EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= P.ClientWidth() && R.Bottom <= P.ClientHeight())
            << N;
        Area += R.Width() * R.Height();
      }
      // The summed area can stay within the client area only if overlaps are small. It is a
      // necessary check, not proof that no two buttons overlap.
      EXPECT_LE(Area, P.ClientWidth() * P.ClientHeight()) << "no two overlap";
      Backend->Key(VK_ESCAPE);
    }},
         {20, 20}, {}, Scale);
  }
}

// The random button holds its word in every language.
TEST_F(ParameterPopupTest, TheRandomButtonFitsItsWordInEveryLanguage) {
  Backend->SetScreenSize({926, 683});
  Pump();
  // Every known language is tried for a distance and a colour popup. The last line sets "sk" back
  // because the other tests expect Slovak captions.
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    for (const uint8_t Kind : {pkDistance, pkColor}) {
      auto Command = CommandOf(Kind, Fixed(1));
      Edit(*Command, [&](TParameterPopupWidget& P) {
        const TControl* R = P.Control(P.ControlCount() - 1);
        // The random button needs 8 pixels each side of its word. The popup ends 4 pixels after
        // it, since it is the last button in the row.
        EXPECT_GE(R->Width(), TextExtent(R->Caption(), WidgetFont).Width() + 16)
            << Language << ": " << R->Caption();
        EXPECT_EQ(P.Width(), R->Left() + R->Width() + 4) << Language;
        Backend->Key(VK_ESCAPE);
      });
    }
  }
  SetLanguage("sk");
}

TEST_F(ParameterPopupTest, ChoosingFixedAndRandomValues) {
  struct TCase {
    const char* Name;
    uint8_t Kind;
    TParameterPtr (*Start)();
    int32_t Button; // the random button is the last
    bool Changed;
    int32_t Value; // -1: random
  };
  // Button indexes follow the caption lists. For distance, 4 is "5" and 10 is random. For angles,
  // 1 is "90", stored as 2. Repeat button 0 is "0": it gives 0 on a random count but 1 on a fixed
  // one, and button 16 is "100". Delay button 5 is "1000".
  const TCase Cases[] = {
      {"a new distance", pkDistance, [] { return Fixed(1); }, 4, true, 5},
      {"the same distance", pkDistance, [] { return Fixed(5); }, 4, false, 5},
      {"random on a fixed distance", pkDistance, [] { return Fixed(5); }, 10, true, -1},
      {"random on a random distance", pkDistance, [] { return Any(); }, 10, false, -1},
      {"a value for a random distance", pkDistance, [] { return Any(); }, 9, true, 50},
      {"90 degrees stores two eighths", pkAngle, [] { return Fixed(1); }, 1, true, 2},
      {"the same angle", pkAngle, [] { return Fixed(2); }, 1, false, 2},
      {"0 repeats for a random count", pkRepeatCount, [] { return Any(); }, 0, true, 0},
      {"0 repeats on a fixed count is the minimum", pkRepeatCount, [] { return Fixed(3); }, 0, true, 1},
      {"0 repeats on a count of 1 changes nothing", pkRepeatCount, [] { return Fixed(1); }, 0, false, 1},
      {"100 repeats", pkRepeatCount, [] { return Fixed(3); }, 16, true, 100},
      {"a colour for a random colour", pkColor, [] { return Any(); }, 7, true, 7},
      {"a longer wait", pkDelay, [] { return Fixed(100); }, 5, true, 1000},
      {"thinnest pen from random", pkPenWidth, [] { return Any(); }, 0, true, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Command = CommandOf(C.Kind, C.Start());
    const bool Changed = Edit(*Command, [&](TParameterPopupWidget& P) {
      ASSERT_LT(C.Button, P.ControlCount());
      ClickButton(P, C.Button);
    });
    EXPECT_EQ(Changed, C.Changed);
    EXPECT_EQ(ValueOf(*Command), C.Value);
    // After a change, the command's parameter has the command as its parent.
    EXPECT_EQ(Command->Parameter()->Parent(), Command.get());
  }
}

TEST_F(ParameterPopupTest, OpensAboveAParameterNearTheBottom) {
  auto Command = CommandOf(pkDelay, Fixed(100));
  // The parameter's box in the form's client area, near the screen's bottom.
  const TRect Box{60, 262, 108, 292};
  const TPoint Below = Form->ClientToScreen({Box.Left, Box.Bottom});
  TRect Seen;
  Edit(
      *Command,
      [&](TParameterPopupWidget& P) {
        Seen = P.BoundsRect();
        Backend->Key(VK_ESCAPE);
      },
      Below, Box);
  const TPoint Above = Form->ClientToScreen({Box.Left, Box.Top});
  EXPECT_EQ(Seen.Height(), 36);
  EXPECT_EQ(Seen.Bottom, Above.Y) << "just above the parameter";
  EXPECT_EQ(Seen.Left, Above.X);
  auto Room = CommandOf(pkDelay, Fixed(100));
  Edit(
      *Room,
      [&](TParameterPopupWidget& P) {
        Seen = P.BoundsRect();
        Backend->Key(VK_ESCAPE);
      },
      Form->ClientToScreen({60, 60}), TRect{60, 30, 108, 60});
  EXPECT_EQ(Seen.Top, Form->ClientToScreen({60, 60}).Y) << "with room, just below";
}

TEST_F(ParameterPopupTest, ColourButtonsShowTheGivenPaletteByState) {
  // Entry 3 is changed so the pixels prove the popup draws the palette it is given.
  Colours[3] = RGB(250, 120, 10); // changed by an activity
  auto Command = CommandOf(pkColor, Fixed(0));
  const TColor C = Colours[3];
  TPoint Mid, Corner;
  Edit(*Command, std::vector<TStep>{
                     [&](TParameterPopupWidget& P) {
                       Mid = ButtonCentre(P, 3);
                       // Buttons are 32 wide, so (96, 0) is the top-left pixel of button 3: its
                       // frame.
                       Corner = P.ClientToScreen({96, 0});
                       // Each step runs after a flush, so it sees the effect of the previous
                       // step's input. Resting shows fill C with the frame blended at 192;
                       // hovering lightens the fill; pressing shows fill C with the frame at 64.
                       EXPECT_EQ(WS().ScreenPixel(Mid.X, Mid.Y), Screen(C)) << "resting: the colour";
                       EXPECT_EQ(WS().ScreenPixel(Corner.X, Corner.Y), Screen(Blend(clWindowText, C, 192)))
                           << "resting frame";
                       Backend->MoveMouse(Mid);
                     },
                     [&](TParameterPopupWidget&) {
                       EXPECT_EQ(WS().ScreenPixel(Mid.X, Mid.Y), Screen(Blend(clWindow, C, 192)))
                           << "hovered: lighter";
                       EXPECT_EQ(WS().ScreenPixel(Corner.X, Corner.Y), Screen(Blend(clWindowText, C, 192)));
                       Backend->Press(Mid);
                     },
                     [&](TParameterPopupWidget&) {
                       EXPECT_EQ(WS().ScreenPixel(Mid.X, Mid.Y), Screen(C)) << "pressed";
                       EXPECT_EQ(WS().ScreenPixel(Corner.X, Corner.Y), Screen(Blend(clWindowText, C, 64)));
                       Backend->Release(Mid);
                     }});
  EXPECT_EQ(ValueOf(*Command), 3) << "the release on it chose it";

  // A standalone button reports its colours through StateColors. Disabled, its frame becomes the
  // text colour and its fill C blended with text at 64.
  auto Button = std::make_unique<TColorPopupButton>(Colours);
  Button->SetValue(3);
  TColor Frame, Fill;
  Button->StateColors(Frame, Fill);
  EXPECT_EQ(Fill, C);
  Button->SetEnabled(false);
  Button->StateColors(Frame, Fill);
  EXPECT_EQ(Frame, clWindowText);
  EXPECT_EQ(Fill, Blend(clWindowText, C, 64));
}

TEST_F(ParameterPopupTest, ColourButtonsAreNamedInTheirHints) {
  // An activity gave entry 2 a blue: the hint names what the child sees.
  Colours[2] = RGB(30, 110, 240);
  auto Command = CommandOf(pkColor, Fixed(1));
  Edit(*Command, [&](TParameterPopupWidget& P) {
    EXPECT_EQ(P.Control(0)->Hint(), "čierna");
    EXPECT_EQ(P.Control(2)->Hint(), "modrá");
    EXPECT_EQ(P.Control(5)->Hint(), "žltá");
    EXPECT_EQ(P.Control(17)->Hint(), "biela");
    Backend->Key(VK_ESCAPE);
  });
}

} // namespace kreslio
