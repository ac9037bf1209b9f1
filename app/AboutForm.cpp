/*
 * Builds and shows the about box: a form sized from its own text, with one button for each known
 * language and an OK button, run modally. The constructor measures every string on a scratch
 * bitmap and sets all bounds once. Paint draws the caption strip and the text lines itself, and
 * the form owns its buttons. After the box closes, its modal result is mapped back to a language
 * code. That code is saved in the settings file, and a notice worded in that language follows.
 */
#include "app/AboutForm.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/FailureReporter.h"
#include "formats/Settings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/windows/Application.h"
#include "platform/windows/Button.h"
#include "platform/windows/Form.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/WindowSystem.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr int32_t CaptionHeight = 22;
constexpr int32_t Margin = 12;
constexpr int32_t Gap = 8;
constexpr int32_t MinButtonWidth = 80;
constexpr int32_t ButtonPadding = 12;
constexpr int32_t ButtonHeight = 25;
// A language button's result: this plus its place in KnownLanguages.
constexpr TModalResult mrLanguage = 100;

// Starts with one empty line, so "" gives one empty line and "a\n\nb" gives "a", "" and "b"; each
// empty line later takes a full line height when painted.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> Lines(1);
  for (char C : Text) {
    if (C == '\n')
      Lines.emplace_back();
    else
      Lines.back() += C;
  }
  return Lines;
}

// Like a message box, with a row of language buttons above OK. Each language
// is named in its own words, so a child who cannot read the current one still
// finds its own.
class TAboutForm : public TForm {
public:
  TAboutForm() {
    SetCaption(Tr("About"));
    SetKeyPreview(false);
    FLines = SplitLines(Tr("Kreslio \u2013 programming by drawing.\n\n"
                           "You build a program from command blocks and the turtle draws by it.\n"
                           "Every change is drawn at once.\n\n"
                           "Version 1.0\n"
                           "Licence: all rights reserved."));
    FLines.emplace_back();
    FLines.push_back(Tr("Language of Kreslio (for the teacher):"));
    // The 1×1 bitmap only lends a canvas carrying the form's font for measuring; "Ag" gives a
    // height covering both tall and descending letters.
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = Font();
    FLineHeight = Scratch.Canvas().TextExtent("Ag").CY;
    int32_t TextW = Scratch.Canvas().TextExtent(Caption()).CX;
    for (const std::string& L : FLines)
      TextW = std::max(TextW, Scratch.Canvas().TextExtent(L).CX);

    const std::vector<std::string>& Codes = KnownLanguages();
    const std::string Current = CurrentLanguage();
    std::vector<int32_t> Widths;
    int32_t RowW = 0;
    for (const std::string& Code : Codes) {
      const int32_t W =
          std::max(MinButtonWidth, Scratch.Canvas().TextExtent(LanguageName(Code)).CX + 2 * ButtonPadding);
      Widths.push_back(W);
      // The gap is added only between buttons: two buttons of 80 give 80 + 8 + 80 = 168, not 176.
      RowW += W + (RowW > 0 ? Gap : 0);
    }
    const std::string OkCaption = Tr("OK");
    const int32_t OkW =
        std::max(MinButtonWidth, Scratch.Canvas().TextExtent(OkCaption).CX + 2 * ButtonPadding);
    // The width fits the widest of the text, the language row and OK, plus a margin on each side;
    // text 300, row 168 and OK 80 give 12 * 2 + 300 = 324.
    const int32_t W = Margin * 2 + std::max({TextW, RowW, OkW});
    const int32_t TextH = static_cast<int32_t>(FLines.size()) * FLineHeight;
    const int32_t RowTop = CaptionHeight + Margin + TextH + Gap;
    // Height from top to bottom: the caption strip, a margin, the text and a gap (RowTop), the
    // language row, a margin, the OK row, and a margin.
    const int32_t H = RowTop + ButtonHeight + Margin + ButtonHeight + Margin;
    const TRect D = WindowSystem().DesktopRect();
    SetBounds((D.Width() - W) / 2, (D.Height() - H) / 2, W, H);

    int32_t X = Margin;
    for (size_t I = 0; I < Codes.size(); ++I) {
      auto B = std::make_unique<TButton>();
      B->SetCaption(LanguageName(Codes[I]));
      B->SetHint(Codes[I]);
      // LanguageOf turns this result back into Codes[I]; the order of KnownLanguages must stay the
      // same between building and reading.
      B->ModalResult = mrLanguage + static_cast<TModalResult>(I);
      // The current language's button shows it is the one in use.
      B->SetEnabled(Codes[I] != Current);
      B->SetBounds(X, RowTop, Widths[I], ButtonHeight);
      B->SetParent(this);
      X += Widths[I] + Gap;
      FButtons.push_back(std::move(B));
    }
    auto Ok = std::make_unique<TButton>();
    Ok->SetCaption(OkCaption);
    Ok->ModalResult = mrOk;
    Ok->Default = true;
    // Default and Cancel both on OK, so the box closes with mrOk either way, and LanguageOf maps
    // mrOk to "".
    Ok->Cancel = true;
    Ok->SetBounds(W - Margin - OkW, H - Margin - ButtonHeight, OkW, ButtonHeight);
    Ok->SetParent(this);
    SetActiveControl(Ok.get());
    FButtons.push_back(std::move(Ok));
  }

  // The buttons are freed in the body, before the base form's destructor runs.
  ~TAboutForm() override { FButtons.clear(); }

  // The language of a button's result; "" for OK or a closed box.
  static std::string LanguageOf(TModalResult R) {
    const std::vector<std::string>& Codes = KnownLanguages();
    // Anything below mrLanguage (mrOk, a closed box) or past the last language gives "": with
    // three languages only 100 to 102 name one.
    if (R < mrLanguage || R >= mrLanguage + static_cast<TModalResult>(Codes.size()))
      return {};
    return Codes[static_cast<size_t>(R - mrLanguage)];
  }

protected:
  void Paint() override {
    TCanvas& C = *Canvas();
    // A clear brush lets the caption and lines be drawn without their own background boxes; the
    // solid brush is put back afterwards.
    C.Brush.Color = clSystemColor | COLOR_ACTIVECAPTION;
    C.FillRect({0, 0, ClientWidth(), CaptionHeight});
    C.Brush.Style = bsClear;
    C.TextOut(6, (CaptionHeight - FLineHeight) / 2, Caption());
    for (size_t I = 0; I < FLines.size(); ++I)
      C.TextOut(Margin, CaptionHeight + Margin + static_cast<int32_t>(I) * FLineHeight, FLines[I]);
    C.Brush.Style = bsSolid;
  }

private:
  std::vector<std::string> FLines;
  int32_t FLineHeight = 16;
  std::vector<std::unique_ptr<TButton>> FButtons;
};

} // namespace

// Loads the whole settings, replaces only Language and saves them again; any std::exception is
// reported under fkSettings and answered with false.
bool SaveLanguageChoice(const std::string& SettingsFile, const std::string& Language) {
  try {
    TSettings Settings = LoadSettings(SettingsFile);
    Settings.Language = Language;
    SaveSettings(SettingsFile, Settings);
    return true;
  } catch (const std::exception& E) {
    ReportFailure(fkSettings, E);
    return false;
  }
}

// The form lives in its own block, so it is destroyed before the settings are written and the
// notice is shown.
void ShowAboutBox(const std::string& SettingsFile) {
  std::string Chosen;
  {
    TAboutForm Box;
    Chosen = TAboutForm::LanguageOf(Box.ShowModal());
  }
  // Nothing follows when OK or closing was chosen, or when saving failed, which SaveLanguageChoice
  // has already reported.
  if (Chosen.empty() || !SaveLanguageChoice(SettingsFile, Chosen))
    return;
  // Told in the language chosen, which is the one the reader understands.
  const std::string Before = CurrentLanguage();
  // The language is switched only to translate the two strings and is set back at once, so the
  // rest of the program keeps its current language until the next start.
  SetLanguage(Chosen);
  const std::string Text = Tr("Kreslio will speak this language from its next start.");
  const std::string Title = Tr("About");
  SetLanguage(Before);
  MessageBox(Text, Title, MB_OK | MB_ICONINFORMATION);
}

} // namespace kreslio
