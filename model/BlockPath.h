#pragma once

// Where a block stands in a procedure, told as positions: the zero-based
// place in the procedure's body, then in each repeat's body on the way down.

#include <string>

namespace kreslio {

class TSubroutine;

// "2.0" for the first block inside the third block of Procedure's body; empty
// when Block (an address, only compared) is no command of Procedure.
std::string BlockPath(const TSubroutine& Procedure, const void* Block);

} // namespace kreslio
