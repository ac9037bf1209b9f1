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
// The code after "--lang" ("--lang cs" or "--lang=cs"); "" when none. The
// last one counts.
std::string LanguageArgument(const std::vector<std::string>& Arguments);
// The language for this run: --lang, else the settings' language line, else
// the desktop's; an unknown code is one line on stderr and Slovak. Sets it.
std::string StartLanguage(const std::vector<std::string>& Arguments, const std::string& SettingsFile);
// The switches and where each file is, as Files says.
std::string UsageText(const TFileLocations& Files);

} // namespace kreslio
