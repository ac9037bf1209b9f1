#pragma once

// The teacher's commands: the activity list of a folder and what loading one
// activity sets up.

#include <string>

namespace kreslio {

// Prints the activity files of Folder in the order the application offers them.
int ListActivities(const std::string& Folder);

// Loads File as the application loads an activity and prints what it set up;
// problems go to standard error as "FILE:LINE: message". Width and Height
// are the drawing area's size, or 0 for the main window's default.
int ShowActivity(const std::string& File, int32_t Width, int32_t Height);

} // namespace kreslio
