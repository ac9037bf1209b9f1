/*
 * Turns a text file, or text held in memory, into a stream of tokens, and writes text files line
 * by line with CR LF breaks. TInput pulls bytes in chunks into FBuffer, ReadLine cuts them into
 * lines without their breaks, NextChar walks FChar along FLine and gives a CR at each line's end
 * and 0 once the input is exhausted, and Next groups those characters into the current token.
 * Callers see only that token and advance with Next. SkipLine, RestOfLine and LineAfterToken drop
 * the rest of a line by turning the current token into a line end. TOutput writes indent, text and
 * break, and raises EInOutError when a write fails.
 */
#include "formats/IO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
// A byte of this value ends the input early: ReadByte, SourceAtEnd and ReadLine all stop at it,
// and nothing after it is read.
constexpr int CtrlZ = 26;
// Bytes asked of each fread; a shorter read means either the end of the file or an error.
constexpr size_t ChunkSize = 64 * 1024;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }
// The underscore counts as a letter, so a word such as a_b is one identifier token.
bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
// Each of these characters is a one-character tkSymbol; '$', '+' and '-' are handled apart in Next
// because they may start a number.
bool IsSymbolChar(char C) {
  switch (C) {
  case '#':
  case '(':
  case ')':
  case '*':
  case ',':
  case '/':
  case ':':
  case '=':
  case '?':
  case '@':
    return true;
  default:
    return false;
  }
}

// errno is read once, first: the error keeps it, so a cause is known by it.
// Pattern has the file's name as %1 and the system's reason as %2.
[[noreturn]] void RaiseFileError(const char* Pattern, const std::string& Name) {
  const int Error = errno;
  throw EInOutError(Fill(Tr(Pattern), {Name, std::strerror(Error)}), Error);
}

// Pattern has the system's reason as %1.
[[noreturn]] void RaiseReasonError(const char* Pattern) {
  const int Error = errno;
  throw EInOutError(Fill(Tr(Pattern), {std::strerror(Error)}), Error);
}

} // namespace

// ---- TInput ---------------------------------------------------------------

TInput::TInput(const std::string& FileName) {
  // Binary mode keeps CR and LF bytes as they are, so ReadLine alone decides where lines end.
  FFile.reset(std::fopen(FileName.c_str(), "rb"));
  if (!FFile)
    RaiseFileError(N_("Cannot open \"%1\": %2"), FileName);
  Open();
}

// With no sink nothing is recorded. Otherwise at most MaxReadProblems messages are kept, plus one
// note saying the rest were left out. Example: with 1000 kept, the 1001st call stores the note in
// place of its own message, and every later call returns at once.
void TInput::ProblemAt(int32_t Line, std::string Message) {
  if (!FProblems || FProblems->size() > MaxReadProblems)
    return;
  if (FProblems->size() == MaxReadProblems)
    Message = Tr("too many problems; the rest are not listed");
  FProblems->push_back({Line, std::move(Message)});
}

std::unique_ptr<TInput> TInput::FromText(std::string_view Text) {
  std::unique_ptr<TInput> Input(new TInput());
  // The whole text is the buffer and FSourceDone is set, so FillBuffer never reads and FFile stays
  // empty.
  Input->FBuffer.assign(Text);
  Input->FSourceDone = true;
  Input->Open();
  return Input;
}

// Primes the tokenizer so a token is current once construction ends. Input with no bytes, or
// starting with Ctrl-Z, leaves FChar at 0 with FAtEnd set, so the first token is tkEndOfFile.
void TInput::Open() {
  if (SourceAtEnd()) {
    FAtEnd = true;
    return;
  }
  ReadLine(FLine);
  FLineLength = static_cast<int32_t>(FLine.size());
  // FPosition is the 1-based place of FChar in FLine; an empty line has no character, so FChar
  // starts on the CR that stands for its end.
  FPosition = FLineLength > 0 ? 1 : 0;
  FChar = FLineLength > 0 ? FLine[0] : CR;
  Next();
}

// Replaces the buffer with the next chunk and tells whether any bytes came.
bool TInput::FillBuffer() {
  if (FSourceDone || !FFile)
    return false;
  FBuffer.resize(ChunkSize);
  const size_t N = std::fread(FBuffer.data(), 1, ChunkSize, FFile.get());
  FBuffer.resize(N);
  FBufferPos = 0;
  // A short read is either an error, raised here, or the end of the file; in both cases no further
  // fread is tried.
  if (N < ChunkSize) {
    if (std::ferror(FFile.get()))
      RaiseReasonError(N_("Read error: %1"));
    FSourceDone = true;
  }
  return N > 0;
}

int TInput::ReadByte() {
  if (FBufferPos >= FBuffer.size() && !FillBuffer())
    return -1;
  const int C = static_cast<unsigned char>(FBuffer[FBufferPos]);
  if (C == CtrlZ) {
    // Ctrl-Z ends the input as if the file ended there.
    FBuffer.clear();
    FBufferPos = 0;
    FSourceDone = true;
    return -1;
  }
  ++FBufferPos;
  return C;
}

// Tells whether another line remains, refilling the buffer as needed without taking a byte. It is
// asked before each ReadLine so that a file ending in a break yields no extra empty line: for
// "a\r\n" the check after line a finds no byte and the input ends.
bool TInput::SourceAtEnd() {
  for (;;) {
    if (FBufferPos < FBuffer.size()) {
      if (static_cast<unsigned char>(FBuffer[FBufferPos]) != CtrlZ)
        return false;
      FBuffer.clear();
      FBufferPos = 0;
      FSourceDone = true;
      return true;
    }
    if (!FillBuffer())
      return true;
  }
}

// Each call counts one line in FLineNumber, a last line without a break included.
bool TInput::ReadLine(std::string& Line) {
  Line.clear();
  ++FLineNumber;
  // A line ends at CR, CR LF, or a lone LF: files written on Linux use LF
  // alone, and reading them as one long line would lose the whole program.
  for (;;) {
    // Copy plain runs straight out of the buffer.
    const size_t Start = FBufferPos;
    size_t I = Start;
    const size_t End = FBuffer.size();
    while (I < End) {
      const char C = FBuffer[I];
      if (C == CR || C == LF || C == static_cast<char>(CtrlZ))
        break;
      ++I;
    }
    Line.append(FBuffer, Start, I - Start);
    FBufferPos = I;
    // The run stopped at a break, at Ctrl-Z or at the buffer's end; in the last case ReadByte
    // refills and an ordinary byte joins the line below.
    const int C = ReadByte();
    if (C < 0)
      return true; // end of input: a last line without a break
    if (C == CR) {
      // A CR LF split across two chunks is still one break, because the buffer is refilled before
      // looking for the LF.
      if (FBufferPos >= FBuffer.size())
        FillBuffer();
      if (FBufferPos < FBuffer.size() && FBuffer[FBufferPos] == LF)
        ++FBufferPos;
      return true;
    }
    if (C == LF)
      return true;
    Line.push_back(static_cast<char>(C));
  }
}

// Moves FChar one step: through the line's characters, then onto a CR for its end, then to the
// first character of the next line. At the end of input FChar becomes 0 and FAtEnd is set, and
// later calls leave both as they are.
void TInput::NextChar() {
  if (FPosition < FLineLength) {
    FChar = FLine[static_cast<size_t>(FPosition)];
    ++FPosition;
    return;
  }
  if (FPosition == FLineLength) {
    ++FPosition;
    FChar = CR;
    return;
  }
  if (FAtEnd)
    return;
  if (SourceAtEnd()) {
    FLine.clear();
    FLineLength = 0;
    FChar = 0;
    FPosition = 0;
    FAtEnd = true;
    return;
  }
  ReadLine(FLine);
  FLineLength = static_cast<int32_t>(FLine.size());
  if (FLineLength > 0) {
    FPosition = 1;
    FChar = FLine[0];
  } else {
    FPosition = 0;
    FChar = CR;
  }
}

char TInput::Peek(int32_t Ahead) const {
  // FChar is FLine[FPosition - 1]; the one after it is FLine[FPosition].
  const int64_t Index = static_cast<int64_t>(FPosition) - 1 + Ahead;
  // Returns 0 outside the line, so a lookahead never reaches into the next line; FPosition 0 means
  // FChar is not a character of FLine.
  if (FPosition < 1 || Index < 0 || Index >= FLineLength)
    return 0;
  return FLine[static_cast<size_t>(Index)];
}

// Chooses the token from FChar and leaves FChar on the first character after it; FColumn and
// FTokenLine record where the token began.
void TInput::Next() {
  FKind = tkNone;
  FText.clear();
  for (;;) {
    FColumn = FPosition;
    FTokenLine = FLineNumber;
    const char C = FChar;
    // A 0 is the end of input, or a NUL byte inside the line, which is skipped.
    if (C == 0) {
      if (FAtEnd) {
        FKind = tkEndOfFile;
        return;
      }
      NextChar();
      continue;
    }
    if (C == CR) { // FLine never holds a CR: this is the line end
      FKind = tkLineEnd;
      NextChar();
      return;
    }
    if (IsSymbolChar(C)) {
      FKind = tkSymbol;
      FText.assign(1, C);
      NextChar();
      return;
    }
    if (C == '$') {
      FText.assign(1, C);
      NextChar();
      // A '$' followed by hex digits is a hexadecimal number kept with its '$', as "$1F"; a '$'
      // without them is a symbol.
      if (IsHexDigit(FChar) && FPosition <= FLineLength) {
        FKind = tkNumber;
        // FPosition <= FLineLength keeps the number on its own line; beyond it FChar is only the
        // line-end CR.
        while (FPosition <= FLineLength && IsHexDigit(FChar)) {
          FText.push_back(FChar);
          NextChar();
        }
      } else {
        FKind = tkSymbol;
      }
      return;
    }
    // A sign joins the number right after it: "-12" is one number token, while "- 12" is the
    // symbol '-' followed by the number 12.
    if (C == '+' || C == '-') {
      const char N1 = Peek(1);
      if (IsDigit(N1)) {
        FKind = tkNumber;
        FText.assign(1, C);
        NextChar();
        while (FPosition <= FLineLength && IsDigit(FChar)) {
          FText.push_back(FChar);
          NextChar();
        }
        return;
      }
      if (N1 == '$') {
        if (IsHexDigit(Peek(2))) {
          FKind = tkNumber;
          FText.assign(1, C);
          FText.push_back('$');
          NextChar();
          NextChar();
          while (FPosition <= FLineLength && IsHexDigit(FChar)) {
            FText.push_back(FChar);
            NextChar();
          }
          return;
        }
        // A sign and a "$" without digits are dropped together.
        NextChar();
        NextChar();
        continue;
      }
      FKind = tkSymbol;
      FText.assign(1, C);
      NextChar();
      return;
    }
    if (IsDigit(C)) {
      FKind = tkNumber;
      while (FPosition <= FLineLength && IsDigit(FChar)) {
        FText.push_back(FChar);
        NextChar();
      }
      return;
    }
    if (IsLetter(C)) {
      FKind = tkIdentifier;
      while (FPosition <= FLineLength && (IsLetter(FChar) || IsDigit(FChar))) {
        FText.push_back(FChar);
        NextChar();
      }
      return;
    }
    NextChar(); // anything else is skipped
  }
}

// Makes the current token a line end and moves past the rest of FLine, so the next call to Next
// returns the first token of the following line.
void TInput::EndLineHere() {
  FKind = tkLineEnd;
  FText.clear();
  FColumn = FLineLength + 1;
  FPosition = FLineLength + 1;
  FChar = CR;
  NextChar(); // stand at the first character of the following line
}

// Drops the remainder of the line, the current token included; a current line end or end of file
// already stands after its line.
void TInput::SkipLine() {
  if (FKind == tkLineEnd || FKind == tkEndOfFile)
    return;
  EndLineHere();
}

// Returns the line from the current token's first character on. For a line-end token FLine may
// already hold the next line, hence the early return. The text is taken before EndLineHere reads
// the next line into FLine.
std::string TInput::RestOfLine() {
  if (FKind == tkLineEnd || FKind == tkEndOfFile)
    return {};
  std::string Result;
  if (FColumn >= 1 && FColumn <= FLineLength)
    Result = FLine.substr(static_cast<size_t>(FColumn - 1));
  EndLineHere();
  return Result;
}

std::string TInput::LineAfterToken() {
  if (FKind == tkLineEnd || FKind == tkEndOfFile)
    return {};
  std::string Result;
  // Example: in "x 12 abc" the token "12" starts at column 3, so From is 2 + 2 = 4 and the result
  // is " abc".
  const int64_t From = static_cast<int64_t>(FColumn) - 1 + static_cast<int64_t>(FText.size());
  if (FColumn >= 1 && From < FLineLength)
    Result = FLine.substr(static_cast<size_t>(From));
  EndLineHere();
  return Result;
}

bool TInput::IsIdentifier(std::string_view Word) const {
  return FKind == tkIdentifier && SameText(FText, Word);
}

bool TInput::IsSymbol(char Symbol) const {
  return FKind == tkSymbol && FText.size() == 1 && FText[0] == Symbol;
}

// Stops on the first token that is not a line end, end of file included.
void TInput::SkipLineEnds() {
  while (FKind == tkLineEnd)
    Next();
}

// ---- TOutput --------------------------------------------------------------

TOutput::TOutput(const std::string& FileName) : FName(FileName) {
  FOwned.reset(std::fopen(FileName.c_str(), "wb"));
  if (!FOwned)
    RaiseFileError(N_("Cannot create \"%1\": %2"), FileName);
  FStream = FOwned.get();
}

TOutput::TOutput(std::FILE* Stream) : FStream(Stream) {}

TOutput::~TOutput() = default; // an unclosed file is closed without reporting

void TOutput::Fail() {
  // A stream has no name of its own: it is standard output.
  if (FName.empty())
    RaiseReasonError(N_("Cannot write to standard output: %1"));
  RaiseFileError(N_("Cannot write to \"%1\": %2"), FName);
}

// Writes Indent spaces, then Text, then CR LF, raising on the first short write. After Close
// FStream is null, so any later write raises.
void TOutput::WriteLine(int32_t Indent, std::string_view Text) {
  if (FStream == nullptr)
    Fail();
  // The indent in runs rather than a character at a time.
  static constexpr char Spaces[] = "                                                                ";
  constexpr int32_t Run = static_cast<int32_t>(sizeof(Spaces) - 1);
  // The spaces go out in pieces of at most Run characters, so one Spaces array serves any Indent;
  // a zero or negative Indent writes none.
  for (int32_t Left = Indent; Left > 0; Left -= Run) {
    const size_t N = static_cast<size_t>(std::min(Left, Run));
    if (std::fwrite(Spaces, 1, N, FStream) != N)
      Fail();
  }
  if (!Text.empty() && std::fwrite(Text.data(), 1, Text.size(), FStream) != Text.size())
    Fail();
  if (std::fwrite("\r\n", 1, 2, FStream) != 2)
    Fail();
}

// FStream is cleared first, so a second Close does nothing and a later WriteLine raises.
void TOutput::Close() {
  if (FStream == nullptr)
    return;
  std::FILE* F = FStream;
  FStream = nullptr;
  // A stream that is not owned, such as standard output, is only flushed and stays open.
  if (!FOwned) {
    if (std::fflush(F) != 0)
      Fail();
    return;
  }
  // Close is tried even when the flush failed; release keeps FOwned from closing the file a second
  // time.
  const bool Flushed = std::fflush(F) == 0;
  const bool Closed = std::fclose(FOwned.release()) == 0;
  if (!Flushed || !Closed)
    Fail();
}

} // namespace kreslio
