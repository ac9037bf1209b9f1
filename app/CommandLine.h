#pragma once

#include <string>
#include <vector>

#include "util/UserPaths.h"

namespace kreslio {

// False when an argument switches the splash screen off: "\NOSPLASHSCREEN"
// or "\NOSPLASH" in any letter case (the shell keeps the backslash only when
// quoted), or "--no-splash".
bool IsSplashWanted(const std::vector<std::string>& Arguments);
bool IsHelpWanted(const std::vector<std::string>& Arguments);
// The switches and where each file is, as Files says.
std::string UsageText(const TFileLocations& Files);

} // namespace kreslio
