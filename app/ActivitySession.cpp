/*
 * Holds a session's activity list, its current activity, and the solved and star marks, read from
 * and written to the settings file. Load should come before Scan, so the saved activity name is
 * looked up in the fresh list. Marks are keys made of the activities folder and the file name.
 * Save reads the file again and writes the union of its marks and this copy's marks, then keeps
 * that union.
 */
#include "app/ActivitySession.h"

#include <algorithm>
#include <utility>

#include "formats/ActivityList.h"
#include "util/Utils.h"

namespace kreslio {

TActivitySession::TActivitySession(std::string SettingsFile, std::string ActivitiesDir)
    : FSettingsFile(std::move(SettingsFile)), FActivitiesDir(std::move(ActivitiesDir)) {}

std::string TActivitySession::Key(const std::string& ActivityName) const {
  // FActivitiesDir carries its trailing "/", so "dir/" and "a.txt" give "dir/a.txt".
  return FActivitiesDir + ActivityName;
}

// Bare names become keys and duplicates are dropped, first one kept: with "dir/", the marks
// "a.txt" and "dir/a.txt" give the single key "dir/a.txt".
std::vector<std::string> TActivitySession::Keyed(const std::vector<std::string>& Marks) const {
  std::vector<std::string> Result;
  for (const std::string& M : Marks) {
    // A key holds a folder; an older mark is the bare file name.
    std::string K = M.find('/') == std::string::npos ? Key(M) : M;
    if (std::find(Result.begin(), Result.end(), K) == Result.end())
      Result.push_back(std::move(K));
  }
  return Result;
}

TSettings TActivitySession::Load() {
  TSettings Settings = LoadSettings(FSettingsFile);
  // The converted marks are put into the returned settings too, so callers see keys only.
  FSolved = Keyed(Settings.Solved);
  Settings.Solved = FSolved;
  FStars = Settings.Stars;
  FName = Settings.ActivityName;
  FSpeech = Settings.Speech;
  FSounds = Settings.Sounds;
  return Settings;
}

void TActivitySession::Scan() {
  FList = ScanActivityFiles(FActivitiesDir);
  FIndex = FindActivityIndex(FList, FName);
  // The name is set to the entry FindActivityIndex chose, or cleared when the folder holds no
  // activity.
  FName = FList.empty() ? std::string() : FList[static_cast<size_t>(FIndex)];
}

bool TActivitySession::GoTo(int32_t Index) {
  if (FList.empty())
    return false;
  // With 5 activities GoTo(9) lands on 4; it answers false when that is already current.
  Index = Clamp(Index, 0, Count() - 1);
  if (Index == FIndex)
    return false;
  FIndex = Index;
  FName = FList[static_cast<size_t>(Index)];
  return true;
}

// The name is taken even when it is not listed; FIndex then keeps its old value.
void TActivitySession::SetCurrent(const std::string& Name) {
  FName = Name;
  const auto It = std::find(FList.begin(), FList.end(), Name);
  if (It != FList.end())
    FIndex = static_cast<int32_t>(It - FList.begin());
}

void TActivitySession::Save(bool FreeMode) {
  // The file's marks first: another copy may have added some since this one read it.
  const TSettings Before = LoadSettings(FSettingsFile);
  std::vector<std::string> Marks = Keyed(Before.Solved);
  for (const std::string& M : FSolved)
    if (std::find(Marks.begin(), Marks.end(), M) == Marks.end())
      Marks.push_back(M);
  std::vector<TStarMark> Stars = Before.Stars;
  MergeStars(Stars, FStars);
  // Aggregate order: free mode, current name, solved marks, stars; the switches and look are set
  // after.
  TSettings Settings{FreeMode, FName, Marks, Stars};
  Settings.Speech = FSpeech;
  Settings.Sounds = FSounds;
  Settings.Contrast = FContrast;
  Settings.BlockSize = FBlockSize;
  SaveSettings(FSettingsFile, Settings);
  // The merged marks stay in memory, so IsSolved and the next Save see those another copy added.
  FSolved = std::move(Marks);
  FStars = std::move(Stars);
}

bool TActivitySession::IsSolved(const std::string& ActivityName) const {
  return !ActivityName.empty() &&
         std::find(FSolved.begin(), FSolved.end(), Key(ActivityName)) != FSolved.end();
}

bool TActivitySession::MarkSolved(const std::string& ActivityName) {
  if (ActivityName.empty() || IsSolved(ActivityName))
    return false;
  FSolved.push_back(Key(ActivityName));
  return true;
}

bool TActivitySession::KeepStars(const std::string& ActivityName, int32_t Stars) {
  // Only a higher count is kept: equal stars, or 0 for an activity with none, answer false.
  if (ActivityName.empty() || Stars <= this->Stars(ActivityName))
    return false;
  MergeStars(FStars, {{Key(ActivityName), Stars}});
  return true;
}

} // namespace kreslio
