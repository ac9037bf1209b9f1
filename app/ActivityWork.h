#pragma once

// The child's work in each activity, kept in the work folder as a program
// file named like the activity's file. A change is noted with the program as
// it is then and written soon after (or at once on leaving), through a
// temporary file beside the target and an atomic rename, so a reader never
// sees a half-written file. A work file that cannot be read is moved aside,
// never written over.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/UndoHistory.h"

namespace kreslio {

class TActivityWork {
public:
  // A change is on disk at most this long after it was made.
  static constexpr uint32_t SaveDelay = 500;

  // Dir (with its "/") is the work folder, made when first written; empty
  // when there is none, Problem then says why (technical).
  TActivityWork(std::string Dir, std::string Problem);

  const std::string& Dir() const { return FDir; }
  // The work file of an activity file's name.
  std::string FileOf(const std::string& ActivityName) const { return FDir + ActivityName; }

  // What the work folder holds for an activity.
  struct TRead {
    bool Exists = false;
    std::string Text;
    // Not empty when the file could not be read: why (technical), and where
    // it was moved (empty when it could not be moved).
    std::string Problem;
    std::string MovedTo;
  };
  TRead Read(const std::string& ActivityName);
  // A file read whole whose text is no work of the activity: moved aside as
  // an unreadable one. Answers where it went, empty when it stays.
  std::string SetAside(const std::string& ActivityName, const std::string& Why);

  // The program of an activity as the undo history holds it, in the program
  // format.
  static std::string TextOf(const TProgramState& State);

  // The activity's program changed to State; written by the next Flush.
  void Changed(const std::string& ActivityName, const TProgramState& State);
  bool Pending() const { return !FPending.empty(); }
  // Writes every noted change that differs from its file; Durable forces it
  // to the disk. Raises EInOutError naming the first file that could not be
  // written; the others are written still and the failed one stays noted.
  void Flush(bool Durable);

private:
  // A free name beside the work file: "<stem>-<Tag>-<time>.txt".
  std::string NameBeside(const std::string& ActivityName, const std::string& Tag) const;

  std::string FDir;
  std::string FProblem;
  // The program noted for each activity, not yet written.
  std::map<std::string, TProgramState> FPending;
  // The text each work file holds as this copy read or wrote it.
  std::map<std::string, std::string> FOnDisk;
  // Activities whose unreadable work could not be moved aside: never
  // written over this session.
  std::vector<std::string> FBlocked;
};

} // namespace kreslio
