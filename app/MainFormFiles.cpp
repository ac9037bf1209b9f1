#include <cstdio>
#include <filesystem>

#include "app/MainForm.h"
#include "formats/Settings.h"
#include "platform/windows/MessageBox.h"
#include "raster/DrawingExport.h"
#include "util/Text.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

// The extension of each type of the save dialog, by its 1-based index.
const char* const SaveTypeExtensions[] = {".txt", ".wmf", ".png"};

void TellOnStderr(const std::exception& E) { std::fprintf(stderr, "kreslio: %s\n", E.what()); }

} // namespace

std::string TMainForm::SaveAtExit() {
  if (FSavedAtExit)
    return {};
  FSavedAtExit = true;
  const TFileLocations L = FileLocations();
  // The program is saved even when the settings cannot be: a read-only
  // settings file must not cost the child's work.
  try {
    PrepareSettingsFolder(L);
    SaveSettings(L.SettingsFile, {FMode == mdFree, FActivityName, FSolved});
  } catch (const std::exception& E) {
    TellOnStderr(E);
  }
  if (FMode != mdFree)
    return {};
  try {
    SaveAutoProgram();
  } catch (const std::exception& E) {
    // The previous program stays in program.bak.
    TellOnStderr(E);
    return E.what();
  }
  return {};
}

bool TMainForm::FormCloseQuery() {
  // A drag or a popup ends before the program is written.
  CancelInteraction();
  const std::string Problem = SaveAtExit();
  if (Problem.empty())
    return true;
  MessageBox("Program sa nepodarilo uložiť na ďalšie spustenie.\n" + Problem, "Kreslío",
             MB_OK | MB_ICONERROR);
  if (ConfirmLeave(false))
    return true;
  // The window stays with its program; the next close tries again.
  FSavedAtExit = false;
  return false;
}

void TMainForm::PrepareProgramsDir() {
  const TFileLocations L = FileLocations();
  try {
    PrepareProgramsFolder(L);
  } catch (const std::exception& E) {
    // The dialog still opens, elsewhere: the child can save where it may.
    if (!FProgramsDirProblemTold) {
      FProgramsDirProblemTold = true;
      TellOnStderr(E);
      ShowError(E);
    }
  }
  OpenDialog.InitialDir = SaveDialog.InitialDir = L.ProgramsDir;
}

bool TMainForm::OpenProgram() {
  PrepareProgramsDir();
  if (!FFileName.empty())
    OpenDialog.FileName = SaveDialog.FileName = FFileName;
  if (!OpenDialog.Execute())
    return false;
  try {
    LoadProgram(OpenDialog.FileName);
  } catch (const std::exception& E) {
    ShowError(E);
    return false;
  }
  FFileName = OpenDialog.FileName;
  PaintDrawing(false);
  return true;
}

// The final name's extension decides what is written, whatever type is chosen.
TMainForm::TSaveResult TMainForm::SaveProgramAs() {
  PrepareProgramsDir();
  if (!FFileName.empty())
    OpenDialog.FileName = SaveDialog.FileName = FFileName;
  if (!SaveDialog.Execute())
    return srCancelled;
  const std::string Name = SaveDialog.FileName;
  const std::string Ext = UpperExtension(Name);
  try {
    if (Ext == ".WMF") {
      ExportMetafile(FRunner.DisplayList(), FView.Scale(), Name);
      return srExported;
    }
    if (Ext == ".PNG") {
      ExportPng(FRunner.DisplayList(), FView.Scale(), Name);
      return srExported;
    }
    SaveProgram(Name);
  } catch (const std::exception& E) {
    ShowError(E);
    return srCancelled;
  }
  FFileName = Name;
  FModified = false;
  FHistory.MarkClean();
  return srSaved;
}

void TMainForm::SaveDialogTypeChange() {
  const std::string Text = SaveDialog.FileNameText();
  std::error_code Error;
  if (!Text.empty() && std::filesystem::equivalent(Text, ProgramsDir(), Error))
    return;
  std::filesystem::path Name = std::filesystem::path(Text).filename();
  if (Name.empty())
    return;
  const int32_t Type = SaveDialog.FilterIndex;
  if (Type < 1 || Type > 3)
    return;
  Name.replace_extension(SaveTypeExtensions[Type - 1]);
  SaveDialog.SetFileNameText(Name.string());
}

} // namespace kreslio
