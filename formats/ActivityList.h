#pragma once

// The activity series of a folder and the place of the saved current activity.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

// The non-hidden files of Folder matching "*.txt" (any case), in natural order.
std::vector<std::string> ScanActivityFiles(const std::string& Folder);

// The index of Name in Activities, or of the last activity before it in
// natural order, or 0 (also for an empty list).
int32_t FindActivityIndex(const std::vector<std::string>& Activities, std::string_view Name);

} // namespace kreslio
