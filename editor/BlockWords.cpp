/*
 * Turns blocks, values, window areas and keys into the short translated words used for speech and
 * hints. Every text sits in one table indexed by TWordId; N_ marks the entries for translation,
 * and Words translates them at lookup time. BlockWords picks a text by the node's dynamic type,
 * taking the command word from BlockName and the value from ParameterWords. It builds the
 * sentences for repeats, calls and forward moves without drawing from Fill templates. PopupWords
 * and CommandButtonHint reuse the same pieces.
 */
#include "editor/BlockWords.h"

#include <algorithm>
#include <array>

#include "model/Colors.h"
#include "model/Commands.h"
#include "model/Parameters.h"
#include "model/Subroutine.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// The one table of texts, in the order of TWordId.
constexpr std::array<const char*, wiWordCount> Table = {
    N_("Forward"),
    N_("Right"),
    N_("Left"),
    N_("Dot"),
    N_("Fill"),
    N_("Repeat"),
    N_("Erase"),
    N_("Wait"),
    N_("Pen colour"),
    N_("Pen width"),
    N_("Draw"),
    N_("times"),
    N_("randomly"),
    N_("random"),
    N_("small"),
    N_("colour"),
    N_("without drawing"),
    N_("Empty place"),
    N_("Empty program"),
    N_("Commands"),
    N_("Program"),
    N_("Drawing"),
    N_("Tool bar"),
    N_("Enter or space adds the block to the program"),
    N_("Keys"),
    N_("F6, Shift+F6: next or previous part of the window\n"
       "\n"
       "Commands:\n"
       "  arrows up and down: choose a button\n"
       "  Enter, space: add the block after the cursor in the program\n"
       "  Shift+Enter: like a click\n"
       "\n"
       "Program:\n"
       "  arrows up and down, Home, End: move the cursor over the blocks\n"
       "  arrows left and right, \u2212 and +: change the block's number\n"
       "  digits: type the block's number\n"
       "  Enter: choose a value (arrows, Enter, Esc)\n"
       "  Delete: erase the block\n"
       "  Ctrl+arrow up and down: move the block\n"
       "\n"
       "Drawing:\n"
       "  arrows: move the drawing\n"
       "  + and \u2212: zoom in and out\n"
       "\n"
       "Tool bar:\n"
       "  arrows left and right: choose a button\n"
       "  Enter, space: press\n"
       "\n"
       "Ctrl+Z, Ctrl+Y: undo, redo\n"
       "Ctrl+Shift+H: high contrast\n"
       "Ctrl+Shift+S: speaking on and off\n"
       "Ctrl++, Ctrl+\u2212, Ctrl+wheel over the program: bigger and smaller blocks\n"
       "Esc: put the chosen block back\n"
       "F1: about   Shift+F1: this help"),
};

// A value that is not a constant reads as random, in the feminine form for colour, dot size and
// pen width. A constant goes through ValueWords for its kind.
std::string ParameterWords(const TParametricCommand& C) {
  const TParameter* P = C.Parameter();
  const auto* Fixed = dynamic_cast<const TConstParameter*>(P);
  if (!Fixed) {
    const bool Feminine = C.Kind() == pkColor || C.Kind() == pkDotSize || C.Kind() == pkPenWidth;
    return Words(Feminine ? wiRandomFem : wiRandomly);
  }
  return ValueWords(C.Kind(), Fixed->Value());
}

// The types are tried in turn, and anything unmatched, null included, reads as Wait, so a command
// class not listed here is named Wait.
TWordId BlockName(const TSyntax* C) {
  if (dynamic_cast<const TFDCommand*>(C))
    return wiForward;
  if (dynamic_cast<const TRTCommand*>(C))
    return wiRight;
  if (dynamic_cast<const TLTCommand*>(C))
    return wiLeft;
  if (dynamic_cast<const TDotCommand*>(C))
    return wiDot;
  if (dynamic_cast<const TFillCommand*>(C))
    return wiFill;
  if (dynamic_cast<const TRepeatCommand*>(C))
    return wiRepeat;
  if (dynamic_cast<const TSetPenColorCommand*>(C))
    return wiPenColor;
  if (dynamic_cast<const TSetPenWidthCommand*>(C))
    return wiPenWidth;
  if (dynamic_cast<const TEraseCommand*>(C))
    return wiErase;
  if (dynamic_cast<const TCall*>(C))
    return wiCall;
  return wiWait;
}

} // namespace

// An id at or past wiWordCount gives an empty string instead of reading past the table.
std::string Words(TWordId Id) { return Id < wiWordCount ? Tr(Table[Id]) : std::string(); }

std::string ValueWords(uint8_t Kind, int32_t Value) {
  switch (Kind) {
  case pkAngle:
    // Angles are stored in steps of 45, so a stored 2 reads as "90".
    return std::to_string(Value * 45);
  case pkDotSize:
  case pkPenWidth:
    // Size 0 reads as the word for small rather than "0".
    return Value == 0 ? Words(wiSmall) : std::to_string(Value);
  case pkColor:
    return PaletteColorName(DefaultPalette, Value);
  default:
    return std::to_string(Value);
  }
}

std::string BlockWords(const TSyntax* Node) {
  if (!Node)
    return "";
  // An empty body inside a block is an empty place; the root body, which has no parent, is the
  // empty program.
  if (dynamic_cast<const TBody*>(Node))
    return Words(Node->Parent() ? wiEmptyPlace : wiEmptyProgram);
  if (const auto* Call = dynamic_cast<const TCall*>(Node)) {
    if (!Call->Subroutine())
      return Words(wiCall);
    // Procedures are numbered from 1 for the child, so index 0 gives "Draw 1" in the source
    // language.
    return Fill(Tr("Draw %1"), {std::to_string(Call->Subroutine()->Index() + 1)});
  }
  if (dynamic_cast<const TEraseCommand*>(Node))
    return Words(wiErase);
  const auto* C = dynamic_cast<const TParametricCommand*>(Node);
  if (!C)
    return "";
  const TWordId Name = BlockName(C);
  const std::string Value = ParameterWords(*C);
  if (Name == wiRepeat) {
    // Count only picks the plural form, and the printed text is still Value. A negative constant
    // counts as 0 for the form, and a random count prints the random word with the form for 5.
    const auto* Fixed = dynamic_cast<const TConstParameter*>(C->Parameter());
    // A random count reads like a large one.
    const uint64_t Count = Fixed ? static_cast<uint64_t>(std::max(Fixed->Value(), 0)) : 5;
    return Fill(TrN("Repeat %1 time", "Repeat %1 times", Count), {Value});
  }
  // A forward block whose setting lifts the pen gets its own sentence. Otherwise the name and
  // value are joined by a space, so Right with 2 gives "Right 90" in the source language.
  if (const auto* FD = dynamic_cast<const TFDCommand*>(C); FD && FD->Setting() && FD->Setting()->PenUp())
    return Fill(Tr("Forward %1 without drawing"), {Value});
  return Words(Name) + " " + Value;
}

std::string PopupWords(const TSyntax* Node) {
  const auto* C = dynamic_cast<const TParametricCommand*>(Node);
  if (!C)
    return "";
  // Unlike BlockWords, this names a repeat or a forward move without drawing by its plain command
  // word.
  return Fill(Tr("%1: choose a value. Now %2."), {Words(BlockName(C)), ParameterWords(*C)});
}

std::string CommandButtonHint(const TSyntax* Prototype) {
  // A button's block has a starting value; the hint names the block only.
  return Words(BlockName(Prototype)) + " (" + Words(wiButtonKeys) + ")";
}

} // namespace kreslio
