#pragma once

// Reading an activity file key by key. The reader hands out each key in file
// order so that the window can apply it before the next one is read: later
// keys see earlier ones (a procedure is compiled with the palette in force
// where it stands and gets the view in force when it has no display line).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ActivityMode.h"
#include "formats/ActivityPaths.h"
#include "formats/IO.h"
#include "model/Subroutine.h"
#include "util/Types.h"

namespace kreslio {

enum TActivityKeyKind : uint8_t {
  akTask,
  akMode,
  akBackground,
  akX0,
  akY0,
  akGrid,
  akPalette,
  akObject,
  akDirection,
  akPenColour,
  akPenWidth,
  akProcedure,
  akSolution,
  akBlocks,
  akLanguageTask
};

// X0 and Y0 are pixels of a picture no side of which may be this large, so
// arithmetic on them and on picture sizes stays far from overflow.
constexpr int32_t MaxOrigin = 1000000;

// The largest block goal a BLOCKS key may set.
constexpr int32_t MaxBlockGoal = 10000;

struct TCommandVisibility {
  uint8_t Command = cbForward; // TCommandButton
  bool Visible = true;
};

struct TActivityKey {
  TActivityKeyKind Kind = akTask;
  int32_t Line = 0;
  // akTask, akLanguageTask: the raw bytes of the text. akBackground, akObject: the name as
  // written, or for "*" the activity's name with the extension found (".png"
  // when none was found). akSolution: the file name as written.
  std::string Text;
  // akBackground, akObject: the picture file inside the activities folder;
  // akSolution: the program file there. Empty when there is none to load
  // (the problem has been reported).
  std::string Path;
  std::string Language;                     // akLanguageTask: a code of TaskLanguages
  TMode Mode = mdProcedural;                // akMode
  std::vector<TCommandVisibility> Commands; // akMode, in file order
  // akX0, akY0 (clamped to -MaxOrigin..MaxOrigin), akGrid (clamped),
  // akPalette and akPenColour (palette index), akDirection (0..7),
  // akPenWidth (clamped), akBlocks (1..MaxBlockGoal).
  int32_t Value = 0;
  TColor Color = 0;                       // akPalette
  std::unique_ptr<TSubroutine> Procedure; // akProcedure
};

// The view in force where a procedure stands.
struct TActivityView {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Scale = 64;
};

class TActivityReader {
public:
  // Folder: the activities folder (pictures are found only inside it);
  // ActivityName: the file name of the activity, for "*" pictures. Problems
  // go to the input's sink.
  TActivityReader(TInput& Input, std::string Folder, std::string ActivityName);

  // Reads the next key into Key; false at the end of the file. Procedures may
  // call Procedures[0 .. Count-1] and are compiled with Palette, the one in
  // force where they stand.
  bool Next(TActivityKey& Key, const TSubroutines& Procedures, const TActivityView& View,
            const TPalette& Palette);

private:
  // TASK or TASK XX; false when the line is skipped.
  bool ReadTask(TActivityKey& Key);
  void ReadMode(TActivityKey& Key);
  bool ReadNumberKey(TActivityKey& Key, const std::string& Word);
  bool ReadPalette(TActivityKey& Key);
  void ReadPicture(TActivityKey& Key);
  void ReadSolution(TActivityKey& Key);
  bool ReadBlocks(TActivityKey& Key);
  TPictureLookup Find(const std::string& Name, const std::string& RawName, std::string& Path) const;
  bool ReadPen(TActivityKey& Key);
  void UnknownKey(const std::string& Word);
  // The number at the current token, taken; false (nothing taken) otherwise.
  // A number glued to letters ("12a") is reported as read for Key.
  bool TakeNumber(int32_t& Value, const std::string& Key);
  // Reads a number for Key into Value, clamped to Min..Max with a message
  // when it is changed; reports a missing number and gives false.
  bool TakeClampedNumber(int32_t& Value, const std::string& Key, int32_t Min, int32_t Max);
  // Takes an optional "=" (or a ":" in its place, reported) after Key.
  void TakeEquals(const std::string& Key);
  // The value of a key taken from the raw line: after Key, blanks and an
  // optional "=" or ":" removed; the line is ended.
  std::string_view RawValue(const std::string& Key, std::string& Raw);
  // The same for the raw text after Key.
  std::string_view ValueAfter(const std::string& Key, std::string_view Raw);
  // The current word as the teacher wrote it, letters the tokenizer skips
  // (those outside ASCII) included, in UTF-8.
  std::string WrittenWord() const;
  // Takes the current word with the pieces the tokenizer split it into.
  void TakeWord();
  // The rest of the current line as written, in UTF-8, for messages.
  std::string WrittenRest() const;

  TInput& FInput;
  std::string FFolder;
  std::string FActivityName;
  int32_t FTaskLine = 0; // the line of the last TASK key
};

} // namespace kreslio
