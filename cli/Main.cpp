// kreslio-cli: runs programs without a window, for teachers, scripts and tests.

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "cli/Activities.h"
#include "cli/Check.h"
#include "cli/CliLanguage.h"
#include "cli/Render.h"
#include "cli/ReportCommand.h"
#include "cli/Sheet.h"
#include "cli/SheetIcons.h"
#include "engine/Runner.h"
#include "engine/Turtle.h"
#include "formats/Program.h"
#include "model/BlockPath.h"
#include "model/Colors.h"
#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"

using namespace kreslio;

namespace {

// The exit statuses the help text documents; status 3 comes from the commands themselves.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// A printf format: the scale limit, the PNG side limit, the step and item
// limits, the colour names. A catalog id: commands and options stay as they are.
const char* const HelpFormat =
    N_("usage: kreslio-cli COMMAND FILE [options]\n"
       "  format PROGRAM.txt                       write the program back in canonical form\n"
       "  code PROGRAM.txt [--procedure N]         list the compiled instructions\n"
       "  display PROGRAM.txt [--procedure N] [--source]\n"
       "                                           run, then list the display list; --source ends each\n"
       "                                           item with block=P:PATH, the block that made it (P the\n"
       "                                           procedure, PATH its zero-based places down through\n"
       "                                           repeats; a merged item lists every block)\n"
       "  render PROGRAM.txt -o OUT.png|OUT.wmf|OUT.svg [--procedure N] [--scale S]\n"
       "                                           run, then export the drawing\n"
       "  activities FOLDER [--strict]             list the activity files in the order they are offered\n"
       "  activity FILE [--area W H] [--strict]    show what loading the activity sets up\n"
       "  sheet PROGRAM.txt -o OUT.pdf [--activity ACTIVITY.txt] [--name NAME] [--procedure N]\n"
       "                                           an A4 sheet to print: name, date, the activity's task,\n"
       "                                           the drawing on its grid and the program as blocks\n"
       "  report CLASSDIR --activities ACTDIR [-o FILE.html] [--csv]\n"
       "                                           the teacher's report of a class (report --help)\n"
       "  check ACTIVITY.txt PROGRAM.txt           run the program's last procedure as the activity's\n"
       "                                           main one and compare its drawing with the solution's;\n"
       "                                           prints solved, or not solved: M missing, E extra (or\n"
       "                                           not solved: nothing drawn), then a line when one change\n"
       "                                           explains it all (moved, colour, width, dot size), then\n"
       "                                           the missing and extra pieces in drawing order\n"
       "options:\n"
       "  --procedure N  the procedure to list or run, 0 to the program's last; default: the last\n"
       "  --scale S      pixels per grid step, 1 to %d; default: the procedure's own grid\n"
       "                 from its display line\n"
       "  --area W H     the drawing area's size in pixels; default: the main window's\n"
       "  -o, --output F the picture or sheet to write; its extension chooses the format;\n"
       "                 a PNG is cut to %d pixels a side\n"
       "  --strict       activities, activity: exit 3 when any problem is reported\n"
       "                 (activities then reads every activity of the folder)\n"
       "Coordinates are grid steps from the turtle's start, x growing to the right and y downward;\n"
       "pen width N draws a line N fifths of a step wide, dot N a disc N steps across.\n"
       "A run takes waits as no time and stops after %lld steps or %d drawing items.\n"
       "What the reader skipped or changed goes to standard error as FILE:LINE: message.\n"
       "Exit status: 0 done (check: solved), 1 a file could not be read or written (check: also\n"
       "an activity without a solution), 2 bad usage, 3 check: not solved (activities, activity:\n"
       "a problem reported under --strict).\n"
       "Colour names (programs; PALETTE and PEN COLOUR of activities):\n  %s.\n");

// Bad usage: one line on standard error and a pointer to --help. An empty
// message means help was asked for.
struct TUsageError {
  std::string Message;
};

// A failure about one file, printed as "kreslio-cli: FILE: message".
struct TFileError {
  std::string File;
  std::string Message;
  // Most file failures exit 1; ChosenProcedure uses ExitUsage for a procedure number out of range.
  int Status = ExitFailed;
};

// Each option is its own bit, so a command's Options field is a mask of the options it accepts.
enum TOptionFlag : unsigned {
  optProcedure = 1,
  optScale = 2,
  optOutput = 4,
  optArea = 8,
  optSource = 16,
  optActivity = 32,
  optName = 64,
  optStrict = 128
};

struct TOptions {
  std::string Command;
  std::vector<std::string> Arguments; // after the command
  std::string Program;                // the one argument
  std::string Output;
  int32_t Procedure = -1; // the last one
  int32_t Scale = 0;      // the procedure's own
  int32_t AreaWidth = 0;  // 0: the main window's default drawing area
  int32_t AreaHeight = 0;
  bool Strict = false;
  bool Source = false;  // display: the block behind each item
  std::string Activity; // sheet: the task and start come from it
  std::string Name;     // sheet: the child's name
  // The options given, in order, with their spelling for messages.
  std::vector<std::pair<unsigned, std::string>> Given;
};

// One row of the command table; Execute checks the argument count and the options against it
// before calling Run.
struct TCommand {
  const char* Name;
  const char* Argument; // what its arguments name, for messages
  size_t ArgumentCount;
  unsigned Options; // the options that apply
  int (*Run)(const TOptions&);
};

// The whole text must be a decimal number in range; trailing characters, an empty text and strtoll
// overflow (errno) are usage errors. Example: --scale 0 gives "--scale needs a number from 1 to"
// the limit, and "12x" is refused.
int32_t ParseNumber(const std::string& Option, const char* Text, int32_t Min, int32_t Max) {
  char* End = nullptr;
  errno = 0;
  const long long V = std::strtoll(Text, &End, 10);
  if (End == Text || *End != '\0' || errno != 0 || V < Min || V > Max)
    throw TUsageError{
        Fill(Tr("%1 needs a number from %2 to %3"), {Option, std::to_string(Min), std::to_string(Max)})};
  return static_cast<int32_t>(V);
}

TOptions ParseArguments(int Argc, char** Argv) {
  TOptions O;
  std::vector<std::string> Positional;
  // Options may come anywhere, before or after the command and its arguments; everything else is
  // positional.
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    // Takes the next argument as the option's value, or fails naming the option when none is left.
    auto Value = [&]() -> const char* {
      if (I + 1 >= Argc)
        throw TUsageError{Fill(Tr("%1 needs a value"), {A})};
      return Argv[++I];
    };
    if (A == "--procedure") {
      O.Procedure = ParseNumber(A, Value(), 0, 1000000);
      O.Given.emplace_back(optProcedure, A);
    } else if (A == "--scale") {
      O.Scale = ParseNumber(A, Value(), 1, MaxRenderScale);
      O.Given.emplace_back(optScale, A);
    } else if (A == "--area") {
      // Checked up front so that a missing H gives the two-value message instead of Value's.
      if (I + 2 >= Argc)
        throw TUsageError{Tr("--area needs two values, W and H")};
      O.AreaWidth = ParseNumber(A, Value(), 1, 100000);
      O.AreaHeight = ParseNumber(A, Value(), 1, 100000);
      O.Given.emplace_back(optArea, A);
    } else if (A == "--strict") {
      O.Strict = true;
      O.Given.emplace_back(optStrict, A);
    } else if (A == "-o" || A == "--output") {
      O.Output = Value();
      O.Given.emplace_back(optOutput, A);
    } else if (A == "--activity") {
      O.Activity = Value();
      O.Given.emplace_back(optActivity, A);
    } else if (A == "--name") {
      O.Name = Value();
      O.Given.emplace_back(optName, A);
    } else if (A == "--source") {
      O.Source = true;
      O.Given.emplace_back(optSource, A);
    } else if (A == "-h" || A == "--help") {
      // An empty message tells main to print the help and exit 0.
      throw TUsageError{};
    } else if (A.size() > 1 && A[0] == '-') {
      throw TUsageError{Fill(Tr("unknown option %1"), {A})};
    } else {
      Positional.push_back(A);
    }
  }
  if (Positional.empty())
    throw TUsageError{Tr("no command given")};
  O.Command = Positional[0];
  // Argument counts are checked per command in Execute, not here.
  O.Arguments.assign(Positional.begin() + 1, Positional.end());
  return O;
}

// The first letter in lower case, byte by byte (the file name after it may
// be no UTF-8): ASCII, the accented capitals of Latin-1 and the Cyrillic ones
// of the Ukrainian messages.
void LowerFirst(std::string& Text) {
  if (Text.empty())
    return;
  const auto B0 = static_cast<unsigned char>(Text[0]);
  // ASCII bytes go through tolower; other first bytes change only when they start a two-byte
  // capital listed below, and any other text is left as it is.
  if (B0 < 0x80) {
    Text[0] = static_cast<char>(std::tolower(B0));
    return;
  }
  if (Text.size() < 2)
    return;
  const auto B1 = static_cast<unsigned char>(Text[1]);
  auto Set = [&Text](unsigned char First, int Second) {
    Text[0] = static_cast<char>(First);
    Text[1] = static_cast<char>(Second);
  };
  // These Latin-1 capitals sit 0x20 below their small letters in the second byte; for example, É
  // is C3 89 and becomes C3 A9.
  if (B0 == 0xC3 && B1 >= 0x80 && B1 <= 0x9E && B1 != 0x97) // A-grave .. Thorn, not the times sign
    Set(0xC3, B1 + 0x20);
  else if (B0 == 0xD0 && B1 >= 0x80 && B1 <= 0x8F) // U+0400..040F -> U+0450..045F
    Set(0xD1, B1 + 0x10);
  else if (B0 == 0xD0 && B1 >= 0x90 && B1 <= 0x9F) // U+0410..041F -> U+0430..043F
    Set(0xD0, B1 + 0x20);
  else if (B0 == 0xD0 && B1 >= 0xA0 && B1 <= 0xAF) // U+0420..042F -> U+0440..044F
    Set(0xD1, B1 - 0x20);
  else if (B0 == 0xD2 && B1 == 0x90) // U+0490 -> U+0491
    Set(0xD2, 0x91);
}

// An error's text about File, without the file's name it may quote, so that
// every message has the form "FILE: message".
std::string AboutFile(std::string Message, const std::string& File) {
  // Every quoted occurrence, with its leading space, is removed. Example: the message Cannot open
  // "a.txt": denied about a.txt becomes cannot open: denied, printed as kreslio-cli: a.txt: cannot
  // open: denied.
  const std::string Quoted = " \"" + File + "\"";
  for (size_t At; (At = Message.find(Quoted)) != std::string::npos;)
    Message.erase(At, Quoted.size());
  LowerFirst(Message);
  return Message;
}

TFileError StandardOutputError() {
  const std::string Reason = std::strerror(errno); // before the catalog is read
  return {Tr("standard output"), Fill(Tr("cannot write: %1"), {Reason})};
}

// Reads the program and prints on standard error what the reader skipped or changed.
// Procedures are compiled with Palette.
void LoadProgram(TProgram& Program, const std::string& File, const TPalette& Palette = DefaultPalette,
                 bool Compile = true) {
  TReadProblems Problems;
  try {
    TInput Input(File);
    Input.SetProblems(&Problems);
    // With Compile false the procedures are read without being compiled, as format needs.
    Program.ReadProgram(Input, Palette, Compile);
  } catch (const Exception& E) {
    // A read failure is a file error with status 1; problems found before it are not printed.
    throw TFileError{File, AboutFile(E.what(), File)};
  }
  for (const TReadProblem& P : Problems)
    std::fprintf(stderr, "%s:%d: %s\n", File.c_str(), P.Line, P.Message.c_str());
}

// Item Index's sources as P:PATH, comma-separated, the first drawn first;
// "none" for an item no block made (the start of the drawing).
std::string SourcesText(const TDisplayList& List, int32_t Index, const TProgram& Program) {
  std::string Text;
  // Sources with no block, with a procedure outside the program, or whose block gives no path are
  // skipped; if none remains, the item prints none.
  for (const TItemSource& S : List.SourcesOf(Index)) {
    if (S.Block == nullptr || S.Procedure < 0 || S.Procedure >= Program.ProcedureCount())
      continue;
    const std::string Path = BlockPath(Program.Procedure(S.Procedure), S.Block);
    if (!Path.empty())
      Text += (Text.empty() ? "" : ",") + std::to_string(S.Procedure) + ":" + Path;
  }
  return Text.empty() ? "none" : Text;
}

TSubroutine& ChosenProcedure(const TProgram& Program, const TOptions& O) {
  const int32_t Count = Program.ProcedureCount();
  // An empty program is a failure of the file (status 1), while a number past the last procedure
  // is bad usage (status 2). Example: with 3 procedures, --procedure 5 reports procedures 0 to 2.
  if (Count == 0)
    throw TFileError{O.Program, Tr("holds no procedure")};
  if (O.Procedure >= Count)
    throw TFileError{O.Program,
                     Count == 1 ? Fill(Tr("procedure %1 does not exist; the program has only procedure 0"),
                                       {std::to_string(O.Procedure)})
                                : Fill(Tr("procedure %1 does not exist; the program has procedures 0 to %2"),
                                       {std::to_string(O.Procedure), std::to_string(Count - 1)}),
                     ExitUsage};
  // The default -1 picks the last procedure.
  return Program.Procedure(O.Procedure < 0 ? Count - 1 : O.Procedure);
}

// Runs the procedure to its end with waits taking no time, and says so on
// standard error when a limit stopped it.
void Run(TRunner& Runner, const TProgram& Program, const TSubroutine& Procedure, const std::string& File) {
  // RunToEnd is given MaxSliceSteps; a machine not halted afterwards ran out of steps, and Halt
  // then stops it in either case.
  Runner.Start(Program.Codes(), Procedure.Index());
  TMachine& Machine = Runner.Machine();
  Machine.RunToEnd(MaxSliceSteps);
  const bool StepLimit = Machine.State() != msHalted;
  Machine.Halt();
  const std::string Index = std::to_string(Procedure.Index());
  std::string Note;
  // A step limit is reported in preference to the item limit; a count above MaxDisplayItems means
  // the drawing limit stopped the run.
  if (StepLimit)
    Note = Fill(TrN("the run of procedure %1 stopped at its limit of %2 step",
                    "the run of procedure %1 stopped at its limit of %2 steps", MaxSliceSteps),
                {Index, std::to_string(MaxSliceSteps)});
  else if (Runner.DisplayList().Count() > MaxDisplayItems)
    Note = Fill(TrN("the run of procedure %1 stopped at its limit of %2 drawing item",
                    "the run of procedure %1 stopped at its limit of %2 drawing items", MaxDisplayItems),
                {Index, std::to_string(MaxDisplayItems)});
  if (!Note.empty())
    std::fprintf(stderr, "kreslio-cli: %s: %s\n", File.c_str(), Note.c_str());
}

// Program: given to list each item's sources, as " block=P:PATH,P:PATH".
void PrintDisplayList(const TDisplayList& List, const TProgram* Program) {
  // One line per item: the kind's name and its position, and for dots, lines and fills also the
  // colour and value as raw numbers.
  for (int32_t I = 0; I < List.Count(); ++I) {
    const TDisplayListItem& It = List[I];
    switch (It.Kind) {
    case dkMove:
      std::printf("dkMove %d %d", It.X, It.Y);
      break;
    case dkDot:
      std::printf("dkDot %d %d %d %d", It.X, It.Y, It.Color, It.Value);
      break;
    case dkLine:
      std::printf("dkLine %d %d %d %d", It.X, It.Y, It.Color, It.Value);
      break;
    case dkFill:
      std::printf("dkFill %d %d %d %d", It.X, It.Y, It.Color, It.Value);
      break;
    case dkFillEnd:
      std::printf("dkFillEnd %d %d", It.X, It.Y);
      break;
    }
    if (Program != nullptr)
      std::fputs((" block=" + SourcesText(List, I, *Program)).c_str(), stdout);
    std::putchar('\n');
  }
}

int RunFormat(const TOptions& O) {
  TProgram Program;
  LoadProgram(Program, O.Program, DefaultPalette, false); // writing the program back runs nothing
  try {
    TOutput Output(stdout);
    Program.WriteProgram(Output);
    Output.Close();
  } catch (const EInOutError&) {
    throw StandardOutputError();
  }
  return ExitOk;
}

int RunCode(const TOptions& O) {
  TProgram Program;
  LoadProgram(Program, O.Program);
  const TMachineCode& Code = ChosenProcedure(Program, O).Code();
  for (int32_t I = 0; I < Code.Count(); ++I) {
    // Each line gives the index, the opcode's name and the operand; an opcode without a name
    // prints as ?.
    const char* Name = OpcodeName(Code[I].Opcode);
    std::printf("%d %s %d\n", I, Name != nullptr ? Name : "?", Code[I].Operand);
  }
  return ExitOk;
}

int RunDisplay(const TOptions& O) {
  TProgram Program;
  LoadProgram(Program, O.Program);
  TRunner Runner;
  // Source recording is switched on before the run so the items made during it get their blocks.
  Runner.DisplayList().SetRecordSources(O.Source);
  Run(Runner, Program, ChosenProcedure(Program, O), O.Program);
  PrintDisplayList(Runner.DisplayList(), O.Source ? &Program : nullptr);
  return ExitOk;
}

int RunRender(const TOptions& O) {
  const std::string Extension = UpperExtension(O.Output);
  // The output is required, and its extension, compared in upper case, must be one of the three
  // formats.
  if (O.Output.empty())
    throw TUsageError{Tr("render needs -o OUT.png, OUT.wmf or OUT.svg")};
  if (Extension != ".PNG" && Extension != ".WMF" && Extension != ".SVG")
    throw TUsageError{Fill(Tr("render writes .png, .wmf or .svg, not %1"), {O.Output})};
  TProgram Program;
  LoadProgram(Program, O.Program);
  const TSubroutine& Procedure = ChosenProcedure(Program, O);
  int32_t Scale = O.Scale;
  // Without --scale the procedure's own grid is used, clamped to MaxRenderScale with a note; an
  // explicit --scale was already limited by ParseNumber.
  if (Scale == 0) {
    Scale = Procedure.ViewScale();
    if (Scale > MaxRenderScale) {
      const std::string Limit = std::to_string(MaxRenderScale);
      std::fprintf(stderr, "kreslio-cli: %s: %s\n", O.Program.c_str(),
                   Fill(Tr("grid %1 of procedure %2 is larger than %3; rendered at %3"),
                        {std::to_string(Scale), std::to_string(Procedure.Index()), Limit})
                       .c_str());
      Scale = MaxRenderScale;
    }
  }
  TRunner Runner;
  Run(Runner, Program, Procedure, O.Program);
  try {
    // Failures while writing are attributed to the output file, not the program.
    RenderDrawing(Runner.DisplayList(), O.Output, Scale);
  } catch (const Exception& E) {
    throw TFileError{O.Output, AboutFile(E.what(), O.Output)};
  }
  const std::string Note = PngCutNote(Runner.DisplayList(), O.Output, Scale);
  if (!Note.empty())
    std::fprintf(stderr, "kreslio-cli: %s: %s\n", O.Output.c_str(), Note.c_str());
  return ExitOk;
}

int RunSheet(const TOptions& O) {
  if (O.Output.empty())
    throw TUsageError{Tr("sheet needs -o OUT.pdf")};
  if (UpperExtension(O.Output) != ".PDF")
    throw TUsageError{Fill(Tr("sheet writes .pdf, not %1"), {O.Output})};
  TSheetContent Content;
  Content.Name = O.Name;
  Content.Date = SheetDate();
  TTurtleState Start = DefaultTurtleState;
  if (!O.Activity.empty()) {
    // Read first: the program is compiled with the palette the activity leaves.
    try {
      const TActivityFacts Facts = ReadActivityFacts(O.Activity);
      Content.Task = Facts.Task;
      Start = Facts.Start;
      Content.Palette = Facts.Palette;
    } catch (const Exception& E) {
      throw TFileError{O.Activity, AboutFile(E.what(), O.Activity)};
    }
  }
  TProgram Program;
  LoadProgram(Program, O.Program, Content.Palette);
  const TSubroutine& Procedure = ChosenProcedure(Program, O);
  // Only the last procedure starts from the activity's start state; any other starts from the
  // default one.
  const bool Main = Procedure.Index() == Program.ProcedureCount() - 1;
  TSheetIcons Icons;
  GiveThumbnails(Program, Start);
  TRunner Runner;
  Runner.Start(Program.Codes(), Procedure.Index(), Main ? Start : DefaultTurtleState);
  Runner.RunToEnd();
  try {
    WriteSheet(O.Output, Program.Procedures(), Runner.DisplayList(), Content);
  } catch (const Exception& E) {
    throw TFileError{O.Output, AboutFile(E.what(), O.Output)};
  }
  return ExitOk;
}

int RunActivities(const TOptions& O) { return ListActivities(O.Program, O.Strict); }

int RunActivity(const TOptions& O) { return ShowActivity(O.Program, O.AreaWidth, O.AreaHeight, O.Strict); }

int RunCheck(const TOptions& O) {
  try {
    // Execute has already checked that check got exactly two arguments; the error names whichever
    // file ECheckFileError was about.
    return CheckSolution(O.Arguments[0], O.Arguments[1]);
  } catch (const ECheckFileError& E) {
    throw TFileError{E.File, AboutFile(E.what(), E.File)};
  }
}

// The command table; report is not here because main hands it to ReportMain before parsing.
const TCommand Commands[] = {
    {"format", N_("one program file"), 1, 0, RunFormat},
    {"code", N_("one program file"), 1, optProcedure, RunCode},
    {"display", N_("one program file"), 1, optProcedure | optSource, RunDisplay},
    {"render", N_("one program file"), 1, optProcedure | optScale | optOutput, RunRender},
    {"activities", N_("one folder"), 1, optStrict, RunActivities},
    {"activity", N_("one activity file"), 1, optArea | optStrict, RunActivity},
    {"check", N_("an activity file and a program file"), 2, 0, RunCheck},
    {"sheet", N_("one program file"), 1, optProcedure | optOutput | optActivity | optName, RunSheet},
};

// The argument count is checked before the options, so a wrong count is reported first.
int Execute(TOptions O) {
  for (const TCommand& C : Commands) {
    if (O.Command != C.Name)
      continue;
    if (O.Arguments.size() != C.ArgumentCount)
      throw TUsageError{Fill(Tr("%1 needs %2"), {O.Command, Tr(C.Argument)})};
    // Every command takes at least one argument, so Program is the first; for check, that is the
    // activity file, which the fallback below names.
    O.Program = O.Arguments[0];
    for (const auto& [Flag, Spelling] : O.Given)
      if ((C.Options & Flag) == 0)
        throw TUsageError{Fill(Tr("%1 does not apply to %2"), {Spelling, O.Command})};
    try {
      return C.Run(O);
    } catch (const Exception& E) {
      // Whatever else fails is about the program: its run or its procedures.
      throw TFileError{O.Program, AboutFile(E.what(), O.Program)};
    }
  }
  throw TUsageError{Fill(Tr("unknown command %1"), {O.Command})};
}

} // namespace

int main(int Argc, char** Argv) {
  // A program may have a problem on every line: one write per line is slow.
  static char ErrorBuffer[1 << 16];
  // Full buffering of standard error is set before anything is written to it; its text appears
  // when the buffer fills or when the program exits.
  std::setvbuf(stderr, ErrorBuffer, _IOFBF, sizeof ErrorBuffer);
  // The language is chosen first so that every later message, usage errors included, is
  // translated; this also removes --lang from Argv.
  if (const std::string Error = ChooseCliLanguage(Argc, Argv); !Error.empty()) {
    std::fprintf(stderr, "kreslio-cli: %s\n", Fill(Tr("%1 (try kreslio-cli --help)"), {Error}).c_str());
    return ExitUsage;
  }
  // report parses its own arguments and gets the command line after --lang was taken out.
  if (Argc > 1 && std::strcmp(Argv[1], "report") == 0)
    return ReportMain(Argc, Argv);
  try {
    const int Status = Execute(ParseArguments(Argc, Argv));
    // A failed flush of standard output becomes a file error about standard output with status 1.
    if (std::fflush(stdout) != 0)
      throw StandardOutputError();
    return Status;
  } catch (const TUsageError& E) {
    if (E.Message.empty()) {
      std::string Colours;
      // The colour names are joined by commas, with a line break before the middle one; with 16
      // names the break comes before the ninth.
      for (size_t I = 0; I < ColorIdNames.size(); ++I)
        Colours += std::string(I == 0                         ? ""
                               : I == ColorIdNames.size() / 2 ? ",\n  "
                                                              : ", ") +
                   ColorIdNames[I].Name;
      // The arguments follow the order of the format's % conversions.
      std::printf(Tr(HelpFormat).c_str(), MaxRenderScale, PngSideLimit, static_cast<long long>(MaxSliceSteps),
                  MaxDisplayItems, Colours.c_str());
      return ExitOk;
    }
    std::fprintf(stderr, "kreslio-cli: %s\n", Fill(Tr("%1 (try kreslio-cli --help)"), {E.Message}).c_str());
    return ExitUsage;
  } catch (const TFileError& E) {
    std::fprintf(stderr, "kreslio-cli: %s: %s\n", E.File.c_str(), E.Message.c_str());
    return E.Status;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio-cli: %s\n", E.what());
    return ExitFailed;
  }
}
