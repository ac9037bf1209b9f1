#include "formats/Settings.h"

#include <algorithm>
#include <exception>

#include "formats/ActivityText.h"
#include "util/Paths.h"
#include "util/ReplacingFile.h"
#include "util/Text.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

bool IsWordChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

// A name holding a line break or Ctrl-Z could not be read back as one line.
bool CanWriteName(const std::string& Name) { return Name.find_first_of("\r\n\x1A") == std::string::npos; }

// The text after an optional "=", without the blanks around it.
std::string NameAfterEquals(std::string_view Value) {
  if (!Value.empty() && Value.front() == '=')
    Value = TrimLeft(Value.substr(1));
  return std::string(TrimRight(Value));
}

} // namespace

std::string SettingsFileName() { return FileLocations().SettingsFile; }

void ReadSettings(TInput& Input, TSettings& Settings) {
  for (;;) {
    Input.SkipLineEnds();
    if (Input.Kind() == tkEndOfFile)
      return;
    if (Input.Kind() != tkIdentifier) {
      Input.Next();
      continue;
    }
    if (Input.IsIdentifier("FREE") || Input.IsIdentifier("ACTIVITY")) {
      Settings.FreeMode = Input.IsIdentifier("FREE");
      Input.Next();
      if (Input.IsIdentifier("MODE"))
        Input.Next();
    } else if (Input.IsIdentifier("CURRENT")) {
      // The name is cut from the raw line, so a name beginning with a
      // character the tokenizer skips still comes back whole.
      const std::string Rest = Input.LineAfterToken();
      std::string_view Value = TrimLeft(Rest);
      if (Value.size() >= 8 && SameText(Value.substr(0, 8), "ACTIVITY") &&
          (Value.size() == 8 || !IsWordChar(Value[8])))
        Value = TrimLeft(Value.substr(8));
      Settings.ActivityName = NameAfterEquals(Value);
    } else if (Input.IsIdentifier("SOLVED")) {
      const std::string Rest = Input.LineAfterToken();
      const std::string Name = NameAfterEquals(TrimLeft(Rest));
      if (!Name.empty() &&
          std::find(Settings.Solved.begin(), Settings.Solved.end(), Name) == Settings.Solved.end())
        Settings.Solved.push_back(Name);
    } else {
      Input.Problem("unknown key \"" + Input.Text() + "\"");
      Input.SkipLine();
    }
  }
}

TSettings LoadSettings(const std::string& FileName) {
  TSettings Settings;
  if (!FileExists(FileName))
    return Settings;
  try {
    TInput Input(FileName);
    ReadSettings(Input, Settings);
  } catch (const std::exception&) {
    // Settings are a convenience: what was read up to the error counts.
  }
  return Settings;
}

void SaveSettings(const std::string& FileName, const TSettings& Settings) {
  TReplacingFile File(FileName);
  std::string Text = Settings.FreeMode ? "free mode\r\n" : "activity mode\r\n";
  if (!Settings.ActivityName.empty() && CanWriteName(Settings.ActivityName))
    Text += "current activity=" + Settings.ActivityName + "\r\n";
  // After the lines every reader knows, so an older one reads those first.
  for (const std::string& Name : Settings.Solved)
    if (!Name.empty() && CanWriteName(Name))
      Text += "solved=" + Name + "\r\n";
  File.Write(Text.data(), Text.size());
  File.Commit();
}

} // namespace kreslio
