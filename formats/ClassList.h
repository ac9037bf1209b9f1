#pragma once

// A class folder's list of children, "Deti.txt": one name a line, UTF-8 or
// Windows-1250, any line ends; blank lines and lines beginning with '#'
// skipped. Each name gets a folder of its own inside the class folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

struct TClassChild {
  std::string Name;   // as the list writes it, trimmed, UTF-8
  std::string Folder; // its folder's name inside the class folder
  int32_t Line = 0;
};

struct TClassList {
  // The names that can be used, in natural order.
  std::vector<TClassChild> Children;
  // What was skipped or refused, each "FILE:LINE: message" for the teacher.
  std::vector<std::string> Problems;
};

constexpr const char* ClassListFileName = "Deti.txt";
// A list longer than this is no list of children.
constexpr size_t MaxClassListBytes = 1 << 20;
constexpr size_t MaxChildNameBytes = 120;

// Reads the list's bytes; FileName names it in the problems. Two names whose
// folders would meet (also when only letter case differs) are both refused;
// a name written twice is offered once.
TClassList ReadClassList(std::string_view Bytes, const std::string& FileName);
// Reads ClassDir's "Deti.txt"; EInOutError when it cannot be read.
TClassList LoadClassList(const std::string& ClassDir);

} // namespace kreslio
