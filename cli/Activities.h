#pragma once

// The teacher's commands: the activity list of a folder and what loading one
// activity sets up.

#include <cstdint>
#include <string>

namespace kreslio {

// Prints the activity files of Folder in the order the application offers
// them; raises EInOutError when Folder is not a folder. Strict: every
// activity is loaded as well, its problems printed, and any problem gives 3.
int ListActivities(const std::string& Folder, bool Strict);

// Loads File as the application loads an activity and prints what it set up;
// problems go to standard error as "FILE:LINE: message". Width and Height
// are the drawing area's size, or 0 for the main window's default. Gives 0,
// or 3 under Strict when a problem was reported.
int ShowActivity(const std::string& File, int32_t Width, int32_t Height, bool Strict);

} // namespace kreslio
