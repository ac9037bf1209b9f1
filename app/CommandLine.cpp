#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "formats/Settings.h"
#include "util/Text.h"
#include "util/Translate.h"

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

std::string LanguageArgument(const std::vector<std::string>& Arguments) {
  std::string Code;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& A = Arguments[I];
    if (A == "--lang" && I + 1 < Arguments.size())
      Code = Arguments[++I];
    else if (A.starts_with("--lang="))
      Code = A.substr(7);
  }
  return Code;
}

std::string StartLanguage(const std::vector<std::string>& Arguments, const std::string& SettingsFile) {
  std::string Warning;
  const std::string Desktop =
      DesktopLanguage([](const char* Name) -> const char* { return std::getenv(Name); });
  const std::string Language =
      ChooseLanguage(LanguageArgument(Arguments), LoadSettings(SettingsFile).Language, Desktop, Warning);
  SetLanguage(Language);
  if (!Warning.empty())
    std::fprintf(stderr, "kreslio: %s\n", Warning.c_str());
  return Language;
}

namespace {

std::string Line(const char* Label, const std::string& Path) {
  std::string L = "  ";
  L += Label;
  L.resize(26, ' ');
  return L + (Path.empty() ? "(none)" : Path) + "\n";
}

} // namespace

std::string UsageText(const TFileLocations& Files) {
  std::string Text =
      "Usage: kreslio [--no-splash | \\NOSPLASH | \\NOSPLASHSCREEN] [--class DIR] [--lang sk|cs|hu|uk|en] "
      "[--help]\n"
      "Kreslio: a programming environment in which children learn to program by drawing.\n"
      "  --no-splash, \\NOSPLASH, \\NOSPLASHSCREEN   start without the splash screen\n"
      "  --class DIR                              a class folder: DIR/Deti.txt names the children,\n"
      "                                           each child's files go to DIR/<name>/\n"
      "                                           (or the settings line \"class folder=DIR\")\n"
      "  --lang CODE                              the language (else the settings' language=, else the "
      "desktop's)\n"
      "  --help                                   show this text and exit\n"
      "Environment: KRESLIO_SCALE=2 draws the window at twice the size.\n";
  Text += Files.PerUser ? "Files (an installed or read-only copy, so the user's own folders are used):\n"
                        : "Files (beside the program):\n";
  Text += Line("data", Files.DataDir);
  Text += Line("activities", Files.ActivitiesDir);
  Text += Line("programs", Files.ProgramsDir);
  Text += Line("settings", Files.SettingsFile);
  Text += Line("free creation", Files.ProgramFile);
  Text += Line("its previous version", Files.BackupFile);
  Text += Line("activities' work", Files.WorkDir);
  if (!Files.Problem.empty())
    Text += "  " + Files.Problem + "\n";
  else if (Files.PerUser && Files.ActivitiesDir != Files.UserActivitiesDir)
    Text += "A teacher's own series in " + Files.UserActivitiesDir + " replaces the activities.\n";
  return Text;
}

} // namespace kreslio
