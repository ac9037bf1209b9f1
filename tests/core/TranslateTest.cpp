/*
 * Tests switching among the languages that have built catalogs, filling numbered marks, and
 * choosing a language from the command line, the settings and the desktop locale. The desktop
 * choice reads its variables through a lookup passed in, so each case brings its own environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "util/Translate.h"

namespace kreslio {
namespace {

// The English text doubles as the id, so English shows it unchanged.
constexpr const char* kUnknownId = "Unknown language \"%1\"; Kreslio speaks Slovak.";

class Translate : public ::testing::Test {
protected:
  // The current language is shared, so each test ends with Slovak set again.
  void TearDown() override { SetLanguage("sk"); }
};

TEST_F(Translate, EveryLanguageComesFromItsBuiltCatalog) {
  EXPECT_FALSE(LocaleDir().empty());
  const std::map<std::string, std::string> Expected = {
      {"sk", "Neznámy jazyk \"%1\"; Kreslío hovorí po slovensky."},
      {"cs", "Neznámý jazyk \"%1\"; Kreslío mluví slovensky."},
      {"hu", "Ismeretlen nyelv: \"%1\"; a Kreslío szlovákul beszél."},
      {"uk", "Невідома мова \"%1\"; Kreslío говорить словацькою."},
      {"en", kUnknownId},
  };
  for (const std::string& Code : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Code)) << Code;
    EXPECT_EQ(CurrentLanguage(), Code);
    EXPECT_EQ(Tr(kUnknownId), Expected.at(Code)) << Code;
  }
  // Back and forth: no translation is kept from the language before.
  ASSERT_TRUE(SetLanguage("uk_UA.UTF-8"));
  // A full locale name is accepted, and Czech must then show no text kept from Ukrainian.
  ASSERT_TRUE(SetLanguage("cs"));
  EXPECT_EQ(Tr(kUnknownId), Expected.at("cs"));
  EXPECT_EQ(Tr("An id no catalog has"), "An id no catalog has");
  EXPECT_EQ(Tr(""), "");
}

TEST_F(Translate, UnknownCodeLeavesTheLanguage) {
  ASSERT_TRUE(SetLanguage("hu"));
  // Of these codes only "sk-" is accepted; the others, including the empty one, a single letter
  // and "C", are refused.
  for (const char* Code : {"de", "", "x", "C", "sk-"})
    EXPECT_EQ(SetLanguage(Code), std::string(Code) == "sk-") << Code;
  // The accepted code may have changed the language, so Hungarian is set again.
  SetLanguage("hu");
  EXPECT_FALSE(SetLanguage("de"));
  EXPECT_EQ(CurrentLanguage(), "hu");
}

// Each %N takes the Nth value in one pass. Marks with no value and a lone % stay as written, and
// an empty value simply removes its mark.
TEST(TranslateFill, ReplacesNumberedMarksOnce) {
  EXPECT_EQ(Fill("%1 a %2", {"x", "y"}), "x a y");
  EXPECT_EQ(Fill("%2, %1, %2", {"x", "y"}), "y, x, y");
  EXPECT_EQ(Fill("%1", {"%2"}), "%2"); // a value is not filled again
  EXPECT_EQ(Fill("%3 %", {"x"}), "%3 %");
  EXPECT_EQ(Fill("100%1", {""}), "100");
  EXPECT_EQ(Fill("%", {}), "%");
}

TEST(TranslateChoice, LocaleNames) {
  // The language is the lower-cased part before any territory, codeset or modifier.
  EXPECT_EQ(LanguageOfLocale("cs_CZ.UTF-8@euro"), "cs");
  EXPECT_EQ(LanguageOfLocale("HU"), "hu");
  EXPECT_EQ(LanguageOfLocale("uk.UTF-8"), "uk");
  EXPECT_EQ(LanguageOfLocale(""), "");
}

TEST(TranslateChoice, DesktopLanguage) {
  struct TCase {
    std::map<std::string, std::string> Env;
    const char* Expected;
  };
  // LANGUAGE, a colon list, wins with its first entry that has a catalog. Otherwise the first set
  // one of LC_ALL, LC_MESSAGES and LANG decides, and C, POSIX or a language without a catalog give
  // Slovak.
  const TCase Cases[] = {
      {{}, "sk"},
      {{{"LANG", "C"}}, "sk"},
      {{{"LANG", "POSIX"}}, "sk"},
      {{{"LANG", "C.UTF-8"}}, "sk"},
      {{{"LANG", "de_DE.UTF-8"}}, "sk"}, // no catalog
      {{{"LANG", "en_GB.UTF-8"}}, "en"}, // English only when asked
      {{{"LANG", "hu_HU.UTF-8"}}, "hu"},
      {{{"LANG", "hu_HU.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}}, "uk"},
      {{{"LANG", "hu_HU.UTF-8"}, {"LC_MESSAGES", "uk_UA"}, {"LC_ALL", "cs_CZ"}}, "cs"},
      {{{"LC_ALL", "C"}, {"LANG", "cs_CZ"}}, "sk"}, // the first set one decides
      {{{"LANGUAGE", "de:cs:hu"}, {"LANG", "uk_UA"}}, "cs"},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "uk_UA"}}, "uk"},
      {{{"LANGUAGE", ""}, {"LANG", "uk_UA"}}, "uk"},
      {{{"LANGUAGE", "en_US:sk"}}, "en"},
  };
  for (const TCase& C : Cases) {
    // The lambda captures nothing, so it reaches each case's map through this static pointer.
    static const std::map<std::string, std::string>* Env;
    Env = &C.Env;
    const auto GetEnv = [](const char* Name) -> const char* {
      const auto It = Env->find(Name);
      return It == Env->end() ? nullptr : It->second.c_str();
    };
    std::string Described;
    for (const auto& [K, V] : C.Env)
      Described += K + "=" + V + " ";
    EXPECT_EQ(DesktopLanguage(GetEnv), C.Expected) << Described;
  }
}

TEST(TranslateChoice, CommandLineThenSettingsThenDesktop) {
  struct TCase {
    const char* CommandLine;
    const char* Settings;
    const char* Desktop;
    const char* Expected;
    bool Warns;
  };
  // The command line beats the settings, which beat the desktop. An unknown code from the first
  // two gives Slovak with a warning rather than the next source, while an unknown desktop language
  // gives Slovak silently.
  const TCase Cases[] = {
      {"", "", "sk", "sk", false},     {"", "", "hu", "hu", false},
      {"", "cs", "hu", "cs", false},   {"uk", "cs", "hu", "uk", false},
      {"en", "cs", "hu", "en", false}, {"xx", "cs", "hu", "sk", true}, // unknown: Slovak, not the next
      {"", "zz", "hu", "sk", true},    {"", "", "de", "sk", false},
      {"CS_cz", "", "", "cs", false},
  };
  for (const TCase& C : Cases) {
    // Starting non-empty proves that ChooseLanguage clears the warning when there is nothing to
    // warn about.
    std::string Warning = "stale";
    EXPECT_EQ(ChooseLanguage(C.CommandLine, C.Settings, C.Desktop, Warning), C.Expected)
        << C.CommandLine << "|" << C.Settings << "|" << C.Desktop;
    EXPECT_EQ(Warning.empty(), !C.Warns) << Warning;
    if (C.Warns) {
      EXPECT_NE(Warning.find(*C.CommandLine ? C.CommandLine : C.Settings), std::string::npos);
    }
  }
}

} // namespace
} // namespace kreslio
