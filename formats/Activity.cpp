/*
 * Reads an activity file one key at a time from a token stream that can also hand over the raw
 * text of the current line. Values and messages can therefore use the bytes as written, including
 * the non-ASCII letters the tokenizer skips. Next skips blank lines and stray tokens, upper-cases
 * the first word of a line and passes the line to a Read helper. On bad input, number and list
 * keys report the problem and skip the line. Picture and solution keys are always returned, with
 * any problem reported. Unknown words get a near-miss suggestion, and FTaskLine links ReadTask to
 * UnknownKey.
 */
#include "formats/Activity.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/ActivityPaths.h"
#include "formats/ActivityTask.h"
#include "formats/ActivityText.h"
#include "formats/ProgramText.h"
#include "model/Colors.h"
#include "util/Text.h"
#include "util/Translate.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

bool IsAsciiLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

bool IsWordByte(char C) {
  const auto U = static_cast<unsigned char>(C);
  // Bytes at or above 0x80 count as word bytes, so the multi-byte UTF-8 letters of a word stay
  // inside it.
  return (U >= 'A' && U <= 'Z') || (U >= 'a' && U <= 'z') || (U >= '0' && U <= '9') || U == '_' || U >= 0x80;
}

// Every key word as the reader knows it, for "did you mean".
const std::vector<std::string_view> KeyWords = {
    "TASK",    "TASK CS",   "TASK HU",    "TASK UK",   "TASK EN",  "MODE", "BACKGROUND",
    "OBJECT",  "SOLUTION",  "BLOCKS",     "X0",        "Y0",       "GRID", "GRID SIZE",
    "PALETTE", "DIRECTION", "PEN COLOUR", "PEN WIDTH", "PROCEDURE"};

std::string ColourList() {
  std::string List;
  for (const TColorIdName& C : ColorIdNames)
    List += std::string(List.empty() ? "" : ", ") + C.Name;
  return List;
}

// The number at Start of Line with the letters glued to it, as written.
std::string GluedNumber(std::string_view Line, size_t Start) {
  size_t End = Start;
  // A sign is accepted only as the first byte, and the scan stops at a blank or punctuation. For
  // example, "-3x" and "12a" are taken whole, while "2.5" yields only "2".
  while (End < Line.size() &&
         (IsWordByte(Line[End]) || (End == Start && (Line[End] == '-' || Line[End] == '+'))))
    ++End;
  return DecodeLinePiece(Line, Line.substr(Start, End - Start));
}

// "KEY:" where "KEY =" belongs.
std::string KeyWithColon(const std::string& Key) {
  // TRANSLATORS: the problems an activity file or a program file has, for the
  // teacher. Words in capitals (TASK, MODE, DIRECT, SIMPLE, PROCEDURAL,
  // PALETTE, PEN COLOUR, PEN WIDTH, BLOCKS, SOLUTION, GRID SIZE, DIRECTION,
  // PROCEDURE, ...), statement words (forward, repeat, paint, ...), settings
  // keys (print, stars, block size, theme, class, folder, on, off, normal,
  // contrast) and colour names are words of the file: keep them as written.
  return Fill(Tr("\"%1:\" \u2014 a key is followed by \"=\", not \":\"; read as \"=\""), {Key});
}

// An unknown colour name, with the nearest name or else every name. Skipped:
// the line is skipped, else the pen colour is kept.
std::string UnknownColour(const std::string& Written, bool Skipped) {
  std::vector<std::string_view> Names;
  for (const TColorIdName& C : ColorIdNames)
    Names.emplace_back(C.Name);
  // An empty near miss means nothing was close enough, so the message lists every colour name
  // instead.
  const std::string Near = NearMiss(Written, Names);
  if (!Near.empty())
    return Fill(Skipped ? Tr("unknown colour \"%1\" \u2014 did you mean %2?; the line is skipped")
                        : Tr("unknown colour \"%1\" \u2014 did you mean %2?; the pen colour is not changed"),
                {Written, Near});
  return Fill(Skipped ? Tr("unknown colour \"%1\" (the colours: %2); the line is skipped")
                      : Tr("unknown colour \"%1\" (the colours: %2); the pen colour is not changed"),
              {Written, ColourList()});
}

// "unknown key" or "unknown command", with the nearest word when there is one.
std::string UnknownWord(bool Key, const std::string& Written, const std::string& Near) {
  if (Near.empty())
    return Fill(Key ? Tr("unknown key \"%1\"") : Tr("unknown command \"%1\""), {Written});
  return Fill(Key ? Tr("unknown key \"%1\" \u2014 did you mean %2?")
                  : Tr("unknown command \"%1\" \u2014 did you mean %2?"),
              {Written, Near});
}

// The problems of a picture key, one set for each kind of picture.
struct TPictureTexts {
  // Each text is marked with N_ only; it is translated with Tr where it is used, so both tables
  // stay plain constants.
  const char* NoneOfTheFour;
  const char* Unnamed;
  const char* Outside;
  const char* Missing;
  const char* NotAPicture;
};

const TPictureTexts BackgroundTexts = {
    N_("background picture \"%1.bmp\", \".jpg\", \".jpeg\" or \".png\" not found"),
    N_("background picture without a name"),
    N_("background picture \"%1\" lies outside the activities folder"),
    N_("background picture \"%1\" not found"),
    N_("background picture \"%1\" is not a BMP, JPEG or PNG file"),
};

const TPictureTexts TurtleTexts = {
    N_("turtle picture \"%1.bmp\", \".jpg\", \".jpeg\" or \".png\" not found"),
    N_("turtle picture without a name"),
    N_("turtle picture \"%1\" lies outside the activities folder"),
    N_("turtle picture \"%1\" not found"),
    N_("turtle picture \"%1\" is not a BMP, JPEG or PNG file"),
};

std::string BaseName(const std::string& Name) {
  // Cuts the folder at the last slash or backslash first, so a dot in a folder name cannot be
  // taken for an extension. For example, "lessons\star.act" gives "star", and "a.b.c" gives "a.b".
  const size_t Slash = Name.find_last_of("/\\");
  std::string Base = Slash == std::string::npos ? Name : Name.substr(Slash + 1);
  const size_t Dot = Base.rfind('.');
  if (Dot != std::string::npos)
    Base.erase(Dot);
  return Base;
}

struct TCommandWord {
  const char* Word;
  TCommandButton Button;
};

// Single-word command names for MODE lines. The two-word PEN COLOUR and PEN WIDTH are handled
// separately in ReadMode.
constexpr TCommandWord CommandWords[] = {
    {"FORWARD", cbForward},     {"RIGHT", cbRight},       {"LEFT", cbLeft},   {"DOT", cbDot},
    {"FILL", cbFill},           {"REPEAT", cbRepeat},     {"ERASE", cbErase}, {"WAIT", cbWait},
    {"PENCOLOUR", cbPenColour}, {"PENWIDTH", cbPenWidth},
};

} // namespace

TActivityReader::TActivityReader(TInput& Input, std::string Folder, std::string ActivityName)
    : FInput(Input), FFolder(std::move(Folder)), FActivityName(std::move(ActivityName)) {}

std::string TActivityReader::WrittenWord() const {
  const std::string_view Line = FInput.LineText();
  const std::string& Token = FInput.Text();
  // Column is 1-based. When the column falls outside the line, the tokenizer's text is the best
  // available, so it is returned as is.
  if (FInput.Column() < 1 || static_cast<size_t>(FInput.Column()) > Line.size())
    return Token;
  size_t Start = static_cast<size_t>(FInput.Column()) - 1;
  size_t End = Start + Token.size();
  // Walks back over bytes the tokenizer skipped. For "Über" read as the token "ber" at column 3,
  // Start moves from 2 back to 0, so the whole word is returned.
  while (Start > 0 && static_cast<unsigned char>(Line[Start - 1]) >= 0x80)
    --Start;
  while (End < Line.size() && IsWordByte(Line[End]))
    ++End;
  return DecodeLinePiece(Line, Line.substr(Start, End - Start));
}

void TActivityReader::TakeWord() {
  const int32_t Line = FInput.Line();
  const std::string_view Text = FInput.LineText();
  // The end of the word as written; every later token on the same line that starts within it
  // belongs to the same word.
  size_t End = static_cast<size_t>(std::max(FInput.Column(), 1)) - 1 + FInput.Text().size();
  while (End < Text.size() && IsWordByte(Text[End]))
    ++End;
  FInput.Next();
  // The pieces of the word between letters the tokenizer skipped.
  while ((FInput.Kind() == tkIdentifier || FInput.Kind() == tkNumber) && FInput.Line() == Line &&
         static_cast<size_t>(FInput.Column()) <= End)
    FInput.Next();
}

std::string TActivityReader::WrittenRest() const {
  const std::string_view Line = FInput.LineText();
  // An empty result tells callers to use the shorter message that quotes nothing.
  if (FInput.Kind() == tkLineEnd || FInput.Kind() == tkEndOfFile || FInput.Column() < 1 ||
      static_cast<size_t>(FInput.Column()) > Line.size())
    return {};
  size_t Start = static_cast<size_t>(FInput.Column()) - 1;
  while (Start > 0 && static_cast<unsigned char>(Line[Start - 1]) >= 0x80)
    --Start;
  return DecodeLinePiece(Line, TrimRight(Line.substr(Start)));
}

void TActivityReader::TakeEquals(const std::string& Key) {
  // A missing "=" is neither taken nor reported, since the equals sign is optional.
  if (FInput.IsSymbol('=')) {
    FInput.Next();
  } else if (FInput.IsSymbol(':')) {
    FInput.Problem(KeyWithColon(Key));
    FInput.Next();
  }
}

std::string_view TActivityReader::RawValue(const std::string& Key, std::string& Raw) {
  // Raw owns the text that the returned view points into, so the caller's Raw must outlive the
  // view.
  Raw = FInput.LineAfterToken();
  return ValueAfter(Key, Raw);
}

std::string_view TActivityReader::ValueAfter(const std::string& Key, std::string_view Raw) {
  std::string_view Rest = TrimLeft(Raw);
  // For example, "  = star.png" gives "star.png", while ": star.png" gives the same value after
  // the colon has been reported.
  if (!Rest.empty() && Rest.front() == '=') {
    Rest = TrimLeft(Rest.substr(1));
  } else if (!Rest.empty() && Rest.front() == ':') {
    FInput.Problem(KeyWithColon(Key));
    Rest = TrimLeft(Rest.substr(1));
  }
  return Rest;
}

bool TActivityReader::ReadTask(TActivityKey& Key) {
  // Set first, even when the line is skipped, so that UnknownKey can recognise prose on the lines
  // below any TASK line.
  FTaskLine = Key.Line;
  const std::string Raw = FInput.LineAfterToken();
  // TASK XX: a code of two letters standing alone right after TASK ("TASK =
  // EN" is a task that reads "EN").
  const std::string_view Rest = TrimLeft(Raw);
  // For example, "TASK Go left" passes this test. "Go" is neither a task language nor "sk", and no
  // "=" follows it, so the code falls through and "Go left" becomes a plain task.
  if (Rest.size() >= 2 && IsAsciiLetter(Rest[0]) && IsAsciiLetter(Rest[1]) &&
      (Rest.size() == 2 || !IsWordByte(Rest[2]))) {
    const std::string Written(Rest.substr(0, 2));
    const std::string Code = LanguageOfLocale(Written);
    const std::string Name = "TASK " + UpperCase(Written);
    const std::string_view After = Rest.substr(2);
    // A code in TaskLanguages gives a language task whose text follows the two letters and an
    // optional "=".
    if (std::find(TaskLanguages.begin(), TaskLanguages.end(), Code) != TaskLanguages.end()) {
      Key.Kind = akLanguageTask;
      Key.Language = Code;
      Key.Text = std::string(ValueAfter(Name, After));
      return true;
    }
    if (Code == "sk") {
      FInput.ProblemAt(Key.Line,
                       Fill(Tr("\"%1\" \u2014 the Slovak task is written as TASK; read as TASK"), {Name}));
      Key.Kind = akTask;
      Key.Text = std::string(ValueAfter(Name, After));
      return true;
    }
    const std::string_view Value = TrimLeft(After);
    // Only an unknown code followed by "=" or ":" is treated as a language mistake. Without that
    // sign, the letters are the start of the task text.
    if (!Value.empty() && (Value.front() == '=' || Value.front() == ':')) {
      const std::string Near = NearMiss(UpperCase(Written), {"CS", "HU", "UK", "EN"});
      FInput.ProblemAt(
          Key.Line, Near.empty()
                        ? Fill(Tr("unknown language \"%1\" in \"TASK %1\" (the languages: CS, HU, UK, EN); "
                                  "the line is skipped"),
                               {Written})
                        : Fill(Tr("unknown language \"%1\" in \"TASK %1\" \u2014 did you mean TASK %2? "
                                  "(the languages: CS, HU, UK, EN); the line is skipped"),
                               {Written, Near}));
      return false;
    }
  }
  Key.Kind = akTask;
  // The plain task takes the whole rest of the line after TASK as its text.
  Key.Text = std::string(ValueAfter("TASK", Raw));
  return true;
}

bool TActivityReader::TakeNumber(int32_t& Value, const std::string& Key) {
  if (FInput.Kind() != tkNumber)
    return false;
  const std::string_view Line = FInput.LineText();
  const size_t Start = static_cast<size_t>(std::max(FInput.Column(), 1)) - 1;
  const size_t End = Start + FInput.Text().size();
  // The token's digits give the value even when letters follow them; the problem below quotes the
  // whole glued word.
  Value = StrToIntRange(FInput.Text(), INT32_MIN, INT32_MAX, 0);
  if (End < Line.size() && IsWordByte(Line[End])) {
    const std::string Written = GluedNumber(Line, Start);
    FInput.Problem(
        Fill(Tr("%1 = \"%2\" is not a whole number; %3 is used"), {Key, Written, std::to_string(Value)}));
  }
  // Only the number token is taken. Any glued letters remain on the line for the caller's
  // SkipLine.
  FInput.Next();
  return true;
}

bool TActivityReader::TakeClampedNumber(int32_t& Value, const std::string& Key, int32_t Min, int32_t Max) {
  int32_t Read = 0;
  if (!TakeNumber(Read, Key)) {
    const std::string Rest = WrittenRest();
    FInput.Problem(Rest.empty()
                       ? Fill(Tr("%1 wants a number; the line is skipped"), {Key})
                       : Fill(Tr("%1 wants a number, not \"%2\"; the line is skipped"), {Key, Rest}));
    return false;
  }
  // For example, GRID SIZE = 200 is clamped to 128 and reported, but still read. False means only
  // that no number was there.
  Value = Clamp(Read, Min, Max);
  if (Value != Read)
    FInput.Problem(
        Fill(Tr("%1 %2 is out of range %3 to %4; %5 is used"),
             {Key, std::to_string(Read), std::to_string(Min), std::to_string(Max), std::to_string(Value)}));
  return true;
}

void TActivityReader::UnknownKey(const std::string& Written) {
  const int32_t Line = FInput.Line();
  const std::string Near = NearMiss(Written, KeyWords);
  if (!Near.empty()) {
    FInput.Problem(UnknownWord(true, Written, Near));
  } else if (FTaskLine > 0 && FTaskLine == Line - 1 && Written != UpperCase(Written)) {
    // Prose right under a TASK line (keys are mostly written in capitals).
    FInput.Problem(Fill(Tr("unknown key \"%1\": a task must be written on one line; this line is not part "
                           "of it and is skipped"),
                        {Written}));
    // Moving FTaskLine down lets each further prose line below get the same message.
    FTaskLine = Line; // the lines after it are told the same
  } else {
    FInput.Problem(UnknownWord(true, Written, ""));
  }
  FInput.SkipLine();
}

bool TActivityReader::Next(TActivityKey& Key, const TSubroutines& Procedures, const TActivityView& View,
                           const TPalette& Palette) {
  // Clears every field, so nothing from the previous key leaks into this one.
  Key = TActivityKey();
  for (;;) {
    FInput.SkipLineEnds();
    if (FInput.Kind() == tkEndOfFile)
      return false;
    // Tokens that cannot start a key are dropped one at a time until an identifier or the end of
    // the file.
    if (FInput.Kind() != tkIdentifier) {
      FInput.Next();
      continue;
    }
    Key.Line = FInput.Line();
    const std::string Written = WrittenWord();
    const std::string Word = UpperCase(Written);
    if (Word == "TASK") {
      if (ReadTask(Key))
        return true;
      continue;
    }
    if (Word == "MODE") {
      FInput.Next();
      TakeEquals("MODE");
      if (FInput.Kind() == tkIdentifier) {
        const std::string ModeWritten = WrittenWord();
        const std::string Mode = UpperCase(ModeWritten);
        if (Mode == "DIRECT" || Mode == "SIMPLE" || Mode == "PROCEDURAL") {
          Key.Kind = akMode;
          Key.Mode = Mode == "DIRECT" ? mdDirect : Mode == "SIMPLE" ? mdSimple : mdProcedural;
          FInput.Next();
          // The rest of the MODE line lists the commands; ReadMode reads them up to the line end.
          ReadMode(Key);
          return true;
        }
        const std::string Near = NearMiss(ModeWritten, {"DIRECT", "SIMPLE", "PROCEDURAL"});
        FInput.Problem(Near.empty()
                           ? Fill(Tr("unknown mode \"%1\"; the line is skipped"), {ModeWritten})
                           : Fill(Tr("unknown mode \"%1\" \u2014 did you mean %2?; the line is skipped"),
                                  {ModeWritten, Near}));
      } else {
        FInput.Problem(Tr("MODE wants DIRECT, SIMPLE or PROCEDURAL; the line is skipped"));
      }
      FInput.SkipLine();
      continue;
    }
    // Picture and solution keys read the raw line themselves, so Next returns them even when a
    // problem was reported.
    if (Word == "BACKGROUND" || Word == "OBJECT") {
      Key.Kind = Word == "BACKGROUND" ? akBackground : akObject;
      ReadPicture(Key);
      return true;
    }
    if (Word == "SOLUTION") {
      Key.Kind = akSolution;
      ReadSolution(Key);
      return true;
    }
    if (Word == "BLOCKS") {
      FInput.Next();
      const bool Read = ReadBlocks(Key);
      // The line is skipped whether or not the read succeeded, dropping any tokens left after the
      // value.
      FInput.SkipLine();
      if (Read)
        return true;
      continue;
    }
    if (Word == "X0" || Word == "Y0" || Word == "GRID" || Word == "DIRECTION") {
      const bool Read = ReadNumberKey(Key, Word);
      FInput.SkipLine();
      if (Read)
        return true;
      continue;
    }
    if (Word == "PALETTE") {
      FInput.Next();
      const bool Read = ReadPalette(Key);
      FInput.SkipLine();
      if (Read)
        return true;
      continue;
    }
    if (Word == "PEN") {
      FInput.Next();
      // PEN alone is no key: the next word must be COLOUR or WIDTH.
      if (FInput.IsIdentifier("COLOUR") || FInput.IsIdentifier("WIDTH")) {
        const bool Read = ReadPen(Key);
        FInput.SkipLine();
        if (Read)
          return true;
        continue;
      }
      const std::string Second = FInput.Kind() == tkIdentifier ? " " + WrittenWord() : "";
      const std::string Near = NearMiss("PEN" + Second, KeyWords);
      FInput.Problem(UnknownWord(true, Written + Second, Near));
      FInput.SkipLine();
      continue;
    }
    if (Word == "PROCEDURE") {
      const int32_t Line = FInput.Line();
      std::unique_ptr<TSubroutine> Procedure = ReadProcedure(
          FInput, Procedures, static_cast<int32_t>(Procedures.size()), View.X, View.Y, View.Scale, Palette);
      if (!Procedure) {
        FInput.ProblemAt(Line, Tr("PROCEDURE wants a number; the line is skipped"));
        FInput.SkipLine();
        continue;
      }
      Key.Kind = akProcedure;
      Key.Procedure = std::move(Procedure);
      return true;
    }
    UnknownKey(Written);
  }
}

bool TActivityReader::ReadNumberKey(TActivityKey& Key, const std::string& Word) {
  FInput.Next();
  std::string Name = Word;
  // GRID and GRID SIZE name the same key; the longer name is used in messages.
  if (Word == "GRID" && FInput.IsIdentifier("SIZE")) {
    Name = "GRID SIZE";
    FInput.Next();
  }
  TakeEquals(Name);
  int32_t Value = 0;
  if (Word == "X0" || Word == "Y0") {
    if (!TakeClampedNumber(Value, Name, -MaxOrigin, MaxOrigin))
      return false;
    Key.Kind = Word == "X0" ? akX0 : akY0;
  } else if (Word == "GRID") {
    if (!TakeClampedNumber(Value, Name, 1, 128))
      return false;
    Key.Kind = akGrid;
  } else {
    if (!TakeClampedNumber(Value, Name, INT32_MIN, INT32_MAX))
      return false;
    Key.Kind = akDirection;
    // Division truncates toward zero before the mask. For example, 100 gives 2 (90, reported), -45
    // gives 7 (315), -100 gives 6 (270, reported), and 405 gives 1 (45).
    const int32_t Direction = (Value / 45) & 7;
    if (Value % 45 != 0)
      FInput.ProblemAt(Key.Line, Fill(Tr("DIRECTION %1 is not a multiple of 45; %2 is used"),
                                      {std::to_string(Value), std::to_string(Direction * 45)}));
    Value = Direction;
  }
  Key.Value = Value;
  return true;
}

void TActivityReader::ReadMode(TActivityKey& Key) {
  // A "-" hides the commands after it and a "+" shows them again. For example, "FORWARD - FILL
  // WAIT" keeps FORWARD visible and hides FILL and WAIT.
  bool Visible = true;
  while (FInput.Kind() != tkLineEnd && FInput.Kind() != tkEndOfFile) {
    if (FInput.IsSymbol('-')) {
      Visible = false;
    } else if (FInput.IsSymbol('+')) {
      Visible = true;
    } else if (FInput.Kind() == tkIdentifier) {
      const std::string Written = WrittenWord();
      const std::string Name = UpperCase(Written);
      bool Known = false;
      if (Name == "PEN") {
        FInput.Next();
        if (FInput.IsIdentifier("COLOUR") || FInput.IsIdentifier("WIDTH")) {
          // The current token is now COLOUR or WIDTH, which the TakeWord call after this branch
          // consumes.
          Key.Commands.push_back({FInput.IsIdentifier("COLOUR") ? cbPenColour : cbPenWidth, Visible});
          Known = true;
        } else {
          const std::string Second = FInput.Kind() == tkIdentifier ? " " + WrittenWord() : "";
          const std::string Near = NearMiss("PEN" + Second, {"PEN COLOUR", "PEN WIDTH"});
          FInput.Problem(UnknownWord(false, Written + Second, Near));
          // PEN has already been taken. A following word is taken too, but a symbol is left for
          // the loop to handle.
          if (!Second.empty())
            TakeWord();
          continue;
        }
      } else {
        for (const TCommandWord& C : CommandWords) {
          if (Name == C.Word) {
            Key.Commands.push_back({C.Button, Visible});
            Known = true;
          }
        }
      }
      if (!Known) {
        const std::string Near = NearMiss(Written, {"FORWARD", "RIGHT", "LEFT", "DOT", "FILL", "REPEAT",
                                                    "ERASE", "WAIT", "PENCOLOUR", "PENWIDTH"});
        FInput.Problem(UnknownWord(false, Written, Near));
      }
      TakeWord();
      continue;
    }
    FInput.Next();
  }
}

bool TActivityReader::ReadPalette(TActivityKey& Key) {
  TakeEquals("PALETTE");
  int32_t Index = -1;
  if (FInput.Kind() == tkIdentifier) {
    const std::string Written = WrittenWord();
    // A negative index means the name is not a colour; the whole key is then dropped.
    Index = FindColor(Written);
    if (Index < 0) {
      FInput.Problem(UnknownColour(Written, true));
      return false;
    }
    TakeWord();
  } else if (FInput.Kind() == tkNumber) {
    // The token is known to be a number, so this read cannot fail. An index outside the palette is
    // clamped and reported.
    TakeClampedNumber(Index, "PALETTE", 0, PaletteSize - 1);
  } else {
    FInput.Problem(Tr("PALETTE wants a colour and three numbers; the line is skipped"));
    return false;
  }
  TakeEquals("PALETTE");
  int32_t Rgb[3] = {0, 0, 0};
  for (int32_t I = 0; I < 3; ++I) {
    if (I > 0 && FInput.IsSymbol(','))
      FInput.Next();
    if (FInput.Kind() != tkNumber) {
      FInput.Problem(Tr("PALETTE wants three numbers for red, green and blue; the line is skipped"));
      return false;
    }
    // Each component is clamped to 0..255, and the commas between components are optional.
    TakeClampedNumber(Rgb[I], "PALETTE", 0, 255);
  }
  Key.Kind = akPalette;
  Key.Value = Index;
  // Red fills the lowest byte; for example, 255, 128, 0 packs to 0x0080FF.
  Key.Color = static_cast<TColor>(Rgb[0] | (Rgb[1] << 8) | (Rgb[2] << 16));
  return true;
}

bool TActivityReader::ReadPen(TActivityKey& Key) {
  if (FInput.IsIdentifier("COLOUR")) {
    FInput.Next();
    TakeEquals("PEN COLOUR");
    int32_t Index = 0;
    if (FInput.Kind() == tkIdentifier) {
      const std::string Written = WrittenWord();
      Index = FindColor(Written);
      if (Index < 0) {
        FInput.Problem(UnknownColour(Written, false));
        // Returning false keeps the pen colour already in force.
        return false;
      }
    } else if (FInput.Kind() == tkNumber) {
      TakeClampedNumber(Index, "PEN COLOUR", 0, PaletteSize - 1);
    } else {
      FInput.Problem(Tr("PEN COLOUR wants a colour name or a palette index; the line is skipped"));
      return false;
    }
    Key.Kind = akPenColour;
    Key.Value = Index;
    return true;
  }
  FInput.Next();
  TakeEquals("PEN WIDTH");
  int32_t Width = 0;
  // Widths outside 0..100 are clamped and reported. Only a missing number drops the key.
  if (!TakeClampedNumber(Width, "PEN WIDTH", 0, 100))
    return false;
  Key.Kind = akPenWidth;
  Key.Value = Width;
  return true;
}

// Finds Name (UTF-8) inside the folder; a name not found is tried once more
// as the raw bytes written, for a file whose name is stored in the file's
// own code page.
TPictureLookup TActivityReader::Find(const std::string& Name, const std::string& RawName,
                                     std::string& Path) const {
  const TPictureLookup Found = FindPicture(FFolder, Name, Path);
  // The raw bytes are tried only when the decoded name was missing and differs from them. A name
  // outside the folder is never retried.
  if (Found == plMissing && RawName != Name && FindPicture(FFolder, RawName, Path) == plFound)
    return plFound;
  return Found;
}

// SOLUTION [=] file name: a program file inside the activities folder whose
// last procedure draws what the activity asks for.
void TActivityReader::ReadSolution(TActivityKey& Key) {
  std::string Raw;
  const std::string RawName(TrimRight(RawValue("SOLUTION", Raw)));
  Key.Text = DecodeFileText(RawName);
  // An empty decoded name is reported, and no file is looked up.
  if (Key.Text.empty()) {
    FInput.ProblemAt(Key.Line, Tr("SOLUTION without a file name"));
    return;
  }
  switch (Find(Key.Text, RawName, Key.Path)) {
  case plOutside:
    FInput.ProblemAt(Key.Line, Fill(Tr("solution \"%1\" lies outside the activities folder"), {Key.Text}));
    return;
  case plMissing:
    FInput.ProblemAt(Key.Line, Fill(Tr("solution \"%1\" not found"), {Key.Text}));
    return;
  case plFound:
    break;
  }
}

// BLOCKS [=] N: a good solution needs at most N blocks. A value that is not
// a whole number in range sets no goal: a goal guessed from it would give
// the child wrong stars.
bool TActivityReader::ReadBlocks(TActivityKey& Key) {
  TakeEquals("BLOCKS");
  const std::string Rest = WrittenRest();
  const std::string Most = std::to_string(MaxBlockGoal);
  // The rest of the line is captured before the number check, so the message can quote what was
  // written.
  if (FInput.Kind() != tkNumber) {
    FInput.Problem(
        Rest.empty()
            ? Fill(Tr("BLOCKS wants a whole number of blocks from 1 to %1; no goal is set"), {Most})
            : Fill(Tr("BLOCKS wants a whole number of blocks from 1 to %1, not \"%2\"; no goal is set"),
                   {Most, Rest}));
    return false;
  }
  const std::string_view Line = FInput.LineText();
  const size_t Start = static_cast<size_t>(std::max(FInput.Column(), 1)) - 1;
  const size_t End = Start + FInput.Text().size();
  // "12a" and "2.5" are no whole numbers.
  const bool Glued =
      End < Line.size() && (IsWordByte(Line[End]) || ((Line[End] == '.' || Line[End] == ',') &&
                                                      End + 1 < Line.size() && IsWordByte(Line[End + 1])));
  // Unlike other number keys, the value is not clamped. Any value outside 1..MaxBlockGoal is
  // rejected, and no goal is set.
  const int32_t Value = StrToIntRange(FInput.Text(), INT32_MIN, INT32_MAX, 0);
  if (Glued || Value < 1 || Value > MaxBlockGoal) {
    std::string Written = GluedNumber(Line, Start);
    // For a decimal separator, GluedNumber stops at it. The rest of the line is quoted instead, so
    // "2.5" appears whole rather than as "2".
    if (Glued && !IsWordByte(Line[End]))
      Written = DecodeLinePiece(Line, TrimRight(Line.substr(Start)));
    FInput.Problem(Fill(Tr("BLOCKS = \"%1\" is not a whole number of blocks from 1 to %2; no goal is set"),
                        {Written, Most}));
    return false;
  }
  FInput.Next();
  Key.Kind = akBlocks;
  Key.Value = Value;
  return true;
}

void TActivityReader::ReadPicture(TActivityKey& Key) {
  std::string Raw;
  const std::string RawName(TrimRight(RawValue(Key.Kind == akBackground ? "BACKGROUND" : "OBJECT", Raw)));
  const std::string Value = DecodeFileText(RawName);
  const TPictureTexts& Texts = Key.Kind == akBackground ? BackgroundTexts : TurtleTexts;
  // A star picture tries the activity's base name with each of the four extensions in order, and
  // the first one found wins.
  if (Value == "*" || Value == "*.*") {
    const std::string Base = BaseName(FActivityName);
    for (const char* Extension : {".bmp", ".jpg", ".jpeg", ".png"}) {
      if (FindPicture(FFolder, Base + Extension, Key.Path) == plFound) {
        Key.Text = Base + Extension;
        return;
      }
    }
    // With none found, the name still gets ".png", so the key says which file was expected.
    Key.Text = Base + ".png";
    FInput.ProblemAt(Key.Line, Fill(Tr(Texts.NoneOfTheFour), {DecodeFileText(Base)}));
    return;
  }
  Key.Text = Value;
  if (Value.empty()) {
    FInput.ProblemAt(Key.Line, Tr(Texts.Unnamed));
    return;
  }
  switch (Find(Value, RawName, Key.Path)) {
  case plOutside:
    FInput.ProblemAt(Key.Line, Fill(Tr(Texts.Outside), {Value}));
    return;
  case plMissing:
    FInput.ProblemAt(Key.Line, Fill(Tr(Texts.Missing), {Value}));
    return;
  case plFound:
    break;
  }
  // A found file whose name IsPictureName rejects has its path cleared, so that no picture is
  // loaded from it.
  if (!IsPictureName(Value)) {
    Key.Path.clear();
    FInput.ProblemAt(Key.Line, Fill(Tr(Texts.NotAPicture), {Value}));
  }
}

} // namespace kreslio
