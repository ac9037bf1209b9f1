#pragma once

// The about box: what the program is, and the teacher's language switch.

#include <string>

namespace kreslio {

// Shows the box. A language button saves "language=" in SettingsFile and says,
// in the language chosen, that it speaks so from the next start; the window's
// words stay as they are until then.
void ShowAboutBox(const std::string& SettingsFile);

// Writes Language into the settings file, keeping every other line; false
// (and the failure reported) when it cannot be written.
bool SaveLanguageChoice(const std::string& SettingsFile, const std::string& Language);

} // namespace kreslio
