#pragma once

// Finding the pictures an activity names, inside the activities folder only.

#include <string>
#include <string_view>

namespace kreslio {

enum TPictureLookup : uint8_t { plFound, plMissing, plOutside };

// Looks Name up under Folder: "/" and "\" both separate; an absolute name or
// one with a ".." component is refused (plOutside). Each component is taken
// exactly when it exists, else a unique entry that differs only in ASCII
// letter case. Path gets the file found.
TPictureLookup FindPicture(const std::string& Folder, std::string_view Name, std::string& Path);

// True for the extensions a picture may have: ".bmp", ".jpg", ".jpeg",
// ".png", any case.
bool IsPictureName(std::string_view Name);

} // namespace kreslio
