#pragma once

#include <string>
#include <vector>

namespace kreslio {

// False when an argument switches the splash screen off: "\NOSPLASHSCREEN"
// or "\NOSPLASH" in any letter case (the shell keeps the backslash only when
// quoted), or "--no-splash".
bool IsSplashWanted(const std::vector<std::string>& Arguments);
bool IsHelpWanted(const std::vector<std::string>& Arguments);
const char* UsageText();

} // namespace kreslio
