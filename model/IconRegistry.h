#pragma once

// The program's icon sets by file name. The editor's icon unit loads them at
// start and registers them here, so blocks find their icons without the
// model depending on the editor.

#include <array>
#include <cstdint>
#include <string_view>

namespace kreslio {

class TIconSet;

enum TIconId : uint8_t {
  iiNew,
  iiLoad,
  iiSave,
  iiPrev,
  iiNext,
  iiModeActivity,
  iiModeAll,
  iiFD,
  iiFDPenUp,
  iiLT,
  iiRT,
  iiDot,
  iiFill,
  iiSetPenColor,
  iiSetPenWidth,
  iiPenUp,
  iiPenDown,
  iiRepeat,
  iiErase,
  iiWait,
  iiCall,
  iiAdd,
  iiUndo,
  iiRedo,
  iiSlow,
  iiStep,
  iiHint,
  iiPrint,
  IconCount
};

// The file names in the icon folder, in the order of TIconId.
extern const std::array<const char*, IconCount> IconFileNames;

// The set registered for Id, or nullptr (no set, or nothing loaded yet).
TIconSet* IconSet(TIconId Id);
// The set registered for the file name; nullptr for an unknown name.
TIconSet* FindIconSet(std::string_view FileName);
// The registry does not own the sets; nullptr unregisters.
void RegisterIconSet(TIconId Id, TIconSet* Set);

} // namespace kreslio
