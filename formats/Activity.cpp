#include "formats/Activity.h"

#include <utility>

#include "formats/ActivityPaths.h"
#include "formats/ActivityText.h"
#include "formats/ProgramText.h"
#include "model/Colors.h"
#include "util/Text.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// The value after a key word: blanks, an optional "=" and blanks removed.
// Taken from the raw line, so characters the tokenizer skips are kept.
std::string_view ValueAfterKey(std::string_view Rest) {
  Rest = TrimLeft(Rest);
  if (!Rest.empty() && Rest.front() == '=')
    Rest = TrimLeft(Rest.substr(1));
  return Rest;
}

std::string BaseName(const std::string& Name) {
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

constexpr TCommandWord CommandWords[] = {
    {"FORWARD", cbForward},     {"RIGHT", cbRight},       {"LEFT", cbLeft},   {"DOT", cbDot},
    {"FILL", cbFill},           {"REPEAT", cbRepeat},     {"ERASE", cbErase}, {"WAIT", cbWait},
    {"PENCOLOUR", cbPenColour}, {"PENWIDTH", cbPenWidth},
};

} // namespace

TActivityReader::TActivityReader(TInput& Input, std::string Folder, std::string ActivityName)
    : FInput(Input), FFolder(std::move(Folder)), FActivityName(std::move(ActivityName)) {}

void TActivityReader::TakeEquals() {
  if (FInput.IsSymbol('='))
    FInput.Next();
}

bool TActivityReader::TakeNumber(int32_t& Value) {
  if (FInput.Kind() != tkNumber)
    return false;
  Value = StrToIntRange(FInput.Text(), INT32_MIN, INT32_MAX, 0);
  FInput.Next();
  return true;
}

bool TActivityReader::Next(TActivityKey& Key, const TSubroutines& Procedures, const TActivityView& View) {
  Key = TActivityKey();
  for (;;) {
    FInput.SkipLineEnds();
    if (FInput.Kind() == tkEndOfFile)
      return false;
    if (FInput.Kind() != tkIdentifier) {
      FInput.Next();
      continue;
    }
    Key.Line = FInput.Line();
    const std::string Word = UpperCase(FInput.Text());
    if (Word == "TASK") {
      Key.Kind = akTask;
      Key.Text = std::string(ValueAfterKey(FInput.LineAfterToken()));
      return true;
    }
    if (Word == "MODE") {
      FInput.Next();
      TakeEquals();
      if (FInput.Kind() == tkIdentifier) {
        const std::string Mode = UpperCase(FInput.Text());
        if (Mode == "DIRECT" || Mode == "SIMPLE" || Mode == "PROCEDURAL") {
          Key.Kind = akMode;
          Key.Mode = Mode == "DIRECT" ? mdDirect : Mode == "SIMPLE" ? mdSimple : mdProcedural;
          FInput.Next();
          ReadMode(Key);
          return true;
        }
        FInput.Problem("unknown mode \"" + FInput.Text() + "\"");
      } else {
        FInput.Problem("\"mode\" wants DIRECT, SIMPLE or PROCEDURAL");
      }
      FInput.SkipLine();
      continue;
    }
    if (Word == "BACKGROUND" || Word == "OBJECT") {
      Key.Kind = Word == "BACKGROUND" ? akBackground : akObject;
      ReadPicture(Key, Word == "BACKGROUND" ? "background" : "turtle");
      return true;
    }
    if (Word == "SOLUTION") {
      Key.Kind = akSolution;
      ReadSolution(Key);
      return true;
    }
    if (Word == "X0" || Word == "Y0" || Word == "GRID" || Word == "DIRECTION") {
      FInput.Next();
      if (Word == "GRID" && FInput.IsIdentifier("SIZE"))
        FInput.Next();
      TakeEquals();
      int32_t Value = 0;
      const bool HasNumber = TakeNumber(Value);
      FInput.SkipLine();
      if (!HasNumber)
        continue;
      if (Word == "X0") {
        Key.Kind = akX0;
        Key.Value = Value;
      } else if (Word == "Y0") {
        Key.Kind = akY0;
        Key.Value = Value;
      } else if (Word == "GRID") {
        Key.Kind = akGrid;
        Key.Value = Clamp(Value, 1, 128);
      } else {
        Key.Kind = akDirection;
        Key.Value = (Value / 45) & 7;
      }
      return true;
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
      const bool Read = ReadPen(Key);
      FInput.SkipLine();
      if (Read)
        return true;
      continue;
    }
    if (Word == "PROCEDURE") {
      const int32_t Line = FInput.Line();
      std::unique_ptr<TSubroutine> Procedure = ReadProcedure(
          FInput, Procedures, static_cast<int32_t>(Procedures.size()), View.X, View.Y, View.Scale);
      if (!Procedure) {
        FInput.ProblemAt(Line, "\"procedure\" wants a number");
        FInput.SkipLine();
        continue;
      }
      Key.Kind = akProcedure;
      Key.Procedure = std::move(Procedure);
      return true;
    }
    FInput.Problem("unknown key \"" + FInput.Text() + "\"");
    FInput.SkipLine();
  }
}

void TActivityReader::ReadMode(TActivityKey& Key) {
  bool Visible = true;
  while (FInput.Kind() != tkLineEnd && FInput.Kind() != tkEndOfFile) {
    if (FInput.IsSymbol('-')) {
      Visible = false;
    } else if (FInput.IsSymbol('+')) {
      Visible = true;
    } else if (FInput.Kind() == tkIdentifier) {
      const std::string Name = UpperCase(FInput.Text());
      bool Known = false;
      if (Name == "PEN") {
        FInput.Next();
        if (FInput.IsIdentifier("COLOUR") || FInput.IsIdentifier("WIDTH")) {
          Key.Commands.push_back({FInput.IsIdentifier("COLOUR") ? cbPenColour : cbPenWidth, Visible});
          Known = true;
        } else {
          FInput.Problem("unknown command \"PEN\"");
          continue; // the word after PEN is looked at on its own
        }
      } else {
        for (const TCommandWord& C : CommandWords) {
          if (Name == C.Word) {
            Key.Commands.push_back({C.Button, Visible});
            Known = true;
          }
        }
      }
      if (!Known)
        FInput.Problem("unknown command \"" + FInput.Text() + "\"");
    }
    FInput.Next();
  }
}

bool TActivityReader::ReadPalette(TActivityKey& Key) {
  TakeEquals();
  int32_t Index = -1;
  if (FInput.Kind() == tkIdentifier) {
    Index = FindColor(FInput.Text());
    if (Index < 0) {
      FInput.Problem("unknown colour \"" + FInput.Text() + "\"");
      return false;
    }
    FInput.Next();
  } else if (FInput.Kind() == tkNumber) {
    TakeNumber(Index);
    Index = Clamp(Index, 0, PaletteSize - 1);
  } else {
    FInput.Problem("\"palette\" wants a colour and three numbers");
    return false;
  }
  TakeEquals();
  int32_t Rgb[3] = {0, 0, 0};
  for (int32_t I = 0; I < 3; ++I) {
    if (I > 0 && FInput.IsSymbol(','))
      FInput.Next();
    if (!TakeNumber(Rgb[I])) {
      FInput.Problem("\"palette\" wants three numbers for red, green and blue");
      return false;
    }
  }
  Key.Kind = akPalette;
  Key.Value = Index;
  Key.Color = static_cast<TColor>(ClampByte(Rgb[0]) | (ClampByte(Rgb[1]) << 8) | (ClampByte(Rgb[2]) << 16));
  return true;
}

bool TActivityReader::ReadPen(TActivityKey& Key) {
  if (FInput.IsIdentifier("COLOUR")) {
    FInput.Next();
    TakeEquals();
    int32_t Index = 0;
    if (FInput.Kind() == tkIdentifier) {
      Index = FindColor(FInput.Text());
      if (Index < 0) {
        FInput.Problem("unknown colour \"" + FInput.Text() + "\"");
        return false;
      }
    } else if (TakeNumber(Index)) {
      Index = Clamp(Index, 0, PaletteSize - 1);
    } else {
      return false;
    }
    Key.Kind = akPenColour;
    Key.Value = Index;
    return true;
  }
  if (FInput.IsIdentifier("WIDTH")) {
    FInput.Next();
    TakeEquals();
    int32_t Width = 0;
    if (!TakeNumber(Width))
      return false;
    Key.Kind = akPenWidth;
    Key.Value = Clamp(Width, 0, 100);
    return true;
  }
  FInput.Problem("unknown key \"PEN\"");
  return false;
}

// SOLUTION [=] file name: a program file inside the activities folder whose
// last procedure draws what the activity asks for.
void TActivityReader::ReadSolution(TActivityKey& Key) {
  Key.Text = std::string(TrimRight(ValueAfterKey(FInput.LineAfterToken())));
  if (Key.Text.empty()) {
    FInput.ProblemAt(Key.Line, "solution without a file name");
    return;
  }
  switch (FindPicture(FFolder, Key.Text, Key.Path)) {
  case plOutside:
    FInput.ProblemAt(Key.Line, "solution \"" + Key.Text + "\" lies outside the activities folder");
    return;
  case plMissing:
    FInput.ProblemAt(Key.Line, "solution \"" + Key.Text + "\" not found");
    return;
  case plFound:
    break;
  }
}

void TActivityReader::ReadPicture(TActivityKey& Key, const char* What) {
  const std::string Value(TrimRight(ValueAfterKey(FInput.LineAfterToken())));
  const std::string Kind(What);
  if (Value == "*" || Value == "*.*") {
    const std::string Base = BaseName(FActivityName);
    for (const char* Extension : {".bmp", ".jpg", ".png"}) {
      if (FindPicture(FFolder, Base + Extension, Key.Path) == plFound) {
        Key.Text = Base + Extension;
        return;
      }
    }
    Key.Text = Base + ".png";
    FInput.ProblemAt(Key.Line, Kind + " picture \"" + Base + ".bmp\", \".jpg\" or \".png\" not found");
    return;
  }
  Key.Text = Value;
  if (Value.empty()) {
    FInput.ProblemAt(Key.Line, Kind + " picture without a name");
    return;
  }
  switch (FindPicture(FFolder, Value, Key.Path)) {
  case plOutside:
    FInput.ProblemAt(Key.Line, Kind + " picture \"" + Value + "\" lies outside the activities folder");
    return;
  case plMissing:
    FInput.ProblemAt(Key.Line, Kind + " picture \"" + Value + "\" not found");
    return;
  case plFound:
    break;
  }
  if (!IsPictureName(Value)) {
    Key.Path.clear();
    FInput.ProblemAt(Key.Line, Kind + " picture \"" + Value + "\" is not a BMP, JPEG or PNG file");
  }
}

} // namespace kreslio
