/*
 * Maps icon ids and icon file names to icon sets that another part of the program registers. It
 * uses a fixed array of pointers it does not own, indexed by TIconId and zero-initialised, so an
 * id that was never registered yields nullptr.
 */
#include "model/IconRegistry.h"

namespace kreslio {

const std::array<const char*, IconCount> IconFileNames = {
    "New.png",     "Load.png",        "Save.png",        "Prev.png",  "Next.png",    "ModeActivity.png",
    "ModeAll.png", "FD.png",          "FDPenUp.png",     "LT.png",    "RT.png",      "Dot.png",
    "Fill.png",    "SetPenColor.png", "SetPenWidth.png", "PenUp.png", "PenDown.png", "Repeat.png",
    "Erase.png",   "Wait.png",        "Call.png",        "Add.png",   "Undo.png",    "Redo.png",
    "Slow.png",    "Step.png",        "Hint.png",        "Print.png"};

namespace {

std::array<TIconSet*, IconCount> Registered{};

} // namespace

TIconSet* IconSet(TIconId Id) { return Id < IconCount ? Registered[Id] : nullptr; }

// A linear, case-sensitive search of the file names. A known name whose set is not registered also
// gives nullptr.
TIconSet* FindIconSet(std::string_view FileName) {
  for (size_t I = 0; I < IconFileNames.size(); ++I)
    if (FileName == IconFileNames[I])
      return Registered[I];
  return nullptr;
}

void RegisterIconSet(TIconId Id, TIconSet* Set) {
  if (Id < IconCount)
    Registered[Id] = Set;
}

} // namespace kreslio
