/*
 * Reads the class list Deti.txt and turns each trimmed line that is neither blank nor starting
 * with # into a child with a folder name derived from its text. A child whose folder would be
 * empty, or already taken when letter case is ignored, stays in the list in file order with a
 * reason in Refused.
 */
#include "cli/ReportClass.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "formats/ActivityText.h"
#include "util/Errors.h"

namespace kreslio {

std::string ChildFolderName(const std::string& Name) {
  std::string Folder;
  for (const char C : Name) {
    const auto U = static_cast<unsigned char>(C);
    // Control bytes and characters reserved in file names become underscores, so "Ana/B" gives
    // "Ana_B"; bytes of 0x80 and above pass unchanged.
    const bool Bad =
        U < 0x20 || U == 0x7F || std::string_view("/\\:*?\"<>|").find(C) != std::string_view::npos;
    Folder += Bad ? '_' : C;
  }
  // Leading dots and blanks go too: " ..Eva. " gives "Eva", and a name of only dots and blanks
  // gives an empty folder.
  const size_t Start = Folder.find_first_not_of(". ");
  if (Start == std::string::npos)
    return {};
  Folder.erase(0, Start);
  // A share drops trailing dots and blanks; two names must not meet there either.
  while (!Folder.empty() && (Folder.back() == '.' || Folder.back() == ' '))
    Folder.pop_back();
  return Folder;
}

std::vector<TClassChild> ReadClassChildren(const std::string& ClassDir) {
  const std::string File = ClassDir + (ClassDir.empty() || ClassDir.back() == '/' ? "" : "/") + "Deti.txt";
  std::ifstream Stream(File, std::ios::binary);
  if (!Stream)
    throw EInOutError("cannot read \"" + File + "\"");
  const std::string Bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
  // bad() tells a failed read from the normal end of the file.
  if (Stream.bad())
    throw EInOutError("cannot read \"" + File + "\"");
  const std::string Text = DecodeFileText(Bytes);
  std::vector<TClassChild> Children;
  std::map<std::string, std::string> Taken; // folder, in lower case, to the first name
  // A UTF-8 byte order mark at the start is skipped.
  size_t At = Text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (At < Text.size()) {
    size_t End = Text.find_first_of("\r\n", At);
    if (End == std::string::npos)
      End = Text.size();
    const std::string Line(TrimRight(TrimLeft(std::string_view(Text).substr(At, End - At))));
    At = End + (Text.compare(End, 2, "\r\n") == 0 ? 2 : 1);
    if (Line.empty() || Line[0] == '#')
      continue;
    TClassChild Child{Line, ChildFolderName(Line), {}};
    std::string Key = Child.Folder;
    for (char& C : Key) // shares ignore letter case
      C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (Child.Folder.empty())
      Child.Refused = "leaves nothing for a folder name";
    else if (const auto [It, Inserted] = Taken.emplace(Key, Line); !Inserted)
      Child.Refused = "would share the folder of \"" + It->second + "\"";
    Children.push_back(std::move(Child));
  }
  return Children;
}

} // namespace kreslio
