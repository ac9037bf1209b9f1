/*
 * Translates messages with gettext in the program's own text domain and picks a language from the
 * command line, settings or desktop environment. One lazily created state under a mutex records
 * whether the domain is bound and which language is active; Tr, TrN, SetLanguage and
 * CurrentLanguage each take that lock, and all but SetLanguage activate the default language when
 * none is set yet. A language takes effect by setting LANGUAGE to that one code and bumping
 * glibc's catalog counter.
 */
#include "util/Translate.h"

#include <libintl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "util/Paths.h"

// glibc drops its cached translations when this counter changes; it is how
// the gettext library itself notices a changed LANGUAGE.
extern "C" int _nl_msg_cat_cntr;

namespace kreslio {

namespace {

// Bound turns true once the folder and codeset are set; an empty Language means no language has
// been activated yet.
struct TCatalogState {
  std::mutex Lock;
  bool Bound = false;
  std::string Language;
};

TCatalogState& State() {
  static TCatalogState S;
  return S;
}

// gettext ignores LANGUAGE while the messages locale is "C", and a bare
// system may have no other locale generated; C.UTF-8 is built into glibc.
void UseMessagesLocale() {
  // A null answer also falls through to setting C.UTF-8; any named locale other than C or POSIX is
  // left as the user set it.
  const char* Current = std::setlocale(LC_MESSAGES, nullptr);
  if (Current != nullptr && std::string_view(Current) != "C" && std::string_view(Current) != "POSIX")
    return;
  // Some systems spell the built-in locale C.utf8, so that name is tried when the first is
  // refused.
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr)
    std::setlocale(LC_MESSAGES, "C.utf8");
}

void Activate(TCatalogState& S, const std::string& Language) {
  // Bound once per process; without a locale folder the domain keeps the library's default folder.
  if (!S.Bound) {
    const std::string Dir = LocaleDir();
    if (!Dir.empty())
      bindtextdomain(kTextDomain, Dir.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    UseMessagesLocale();
    S.Bound = true;
  }
  // English has no catalog: the ids are English. A language without a catalog
  // must not fall back to the desktop's, so LANGUAGE names exactly one.
  setenv("LANGUAGE", Language.c_str(), 1);
  // Without this bump a message looked up under the previous language could still come back from
  // glibc's cache.
  ++_nl_msg_cat_cntr;
  S.Language = Language;
}

TCatalogState& Ready() {
  TCatalogState& S = State();
  // Runs with the caller holding S.Lock; the first translation or query activates the default
  // language.
  if (S.Language.empty())
    Activate(S, kDefaultLanguage);
  return S;
}

bool IsKnown(std::string_view Code) {
  const auto& Known = KnownLanguages();
  return std::find(Known.begin(), Known.end(), Code) != Known.end();
}

} // namespace

const char* ProductName() { return "Kresl\xC3\xADo"; }

const std::vector<std::string>& KnownLanguages() {
  static const std::vector<std::string> Known = {"sk", "cs", "hu", "uk", "en"};
  return Known;
}

std::string LanguageName(std::string_view Code) {
  // Each in its own language, so a child who cannot read the current one
  // still finds its own.
  if (Code == "sk")
    return "Slovensky";
  if (Code == "cs")
    return "\xC4\x8C"
           "esky"; // Česky
  if (Code == "hu")
    return "Magyarul";
  if (Code == "uk")
    return "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xBE\xD1\x8E"; // Українською
  if (Code == "en")
    return "English";
  return std::string(Code);
}

std::string Tr(const char* Id) {
  if (Id == nullptr || *Id == '\0')
    return {}; // "" would give the catalog's header
  TCatalogState& S = State();
  // The lock spans Ready and dgettext, and the returned text is copied into the string before the
  // guard releases, so a concurrent SetLanguage cannot switch LANGUAGE mid-lookup.
  std::lock_guard<std::mutex> Guard(S.Lock);
  Ready();
  return dgettext(kTextDomain, Id);
}

std::string TrN(const char* Singular, const char* Plural, uint64_t N) {
  TCatalogState& S = State();
  std::lock_guard<std::mutex> Guard(S.Lock);
  Ready();
  return dngettext(kTextDomain, Singular, Plural, static_cast<unsigned long>(N));
}

std::string Fill(std::string_view Pattern, std::initializer_list<std::string_view> Values) {
  std::string Out;
  Out.reserve(Pattern.size());
  for (size_t I = 0; I < Pattern.size(); ++I) {
    const char C = Pattern[I];
    // Only %1 to %9 are placeholders: "%10" gives the first value then "0", a placeholder beyond
    // the values (%3 with two) is copied literally, and there is no escape, so "%%1" gives a
    // percent sign then the first value.
    if (C == '%' && I + 1 < Pattern.size() && Pattern[I + 1] >= '1' && Pattern[I + 1] <= '9') {
      const size_t Index = static_cast<size_t>(Pattern[I + 1] - '1');
      if (Index < Values.size()) {
        Out += *(Values.begin() + Index);
        ++I;
        continue;
      }
    }
    Out += C;
  }
  return Out;
}

bool SetLanguage(const std::string& Code) {
  // A full locale such as "cs_CZ.UTF-8" is reduced to "cs"; an unknown language leaves the current
  // one untouched.
  const std::string Language = LanguageOfLocale(Code);
  if (!IsKnown(Language))
    return false;
  TCatalogState& S = State();
  std::lock_guard<std::mutex> Guard(S.Lock);
  Activate(S, Language);
  return true;
}

std::string CurrentLanguage() {
  TCatalogState& S = State();
  std::lock_guard<std::mutex> Guard(S.Lock);
  return Ready().Language;
}

std::string LocaleDir() {
  namespace fs = std::filesystem;
  // The real executable's folder: tests move AppDir to their own data.
  const std::string& Exe = AppPath();
  if (Exe.empty())
    return {};
  const fs::path Dir = fs::path(Exe).parent_path();
  std::error_code Error;
  // A locale folder beside the executable comes first, then the installed ../share/locale; the
  // error_code overloads keep failures from throwing.
  if (fs::is_directory(Dir / "locale", Error))
    return (Dir / "locale").string();
  const fs::path Installed = fs::canonical(Dir / ".." / "share" / "locale", Error);
  if (!Error && fs::is_directory(Installed, Error))
    return Installed.string();
  return {};
}

std::string LanguageOfLocale(std::string_view Locale) {
  // "sk_SK.UTF-8" gives "sk", "EN-us" gives "en", a code with no separator is lowered whole, and
  // an empty string stays empty.
  const size_t End = Locale.find_first_of("_.@-");
  std::string Code(Locale.substr(0, End));
  for (char& C : Code)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Code;
}

std::string DesktopLanguage(const char* (*GetEnv)(const char*)) {
  auto Value = [&](const char* Name) -> std::string_view {
    const char* V = GetEnv(Name);
    return V == nullptr ? std::string_view() : std::string_view(V);
  };
  auto Known = [](std::string_view Locale) {
    if (Locale == "C" || Locale == "POSIX" || Locale.starts_with("C."))
      return std::string();
    std::string Code = LanguageOfLocale(Locale);
    return IsKnown(Code) ? Code : std::string();
  };
  // LANGUAGE is a colon list tried in order: "de:cs" yields "cs" because de is not known; a list
  // with no known entry falls to the locale variables.
  std::string_view List = Value("LANGUAGE");
  while (!List.empty()) {
    const size_t Colon = List.find(':');
    const std::string Code = Known(List.substr(0, Colon));
    if (!Code.empty())
      return Code;
    List = Colon == std::string_view::npos ? std::string_view() : List.substr(Colon + 1);
  }
  // Only the first of these that is set decides; if it names an unknown language the default is
  // returned without looking at the later ones.
  for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view Locale = Value(Name);
    if (Locale.empty())
      continue;
    const std::string Code = Known(Locale);
    return Code.empty() ? std::string(kDefaultLanguage) : Code;
  }
  return kDefaultLanguage;
}

std::string ChooseLanguage(std::string_view FromCommandLine, std::string_view FromSettings,
                           std::string_view FromDesktop, std::string& Warning) {
  Warning.clear();
  // The first non-empty explicit choice decides: an unknown command-line language yields the
  // default with a warning, and the settings are not consulted.
  for (std::string_view Explicit : {FromCommandLine, FromSettings}) {
    if (Explicit.empty())
      continue;
    const std::string Code = LanguageOfLocale(Explicit);
    if (IsKnown(Code))
      return Code;
    Warning = Fill(Tr("Unknown language \"%1\"; Kreslio speaks Slovak."), {Explicit});
    return kDefaultLanguage;
  }
  const std::string Desktop = LanguageOfLocale(FromDesktop);
  return IsKnown(Desktop) ? Desktop : std::string(kDefaultLanguage);
}

} // namespace kreslio
