#pragma once

// The activities of a session: the list of the activities folder in the
// order offered, the current one, and what they keep from one start to the
// next: the settings file (mode, current activity) and the marks of solved
// activities. A mark names
// the activity's folder and file, so another series with a file of the same
// name is not shown solved. Every write reads the file again and keeps the
// marks another running copy wrote meanwhile.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/Settings.h"

namespace kreslio {

class TActivitySession {
public:
  // SettingsFile is where the settings live; ActivitiesDir (with its "/")
  // the folder whose activities are listed.
  TActivitySession(std::string SettingsFile, std::string ActivitiesDir);

  // Reads the settings (the current activity among them); marks of older
  // files that name only the activity's file count for the activities
  // folder of this start.
  TSettings Load();
  // Writes the mode and the current activity with the union of this copy's
  // marks and those in the file; EInOutError when it cannot be written.
  void Save(bool FreeMode);
  // The look written with the settings (theme, block size).
  void SetLook(bool Contrast, int32_t BlockSize) {
    FContrast = Contrast;
    FBlockSize = BlockSize;
  }

  // Lists the folder anew and finds the current activity in it (or the one
  // before it in order, or the first).
  void Scan();
  const std::vector<std::string>& List() const { return FList; }
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  int32_t Index() const { return FIndex; }
  // The current activity's file name; may name no listed file before Scan.
  const std::string& Name() const { return FName; }
  // Makes activity Index (clamped to the list) current; false when it
  // already is or there is none.
  bool GoTo(int32_t Index);
  // Makes the named activity current (a step undone back to it).
  void SetCurrent(const std::string& Name);

  // The mark's key of an activity file of the activities folder.
  std::string Key(const std::string& ActivityName) const;
  bool IsSolved(const std::string& ActivityName) const;
  // Adds the mark; answers whether it is new (then the caller saves).
  bool MarkSolved(const std::string& ActivityName);
  const std::vector<std::string>& Solved() const { return FSolved; }
  // The best stars kept for an activity with a block goal, 0 for none.
  int32_t Stars(const std::string& ActivityName) const { return StarsOf(FStars, Key(ActivityName)); }
  // Keeps Stars when they beat the kept ones; answers whether they did
  // (then the caller saves).
  bool KeepStars(const std::string& ActivityName, int32_t Stars);
  const std::string& SettingsFile() const { return FSettingsFile; }
  // The settings' speech and sounds switches, as read by Load and written by Save.
  bool Speech() const { return FSpeech; }
  void SetSpeech(bool On) { FSpeech = On; }
  bool Sounds() const { return FSounds; }
  void SetSounds(bool On) { FSounds = On; }

private:
  // Keys for older bare names, each once.
  std::vector<std::string> Keyed(const std::vector<std::string>& Marks) const;

  std::string FSettingsFile;
  std::string FActivitiesDir;
  std::vector<std::string> FSolved;
  std::vector<TStarMark> FStars;
  std::vector<std::string> FList;
  int32_t FIndex = 0;
  std::string FName;
  bool FSpeech = false;
  bool FSounds = true;
  bool FContrast = false;
  int32_t FBlockSize = 100;
};

} // namespace kreslio
