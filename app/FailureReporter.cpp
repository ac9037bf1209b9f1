/*
 * Turns a failure into a sentence for the child, shown in a box, and a technical line for the
 * teacher on stderr. FailureOf takes the exception's text, plus the error number when the
 * exception is an EInOutError. FailureText joins the kind's sentence with a cause sentence, found
 * by that number or, only when there is none, by the English words of the text. ReportFailure and
 * ReportNotice write to stderr first and then call ShowBox, which hands the text to the one shared
 * observer before the box is shown.
 */
#include "app/FailureReporter.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "app/ClassFolder.h"
#include "platform/windows/MessageBox.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Each kind has its own translated sentence; fkUnexpected, and any value outside the enum, falls
// through to the general sentence after the switch.
std::string KindSentence(TFailureKind Kind) {
  switch (Kind) {
  case fkOpenProgram:
    return Tr("The program could not be opened.");
  case fkSaveProgram:
    return Tr("The program could not be saved.");
  case fkExportPicture:
    return Tr("The picture could not be saved.");
  case fkAutoSave:
    return Tr("The program could not be kept for the next start.");
  case fkProgramsFolder:
    return Tr("The folder for programs could not be made ready. Save the program somewhere else.");
  case fkActivity:
    return Tr("The activity could not be loaded whole.");
  case fkSettings:
    return Tr("The settings could not be saved.");
  case fkActivityWork:
    return Tr("Your work in the activity cannot be saved. Show this to your teacher.");
  case fkClassFolder:
    return Tr(ClassUnusableText);
  case fkUnexpected:
    break;
  }
  return Tr("Something went wrong.");
}

// The causes worth a second sentence, by the system's error number.
struct TCodeCause {
  int Code;
  const char* Sentence;
};
// The sentences are only marked with N_ here; FailureText translates them with Tr when it uses
// them.
const TCodeCause CodeCauses[] = {
    {ENOSPC, N_("The disk is full.")},
    {EDQUOT, N_("The disk is full.")},
    {EACCES, N_("Writing here is not allowed.")},
    {EPERM, N_("Writing here is not allowed.")},
    {EROFS, N_("Writing here is not allowed.")},
    {ENOENT, N_("The file or folder was not found.")},
    {ENOTDIR, N_("The file or folder was not found.")},
    {EISDIR, N_("There is a folder in that place, not a file.")},
};

// A failure without a number (a picture's size, a library that only gives
// words): the C library's words, which stay English in every language.
struct TCause {
  const char* Technical;
  const char* Sentence;
};
// These are matched as substrings of the technical text, in this order, so the first fragment
// found decides; "is out of range" is only part of a message.
const TCause Causes[] = {
    {"No space left on device", N_("The disk is full.")},
    {"Disk quota exceeded", N_("The disk is full.")},
    {"Permission denied", N_("Writing here is not allowed.")},
    {"Read-only file system", N_("Writing here is not allowed.")},
    {"No such file or directory", N_("The file or folder was not found.")},
    {"Not a directory", N_("The file or folder was not found.")},
    {"Is a directory", N_("There is a folder in that place, not a file.")},
    {"is out of range", N_("The picture is too big.")},
};

// A nonzero Code decides alone: a number that is not in CodeCauses gives no sentence, even when
// the text would match Causes. Example: Code ENOSPC gives "The disk is full."; Code 0 with text
// "open x: Permission denied" gives "Writing here is not allowed."; nullptr means no second
// sentence.
const char* CauseSentence(const TFailure& Failure) {
  if (Failure.Code != 0) {
    for (const TCodeCause& C : CodeCauses)
      if (C.Code == Failure.Code)
        return C.Sentence;
    return nullptr;
  }
  for (const TCause& C : Causes)
    if (Failure.Technical.find(C.Technical) != std::string::npos)
      return C.Sentence;
  return nullptr;
}

// The function-local static exists on first use, whatever the order of static initialisation; an
// empty function means no observer.
std::function<void(const std::string&)>& BoxObserver() {
  static std::function<void(const std::string&)> Observer;
  return Observer;
}

// The observer gets the text before MessageBox is called.
void ShowBox(const std::string& Text, uint32_t Flags) {
  if (BoxObserver())
    BoxObserver()(Text);
  MessageBox(Text, ProductName(), Flags);
}

} // namespace

void SetBoxObserver(std::function<void(const std::string& Text)> Observer) {
  BoxObserver() = std::move(Observer);
}

// Only EInOutError carries a number; any other exception gives Code 0, so its cause is found by
// its words.
TFailure FailureOf(const std::exception& Error) {
  const auto* InOut = dynamic_cast<const EInOutError*>(&Error);
  return {Error.what(), InOut != nullptr ? InOut->Code() : 0};
}

// Example: fkSaveProgram with Code EACCES gives the save sentence, a newline, then the translated
// "Writing here is not allowed.".
std::string FailureText(TFailureKind Kind, const TFailure& Failure) {
  std::string Text = KindSentence(Kind);
  if (const char* Sentence = CauseSentence(Failure)) {
    Text += "\n";
    Text += Tr(Sentence);
  }
  return Text;
}

void TellTeacher(const std::string& Technical) { std::fprintf(stderr, "kreslio: %s\n", Technical.c_str()); }

void ReportFailure(TFailureKind Kind, const TFailure& Failure) {
  TellTeacher(Failure.Technical);
  ShowBox(FailureText(Kind, Failure), MB_OK | MB_ICONERROR);
}

void ReportFailure(TFailureKind Kind, const std::exception& Error) { ReportFailure(Kind, FailureOf(Error)); }

// An empty Technical writes nothing to stderr; Text is shown as given, without Tr.
void ReportNotice(const std::string& Text, const std::string& Technical) {
  if (!Technical.empty())
    TellTeacher(Technical);
  ShowBox(Text, MB_OK | MB_ICONINFORMATION);
}

} // namespace kreslio
