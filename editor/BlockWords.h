#pragma once

// The short words a child hears or reads for everything the keyboard can
// reach: blocks, the empty place of a body, parameter values, command
// buttons, areas and the keys of the key help. Every text lives in the one
// table of BlockWords.cpp, so that speech and translation find them together.

#include <cstdint>
#include <string>

namespace kreslio {

class TSyntax;

enum TWordId : uint8_t {
  wiForward,
  wiRight,
  wiLeft,
  wiDot,
  wiFill,
  wiRepeat,
  wiErase,
  wiWait,
  wiPenColor,
  wiPenWidth,
  wiCall,
  wiTimes,
  wiRandomly,
  wiRandomFem,
  wiSmall,
  wiColour,
  wiWithoutPen,
  wiEmptyPlace,
  wiEmptyProgram,
  wiAreaCommands,
  wiAreaEditor,
  wiAreaDrawing,
  wiAreaToolBar,
  wiButtonKeys,
  wiKeyHelpTitle,
  wiKeyHelp,
  wiWordCount
};

// The text of one entry of the table, in the current language.
std::string Words(TWordId Id);

// A block with its value ("Dopredu 3", "Opakuj 4 krát", "Nakresli 2"), or
// the empty place of a body; "" for anything else.
std::string BlockWords(const TSyntax* Node);

// A value of a parameter kind as its popup button shows it ("90", "červená").
std::string ValueWords(uint8_t Kind, int32_t Value);

// What a block's value popup says when it opens: the block, that a value is
// to be chosen, and the value it has ("Dopredu: vyber hodnotu. Teraz 3.").
std::string PopupWords(const TSyntax* Node);

// The hint of a command button: its words and its key use.
std::string CommandButtonHint(const TSyntax* Prototype);

} // namespace kreslio
