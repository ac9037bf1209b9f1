#pragma once

// A person's name as the name of a folder of their own: safe on a local disk
// and on a school's network share, diacritics kept.

#include <string>
#include <string_view>

namespace kreslio {

// The folder name for Name (UTF-8): blanks trimmed and runs of blanks made
// one space; slashes and the characters a share refuses (\ : * ? " < > |)
// become '-'; control characters dropped; leading dots and trailing dots
// dropped; a device name of the share's system gets a '_'. Empty when
// nothing usable is left.
std::string SafeFolderName(std::string_view Name);

// The key under which two folder names meet on a share that ignores letter
// case, or on a disk that stores names decomposed: letters and their
// combining marks composed, then folded to lower case (ASCII, the Latin
// letters with diacritics, Cyrillic).
std::string FolderKey(std::string_view FolderName);

// The key of a name's place in an alphabetical list: diacritics removed and
// letters folded to lower case, so "Čaba" sorts among the C's.
std::string SortKey(std::string_view Name);

} // namespace kreslio
