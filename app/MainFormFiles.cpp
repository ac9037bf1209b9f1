#include <cstdio>
#include <filesystem>

#include "app/MainForm.h"
#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/WindowSystem.h"
#include "raster/DrawingExport.h"
#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

// The extension of each type of the save dialog, by its 1-based index.
const char* const SaveTypeExtensions[] = {".txt", ".wmf", ".png"};

// Shows the start-up notices once the message loop runs.
constexpr UINT WM_SHOWNOTICES = WM_USER + 0x171;

std::string BaseName(const std::string& Path) { return std::filesystem::path(Path).filename().string(); }

bool Blank(const std::string& Text) { return Text.find_first_not_of(" \t\r\n\x1A") == std::string::npos; }

std::string BesideText(const std::string& Beside) {
  return Fill(Tr("Another Kreslio window changed the program in the file meanwhile.\n"
                 "So that nothing is lost, your program is saved beside it as \u201e%1\u201c."),
              {BaseName(Beside)});
}

} // namespace

std::string TMainForm::ProgramText() const { return FDocument.Text(); }

void TMainForm::LoadProgramText(const std::string& Text) {
  TSubroutines Read;
  {
    const std::unique_ptr<TInput> Input = TInput::FromText(Text);
    while (Input->Kind() != tkEndOfFile) {
      if (auto P = ReadProcedure(*Input, Read, static_cast<int32_t>(Read.size()), 0, 0, NewProcedureScale,
                                 FPalette))
        Read.push_back(std::move(P));
      else
        Input->Next();
    }
  }
  ClearProcedures();
  FRunner.DisplayList().Clear();
  for (auto& P : Read)
    AddProcedure(std::move(P));
  ResetHistory();
}

void TMainForm::ReadAutoProgram() {
  if (FLocations.ProgramFile.empty())
    return;
  const TProgramDocument::TStart Start = FDocument.ReadAutoProgram();
  std::string MovedTo = Start.MovedTo;
  if (Start.Problem.empty()) {
    if (!Start.Exists)
      return;
    LoadProgramText(Start.Text);
    if (!FProcedures.empty() || Blank(Start.Text))
      return;
    // Not blank, yet no program in it: a file of another kind.
    TellTeacher(Fill(Tr("\"%1\" holds no program"), {FLocations.ProgramFile}));
    MovedTo = FDocument.SetAsideUnusable();
  } else {
    TellTeacher(Start.Problem);
  }
  if (!MovedTo.empty()) {
    TellTeacher(Fill(Tr("moved to \"%1\""), {MovedTo}));
    Notice(Fill(Tr("The program from the last start could not be read.\n"
                   "The file is kept as \u201e%1\u201c. Show it to your teacher."),
                {BaseName(MovedTo)}));
  } else {
    Notice(Fill(Tr("The program from the last start could not be read, but it stays in its place.\n"
                   "Your new program is saved beside it as \u201e%1\u201c."),
                {BaseName(FDocument.Target())}));
  }
}

void TMainForm::SaveAutoProgram(bool Durable) {
  // This save writes every change so far.
  FAutoSaveTimer.SetEnabled(false);
  if (FLocations.ProgramFile.empty())
    throw EInOutError(FLocations.Problem);
  PrepareDataFolder(FLocations);
  const TProgramDocument::TSaveOutcome Outcome = FDocument.SaveIfChanged(ProgramText(), Durable);
  if (!Outcome.Beside.empty())
    Notice(BesideText(Outcome.Beside));
}

void TMainForm::Notice(const std::string& Text) {
  FNotices.push_back(Text);
  // Shown by the message loop: at start the window is not up yet.
  if (!FDestroyed)
    WindowSystem().PostMessage(Handle(), WM_SHOWNOTICES);
}

void TMainForm::ShowPendingNotices() {
  // Each is shown once; one that arrives while a box is open waits its turn.
  while (!FNotices.empty() && !FDestroyed) {
    const std::string Text = FNotices.front();
    FNotices.erase(FNotices.begin());
    ReportNotice(Text);
  }
}

bool TMainForm::HandleNoticeMessage(TMessage& M) {
  if (M.Msg != WM_SHOWNOTICES)
    return false;
  ShowPendingNotices();
  return true;
}

TFailure TMainForm::SaveAtExit() {
  if (FSavedAtExit)
    return {};
  FSavedAtExit = true;
  // The program is saved even when the settings cannot be: a read-only
  // settings file must not cost the child's work.
  try {
    PrepareSettingsFolder(FLocations);
    FSession.Save(FMode == mdFree);
  } catch (const std::exception& E) {
    TellTeacher(E.what());
  }
  FlushActivityWork(true);
  if (FMode != mdFree)
    return {};
  try {
    SaveAutoProgram();
  } catch (const std::exception& E) {
    // The previous program stays where it was.
    TellTeacher(E.what());
    return FailureOf(E);
  }
  return {};
}

void TMainForm::SaveForLostDisplay() {
  // Nothing is posted or shown any more: the process ends after this.
  FDestroyed = true;
  SaveAtExit();
  FDocument.ReleasePresence();
}

bool TMainForm::FormCloseQuery() {
  // A drag or a popup ends before the program is written.
  CancelInteraction();
  const TFailure Problem = SaveAtExit();
  // What the save found (the program went beside the file) is told now.
  ShowPendingNotices();
  if (Problem.Technical.empty())
    return true;
  ReportFailure(fkAutoSave, Problem);
  if (ConfirmLeave(false))
    return true;
  // The window stays with its program; the next close tries again.
  FSavedAtExit = false;
  return false;
}

void TMainForm::PrepareProgramsDir() {
  try {
    PrepareProgramsFolder(FLocations);
  } catch (const std::exception& E) {
    // The dialog still opens, elsewhere: the child can save where it may.
    if (!FProgramsDirProblemTold) {
      FProgramsDirProblemTold = true;
      ShowError(fkProgramsFolder, E);
    }
  }
  OpenDialog.InitialDir = SaveDialog.InitialDir = FLocations.ProgramsDir;
}

void TMainForm::ShowError(TFailureKind Kind, const std::exception& E) { ReportFailure(Kind, E); }

bool TMainForm::OpenProgram() {
  PrepareProgramsDir();
  if (!FDocument.FileName().empty())
    OpenDialog.FileName = SaveDialog.FileName = FDocument.FileName();
  if (!OpenDialog.Execute())
    return false;
  try {
    LoadProgram(OpenDialog.FileName);
  } catch (const std::exception& E) {
    ShowError(fkOpenProgram, E);
    return false;
  }
  FDocument.SetFileName(OpenDialog.FileName);
  PaintDrawing(false);
  return true;
}

// The final name's extension decides what is written, whatever type is chosen.
TMainForm::TSaveResult TMainForm::SaveProgramAs() {
  PrepareProgramsDir();
  if (!FDocument.FileName().empty())
    OpenDialog.FileName = SaveDialog.FileName = FDocument.FileName();
  if (!SaveDialog.Execute())
    return srCancelled;
  const std::string Name = SaveDialog.FileName;
  const std::string Ext = UpperExtension(Name);
  const bool Picture = Ext == ".WMF" || Ext == ".PNG";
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
    ShowError(Picture ? fkExportPicture : fkSaveProgram, E);
    return srCancelled;
  }
  FDocument.SetFileName(Name);
  FDocument.History().MarkClean();
  return srSaved;
}

void TMainForm::SaveDialogTypeChange() {
  const std::string Text = SaveDialog.FileNameText();
  std::error_code Error;
  if (!Text.empty() && std::filesystem::equivalent(Text, FLocations.ProgramsDir, Error))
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
