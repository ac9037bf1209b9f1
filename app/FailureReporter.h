#pragma once

// One place that tells about failures: a short Slovak sentence for the child
// (and the teacher) in a box, the technical text on stderr for the teacher.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace kreslio {

enum TFailureKind : uint8_t {
  fkOpenProgram,    // a program file chosen in the open dialog
  fkSaveProgram,    // a program file chosen in the save dialog
  fkExportPicture,  // a picture chosen in the save dialog
  fkAutoSave,       // "program.txt" at exit or on the timer
  fkProgramsFolder, // the folder of the dialogs could not be made
  fkActivity,       // an activity file could not be read whole
  fkSettings,       // the settings (mode, activity, solved marks)
  fkActivityWork,   // the child's kept work in an activity
  fkClassFolder,    // the class folder, when the child works on the machine
  fkUnexpected,     // anything else that reached the message loop
};

// A failure as it is told: the technical text, and the system's error
// number (errno) when the system gave one, else 0.
struct TFailure {
  std::string Technical;
  int Code = 0;
};

// The failure an exception tells of; the number travels with EInOutError.
TFailure FailureOf(const std::exception& Error);

// What the child reads for a failure of Kind: the sentence of the kind, and
// a second one when the cause is one a child or teacher can act on (a full
// disk, no permission). The cause is known by the error number, whatever
// language the technical text is in; only a failure without a number is
// read by the C library's English words.
std::string FailureText(TFailureKind Kind, const TFailure& Failure);

// Writes "kreslio: Technical" on stderr.
void TellTeacher(const std::string& Technical);

// Tells on stderr and shows FailureText in an error box.
void ReportFailure(TFailureKind Kind, const TFailure& Failure);
void ReportFailure(TFailureKind Kind, const std::exception& Error);

// Told every text a box of this reporter shows, before it shows (tests
// read what the child reads); null for none.
void SetBoxObserver(std::function<void(const std::string& Text)> Observer);

// Shows a notice (Text is already Slovak) in an information box, and
// Technical, when given, on stderr.
void ReportNotice(const std::string& Text, const std::string& Technical = {});

} // namespace kreslio
