#pragma once

// The class folder as the report reads it: the children's names of Deti.txt
// and the folder each child's files live in.

#include <string>
#include <vector>

namespace kreslio {

struct TClassChild {
  std::string Name;   // UTF-8, as Deti.txt gives it
  std::string Folder; // the safe folder name inside the class folder
  // Why the name gets no folder of its own (empty when it does), for
  // standard error: it meets an earlier name's folder, or nothing is left.
  std::string Refused;
};

// The children of ClassDir/Deti.txt in the file's order (UTF-8 or
// Windows-1250, any line ends; blank lines and lines starting with "#"
// skipped). Raises EInOutError when the file cannot be read.
std::vector<TClassChild> ReadClassChildren(const std::string& ClassDir);

// Name as a folder name: no slashes, no control characters, none of the
// characters a school's Windows share refuses, no leading dot; diacritics
// kept. Empty when nothing of the name is left.
std::string ChildFolderName(const std::string& Name);

} // namespace kreslio
