#pragma once

// File open and save dialogs: a modal form with the current folder, the
// folders and the files that match the selected type, a file-name box, the
// type choice (with an event when it changes) and the two buttons.

#include <string>
#include <vector>

#include "platform/windows/Events.h"

namespace kreslio {

using TOpenOptions = uint32_t;
enum : TOpenOptions { ofOverwritePrompt = 1, ofPathMustExist = 2, ofFileMustExist = 4 };

class TFileDialog : public TObject {
public:
  explicit TFileDialog(bool Save) : FSave(Save) {}

  // "Name (*.txt)|*.txt|Other (*.png)|*.png": pairs of caption and pattern.
  std::string Filter;
  int32_t FilterIndex = 1; // 1-based, as the filter lists the types
  std::string DefaultExt;  // without the dot
  std::string FileName;    // proposed on opening, chosen on return
  std::string InitialDir;
  std::string Title;
  TOpenOptions Options = 0;
  TNotifyEvent OnTypeChange;

  // Runs the dialog; true when a name was chosen (then in FileName).
  bool Execute();
  bool IsSave() const { return FSave; }
  // While the dialog runs: the text of its file-name box.
  std::string FileNameText() const;
  void SetFileNameText(const std::string& Text);
  // While the dialog runs: the names its list shows, in order.
  std::vector<std::string> ListedNames() const;

  // The caption and pattern pairs of Filter.
  std::vector<std::pair<std::string, std::string>> FilterTypes() const;

private:
  friend class TFileDialogForm;
  bool FSave;
  class TFileDialogForm* FForm = nullptr;
};

class TOpenDialog : public TFileDialog {
public:
  TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
public:
  TSaveDialog() : TFileDialog(true) {}
};

// True when Name matches a pattern such as "*.txt" (case-insensitive; "*"
// and "?" wildcards; several patterns separated by ";").
bool MatchesFilePattern(const std::string& Name, const std::string& Patterns);

} // namespace kreslio
