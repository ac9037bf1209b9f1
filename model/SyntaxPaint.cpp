// How blocks paint themselves on the abstract canvas.

#include <algorithm>
#include <string>

#include "model/Body.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "model/IconRegistry.h"
#include "model/LitBlock.h"
#include "model/Parameters.h"
#include "model/Subroutine.h"
#include "util/Blending.h"
#include "util/Canvas.h"
#include "util/Theme.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// The theme's table (Theme.h) gives every colour of a block.
TColor FrameColor() { return Theme().BlockFrame; }
TColor HotColor() { return Theme().BlockHot; }
TColor ArrowColor() { return Theme().BlockArrow; }
// A block at rest shows its icon pale, unless the theme wants colour.
bool FullIcon(bool Hot) { return Hot || Theme().ColourIconsAtRest; }

// The block shown as lit, set only through TLitBlockScope; nullptr means none.
const TSyntax* Lit = nullptr;

// The fill of a block's own parts: lit, hot (Tinted) or plain.
TColor PartFill(const TSyntax* Owner, bool Tinted) {
  // A part is lit by its owner's address, so parameters pass their command and light up with it.
  if (Owner != nullptr && Owner == Lit)
    return LitFillColor;
  return Tinted ? HotColor() : clWindow;
}

// A rectangle with the pen in Frame and the inside in Fill; text drawn next
// sits on the same fill.
void Box(TCanvas& Canvas, const TRect& R, TColor Frame, TColor Fill) {
  Canvas.Pen.Color = Frame;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Color = Fill;
  Canvas.Brush.Style = bsSolid;
  Canvas.Rectangle(R);
}

const TGraphic* IconImage(const TIconSet& Icon, bool Hot) {
  return FullIcon(Hot) ? Icon.HighlightedImage() : Icon.MutedOnWindowImage();
}

// Blocks drawn larger take the icon drawn at twice the size, into the same
// logical square, so it stays sharp.
void DrawIcon(TCanvas& Canvas, const TIconSet* Icon, bool Hot, int32_t X, int32_t Y) {
  // A missing icon set or image draws nothing.
  if (Icon == nullptr)
    return;
  const TGraphic* Image = IconImage(*Icon, Hot);
  if (Image == nullptr)
    return;
  // The double-size set is looked up only above 100 percent scaling; the target rectangle keeps
  // the normal image's size, so the big image fills the same square.
  const TIconSet* Double = Canvas.ScalePercent() > 100 ? Icon->Double() : nullptr;
  if (const TGraphic* Big = Double != nullptr ? IconImage(*Double, Hot) : nullptr)
    Canvas.StretchDraw({X, Y, X + Image->Width(), Y + Image->Height()}, *Big);
  else
    Canvas.Draw(X, Y, *Image);
}

// Text at X, vertically centred on the band Top..Top + Height.
void TextCentredVertically(TCanvas& Canvas, int32_t X, int32_t Top, int32_t Height, const std::string& Text) {
  const TSize S = Canvas.TextExtent(Text);
  // Example: a 32-high band and 14-high text put the text 9 below Top.
  Canvas.TextOut(X, Top + (Height - S.CY) / 2, Text);
}

TRect BoundsOf(const TSyntax& Node) {
  return {Node.Left(), Node.Top(), Node.Left() + Node.Width(), Node.Top() + Node.Height()};
}

} // namespace

// Scopes nest: each saves the lit block it replaces and restores it on exit.
TLitBlockScope::TLitBlockScope(const TSyntax* Node) : FPrevious(Lit) { Lit = Node; }
TLitBlockScope::~TLitBlockScope() { Lit = FPrevious; }
const TSyntax* LitBlock() { return Lit; }

void TSyntax::Paint(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const {
  PaintSelf(Canvas, Hot, Palette);
  for (int32_t I = 0; I < FCount; ++I)
    FItems[static_cast<size_t>(I)]->Paint(Canvas, Hot, Palette);
  if (this != Lit)
    return;
  // The frame goes over the children so that a repeat's body cannot hide it.
  const TRect R = BoundsOf(*this);
  // Clamping to half of each side keeps opposite bars from crossing; a block 10 wide and 6 high
  // gets a W of at most 3.
  const int32_t W = std::min({LitFrameWidth, FWidth / 2, FHeight / 2});
  Canvas.Brush.Color = LitFrameColor;
  Canvas.Brush.Style = bsSolid;
  Canvas.FillRect({R.Left, R.Top, R.Right, R.Top + W});
  Canvas.FillRect({R.Left, R.Bottom - W, R.Right, R.Bottom});
  // The side bars span only the rows between the top and bottom bars, so no corner is filled
  // twice.
  Canvas.FillRect({R.Left, R.Top + W, R.Left + W, R.Bottom - W});
  Canvas.FillRect({R.Right - W, R.Top + W, R.Right, R.Bottom - W});
}

void TSyntax::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  // The tint applies only when this node itself is hot.
  Box(Canvas, BoundsOf(*this), FrameColor(), PartFill(this, Hot == this));
}

void TCommand::PaintCommand(TCanvas& Canvas, const TSyntax* Hot, const TIconSet* Icon,
                            const char* Caption) const {
  TSyntax::PaintSelf(Canvas, Hot, DefaultPalette); // a plain box: no colour from the palette
  // The icon is in full colour when the command is hot or lit.
  DrawIcon(Canvas, Icon, Hot == this || Lit == this, FLeft, FTop);
  // The caption starts 40 right of the block's left edge, leaving that band to the icon drawn at
  // FLeft.
  TextCentredVertically(Canvas, FLeft + 40, FTop, FHeight, Tr(Caption));
}

void TFDCommand::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  // The setting child draws the icon.
  PaintCommand(Canvas, Hot, nullptr, N_("Forward"));
}

// Each use defines a PaintSelf that draws the plain command box with the named icon and caption;
// Jump uses the pen-up forward icon.
#define KRESLIO_PAINT_COMMAND(Name, Icon, Caption)                                                           \
  void Name::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {                         \
    PaintCommand(Canvas, Hot, IconSet(Icon), Caption);                                                       \
  }

KRESLIO_PAINT_COMMAND(TLTCommand, iiLT, N_("Left"))
KRESLIO_PAINT_COMMAND(TRTCommand, iiRT, N_("Right"))
KRESLIO_PAINT_COMMAND(TDotCommand, iiDot, N_("Dot"))
KRESLIO_PAINT_COMMAND(TFillCommand, iiFill, N_("Fill"))
KRESLIO_PAINT_COMMAND(TSetPenColorCommand, iiSetPenColor, N_("Pen colour"))
KRESLIO_PAINT_COMMAND(TSetPenWidthCommand, iiSetPenWidth, N_("Pen width"))
KRESLIO_PAINT_COMMAND(TPenUpCommand, iiPenUp, N_("Pen up"))
KRESLIO_PAINT_COMMAND(TPenDownCommand, iiPenDown, N_("Pen down"))
KRESLIO_PAINT_COMMAND(TEraseCommand, iiErase, N_("Erase"))
KRESLIO_PAINT_COMMAND(TWaitCommand, iiWait, N_("Wait"))
KRESLIO_PAINT_COMMAND(TJumpCommand, iiFDPenUp, N_("Jump"))
#undef KRESLIO_PAINT_COMMAND

namespace {

// The word after a repeat count agrees with the count; a random count reads
// like a large one.
std::string TimesWord(const TSyntax& Count) {
  const auto* Fixed = dynamic_cast<const TConstParameter*>(&Count);
  // A constant count gives its value; any other parameter stands for 5. A negative count is
  // clamped to 0 before the word is chosen.
  const int32_t N = Fixed ? Fixed->Value() : 5;
  return TrN("time", "times", static_cast<uint64_t>(std::max(N, 0)));
}

} // namespace

void TRepeatCommand::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const {
  TSyntax::PaintSelf(Canvas, Hot, Palette);
  DrawIcon(Canvas, IconSet(iiRepeat), Hot == this || Lit == this, FLeft, FTop);
  if (Parameter() == nullptr)
    return;
  const TSyntax& P = *Parameter();
  // Both words sit on the parameter's row, not the block's, so they line up with the count
  // whatever the block's height; the second starts 8 past the parameter's right edge.
  TextCentredVertically(Canvas, FLeft + 40, P.Top(), P.Height(), Tr("Repeat"));
  TextCentredVertically(Canvas, P.Left() + P.Width() + 8, P.Top(), P.Height(), TimesWord(P));
}

void TCall::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  PaintCommand(Canvas, Hot, IconSet(iiCall), N_("Draw"));
  const TIconSet* Thumbnail = FSubroutine != nullptr ? FSubroutine->Icon() : nullptr;
  if (Thumbnail == nullptr)
    return;
  // The same choice IconImage makes, without the double-size lookup.
  const TGraphic* Image =
      FullIcon(Hot == this || Lit == this) ? Thumbnail->HighlightedImage() : Thumbnail->MutedOnWindowImage();
  // The right edge stays 18 in from the block's: a 200-wide block at 0 with a 32-wide thumbnail
  // draws it at 150.
  if (Image != nullptr)
    Canvas.Draw(FLeft + FWidth - Image->Width() - 18, FTop, *Image);
}

bool TParameter::HotWithCommand(const TSyntax* Hot) const {
  return Hot != nullptr && (Hot == this || Hot == FParent);
}

void TParameter::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  // The frame takes the fill colour, so the part shows no border; it is lit together with its
  // command, never on its own.
  const TColor Fill = PartFill(FParent, HotWithCommand(Hot));
  Box(Canvas, BoundsOf(*this), Fill, Fill);
}

void TParameter::PaintText(TCanvas& Canvas, const std::string& Text) const {
  const TSize S = Canvas.TextExtent(Text);
  // Centred both ways: text 30 by 14 in a 50 by 24 part starts 10 right of FLeft and 5 below FTop.
  Canvas.TextOut(FLeft + (FWidth - S.CX) / 2, FTop + (FHeight - S.CY) / 2, Text);
}

void TConstParameter::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const {
  TParameter::PaintSelf(Canvas, Hot, Palette);
  switch (Kind()) {
  case pkDistance:
  case pkRepeatCount:
  case pkDelay:
    PaintText(Canvas, std::to_string(FValue));
    break;
  case pkAngle:
    // Angles are stored in 45-degree steps, so a value of 3 shows 135.
    PaintText(Canvas, std::to_string(FValue * 45));
    break;
  case pkDotSize:
  case pkPenWidth:
    // Zero is shown as a word rather than a number.
    PaintText(Canvas, FValue == 0 ? Tr("small") : std::to_string(FValue));
    break;
  case pkColor: {
    // A square swatch 4 in from the shorter side's edges: a 40 by 24 part gets a 16 square at
    // FLeft + 12, FTop + 4. A part too small, or a value outside the palette, shows only the plain
    // fill.
    const int32_t Side = std::min(FWidth, FHeight) - 8;
    if (Side <= 0 || FValue < 0 || FValue >= PaletteSize)
      break;
    const int32_t X = FLeft + (FWidth - Side) / 2;
    const int32_t Y = FTop + (FHeight - Side) / 2;
    const TColor C = Palette[static_cast<size_t>(FValue)];
    Box(Canvas, {X, Y, X + Side, Y + Side}, C, C);
    break;
  }
  default:
    break;
  }
}

void TAnyParameter::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const {
  TParameter::PaintSelf(Canvas, Hot, Palette);
  // Kinds without a random wording, such as a delay, fall to the question mark.
  switch (Kind()) {
  case pkDistance:
  case pkAngle:
  case pkRepeatCount:
    PaintText(Canvas, Tr("randomly"));
    break;
  case pkColor:
  case pkDotSize:
  case pkPenWidth:
    PaintText(Canvas, Tr("random"));
    break;
  default:
    PaintText(Canvas, "?");
    break;
  }
}

void TParameterUpDown::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  // Without a command to belong to, the part draws nothing.
  if (FParent == nullptr)
    return;
  const bool Tinted = Hot != nullptr && (Hot == this || Hot == FParent);
  Canvas.Brush.Color = PartFill(FParent, Tinted);
  Canvas.Brush.Style = bsSolid;
  Canvas.FillRect(BoundsOf(*this));
  // The arrow takes the text colour only when it is under the pointer itself, not when its command
  // is.
  const TColor Arrow = Hot == this ? clWindowText : ArrowColor();
  // A is a sixth of the shorter side, making the triangle 4A wide and 2A high. Example: 24 by 24
  // at 0,0 pointing up gives A 4, centre 12,13, and points 12,9, 4,17 and 20,17.
  const int32_t A = std::min(FWidth, FHeight) / 6;
  const int32_t CX = FLeft + FWidth / 2;
  int32_t CY = FTop + FHeight / 2;
  TPoint Points[3];
  if (FDirection == 0) {
    CY += A / 3;
    Points[0] = {CX, CY - A};
    Points[1] = {CX - 2 * A, CY + A};
    Points[2] = {CX + 2 * A, CY + A};
  } else {
    CY -= A / 2;
    Points[0] = {CX, CY + A};
    Points[1] = {CX - 2 * A, CY - A};
    Points[2] = {CX + 2 * A, CY - A};
  }
  Canvas.Pen.Color = Arrow;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Color = Arrow;
  Canvas.Polygon(Points, 3);
}

void TFDCommandSetting::PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette&) const {
  const bool Tinted = Hot != nullptr && (Hot == this || Hot == FParent);
  const TColor Fill = PartFill(FParent, Tinted);
  Box(Canvas, BoundsOf(*this), Fill, Fill);
  // The pen-up flag picks the icon; it shows in full colour when this part or its command is hot,
  // or when the command is lit.
  DrawIcon(Canvas, IconSet(FPenUp != 0 ? iiFDPenUp : iiFD), Tinted || (FParent != nullptr && FParent == Lit),
           FLeft, FTop);
}

void TBody::PaintSelf(TCanvas& Canvas, const TSyntax*, const TPalette&) const {
  // The body is a plain white box whatever is hot.
  Box(Canvas, BoundsOf(*this), clWhite, clWhite);
}

void TBody::Paint(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const {
  TSyntax::Paint(Canvas, Hot, Palette);
  // The mark is drawn after the children so that it lies over them; other mark kinds add nothing
  // here.
  if (MarkKind() != dtInsert)
    return;
  Canvas.Brush.Color = clHighlight;
  Canvas.Brush.Style = bsSolid;
  const int32_t Right = FLeft + FWidth;
  if (FCount > 0) {
    int32_t Top;
    // An index inside the list puts a 4-high bar just above that child, with a negative index
    // counting as 0 and the bar's top kept at 0 or more; a child at top 100 gets the bar from 96
    // to 100.
    if (MarkIndex() < FCount) {
      Top = std::max(0, FItems[static_cast<size_t>(std::max(MarkIndex(), 0))]->Top() - 4);
    } else {
      // An index at or past the end covers the last child's bottom 4 rows.
      const TSyntax* Last = FItems[static_cast<size_t>(FCount - 1)];
      Top = Last->Top() + Last->Height() - 4;
    }
    Canvas.FillRect({FLeft, Top, Right, Top + 4});
  } else {
    // An empty body shows a 2-wide frame round itself instead of a bar.
    const int32_t Bottom = FTop + FHeight;
    Canvas.FillRect({FLeft, FTop, Right, FTop + 2});
    Canvas.FillRect({FLeft, Bottom - 2, Right, Bottom});
    Canvas.FillRect({FLeft, FTop + 2, FLeft + 2, Bottom - 2});
    Canvas.FillRect({Right - 2, FTop + 2, Right, Bottom - 2});
  }
}

} // namespace kreslio
