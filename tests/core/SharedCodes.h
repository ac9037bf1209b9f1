#pragma once

#include <initializer_list>
#include <memory>

#include "engine/MachineCode.h"

namespace kreslio::testing {

// A code table of copies of codes a test builds on the stack.
inline TMachineCodes Shared(std::initializer_list<const TMachineCode*> Codes) {
  TMachineCodes Table;
  for (const TMachineCode* C : Codes)
    Table.push_back(std::make_shared<const TMachineCode>(*C));
  return Table;
}

} // namespace kreslio::testing
