/*
 * Reads and writes the text form of procedures: a "procedure N" header, statements indented under
 * it and nested under "repeat" by deeper indentation, and display settings before or after the
 * body. Reading goes from ReadProcedure to ReadDisplay and ReadCommands and on to ReadParameter,
 * all working on the current token of one TInput and moving it forward. A value outside its kind's
 * range is changed to an allowed one, and each such change or skipped statement goes to the
 * input's problems. WriteProcedure and WriteCommands write procedures in the form these readers
 * accept.
 */
#include "formats/ProgramText.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "model/Colors.h"
#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// Whether a number token ("-12", "$1F") holds a value within 32 bits.
bool FitsInt32(std::string_view Text) {
  size_t I = 0;
  bool Negative = false;
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
    Negative = Text[I++] == '-';
  int64_t Base = 10;
  if (I < Text.size() && Text[I] == '$') {
    Base = 16;
    ++I;
  }
  // The magnitude is built in 64 bits, and the loop stops once it passes 2^32, so a long digit
  // string cannot overflow. A negative value fits down to 2^31: "-2147483648" fits, but
  // "2147483648" does not.
  int64_t V = 0;
  for (; I < Text.size(); ++I) {
    const char C = Text[I];
    // The token holds only digits, with hex letters only after '$'; OR with 0x20 lowercases such a
    // letter.
    const int64_t Digit = C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10;
    V = V * Base + Digit;
    if (V > int64_t{1} << 32)
      return false;
  }
  return Negative ? -V >= IntMin : V <= IntMax;
}

int32_t NumberValue(TInput& Input) {
  // V is what StrToIntRange gives within the int32 range; FitsInt32 decides whether the change is
  // reported.
  const int32_t V = StrToIntRange(Input.Text(), IntMin, IntMax, 0);
  if (!FitsInt32(Input.Text()))
    Input.Problem(Fill(Tr("number %1 clamped to %2"), {Input.Text(), std::to_string(V)}));
  return V;
}

// The value a number in the text stands for, by the parameter's kind.
int32_t AdjustRead(uint8_t Kind, int32_t V) {
  switch (Kind) {
  case pkAngle:
    // The division truncates toward zero and & 7 wraps, so 90 gives 2, 100 gives 2, 405 gives 1,
    // and -90 gives -2 & 7 = 6.
    return (V / 45) & 7; // degrees to eighths of a turn
  case pkColor:
    return std::clamp(V, 0, PaletteSize - 1);
  case pkDotSize:
    return std::clamp(V, 0, 10);
  case pkPenWidth:
    return std::clamp(V, 0, 100);
  case pkRepeatCount:
    return std::clamp(V, 1, 100);
  case pkDelay:
    return std::clamp(V, 10, 10000);
  default:
    return V;
  }
}

// The problem of a value of Kind changed to an allowed one.
const char* ClampedText(uint8_t Kind) {
  switch (Kind) {
  case pkColor:
    return N_("colour %1 clamped to %2");
  case pkDotSize:
    return N_("dot size %1 clamped to %2");
  case pkPenWidth:
    return N_("pen width %1 clamped to %2");
  case pkRepeatCount:
    return N_("repeat count %1 clamped to %2");
  case pkDelay:
    return N_("wait %1 clamped to %2");
  default:
    return N_("value %1 clamped to %2");
  }
}

// Reports a value the reader changed to an allowed one.
void CheckAdjusted(TInput& Input, uint8_t Kind, int32_t Read, int32_t Kept) {
  // A multiple of 45 outside 0 to 315 wraps without a report: 405 is kept as 1. Any other angle is
  // reported with the kept value in degrees: 100 reads as 90, and -100 reads as 270.
  if (Kind == pkAngle) {
    if (Read % 45 != 0)
      Input.Problem(Fill(Tr("angle %1 is not a multiple of 45; read as %2"),
                         {std::to_string(Read), std::to_string(Kept * 45)}));
  } else if (Read != Kept) {
    Input.Problem(Fill(Tr(ClampedText(Kind)), {std::to_string(Read), std::to_string(Kept)}));
  }
}

// A statement's parameter; reports the statement as skipped when there is none.
TParameterPtr ReadValueOf(TInput& Input, uint8_t Kind, const std::string& Statement, int32_t Line) {
  // The kind and text are taken before ReadParameter, which may move past the token, so the report
  // names what stood there.
  const bool AtLineEnd = Input.Kind() == tkLineEnd || Input.Kind() == tkEndOfFile;
  const std::string Text = Input.Text();
  TParameterPtr P = ReadParameter(Input, Kind);
  if (!P)
    Input.ProblemAt(Line, AtLineEnd ? Fill(Tr("%1 without a value skipped"), {Statement})
                          : Kind == pkColor
                              ? Fill(Tr("%1: \"%2\" is not a colour; statement skipped"), {Statement, Text})
                              : Fill(Tr("%1: \"%2\" is not a value; statement skipped"), {Statement, Text}));
  return P;
}

// A call to N dropped in procedure Count, saying which procedures it may name.
std::string CallDropped(int32_t N, int32_t Count) {
  // Count is the number of the procedure holding the call, so the procedures before it are 0 to
  // Count - 1.
  if (Count <= 0)
    return Fill(Tr("paint %1: no procedure comes before this one; call dropped"), {std::to_string(N)});
  if (Count == 1)
    return Fill(Tr("paint %1: only procedure 0 comes before this one; call dropped"), {std::to_string(N)});
  return Fill(Tr("paint %1: only procedures 0 to %2 come before this one; call dropped"),
              {std::to_string(N), std::to_string(Count - 1)});
}

// Adds a TNode holding the parameter, or nothing when the value is missing; ReadValueOf has
// already reported the skip.
template <class TNode>
void AppendWith(TInput& Input, TBody& Body, uint8_t Kind, const std::string& Statement, int32_t Line) {
  if (TParameterPtr P = ReadValueOf(Input, Kind, Statement, Line))
    Body.Add(std::make_unique<TNode>(std::move(P)));
}

} // namespace

// Reads one value for a parameter of Kind and moves past it, or returns null. Numbers are adjusted
// to Kind, RANDOM and '?' give TAnyParameter, and a colour may be given by name.
TParameterPtr ReadParameter(TInput& Input, uint8_t Kind) {
  switch (Input.Kind()) {
  case tkNumber: {
    const int32_t Read = NumberValue(Input);
    const int32_t V = AdjustRead(Kind, Read);
    CheckAdjusted(Input, Kind, Read, V);
    Input.Next();
    return std::make_unique<TConstParameter>(V);
  }
  case tkIdentifier:
    if (Input.IsIdentifier("RANDOM")) {
      Input.Next();
      return std::make_unique<TAnyParameter>();
    }
    // A colour word is consumed even when FindColor does not know it; any other identifier stays
    // current for the caller.
    if (Kind == pkColor) {
      const int32_t Index = FindColor(Input.Text());
      Input.Next();
      if (Index >= 0)
        return std::make_unique<TConstParameter>(Index);
    }
    return nullptr;
  case tkSymbol:
    if (Input.IsSymbol('?')) {
      Input.Next();
      return std::make_unique<TAnyParameter>();
    }
    return nullptr;
  default:
    return nullptr;
  }
}

// Reads statements into Body while they are words to the right of Column. A procedure body passes
// 1, so every indented statement belongs to it; a repeat passes its own keyword's column. Example:
// after "  repeat 4 times" at column 3, "    left 90" at column 5 goes into the repeat and "  dot
// 2" at column 3 ends it. Several statements may share one line.
void ReadCommands(TInput& Input, TBody& Body, int32_t Column, int32_t Count, const TSubroutines& Procedures,
                  int32_t Depth) {
  Input.SkipLineEnds();
  while (Input.Kind() == tkIdentifier && Input.Column() > Column) {
    const std::string Word = Input.Text();
    const std::string Keyword = UpperCase(Word);
    const int32_t KeywordColumn = Input.Column();
    const int32_t Line = Input.Line();
    Input.Next();
    if (Keyword == "FORWARD") {
      if (TParameterPtr P = ReadValueOf(Input, pkDistance, "forward", Line)) {
        uint8_t PenUp = 0;
        // An optional "with pen up" after the distance sets PenUp; a partial form such as "with
        // pen" is consumed and leaves PenUp at 0.
        if (Input.IsIdentifier("WITH")) {
          Input.Next();
          if (Input.IsIdentifier("PEN")) {
            Input.Next();
            if (Input.IsIdentifier("UP")) {
              Input.Next();
              PenUp = 1;
            }
          }
        }
        Body.Add(std::make_unique<TFDCommand>(std::move(P), PenUp));
      }
    } else if (Keyword == "LEFT") {
      AppendWith<TLTCommand>(Input, Body, pkAngle, "left", Line);
    } else if (Keyword == "RIGHT") {
      AppendWith<TRTCommand>(Input, Body, pkAngle, "right", Line);
    } else if (Keyword == "DOT") {
      AppendWith<TDotCommand>(Input, Body, pkDotSize, "dot", Line);
    } else if (Keyword == "FILL") {
      AppendWith<TFillCommand>(Input, Body, pkColor, "fill", Line);
    } else if (Keyword == "PEN" && Input.IsIdentifier("COLOUR")) {
      Input.Next();
      if (Input.IsSymbol('='))
        Input.Next();
      AppendWith<TSetPenColorCommand>(Input, Body, pkColor, "pen colour", Line);
    } else if (Keyword == "PEN" && Input.IsIdentifier("WIDTH")) {
      Input.Next();
      if (Input.IsSymbol('='))
        Input.Next();
      AppendWith<TSetPenWidthCommand>(Input, Body, pkPenWidth, "pen width", Line);
    } else if (Keyword == "MOVE") {
      Body.Add(std::make_unique<TPenUpCommand>());
    } else if (Keyword == "DRAW") {
      Body.Add(std::make_unique<TPenDownCommand>());
    } else if (Keyword == "REPEAT" && Depth >= MaxRepeatNesting) {
      Input.ProblemAt(Line, Fill(Tr("repeats nested deeper than %1; statement skipped"),
                                 {std::to_string(MaxRepeatNesting)}));
      Input.SkipLine();
    } else if (Keyword == "REPEAT") {
      if (TParameterPtr P = ReadValueOf(Input, pkRepeatCount, "repeat", Line)) {
        if (Input.IsIdentifier("TIMES"))
          Input.Next();
        auto Repeat = std::make_unique<TRepeatCommand>(std::move(P));
        TRepeatCommand& Added = *Repeat;
        Body.Add(std::move(Repeat));
        // Added refers to the object itself, which keeps its address after Body takes ownership;
        // its body is read one level deeper, against the repeat keyword's column.
        ReadCommands(Input, *Added.Body(), KeywordColumn, Count, Procedures, Depth + 1);
      }
    } else if (Keyword == "JUMP") {
      // JUMP becomes the same node as "forward N with pen up".
      if (TParameterPtr P = ReadValueOf(Input, pkDistance, "jump", Line))
        Body.Add(std::make_unique<TFDCommand>(std::move(P), 1));
    } else if (Keyword == "ERASE") {
      Body.Add(std::make_unique<TEraseCommand>());
    } else if (Keyword == "WAIT") {
      AppendWith<TWaitCommand>(Input, Body, pkDelay, "wait", Line);
    } else if (Keyword == "PAINT") {
      if (Input.Kind() == tkNumber) {
        const int32_t N = NumberValue(Input);
        Input.Next();
        // Only a procedure numbered before this one may be called. "paint -1", the form written
        // for a call without a target, is dropped here.
        if (N >= 0 && N < Count && static_cast<size_t>(N) < Procedures.size())
          Body.Add(std::make_unique<TCall>(Procedures[static_cast<size_t>(N)].get()));
        else
          Input.ProblemAt(Line, CallDropped(N, Count));
      } else {
        Input.ProblemAt(Line, Tr("paint without a procedure number skipped"));
      }
    } else {
      Input.ProblemAt(Line, Fill(Tr("unknown statement \"%1\" skipped"), {Word}));
      Input.SkipLine();
    }
    Input.SkipLineEnds();
  }
  Body.TrimChildren(); // a body read is complete: no spare slots
}

// Reads an optional "= number" and an optional comma; Value keeps its old value when no number
// follows the '='.
void ReadAssignment(TInput& Input, int32_t& Value) {
  if (!Input.IsSymbol('='))
    return;
  Input.Next();
  if (Input.Kind() == tkNumber) {
    Value = NumberValue(Input);
    Input.Next();
  }
  if (Input.IsSymbol(','))
    Input.Next();
}

// Reads settings of the form "display: x=.., y=.., grid size=..". Each starts from the procedure's
// current view, so a setting left out keeps its value. Line is taken first so a grid report points
// at the DISPLAY line.
void ReadDisplay(TInput& Input, TSubroutine& Procedure) {
  const int32_t Line = Input.Line();
  Input.Next(); // DISPLAY
  if (!Input.IsSymbol(':'))
    return;
  Input.Next();
  int32_t X = Procedure.ViewX(), Y = Procedure.ViewY(), Grid = Procedure.ViewScale();
  // The settings end at the first token that is not a word, normally the line end.
  while (Input.Kind() == tkIdentifier) {
    if (Input.IsIdentifier("X")) {
      Input.Next();
      ReadAssignment(Input, X);
    } else if (Input.IsIdentifier("Y")) {
      Input.Next();
      ReadAssignment(Input, Y);
    } else if (Input.IsIdentifier("GRID")) {
      Input.Next();
      if (Input.IsIdentifier("SIZE"))
        Input.Next();
      ReadAssignment(Input, Grid);
    } else {
      Input.Problem(Fill(Tr("unknown display setting \"%1\" skipped"), {Input.Text()}));
      Input.Next();
    }
  }
  if (Grid < 1)
    Input.ProblemAt(Line, Fill(Tr("grid %1 raised to 1"), {std::to_string(Grid)}));
  Procedure.SetView(X, Y, Grid, Grid);
}

// Reads one procedure: "procedure N", optional display settings after a '-' on the header line or
// on the next line, the statements, then an optional "#display:" line as WriteProcedure writes it.
// When no number follows PROCEDURE it returns null, with PROCEDURE already consumed.
std::unique_ptr<TSubroutine> ReadProcedure(TInput& Input, const TSubroutines& Procedures, int32_t Count,
                                           int32_t X, int32_t Y, int32_t Scale, const TPalette& Palette,
                                           bool Compile) {
  Input.SkipLineEnds();
  if (!Input.IsIdentifier("PROCEDURE"))
    return nullptr;
  Input.Next();
  if (Input.Kind() != tkNumber)
    return nullptr;
  // Procedures are numbered by position so that calls and the machine's code
  // table always agree, whatever numbers the text gives.
  auto Procedure = std::make_unique<TSubroutine>(Count, X, Y, Scale);
  // Example: the third procedure read is numbered 2 whatever its header says, so "procedure 5" in
  // that place is reported and becomes 2.
  if (NumberValue(Input) != Count)
    Input.Problem(
        Fill(Tr("procedure %1 is numbered %2 by its position"), {Input.Text(), std::to_string(Count)}));
  Input.Next();
  if (Input.IsSymbol('-')) {
    Input.Next();
    if (Input.IsIdentifier("DISPLAY"))
      ReadDisplay(Input, *Procedure);
  } else {
    // Without a '-', the rest of the header line is dropped before a display line is looked for.
    Input.SkipLine();
    Input.SkipLineEnds();
    if (Input.IsIdentifier("DISPLAY"))
      ReadDisplay(Input, *Procedure);
  }
  ReadCommands(Input, *Procedure->Body(), 1, Count, Procedures);
  Input.SkipLineEnds();
  // '#' and ':' are one-character symbols, so "#display:" arrives as '#', then DISPLAY, then ':'.
  if (Input.IsSymbol('#')) {
    Input.Next();
    if (Input.IsIdentifier("DISPLAY"))
      ReadDisplay(Input, *Procedure);
  }
  if (Compile)
    Procedure->UpdateCode(Palette);
  else
    Procedure->InvalidateCode(Palette);
  return Procedure;
}

// Gives the text a parameter is written as: angles in degrees, colours by name, and a value that
// is not constant as "random" or "?", the words ReadParameter reads as TAnyParameter.
std::string ParameterText(const TParameter& Parameter) {
  const uint8_t Kind = Parameter.Kind();
  if (const auto* C = dynamic_cast<const TConstParameter*>(&Parameter)) {
    // Eighths of a turn go back to degrees, multiplied in 64 bits: a stored 2 is written as 90.
    if (Kind == pkAngle)
      return std::to_string(static_cast<int64_t>(C->Value()) * 45);
    if (Kind == pkColor) {
      if (C->Value() < 0 || C->Value() >= PaletteSize)
        RaiseRangeError("Palette index");
      return ColorIdNames[static_cast<size_t>(C->Value())].Name;
    }
    return std::to_string(C->Value());
  }
  return Kind >= pkDistance && Kind <= pkRepeatCount ? "random" : "?";
}

void WriteCommands(TOutput& Output, const TBody& Body, int32_t Indent) {
  for (int32_t I = 0; I < Body.Count(); ++I) {
    const TSyntax* Node = Body.Item(I);
    // P reads the parameter of a parametric command and is called only in the branches for such
    // commands.
    auto P = [Node] { return ParameterText(*static_cast<const TParametricCommand*>(Node)->Parameter()); };
    if (const auto* FD = dynamic_cast<const TFDCommand*>(Node))
      Output.WriteLine(Indent, "forward " + P() + (FD->Setting()->PenUp() != 0 ? " with pen up" : ""));
    else if (dynamic_cast<const TLTCommand*>(Node))
      Output.WriteLine(Indent, "left " + P());
    else if (dynamic_cast<const TRTCommand*>(Node))
      Output.WriteLine(Indent, "right " + P());
    else if (dynamic_cast<const TDotCommand*>(Node))
      Output.WriteLine(Indent, "dot " + P());
    else if (dynamic_cast<const TFillCommand*>(Node))
      Output.WriteLine(Indent, "fill " + P());
    else if (dynamic_cast<const TSetPenColorCommand*>(Node))
      Output.WriteLine(Indent, "pen colour = " + P());
    else if (dynamic_cast<const TSetPenWidthCommand*>(Node))
      Output.WriteLine(Indent, "pen width = " + P());
    else if (dynamic_cast<const TPenUpCommand*>(Node))
      Output.WriteLine(Indent, "move");
    else if (dynamic_cast<const TPenDownCommand*>(Node))
      Output.WriteLine(Indent, "draw");
    else if (const auto* R = dynamic_cast<const TRepeatCommand*>(Node)) {
      Output.WriteLine(Indent, "repeat " + P() + " times");
      // The repeat's body goes two columns deeper, so ReadCommands reads it back into the repeat.
      WriteCommands(Output, *R->Body(), Indent + 2);
    } else if (dynamic_cast<const TJumpCommand*>(Node))
      Output.WriteLine(Indent, "jump " + P());
    else if (dynamic_cast<const TEraseCommand*>(Node))
      Output.WriteLine(Indent, "erase");
    else if (dynamic_cast<const TWaitCommand*>(Node))
      Output.WriteLine(Indent, "wait " + P());
    else if (const auto* Call = dynamic_cast<const TCall*>(Node))
      Output.WriteLine(Indent,
                       "paint " +
                           std::to_string(Call->Subroutine() != nullptr ? Call->Subroutine()->Index() : -1));
    else
      Output.WriteLine(Indent, "unknown");
  }
}

// A blank line follows each procedure.
void WriteProcedures(TOutput& Output, const TSubroutines& Procedures) {
  for (const auto& Procedure : Procedures) {
    WriteProcedure(Output, *Procedure);
    Output.WriteLine(0, "");
  }
}

void WriteProcedure(TOutput& Output, const TSubroutine& Procedure) {
  // The body is indented by 2, past column 1, so ReadCommands takes it as this procedure's body.
  Output.WriteLine(0, "procedure " + std::to_string(Procedure.Index()));
  WriteCommands(Output, *Procedure.Body(), 2);
  // The trailer carries the view that ReadProcedure reads after the statements; grid is ViewScale,
  // and reading sets both view scales from it.
  Output.WriteLine(0, "#display: x=" + std::to_string(Procedure.ViewX()) +
                          ", y=" + std::to_string(Procedure.ViewY()) +
                          ", grid=" + std::to_string(Procedure.ViewScale()));
}

} // namespace kreslio
