#include <filesystem>

#include "app/MainForm.h"
#include "raster/DrawingExport.h"
#include "util/Text.h"

namespace kreslio {

namespace {

// The extension of each type of the save dialog, by its 1-based index.
const char* const SaveTypeExtensions[] = {".txt", ".wmf", ".png"};

} // namespace

bool TMainForm::OpenProgram() {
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
