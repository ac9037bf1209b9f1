#pragma once

// The line tokenizer and the line writer on which every text file rests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/FileHandle.h"

namespace kreslio {

enum TTokenKind : uint8_t {
  tkNone = 0,
  tkIdentifier = 1,
  tkNumber = 2,
  tkSymbol = 3,
  tkLineEnd = 4,
  tkEndOfFile = 5
};

// Something a reader skipped or changed, at a 1-based line of its input, in
// the language of the run. The command line prints these; the window lists
// an activity's for the teacher.
struct TReadProblem {
  int32_t Line = 0;
  std::string Message;
};
using TReadProblems = std::vector<TReadProblem>;

// A sink keeps this many problems and then one line saying the rest were
// left out, so a file with a problem on every line cannot exhaust memory.
constexpr size_t MaxReadProblems = 1000;

// One text file being tokenized. The current token is always the next one not
// yet taken by the caller: look at Kind, Text and Column, then call Next.
class TInput {
public:
  // Opens the file; EInOutError when it cannot be opened or read.
  explicit TInput(const std::string& FileName);
  // Tokenizes text held in memory (tests, fuzzing, embedded data).
  static std::unique_ptr<TInput> FromText(std::string_view Text);

  void Next();
  void SkipLine();
  std::string RestOfLine();
  // The raw text of the current token's line after that token (skipped
  // characters included, nothing trimmed), then ends the line like SkipLine.
  std::string LineAfterToken();

  // Convenience for readers.
  bool IsIdentifier(std::string_view Word) const;
  bool IsSymbol(char Symbol) const;
  void SkipLineEnds();

  TTokenKind Kind() const { return FKind; }
  const std::string& Text() const { return FText; }
  int32_t Column() const { return FColumn; }
  bool AtEnd() const { return FAtEnd; }
  // The 1-based line of the current token.
  int32_t Line() const { return FTokenLine; }
  // The raw bytes of the line being read; while the current token is a word
  // or a number, that token's line.
  std::string_view LineText() const { return FLine; }

  // Problems go to Sink (not owned) when one is set; readers call Problem.
  void SetProblems(TReadProblems* Sink) { FProblems = Sink; }
  void Problem(std::string Message) { ProblemAt(FTokenLine, std::move(Message)); }
  void ProblemAt(int32_t Line, std::string Message);

private:
  TInput() = default;
  void Open();
  void NextChar();
  // Reads the next line without its break; false when the input is exhausted.
  bool ReadLine(std::string& Line);
  bool SourceAtEnd();
  int ReadByte(); // -1 at the end of the input
  bool FillBuffer();
  char Peek(int32_t Ahead) const; // character Ahead places after FChar in the line, or 0
  void EndLineHere();

  TFileHandle FFile;
  std::string FBuffer;
  size_t FBufferPos = 0;
  bool FSourceDone = false;

  std::string FLine;
  int32_t FLineLength = 0;
  char FChar = 0;
  int32_t FPosition = 0;
  TTokenKind FKind = tkNone;
  std::string FText;
  int32_t FColumn = 0;
  bool FAtEnd = false;
  int32_t FLineNumber = 0; // lines read so far
  int32_t FTokenLine = 0;
  TReadProblems* FProblems = nullptr;
};

// One text file open for writing, line by line, with CR LF breaks.
class TOutput {
public:
  // Creates or empties the file; EInOutError on failure.
  explicit TOutput(const std::string& FileName);
  // Writes to a stream that stays open and is not owned (standard output).
  explicit TOutput(std::FILE* Stream);
  ~TOutput();
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  void WriteLine(int32_t Indent, std::string_view Text);
  // Flushes and closes; EInOutError when the data could not be written.
  void Close();

private:
  // Raises EInOutError for a failed write, with the system's reason.
  void Fail();

  TFileHandle FOwned;
  std::FILE* FStream = nullptr;
  std::string FName; // empty for a stream
};

} // namespace kreslio
