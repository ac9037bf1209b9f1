/*
 * Reads and writes the settings file as lines of "key=value". ReadSettings looks at the first word
 * of each line and hands the rest of the raw line, from LineAfterToken, to a small parser for that
 * key; a bad value is reported through Input.Problem and leaves that setting as it was.
 * LoadSettings gives defaults for a missing file and keeps whatever was read before an exception.
 * SaveSettings writes a mode line, then only the values that differ from their defaults, then the
 * teacher's lines copied from the old file, all ending in CRLF and committed at once.
 */
#include "formats/Settings.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "formats/ActivityText.h"
#include "util/Paths.h"
#include "util/ReplacingFile.h"
#include "util/Text.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

// ASCII only: bytes above 127 are not word characters, so a key followed by such a byte still
// passes StartsWithWord.
bool IsWordChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

// A name holding a line break or Ctrl-Z could not be read back as one line.
bool CanWriteName(const std::string& Name) { return Name.find_first_of("\r\n\x1A") == std::string::npos; }

// The text after an optional "=", without the blanks around it.
std::string NameAfterEquals(std::string_view Value) {
  // Only one leading "=" is removed: "= foo  " gives "foo", "==x" gives "=x", and empty input
  // gives an empty name.
  if (!Value.empty() && Value.front() == '=')
    Value = TrimLeft(Value.substr(1));
  return std::string(TrimRight(Value));
}

// Value begins with Word (any letter case) followed by no word character.
bool StartsWithWord(std::string_view Value, std::string_view Word) {
  // "DELAY=5" and "delay 5" match "DELAY"; "DELAYS=5" does not, because 'S' is a word character.
  return Value.size() >= Word.size() && SameText(Value.substr(0, Word.size()), Word) &&
         (Value.size() == Word.size() || !IsWordChar(Value[Word.size()]));
}

// The longest delay a line may ask for: a day.
constexpr int32_t MaxPrintDelay = 86400;

// The rest of a "print" line: "=off", "=on" or "delay=SECONDS".
void ReadPrintLine(TInput& Input, std::string_view Rest, TSettings& Settings) {
  Rest = TrimLeft(Rest);
  if (StartsWithWord(Rest, "DELAY")) {
    // substr(5) skips the five letters of "DELAY".
    const std::string Value = NameAfterEquals(TrimLeft(Rest.substr(5)));
    int32_t Seconds = 0;
    // At most six digits keeps Seconds below 1,000,000, so the loop cannot overflow before the
    // range check; "90" gives 90, while "1e3" and "" are rejected.
    bool Valid = !Value.empty() && Value.size() <= 6;
    for (char C : Value)
      if (C >= '0' && C <= '9')
        Seconds = Seconds * 10 + (C - '0');
      else
        Valid = false;
    // A rejected value leaves PrintDelay unchanged.
    if (Valid && Seconds <= MaxPrintDelay)
      Settings.PrintDelay = Seconds;
    else
      Input.Problem(Fill(Tr("print delay \"%1\" is not a number of seconds from 0 to 86400"), {Value}));
    return;
  }
  // The "=" is optional, so "print on" is read the same as "print=on".
  const std::string Value = NameAfterEquals(Rest);
  if (SameText(Value, "OFF"))
    Settings.Print = false;
  else if (SameText(Value, "ON"))
    Settings.Print = true;
  else
    Input.Problem(Fill(Tr("%1 \"%2\" is neither on nor off"), {"print", Value}));
}

// The rest of a "class" line: "folder=DIR".
void ReadClassLine(TInput& Input, std::string_view Rest, TSettings& Settings) {
  Rest = TrimLeft(Rest);
  if (!StartsWithWord(Rest, "FOLDER")) {
    Input.Problem(Tr("\"class\" is not followed by \"folder\""));
    return;
  }
  // substr(6) skips "FOLDER"; an empty folder is accepted and clears ClassFolder.
  Settings.ClassFolder = NameAfterEquals(TrimLeft(Rest.substr(6)));
}

// The teacher's lines ("print", "class folder") of the settings file at
// FileName, each with its line end, and its "language" line when
// WithLanguage.
std::string TeacherLines(const std::string& FileName, bool WithLanguage) {
  // A file that cannot be opened yields no lines and so keeps nothing.
  std::ifstream In(FileName, std::ios::binary);
  std::string Kept, Line;
  while (std::getline(In, Line)) {
    // Stripping the CR means each kept line is written back with exactly one CRLF.
    if (!Line.empty() && Line.back() == '\r')
      Line.pop_back();
    // Lines are matched by their first word in any letter case but kept as written, leading blanks
    // included.
    if (StartsWithWord(TrimLeft(Line), "PRINT") || StartsWithWord(TrimLeft(Line), "CLASS") ||
        (WithLanguage && StartsWithWord(TrimLeft(Line), "LANGUAGE")))
      Kept += Line + "\r\n";
  }
  return Kept;
}

// The rest of a "stars" line: " N=NAME" with N from 1 to 3.
void ReadStarsLine(TInput& Input, std::string_view Rest, TSettings& Settings) {
  Rest = TrimLeft(Rest);
  // "1=x" passes; "12=x" fails because '2' is a word character, and "4=x" fails the range.
  if (Rest.empty() || Rest.front() < '1' || Rest.front() > '3' || (Rest.size() > 1 && IsWordChar(Rest[1]))) {
    Input.Problem(Fill(Tr("stars \"%1\" wants 1, 2 or 3 and an activity"), {TrimRight(Rest)}));
    return;
  }
  const int32_t Stars = Rest.front() - '0';
  const std::string Name = NameAfterEquals(TrimLeft(Rest.substr(1)));
  if (Name.empty()) {
    Input.Problem(Fill(Tr("stars %1 names no activity"), {std::to_string(Stars)}));
    return;
  }
  // MergeStars means a repeated line for the same activity keeps the higher count.
  MergeStars(Settings.Stars, {{Name, Stars}});
}

// The rest of a "block size" line: "=PERCENT", 100 to 200.
void ReadBlockSizeLine(TInput& Input, std::string_view Rest, TSettings& Settings) {
  Rest = TrimLeft(Rest);
  if (!StartsWithWord(Rest, "SIZE")) {
    Input.Problem(Fill(Tr("unknown key \"%1\" \u2014 did you mean %2?"), {"block", "block size"}));
    return;
  }
  const std::string Value = NameAfterEquals(TrimLeft(Rest.substr(4)));
  int32_t Percent = 0;
  // Three digits at most, so Percent stays at or below 999 before the range check.
  bool Valid = !Value.empty() && Value.size() <= 3;
  for (char C : Value)
    if (C >= '0' && C <= '9')
      Percent = Percent * 10 + (C - '0');
    else
      Valid = false;
  if (Valid && Percent >= MinBlockSize && Percent <= MaxBlockSize)
    Settings.BlockSize = Percent;
  else
    Input.Problem(Fill(Tr("block size \"%1\" is not a percentage from 100 to 200"), {Value}));
}

} // namespace

void MergeStars(std::vector<TStarMark>& Into, const std::vector<TStarMark>& From) {
  for (const TStarMark& M : From) {
    // A linear search by exact name; a name that appears twice in From is merged as well.
    const auto It =
        std::find_if(Into.begin(), Into.end(), [&](const TStarMark& Old) { return Old.Name == M.Name; });
    // New names are appended in order; a known name is raised to the better count and never
    // lowered.
    if (It == Into.end())
      Into.push_back(M);
    else
      It->Stars = std::max(It->Stars, M.Stars);
  }
}

int32_t StarsOf(const std::vector<TStarMark>& Marks, const std::string& Name) {
  // The first mark with the name decides.
  for (const TStarMark& M : Marks)
    if (M.Name == Name)
      return M.Stars;
  return 0;
}

std::string SettingsFileName() { return FileLocations().SettingsFile; }

void ReadSettings(TInput& Input, TSettings& Settings) {
  for (;;) {
    Input.SkipLineEnds();
    if (Input.Kind() == tkEndOfFile)
      return;
    // Tokens that are not identifiers are skipped one at a time.
    if (Input.Kind() != tkIdentifier) {
      Input.Next();
      continue;
    }
    if (Input.IsIdentifier("FREE") || Input.IsIdentifier("ACTIVITY")) {
      // "free" sets true and "activity" false; a later mode line overrides an earlier one.
      Settings.FreeMode = Input.IsIdentifier("FREE");
      Input.Next();
      if (Input.IsIdentifier("MODE"))
        Input.Next();
    } else if (Input.IsIdentifier("CURRENT")) {
      // The name is cut from the raw line, so a name beginning with a
      // character the tokenizer skips still comes back whole.
      const std::string Rest = Input.LineAfterToken();
      std::string_view Value = TrimLeft(Rest);
      // "current activity=NAME" and "current =NAME" are both accepted; substr(8) skips "ACTIVITY".
      if (StartsWithWord(Value, "ACTIVITY"))
        Value = TrimLeft(Value.substr(8));
      Settings.ActivityName = NameAfterEquals(Value);
    } else if (Input.IsIdentifier("SOLVED")) {
      const std::string Rest = Input.LineAfterToken();
      const std::string Name = NameAfterEquals(TrimLeft(Rest));
      // Empty names and repeats are dropped, so Solved holds each name once.
      if (!Name.empty() &&
          std::find(Settings.Solved.begin(), Settings.Solved.end(), Name) == Settings.Solved.end())
        Settings.Solved.push_back(Name);
    } else if (Input.IsIdentifier("STARS")) {
      const std::string Rest = Input.LineAfterToken();
      ReadStarsLine(Input, Rest, Settings);
    } else if (Input.IsIdentifier("SPEECH") || Input.IsIdentifier("SOUNDS")) {
      // The reference picks which flag this line sets; the value must be on or off in any case.
      bool& Flag = Input.IsIdentifier("SPEECH") ? Settings.Speech : Settings.Sounds;
      // The key as written, for the message.
      const std::string Key = Input.Text();
      const std::string Value = NameAfterEquals(TrimLeft(Input.LineAfterToken()));
      if (SameText(Value, "ON") || SameText(Value, "OFF"))
        Flag = SameText(Value, "ON");
      else
        Input.Problem(Fill(Tr("%1 \"%2\" is neither on nor off"), {Key, Value}));
    } else if (Input.IsIdentifier("LANGUAGE")) {
      // Taken as given, without checking; an empty value selects the desktop's language.
      Settings.Language = NameAfterEquals(TrimLeft(Input.LineAfterToken()));
    } else if (Input.IsIdentifier("THEME")) {
      const std::string Value = NameAfterEquals(TrimLeft(Input.LineAfterToken()));
      if (SameText(Value, "CONTRAST") || SameText(Value, "NORMAL"))
        Settings.Contrast = SameText(Value, "CONTRAST");
      else
        Input.Problem(Fill(Tr("theme \"%1\" is neither normal nor contrast"), {Value}));
    } else if (Input.IsIdentifier("BLOCK")) {
      ReadBlockSizeLine(Input, Input.LineAfterToken(), Settings);
    } else if (Input.IsIdentifier("PRINT")) {
      const std::string Rest = Input.LineAfterToken();
      ReadPrintLine(Input, Rest, Settings);
    } else if (Input.IsIdentifier("CLASS")) {
      const std::string Rest = Input.LineAfterToken();
      ReadClassLine(Input, Rest, Settings);
    } else {
      Input.Problem(Fill(Tr("unknown key \"%1\""), {Input.Text()}));
      // Skipping the rest of the line keeps an unknown key's value from being read as further
      // keys.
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
    // Exceptions end reading, but the values already read stay in Settings.
    ReadSettings(Input, Settings);
  } catch (const std::exception&) {
    // Settings are a convenience: what was read up to the error counts.
  }
  return Settings;
}

void SaveSettings(const std::string& FileName, const TSettings& Settings) {
  // When there is no language to write, or it cannot be written on one line, the old file's
  // "language" line is carried over instead: with Language "" and an old "language=cs", "cs"
  // stays.
  const bool KeepLanguage = Settings.Language.empty() || !CanWriteName(Settings.Language);
  // The lines to keep are read from the file about to be replaced.
  const std::string Kept = FileExists(FileName) ? TeacherLines(FileName, KeepLanguage) : std::string();
  TReplacingFile File(FileName);
  // The mode line always comes first.
  std::string Text = Settings.FreeMode ? "free mode\r\n" : "activity mode\r\n";
  if (!Settings.ActivityName.empty() && CanWriteName(Settings.ActivityName))
    Text += "current activity=" + Settings.ActivityName + "\r\n";
  // After the lines every reader knows, so an older one reads those first.
  for (const std::string& Name : Settings.Solved)
    if (!Name.empty() && CanWriteName(Name))
      Text += "solved=" + Name + "\r\n";
  // Only counts from 1 to 3 with writable names are written.
  for (const TStarMark& M : Settings.Stars)
    if (!M.Name.empty() && CanWriteName(M.Name) && M.Stars >= 1 && M.Stars <= 3)
      Text += "stars " + std::to_string(M.Stars) + "=" + M.Name + "\r\n";
  // Values at their defaults are left out; the reader keeps its defaults for missing keys.
  if (Settings.Speech)
    Text += "speech=on\r\n";
  if (!Settings.Sounds)
    Text += "sounds=off\r\n";
  if (!KeepLanguage)
    Text += "language=" + Settings.Language + "\r\n";
  if (Settings.Contrast)
    Text += "theme=contrast\r\n";
  // Clamped on output: 250 is written as 200, 50 as 100, and 100 is not written.
  if (Settings.BlockSize != MinBlockSize)
    Text +=
        "block size=" + std::to_string(std::clamp(Settings.BlockSize, MinBlockSize, MaxBlockSize)) + "\r\n";
  // The teacher's lines go at the end, exactly as they were.
  Text += Kept;
  File.Write(Text.data(), Text.size());
  // Only Commit replaces the old file, after the whole text has been written.
  File.Commit();
}

} // namespace kreslio
