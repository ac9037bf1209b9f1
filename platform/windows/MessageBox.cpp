/*
 * Builds and runs a modal message box. The form measures its text, title and button captions to
 * size itself, centres itself on the desktop and lays out a row of buttons whose ModalResult ends
 * ShowModal. MessageBox then maps that result to the ID answer for the chosen button set. The form
 * paints its own caption strip, and an optional round sign before the text.
 */
#include "platform/windows/MessageBox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/windows/Application.h"
#include "platform/windows/Button.h"
#include "platform/windows/Form.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr int32_t CaptionHeight = 22;
constexpr int32_t Margin = 12;
constexpr int32_t SignSize = 32;
constexpr int32_t ButtonWidth = 80; // at least; a longer word widens every button
constexpr int32_t ButtonPadding = 12;
constexpr int32_t ButtonHeight = 25;

// Splits at '\n' and drops '\r', so CRLF text gives the same lines. An empty text yields one empty
// line, and a trailing newline adds an empty line.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> Lines(1);
  for (char C : Text) {
    if (C == '\n')
      Lines.emplace_back();
    else if (C != '\r')
      Lines.back() += C;
  }
  return Lines;
}

// The box draws its own caption strip: top-level windows have no frame here.
class TMessageForm : public TForm {
public:
  TMessageForm(const std::string& Text, const std::string& Title, uint32_t Flags)
      : FLines(SplitLines(Text)), FFlags(Flags) {
    SetCaption(Title);
    SetKeyPreview(false);
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = Font();
    int32_t TextW = 0;
    // One sample line sets the spacing for every line, whatever each line contains.
    FLineHeight = Scratch.Canvas().TextExtent("Ag").CY;
    for (const std::string& L : FLines)
      TextW = std::max(TextW, Scratch.Canvas().TextExtent(L).CX);
    TextW = std::max(TextW, Scratch.Canvas().TextExtent(Title).CX);
    int32_t SignW = HasSign() ? SignSize + Margin : 0;
    // The text block is at least as tall as the sign: one 16-pixel line beside a 32-pixel sign
    // gives 32.
    int32_t TextH = std::max(static_cast<int32_t>(FLines.size()) * FLineHeight, HasSign() ? SignSize : 0);
    struct TSpec {
      std::string Caption;
      TModalResult Result;
    };
    std::vector<TSpec> Specs;
    // The low four bits select the button set; any value not listed gets a single OK button.
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
      Specs = {{Tr("OK"), mrOk}, {Tr("Cancel"), mrCancel}};
      break;
    case MB_YESNO:
      Specs = {{Tr("Yes"), mrYes}, {Tr("No"), mrNo}};
      break;
    case MB_YESNOCANCEL:
      Specs = {{Tr("Yes"), mrYes}, {Tr("No"), mrNo}, {Tr("Cancel"), mrCancel}};
      break;
    default:
      Specs = {{Tr("OK"), mrOk}};
      break;
    }
    int32_t ButtonW = ButtonWidth;
    for (const TSpec& S : Specs)
      ButtonW = std::max(ButtonW, Scratch.Canvas().TextExtent(S.Caption).CX + 2 * ButtonPadding);
    const int32_t Buttons = static_cast<int32_t>(Specs.size());
    // Buttons sit 8 pixels apart, so two 80-pixel buttons need 12*2 + 2*88 - 8 = 192 pixels; the
    // box takes the wider of that and the text row.
    int32_t W = std::max(Margin * 2 + SignW + TextW, Margin * 2 + Buttons * (ButtonW + 8) - 8);
    int32_t H = CaptionHeight + Margin + TextH + Margin + ButtonHeight + Margin;
    TRect D = WindowSystem().DesktopRect();
    SetBounds((D.Width() - W) / 2, (D.Height() - H) / 2, W, H);
    // Centres the button row: with W 300 and two 80-pixel buttons, X is (300 - 176 + 8) / 2 = 66.
    int32_t X = (W - Buttons * (ButtonW + 8) + 8) / 2;
    for (size_t I = 0; I < Specs.size(); ++I) {
      auto B = std::make_unique<TButton>();
      B->SetCaption(Specs[I].Caption);
      B->ModalResult = Specs[I].Result;
      // The first button answers Enter and the last answers Escape; a single OK button does both.
      B->Default = I == 0;
      B->Cancel = I + 1 == Specs.size();
      B->SetBounds(X + static_cast<int32_t>(I) * (ButtonW + 8), H - Margin - ButtonHeight, ButtonW,
                   ButtonHeight);
      B->SetParent(this);
      FButtons.push_back(std::move(B));
    }
    SetActiveControl(FButtons.front().get());
  }

  // The buttons are destroyed while the object is still a TMessageForm, before the TForm
  // destructor runs.
  ~TMessageForm() override { FButtons.clear(); }

protected:
  bool HasSign() const { return (FFlags & (MB_ICONERROR | MB_ICONQUESTION | MB_ICONINFORMATION)) != 0; }

  void CreateParams(TCreateParams& P) override {
    TForm::CreateParams(P);
    P.Style |= WS_BORDER;
    P.ExStyle |= WS_EX_TOPMOST;
    // When a main form exists and it is another form, the box is made a child of the main form's
    // window.
    if (TForm* Main = Application().MainForm(); Main && Main != this)
      P.Parent = Main->Handle();
  }

  void Paint() override {
    TCanvas& C = *Canvas();
    C.Brush.Color = clSystemColor | COLOR_ACTIVECAPTION;
    C.FillRect({0, 0, ClientWidth(), CaptionHeight});
    C.Brush.Style = bsClear;
    C.TextOut(6, (CaptionHeight - FLineHeight) / 2, Caption());
    C.Brush.Style = bsSolid;
    int32_t X = Margin, Y = CaptionHeight + Margin;
    if (HasSign()) {
      // An error takes precedence over a question; any other sign shows the information mark.
      bool Error = FFlags & MB_ICONERROR;
      bool Question = !Error && (FFlags & MB_ICONQUESTION);
      C.Brush.Color = Error ? 0x2020D0 : 0xD77800; // red or blue, red in the low byte
      C.Pen.Color = C.Brush.Color;
      C.Ellipse({X, Y, X + SignSize, Y + SignSize});
      C.Font.Color = clWhite;
      C.Brush.Style = bsClear;
      std::string Mark = Error ? "\xC3\x97" : Question ? "?" : "i"; // a multiplication sign
      TSize S = C.TextExtent(Mark);
      C.TextOut(X + (SignSize - S.CX) / 2, Y + (SignSize - S.CY) / 2, Mark);
      // The font colour is restored so that the message lines draw in the form's own colour.
      C.Font.Color = Font().Color;
      X += SignSize + Margin;
    }
    C.Brush.Style = bsClear;
    for (size_t I = 0; I < FLines.size(); ++I)
      C.TextOut(X, Y + static_cast<int32_t>(I) * FLineHeight, FLines[I]);
  }

private:
  std::vector<std::string> FLines;
  uint32_t FFlags;
  int32_t FLineHeight = 16;
  std::vector<std::unique_ptr<TButton>> FButtons;
};

} // namespace

int32_t MessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags) {
  TMessageForm Box(Text, Caption, Flags);
  TModalResult R = Box.ShowModal();
  // A Yes/No box has no Cancel button, so closing it counts as No.
  if (R == mrCancel && (Flags & 0xF) == MB_YESNO)
    return IDNO;
  switch (R) {
  case mrOk:
    return IDOK;
  case mrYes:
    return IDYES;
  case mrNo:
    return IDNO;
  // Any other result, mrCancel included, maps to IDCANCEL.
  default:
    return IDCANCEL;
  }
}

} // namespace kreslio
