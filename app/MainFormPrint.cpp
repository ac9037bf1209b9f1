/*
 * Makes a PDF sheet of the program and prints it, at most as often as the print gate allows, and
 * offers to save the sheet when printing fails. WriteSheetFile fills the sheet's content and
 * drawing. PrintSheet checks the gate, writes the sheet to a temporary file and sends that to the
 * printer. If the printer fails, CopySheet copies the temporary file to the path the user picks.
 * SetupPrinting sets up the dialog, the gate and the print button beforehand.
 */
#include "app/MainForm.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "app/TemporaryFile.h"
#include "cli/Sheet.h"
#include "engine/Runner.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/WindowSystem.h"
#include "util/Errors.h"
#include "util/FileHandle.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr const char* PrintCaption = N_("Print");
constexpr size_t CopyChunk = 1 << 16;

// Copies the finished sheet From to To; To is replaced only when complete.
void CopySheet(const std::string& From, const std::string& To) {
  TFileHandle In(std::fopen(From.c_str(), "rb"));
  if (!In) {
    const std::string Reason = std::strerror(errno); // before the catalog is read
    throw EInOutError(Fill(Tr("Cannot read \"%1\": %2"), {From, Reason}));
  }
  // Commit is reached only after every byte has been read without error, so a throw in between
  // leaves the destination uncommitted.
  TReplacingFile Out(To);
  std::vector<char> Buffer(CopyChunk);
  size_t Got = 0;
  // fread returns 0 both at the end and on an error; ferror below tells the two apart.
  while ((Got = std::fread(Buffer.data(), 1, Buffer.size(), In.get())) > 0)
    Out.Write(Buffer.data(), Got);
  if (std::ferror(In.get())) {
    const std::string Reason = std::strerror(errno);
    throw EInOutError(Fill(Tr("Cannot read \"%1\": %2"), {From, Reason}));
  }
  Out.Commit();
}

} // namespace

void TMainForm::SetupPrinting(bool Enabled, int32_t DelaySeconds) {
  PrintDialog.Filter = "PDF (*.pdf)|*.pdf";
  PrintDialog.DefaultExt = "pdf";
  PrintDialog.Options = ofOverwritePrompt | ofPathMustExist;
  FPrintGate.Configure(Enabled, DelaySeconds);
  if (FPrintButton) {
    FPrintButton->SetVisible(Enabled);
    LayoutToolBar();
  }
}

void TMainForm::WriteSheetFile(const std::string& FileName) {
  // The headings show the procedures' thumbnails as they are now.
  if (FThumbnailPending)
    UpdateThumbnail();
  TSheetContent Content;
  Content.Date = SheetDate();
  Content.Palette = FPalette;
  if (FMode != mdFree)
    Content.Task = ActivityLabel.Caption();
  // The main procedure is the last one; with no procedures Main is -1, no run starts and the sheet
  // gets an empty drawing.
  const int32_t Main = ProcedureCount() - 1;
  // The main procedure's drawing, as the command line's sheet draws it: the
  // one on screen when it is shown and finished, else run anew.
  if (FCurrent && FCurrent->Index() == Main && !FRunner.Running()) {
    WriteSheet(FileName, FProcedures, FRunner.DisplayList(), Content);
    return;
  }
  TRunner Runner;
  if (Main >= 0) {
    TMachineCodes Codes;
    Codes.reserve(FProcedures.size());
    for (const auto& P : FProcedures)
      Codes.push_back(P->SharedCode());
    // An activity starts from its own start state; free creation starts from the default turtle
    // state.
    Runner.Start(Codes, Main, FMode != mdFree ? FStartState : DefaultTurtleState);
    Runner.RunToEnd();
  }
  WriteSheet(FileName, FProcedures, Runner.DisplayList(), Content);
}

TMainForm::TPrintResult TMainForm::PrintSheet() {
  if (!FPrintGate.Enabled())
    return prOff;
  const uint64_t Now = WindowSystem().Now();
  // A nonzero Wait means the last print was too recent; zero lets printing go on.
  if (const uint64_t Wait = FPrintGate.Wait(Now)) {
    FSpeech->Refused();
    MessageBox(NextPrintText(Wait), Tr(PrintCaption), MB_OK | MB_ICONINFORMATION);
    return prTooSoon;
  }
  CancelInteraction();
  // The temporary file must outlive the try block, because it is both sent to the printer and
  // copied from later.
  std::unique_ptr<TTemporaryFile> Sheet;
  try {
    Sheet = std::make_unique<TTemporaryFile>(".pdf");
    WriteSheetFile(Sheet->Name());
  } catch (const std::exception& E) {
    ShowError(E);
    return prFailed;
  }
  const TLpResult Sent = SendToPrinter(Sheet->Name(), ProductName());
  if (Sent == lpPrinted) {
    // Only a real print starts the waiting time; a refused, failed or saved sheet does not.
    FPrintGate.Printed(Now);
    return prPrinted;
  }
  const std::string Question = Sent == lpMissing
                                   ? Tr("This computer cannot print: the lp program is missing.\n"
                                        "Do you want to save the sheet as a PDF?")
                                   : Tr("The sheet could not be printed. Perhaps no printer is connected.\n"
                                        "Do you want to save the sheet as a PDF?");
  if (MessageBox(Question, Tr(PrintCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return prNotPrinted;
  PrepareProgramsDir();
  PrintDialog.InitialDir = SaveDialog.InitialDir;
  // A name chosen in an earlier save is kept as the default.
  if (PrintDialog.FileName.empty())
    PrintDialog.FileName = Tr("sheet.pdf");
  if (!PrintDialog.Execute())
    return prNotPrinted;
  try {
    CopySheet(Sheet->Name(), PrintDialog.FileName);
  } catch (const std::exception& E) {
    ShowError(E);
    return prFailed;
  }
  return prSaved;
}

} // namespace kreslio
