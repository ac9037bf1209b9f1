/*
 * Picks the language of kreslio-cli's messages before any other output. It strips every --lang
 * option from the command line, then lets ChooseLanguage weigh that option, the saved settings and
 * the desktop's language, and sets the result for Tr.
 */
#include "cli/CliLanguage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/Settings.h"
#include "util/SystemMessages.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

std::string ChooseCliLanguage(int& Argc, char** Argv) {
  std::string Code;
  bool NoCode = false; // told once the language is chosen
  // Kept starts at 1 so Argv[0] stays; every argument that is not a language option is moved down
  // in place, and when --lang appears more than once, the last code wins.
  int Kept = 1;
  for (int I = 1; I < Argc; ++I) {
    if (std::strcmp(Argv[I], "--lang") == 0) {
      if (I + 1 < Argc)
        Code = Argv[++I];
      else
        NoCode = true;
    } else if (std::strncmp(Argv[I], "--lang=", 7) == 0) {
      Code = Argv[I] + 7;
    } else {
      Argv[Kept++] = Argv[I];
    }
  }
  // Argv keeps a terminating null pointer after the shortened list.
  Argv[Kept] = nullptr;
  Argc = Kept;
  std::string Settings;
  try {
    Settings = LoadSettings(FileLocations().SettingsFile).Language;
  } catch (const std::exception&) {
    // Settings that cannot be read choose nothing; the desktop decides.
  }
  std::string Warning;
  const std::string Desktop =
      DesktopLanguage([](const char* Name) -> const char* { return std::getenv(Name); });
  // ChooseLanguage may fill Warning, which is then printed as one line.
  SetLanguage(ChooseLanguage(Code, Settings, Desktop, Warning));
  KeepSystemMessagesEnglish();
  if (!Warning.empty())
    std::fprintf(stderr, "kreslio-cli: %s\n", Warning.c_str());
  // A --lang with no code still lets the language be chosen from the settings and the desktop, so
  // this usage error is translated.
  return NoCode ? Tr("--lang needs a language: sk, cs, hu, uk or en") : std::string();
}

} // namespace kreslio
