#include "app/CommandLine.h"

#include "util/Text.h"

namespace kreslio {

bool IsSplashWanted(const std::vector<std::string>& Arguments) {
  for (const std::string& A : Arguments) {
    const std::string U = UpperCase(A);
    if (U == "\\NOSPLASHSCREEN" || U == "\\NOSPLASH" || A == "--no-splash")
      return false;
  }
  return true;
}

bool IsHelpWanted(const std::vector<std::string>& Arguments) {
  for (const std::string& A : Arguments)
    if (A == "--help" || A == "-h")
      return true;
  return false;
}

const char* UsageText() {
  return "Usage: kreslio [--no-splash | \\NOSPLASH | \\NOSPLASHSCREEN] [--help]\n"
         "Kreslío: a programming environment in which children learn to program by drawing.\n"
         "  --no-splash, \\NOSPLASH, \\NOSPLASHSCREEN   start without the splash screen\n"
         "  --help                                   show this text and exit\n"
         "Files beside the executable: program.txt (free creation's program, previous\n"
         "version in program.bak), obrazok.png (the turtle), Icons/, Aktivity/, Programy/.\n";
}

} // namespace kreslio
