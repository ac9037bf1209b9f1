/*
 * Reads the command line for the splash screen, help and a language code, and sets the run's
 * language from that code, the settings file and the desktop, printing any warning on stderr. It
 * also builds the usage text: a translated head, then a table of the program's file locations
 * whose paths start in one column whatever the language's labels.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "formats/Settings.h"
#include "util/SystemMessages.h"
#include "util/Text.h"
#include "util/Translate.h"
#include "util/Utf8.h"

namespace kreslio {

bool IsSplashWanted(const std::vector<std::string>& Arguments) {
  for (const std::string& A : Arguments) {
    const std::string U = UpperCase(A);
    // Only the backslash forms are upper-cased first; "--no-splash" must be written exactly, so
    // "--NO-SPLASH" keeps the splash.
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
  // getenv is handed in as a lambda, so DesktopLanguage reads the environment only through this
  // call.
  const std::string Desktop =
      DesktopLanguage([](const char* Name) -> const char* { return std::getenv(Name); });
  const std::string Language =
      ChooseLanguage(LanguageArgument(Arguments), LoadSettings(SettingsFile).Language, Desktop, Warning);
  SetLanguage(Language);
  KeepSystemMessagesEnglish();
  if (!Warning.empty())
    std::fprintf(stderr, "kreslio: %s\n", Warning.c_str());
  return Language;
}

namespace {

// The options and paths stay as written; the words around them are the catalog's.
const char* const UsageHead =
    N_("Usage: kreslio [--no-splash | \\NOSPLASH | \\NOSPLASHSCREEN] [--class DIR] [--lang sk|cs|hu|uk|en] "
       "[--help]\n"
       "Kreslio: a programming environment in which children learn to program by drawing.\n"
       "  --no-splash, \\NOSPLASH, \\NOSPLASHSCREEN  start without the splash screen\n"
       "  --class DIR                              a class folder: DIR/Deti.txt names the children,\n"
       "                                           each child's files go to DIR/<name>/\n"
       "                                           (or the settings line \"class folder=DIR\")\n"
       "  --lang CODE                              the language (else the settings' language=, else the "
       "desktop's)\n"
       "  --help                                   show this text and exit\n"
       "Environment: KRESLIO_SCALE=2 draws the window at twice the size.\n");

// Each file as a label and its path; the paths start in one column, after the
// longest label of the language (26 at least, as in English).
std::string FileLines(const std::vector<std::pair<std::string, std::string>>& Rows) {
  // Column counts characters from the start of the line: two spaces of indent, the label, and at
  // least two spaces of gap. A 30-character label gives 34, and every path then starts there.
  size_t Column = 26;
  for (const auto& [Label, Path] : Rows)
    Column = std::max(Column, 2 + DecodeUtf8(Label).size() + 2); // characters, not bytes
  std::string Text;
  for (const auto& [Label, Path] : Rows)
    Text += "  " + Label + std::string(Column - 2 - DecodeUtf8(Label).size(), ' ') +
            (Path.empty() ? Tr("(none)") : Path) + "\n";
  return Text;
}

} // namespace

std::string UsageText(const TFileLocations& Files) {
  std::string Text = Tr(UsageHead);
  // The heading tells which of the two layouts the paths below come from.
  Text += Files.PerUser
              ? Tr("Files (an installed or read-only copy, so the user's own folders are used):") + "\n"
              : Tr("Files (beside the program):") + "\n";
  Text += FileLines({{Tr("data"), Files.DataDir},
                     {Tr("activities"), Files.ActivitiesDir},
                     {Tr("programs"), Files.ProgramsDir},
                     {Tr("settings"), Files.SettingsFile},
                     {Tr("free creation"), Files.ProgramFile},
                     {Tr("its previous version"), Files.BackupFile},
                     {Tr("activities' work"), Files.WorkDir}});
  // A location problem takes the place of the teacher's-series line. That line appears only for
  // per-user files whose activities folder is not the user's own.
  if (!Files.Problem.empty())
    Text += "  " + Files.Problem + "\n";
  else if (Files.PerUser && Files.ActivitiesDir != Files.UserActivitiesDir)
    Text +=
        Fill(Tr("A teacher's own series in %1 replaces the activities."), {Files.UserActivitiesDir}) + "\n";
  return Text;
}

} // namespace kreslio
