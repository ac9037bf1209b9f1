#include "editor/BlockWords.h"

#include <array>

#include "model/Colors.h"
#include "model/Commands.h"
#include "model/Parameters.h"
#include "model/Subroutine.h"

namespace kreslio {

namespace {

// The one table of texts, in the order of TWordId.
constexpr std::array<const char*, wiWordCount> Table = {
    "Dopredu",
    "Vpravo",
    "Vľavo",
    "Bodka",
    "Vyplň",
    "Opakuj",
    "Zmaž",
    "Čakaj",
    "Farba pera",
    "Hrúbka pera",
    "Nakresli",
    "krát",
    "náhodne",
    "náhodná",
    "malá",
    "farba",
    "bez kreslenia",
    "Prázdne miesto",
    "Prázdny program",
    "Príkazy",
    "Program",
    "Kresba",
    "Panel nástrojov",
    "Enter alebo medzera pridá blok do programu",
    "Klávesy",
    "F6, Shift+F6: ďalšia alebo predošlá časť okna\n"
    "\n"
    "Príkazy:\n"
    "  šípky hore a dole: výber tlačidla\n"
    "  Enter, medzera: pridať blok za kurzor v programe\n"
    "  Shift+Enter: ako kliknutie\n"
    "\n"
    "Program:\n"
    "  šípky hore a dole, Home, End: kurzor po blokoch\n"
    "  šípky vľavo a vpravo, − a +: zmeniť číslo bloku\n"
    "  číslice: napísať číslo bloku\n"
    "  Enter: vybrať hodnotu (šípky, Enter, Esc)\n"
    "  Delete: zmazať blok\n"
    "  Ctrl+šípka hore a dole: posunúť blok\n"
    "\n"
    "Kresba:\n"
    "  šípky: posunúť kresbu\n"
    "  + a −: zväčšiť a zmenšiť\n"
    "\n"
    "Panel nástrojov:\n"
    "  šípky vľavo a vpravo: výber tlačidla\n"
    "  Enter, medzera: stlačiť\n"
    "\n"
    "Ctrl+Z, Ctrl+Y: späť, znovu\n"
    "Ctrl+Shift+H: vysoký kontrast\n"
    "Ctrl++, Ctrl+−, Ctrl+koliesko nad programom: väčšie a menšie bloky\n"
    "Esc: položiť vybraný blok späť\n"
    "F1: o programe   Shift+F1: táto pomoc",
};

std::string ParameterWords(const TParametricCommand& C) {
  const TParameter* P = C.Parameter();
  const auto* Fixed = dynamic_cast<const TConstParameter*>(P);
  if (!Fixed) {
    const bool Feminine = C.Kind() == pkColor || C.Kind() == pkDotSize || C.Kind() == pkPenWidth;
    return Words(Feminine ? wiRandomFem : wiRandomly);
  }
  return ValueWords(C.Kind(), Fixed->Value());
}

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

const char* Words(TWordId Id) { return Id < wiWordCount ? Table[Id] : ""; }

std::string ValueWords(uint8_t Kind, int32_t Value) {
  switch (Kind) {
  case pkAngle:
    return std::to_string(Value * 45);
  case pkDotSize:
  case pkPenWidth:
    return Value == 0 ? std::string(Words(wiSmall)) : std::to_string(Value);
  case pkColor:
    return PaletteColorName(DefaultPalette, Value);
  default:
    return std::to_string(Value);
  }
}

std::string BlockWords(const TSyntax* Node) {
  if (!Node)
    return "";
  if (dynamic_cast<const TBody*>(Node))
    return Words(Node->Parent() ? wiEmptyPlace : wiEmptyProgram);
  if (const auto* Call = dynamic_cast<const TCall*>(Node)) {
    std::string S = Words(wiCall);
    if (Call->Subroutine())
      S += " " + std::to_string(Call->Subroutine()->Index() + 1);
    return S;
  }
  if (dynamic_cast<const TEraseCommand*>(Node))
    return Words(wiErase);
  const auto* C = dynamic_cast<const TParametricCommand*>(Node);
  if (!C)
    return "";
  const TWordId Name = BlockName(C);
  std::string S = std::string(Words(Name)) + " " + ParameterWords(*C);
  if (Name == wiRepeat)
    S += std::string(" ") + Words(wiTimes);
  if (const auto* FD = dynamic_cast<const TFDCommand*>(C); FD && FD->Setting() && FD->Setting()->PenUp())
    S += std::string(" ") + Words(wiWithoutPen);
  return S;
}

std::string CommandButtonHint(const TSyntax* Prototype) {
  // A button's block has a starting value; the hint names the block only.
  return std::string(Words(BlockName(Prototype))) + " (" + Words(wiButtonKeys) + ")";
}

} // namespace kreslio
