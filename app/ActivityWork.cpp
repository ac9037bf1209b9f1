/*
 * Keeps the child's work for each activity in the work folder. Read loads a work file and records
 * its text in FOnDisk. Changed notes the latest program for an activity, and Flush writes each
 * noted program whose text differs from that record, through TReplacingFile. A file that cannot be
 * read is renamed aside; when even that fails, the activity goes into FBlocked, and Flush then
 * drops its changes instead of writing over the file.
 */
#include "app/ActivityWork.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "app/ProgramDocument.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

// "20261215-234501": sorts by time, no characters a file system refuses.
std::string TimeTag() {
  // The format has a fixed length of 15 characters, which fits the 32-byte buffer.
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  ::localtime_r(&Now, &Local);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y%m%d-%H%M%S", &Local);
  return Text;
}

} // namespace

TActivityWork::TActivityWork(std::string Dir, std::string Problem)
    : FDir(std::move(Dir)), FProblem(std::move(Problem)) {}

std::string TActivityWork::NameBeside(const std::string& ActivityName, const std::string& Tag) const {
  // The extension is cut only when the dot is not first, so ".a" stays whole and "kruh.txt" gives
  // "kruh". The name is then "<dir>kruh-<Tag>-<time>.txt", followed by "-2", "-3" and so on while
  // that name is taken.
  std::string Stem = ActivityName;
  const size_t Dot = Stem.rfind('.');
  if (Dot != std::string::npos && Dot > 0)
    Stem.erase(Dot);
  Stem = FDir + Stem + "-" + Tag + "-" + TimeTag();
  std::error_code Error;
  std::string Name = Stem + ".txt";
  // symlink_status does not follow links, so a link, even a dangling one, counts as taken and is
  // never renamed over.
  for (int N = 2; std::filesystem::exists(std::filesystem::symlink_status(Name, Error)); ++N)
    Name = Stem + "-" + std::to_string(N) + ".txt";
  return Name;
}

TActivityWork::TRead TActivityWork::Read(const std::string& ActivityName) {
  TRead Result;
  // With no work folder or no name, the answer is an empty TRead with Exists false.
  if (FDir.empty() || ActivityName.empty())
    return Result;
  try {
    TFileIdentity File = ReadFileIdentity(FileOf(ActivityName));
    Result.Exists = File.Exists;
    Result.Text = std::move(File.Content);
    if (Result.Exists)
      FOnDisk[ActivityName] = Result.Text;
    else
      FOnDisk.erase(ActivityName);
  } catch (const EInOutError& E) {
    // An unreadable file counts as existing, so the caller does not treat the activity as new
    // work.
    Result.Exists = true;
    Result.Problem = E.what();
    Result.MovedTo = SetAside(ActivityName, E.what());
  }
  return Result;
}

std::string TActivityWork::SetAside(const std::string& ActivityName, const std::string& Why) {
  const std::string From = FileOf(ActivityName);
  const std::string Aside = NameBeside(ActivityName, "necitatelna");
  std::error_code Error;
  std::filesystem::rename(From, Aside, Error);
  // Forgotten either way: a moved file leaves nothing to compare with, and a blocked one is never
  // written.
  FOnDisk.erase(ActivityName);
  if (!Error) {
    std::fprintf(stderr, "kreslio: %s\n", Fill(Tr("%1; moved to \"%2\""), {Why, Aside}).c_str());
    return Aside;
  }
  // It stays where it is, and so it is never written over.
  std::fprintf(stderr, "kreslio: %s\n",
               Fill(Tr("%1; cannot move it aside: %2"), {Why, Error.message()}).c_str());
  if (std::find(FBlocked.begin(), FBlocked.end(), ActivityName) == FBlocked.end())
    FBlocked.push_back(ActivityName);
  return {};
}

std::string TActivityWork::TextOf(const TProgramState& State) {
  // Each procedure's text plus two characters for its "\r\n", so the string is allocated once.
  size_t Size = 0;
  for (const TProcedureText& P : State.Procedures)
    Size += P->size() + 2;
  std::string Text;
  Text.reserve(Size);
  // As the program writer separates procedures: an empty line after each.
  for (const TProcedureText& P : State.Procedures) {
    Text += *P;
    Text += "\r\n";
  }
  return Text;
}

void TActivityWork::Changed(const std::string& ActivityName, const TProgramState& State) {
  if (ActivityName.empty())
    return;
  // A later change replaces the earlier noted one, so only the latest program of each activity is
  // written.
  FPending[ActivityName] = State;
}

void TActivityWork::Flush(bool Durable) {
  std::string Failure;
  int FailureCode = 0;
  for (auto It = FPending.begin(); It != FPending.end();) {
    const std::string& Name = It->first;
    // Changes of blocked activities are discarded, never written.
    if (std::find(FBlocked.begin(), FBlocked.end(), Name) != FBlocked.end()) {
      It = FPending.erase(It);
      continue;
    }
    const std::string Text = TextOf(It->second);
    const auto Known = FOnDisk.find(Name);
    // Text equal to what the file already holds is dropped without a write.
    if (Known != FOnDisk.end() && Known->second == Text) {
      It = FPending.erase(It);
      continue;
    }
    try {
      // Without a work folder, every pending change fails with FProblem and stays noted.
      if (FDir.empty())
        throw EInOutError(FProblem);
      EnsureFolder(FDir, 0755, 0700);
      TReplacingFile File(FileOf(Name), Durable);
      File.Write(Text.data(), Text.size());
      File.Commit();
      FOnDisk[Name] = Text;
      It = FPending.erase(It);
    } catch (const EInOutError& E) {
      // Only the first failure is kept for the exception; the loop goes on, so the other files are
      // still written.
      if (Failure.empty()) {
        Failure = E.what();
        FailureCode = E.Code();
      }
      // The failed change stays in FPending for the next Flush.
      ++It;
    }
  }
  if (!Failure.empty())
    throw EInOutError(Failure, FailureCode);
}

} // namespace kreslio
