#pragma once

// The message catalog: every text a person reads goes through Tr or TrN with
// an English id; the catalogs in po/ give the Slovak, Czech, Hungarian and
// Ukrainian words. English is the ids themselves.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Marks a text in a static table for the template; Tr translates it at use.
#define N_(Text) Text

namespace kreslio {

// The gettext domain and the catalog file name (kreslio.mo).
inline constexpr const char* kTextDomain = "kreslio";
// The language when nothing chooses another.
inline constexpr const char* kDefaultLanguage = "sk";

// The program's name, the same in every language.
const char* ProductName();

// The languages offered, in the order a chooser lists them: sk, cs, hu, uk, en.
const std::vector<std::string>& KnownLanguages();
// The language's own name for itself ("slovensky", "English", ...).
std::string LanguageName(std::string_view Code);

// Id in the current language; the id itself when the catalog lacks it.
std::string Tr(const char* Id);
// The plural form for N that the current catalog's rules pick.
std::string TrN(const char* Singular, const char* Plural, uint64_t N);
// Pattern with %1 .. %9 replaced by Values (in one pass, so a value holding
// "%2" stays as it is); a mark without a value stays.
std::string Fill(std::string_view Pattern, std::initializer_list<std::string_view> Values);

// Switches every later Tr to Code (one of KnownLanguages, also "cs_CZ.UTF-8"
// style). False, leaving the language unchanged, for an unknown code.
bool SetLanguage(const std::string& Code);
std::string CurrentLanguage();

// The folder holding <language>/LC_MESSAGES/kreslio.mo: "locale" beside the
// executable (a build), else ../share/locale (installed). Empty when neither.
std::string LocaleDir();

// The language code in a locale name: "cs_CZ.UTF-8@euro" -> "cs"; "" for an
// empty name. Lower case.
std::string LanguageOfLocale(std::string_view Locale);
// The desktop's language from LANGUAGE (a list, first known entry), else the
// first set of LC_ALL, LC_MESSAGES, LANG. C, POSIX, none or a language
// without a catalog give the default. GetEnv is getenv in the program.
std::string DesktopLanguage(const char* (*GetEnv)(const char*));

// The language to use: FromCommandLine, else FromSettings, else FromDesktop.
// An unknown explicit code sets Warning to one line and gives the default.
std::string ChooseLanguage(std::string_view FromCommandLine, std::string_view FromSettings,
                           std::string_view FromDesktop, std::string& Warning);

} // namespace kreslio
