#pragma once

#include <cstdint>

namespace kreslio {

// The window's way of working: free creation or one of the activity kinds.
enum TMode : uint8_t { mdFree = 0, mdDirect = 1, mdSimple = 2, mdProcedural = 3 };

} // namespace kreslio
