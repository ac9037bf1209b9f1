#pragma once

// The program as a document: its procedures, its undo history (whose clean
// state says whether the child changed anything), the name the dialogs
// propose, and free creation's automatic file "program.txt" with its
// previous version.
// The file is written only when the program differs from what is on disk,
// and only over the file this copy read or last wrote: when another copy of
// Kreslío changed it meanwhile, this copy's program goes beside it instead.
// A file that cannot be read is moved aside, never written over.

#include <cstdint>
#include <functional>
#include <string>

#include "app/UndoHistory.h"

namespace kreslio {

// What a file on disk was when this copy last read or wrote it.
struct TFileIdentity {
  bool Exists = false;
  uintmax_t Size = 0;
  int64_t Time = 0; // modification time, nanoseconds
  std::string Content;

  bool operator==(const TFileIdentity&) const = default;
};

// The file's identity now; EInOutError when it is there but cannot be read
// (a folder in its place, no permission, a read error).
TFileIdentity ReadFileIdentity(const std::string& FileName);

class TProgramDocument {
public:
  // ProgramFile is "program.txt", BackupFile where its previous version goes.
  TProgramDocument(std::string ProgramFile, std::string BackupFile);

  // Procedure I calls only procedures before it; the window shows them.
  TSubroutines& Procedures() { return FProcedures; }
  const TSubroutines& Procedures() const { return FProcedures; }
  // The procedures as a program file holds them.
  std::string Text() const;

  TUndoHistory& History() { return FHistory; }
  const TUndoHistory& History() const { return FHistory; }
  // The child changed the program since it was loaded, saved or started.
  bool Modified() const { return !FHistory.Clean(); }

  // The name the open and save dialogs propose.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Name) { FFileName = Name; }

  // The automatic file as read at start.
  struct TStart {
    bool Exists = false;
    std::string Text;
    // Not empty when the file could not be read: why, and where it was
    // moved (empty when it could not be moved; this copy then saves beside).
    std::string Problem;
    std::string MovedTo;
  };
  TStart ReadAutoProgram();
  // The text read at start held no program although it is not blank (a
  // file of another kind): it is moved aside like an unreadable one.
  // Answers where it went, empty when it stays (saves then go beside).
  std::string SetAsideUnusable();

  // The program as this copy read the file (or began, when there was none),
  // in written form: a save of the same text writes nothing.
  void SetBaseline(const std::string& Text) { FBaseline = Text; }

  // What a save did.
  struct TSaveOutcome {
    bool Written = false;
    // Where this copy's program went instead of the automatic file, when
    // that file was changed by another copy or could not be read (told once).
    std::string Beside;
  };
  // Writes Text when it differs from the baseline and from the file; rotates the
  // previous version into the backup at the first real save of the session.
  // EInOutError when the file cannot be written (the old one stays).
  TSaveOutcome SaveIfChanged(const std::string& Text, bool Durable = true);
  // Where the program goes now: the automatic file, or the file beside it.
  const std::string& Target() const { return FTarget; }
  bool BackupRotated() const { return FBackupRotated; }

  // Another running copy uses the same automatic file (a presence file
  // beside it names a living process). Claims the presence for this copy.
  bool ClaimPresence();
  // Removes the presence file when it is still this copy's.
  void ReleasePresence();
  std::string PresenceFile() const { return FProgramFile + ".lock"; }

private:
  // A free name beside the automatic file: "program-<Tag>-<time>.txt".
  // Take claims a name in one step (0) or says why not (an errno value;
  // EEXIST: another copy has it, so the next name is tried); "" when
  // nothing could be claimed, the error in Failure.
  std::string NameBeside(const std::string& Tag, const std::function<int(const std::string&)>& Take,
                         int& Failure) const;
  // A free name beside, taken by an empty file of this copy.
  std::string NameBeside(const std::string& Tag) const;
  void WriteFile(const std::string& Name, const std::string& Text, bool Durable);

  std::string FProgramFile;
  std::string FBackupFile;
  std::string FTarget;
  TSubroutines FProcedures;
  TUndoHistory FHistory;
  std::string FFileName;
  TFileIdentity FKnown; // of FTarget
  std::string FBaseline;
  bool FBackupRotated = false;
  bool FPresenceClaimed = false;
};

} // namespace kreslio
