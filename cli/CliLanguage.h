#pragma once

#include <string>

namespace kreslio {

// Chooses the language of kreslio-cli's messages as the window does:
// "--lang xx" (or "--lang=xx") anywhere on the line, else the settings line
// "language=xx", else the desktop's. The option is taken out of Argv. An
// unknown code is one line on standard error and Slovak. Returns a usage
// error ("" when fine): --lang without its code.
std::string ChooseCliLanguage(int& Argc, char** Argv);

} // namespace kreslio
