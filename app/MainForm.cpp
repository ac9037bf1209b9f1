#include "app/MainForm.h"

#include <cstdlib>
#include <filesystem>

#include "app/AboutForm.h"
#include "editor/Dragging.h"
#include "formats/Settings.h"
#include "model/Colors.h"
#include "platform/windows/Application.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowSystem.h"
#include "util/Paths.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

TMainForm::TMainForm(const TFileLocations& Locations)
    : FLocations(Locations), FDocument(Locations.ProgramFile, Locations.BackupFile),
      FSession(Locations.SettingsFile, Locations.ActivitiesDir), FWork(Locations.WorkDir, Locations.Problem) {
  // The main form is the one real window: its client area is the screen.
  SetCaption(ProductName());
  SetBounds(0, 0, MainFormWidth, MainFormHeight);
  SetKeyPreview(true);
  CreateComponents();
  SetupSpeech();
  SetWindowState(wsMaximized);
  SetupControls();
  SetupHistory();
  SetupKeys();
  SetupSolution();
  SetupActivityWork();

  FView.SetView(0, 0, StartScale);
  FView.OnViewChanged = [this](int32_t X, int32_t Y, int32_t From, int32_t To) {
    if (FCurrent)
      FCurrent->SetView(X, Y, From, To);
  };
  FView.OnInvalidate = [this](bool Immediate) { PaintDrawing(Immediate); };
  FRunner.OnSliceEnd = [this] {
    if (FThumbnailPending && !FRunner.Running())
      UpdateThumbnail();
    CheckSolution();
    PaintDrawing(false);
  };

  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
  OnResize = [this](TObject*) { FormResize(); };
  // The close box too: a block drag or a popup ends before the window goes.
  OnClose = [this](TObject*, TCloseAction&) { CancelInteraction(); };
  OnCloseQuery = [this](TObject*, bool& CanClose) { CanClose = FormCloseQuery(); };

  // Whatever reaches a message loop is told in the child's words.
  Application().OnException = [](TObject*, const std::exception& E) { ReportFailure(fkUnexpected, E); };
  StartProgram();
  Application().OnMessage = [this](TMsg& Msg, bool& Handled) {
    FSpeech->BeforeMessage(Msg);
    RouteMouseWheel(Msg, Handled);
    FSpeech->AfterMessage(Msg);
  };
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::CreateComponents() {
  ToolPanel.SetParent(this);
  ToolPanel.SetBevelOuter(bvNone);
  ToolPanel.SetBounds(0, 0, Width(), 32);
  ToolPanel.SetAlign(alTop);

  Image.SetParent(this);
  Image.SetAlign(alClient);
  // A press that moves less than the drag distance is a click on the drawing.
  Image.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
    FView.MouseDown(X, Y);
    FPress = {X, Y};
    FPressMoved = false;
  };
  Image.OnMouseMove = [this](TObject*, TShiftState, int32_t X, int32_t Y) {
    if (FView.Dragging() && (std::abs(X - FPress.X) >= GetSystemMetrics(SM_CXDRAG) ||
                             std::abs(Y - FPress.Y) >= GetSystemMetrics(SM_CYDRAG)))
      FPressMoved = true;
    FView.MouseMove(X, Y);
  };
  Image.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
    const bool Click = FView.Dragging() && !FPressMoved;
    FView.MouseUp();
    if (Click)
      DrawingClick(X, Y);
  };
  FRunner.DisplayList().SetRecordSources(true);

  CommandPanel.SetParent(this);
  CommandPanel.SetBevelOuter(bvNone);
  CommandPanel.SetBounds(Width() - 32, 32, 32, Height() - 32);
  CommandPanel.SetAlign(alRight);

  EditorPanel.SetParent(this);
  EditorPanel.SetBevelOuter(bvNone);
  EditorPanel.SetBounds(Width() - 32 - 94, 32, 94, Height() - 32);
  EditorPanel.SetAlign(alRight);

  RunButton.SetParent(&EditorPanel);
  RunButton.SetCaption(Tr("Run again"));
  RunButton.SetBounds(0, EditorPanel.Height() - 25, EditorPanel.Width(), 25);
  RunButton.SetAlign(alBottom);
  RunButton.OnClick = [this](TObject*) { Run(); };

  for (TLabel* L : {&ActivityLabel, &NoLabel}) {
    L->SetParent(&ToolPanel);
    L->Alignment = taCenter;
    L->Layout = tlCenter;
    L->Transparent = true;
    L->SetVisible(false);
  }
  NoLabel.SetBounds(ToolPanel.Width() - (81 + 192), 0, 81, 32);
  NoLabel.SetAnchors(akTop | akRight | akBottom);
  ActivityLabel.SetBounds(96, 0, NoLabel.Left() - 96, 32);
  // A long task goes on a second line rather than being cut.
  ActivityLabel.WordWrap = true;
  ActivityLabel.SetAnchors(akLeft | akTop | akRight | akBottom);

  // TRANSLATORS: the file types of the open and save dialogs; keep the
  // patterns in parentheses. Slovak keeps the names as they are.
  OpenDialog.Filter = Tr("Kreslio program (*.txt)") + "|*.txt";
  OpenDialog.DefaultExt = "txt";
  OpenDialog.Options = ofPathMustExist | ofFileMustExist;
  SaveDialog.Filter = Tr("Kreslio program (*.txt)") + "|*.txt|" + Tr("Windows Metafile Picture (*.wmf)") +
                      "|*.wmf|" + Tr("Portable Network Graphic (*.png)") + "|*.png";
  SaveDialog.DefaultExt = "txt";
  SaveDialog.Options = ofOverwritePrompt | ofPathMustExist;
  SaveDialog.OnTypeChange = [this](TObject*) { SaveDialogTypeChange(); };
  OpenDialog.InitialDir = SaveDialog.InitialDir = ProgramsDir();

  SubroutinePopupMenu.Add(Tr("&Remove"), [this](TObject*) { RemoveSubroutinePopupMenuItemClick(); });
}

// The saved mode and activity; free creation also when there is no activity.
void TMainForm::StartProgram() {
  const TSettings Settings = FSession.Load();
  if (!FLocations.ProgramFile.empty() && FDocument.ClaimPresence())
    Notice(Tr("Kreslio is already open in another window too.\n"
              "If both windows change the same program, both are saved side by side."));
  SetupPrinting(Settings.Print, Settings.PrintDelay);
  FSpeech->SettingsLoaded();
  SetupSeeing(Settings);
  ScanActivities();
  if (Settings.FreeMode || FSession.List().empty())
    StartFreeProgram(StartScale);
  else
    LoadActivity(FSession.Name());
}

// Free creation with the program saved at the last exit, or one empty
// procedure at Scale when there is none.
void TMainForm::StartFreeProgram(int32_t Scale) {
  ShowFreeMode();
  LayoutCommandPanel();
  FView.LoadObject(FLocations.DataDir + "obrazok.png");
  FRunner.Turtle().SetState(DefaultTurtleState);
  ReadAutoProgram();
  if (FProcedures.empty())
    AddProcedure(std::make_unique<TSubroutine>(0, 0, 0, Scale));
  ResetHistory();
  FDocument.SetBaseline(ProgramText());
}

// The program left in free creation comes back: leaving free creation wrote
// it to "program.txt".
void TMainForm::EnterFreeMode() {
  ClearProcedures();
  FView.SetView(0, 0, NewProcedureScale);
  FView.FreeBackground();
  FPalette = DefaultPalette;
  FRunner.Halt();
  FRunner.DisplayList().Clear();
  StartFreeProgram(NewProcedureScale);
  ClearSolution();
  PaintDrawing(false);
}

void TMainForm::FormDestroy() {
  if (FDestroyed)
    return;
  FDestroyed = true;
  FAutoSaveTimer.SetEnabled(false);
  Application().OnMessage = nullptr;
  Application().OnException = nullptr;
  CancelInteraction();
  OnDragBegin = nullptr;
  OnDragMove = nullptr;
  OnDragEnd = nullptr;
  SaveAtExit();
  FDocument.ReleasePresence();
  FRunner.Halt();
  ClearProcedures();
  FView.FreeObject();
  FView.FreeBackground();
}

void TMainForm::FormResize() { ResizeDrawing(); }

void TMainForm::ShowAbout() { ShowAboutBox(FLocations.SettingsFile); }

} // namespace kreslio
