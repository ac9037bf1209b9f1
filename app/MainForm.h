#pragma once

// The main window: the toolbar panel, the drawing area, the editor panel with
// its run button and the command panel; the program's procedures; running the
// shown procedure and painting its drawing; the keyboard; the automatic save
// of free creation.
//
// Index: creation and destruction (MainForm.cpp); procedures
// (MainFormProcedures.cpp); running and drawing (MainFormRunning.cpp);
// keyboard, wheel and system commands (MainFormInput.cpp); toolbar, command
// panel and modes' controls (MainFormControls.cpp); undo, redo and the
// timed save of free creation (MainFormHistory.cpp).

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/DrawingImage.h"
#include "app/DrawingView.h"
#include "app/FocusAreas.h"
#include "app/Modes.h"
#include "app/RunController.h"
#include "app/SolvedMark.h"
#include "app/UndoHistory.h"
#include "editor/Editor.h"
#include "editor/IconsButton.h"
#include "editor/SyntaxButton.h"
#include "engine/DrawingCompare.h"
#include "model/Subroutine.h"
#include "platform/windows/Button.h"
#include "platform/windows/FileDialog.h"
#include "platform/windows/Form.h"
#include "platform/windows/Image.h"
#include "platform/windows/Label.h"
#include "platform/windows/Panel.h"
#include "platform/windows/PopupMenu.h"
#include "platform/windows/Timer.h"

namespace kreslio {

struct TMsg;
class TBitmap;

// The client size of the main window at start.
constexpr int32_t MainFormWidth = 926;
constexpr int32_t MainFormHeight = 683;
// The scale of a new program's first procedure at the first start.
constexpr int32_t StartScale = 64;
// The scale of procedures added later and of a new program.
constexpr int32_t NewProcedureScale = 32;

class TMainForm : public TForm {
public:
  TMainForm();
  ~TMainForm() override;

  // Components, in the order of creation.
  TPanel ToolPanel;
  TDrawingImage Image;
  TPanel CommandPanel;
  TPanel EditorPanel;
  TButton RunButton;
  TLabel ActivityLabel;
  TLabel NoLabel;
  TPopupMenu SubroutinePopupMenu;
  TOpenDialog OpenDialog;
  TSaveDialog SaveDialog;
  // Beside the activity's number: the mark of a solved activity and the
  // praise while the drawing equals the solution's.
  TSolvedMark SolvedMark;
  TLabel PraiseLabel;

  // Window life: writes the settings' share and "program.txt"; runs once.
  void FormDestroy();
  // Writes the settings and, in free creation, "program.txt", once per close;
  // a failure is told on stderr. Answers why the program could not be kept,
  // else "".
  std::string SaveAtExit();
  // Before the window closes: when free creation's program cannot be kept,
  // says so and asks the save question. False keeps the window open.
  bool FormCloseQuery();
  void FormResize();
  void FormKeyDown(uint16_t& Key, TShiftState Shift);
  void WndProc(TMessage& Message) override;
  // The application's message hook: zooms the drawing by the wheel.
  void RouteMouseWheel(TMsg& Msg, bool& Handled);
  void ShowAbout();

  // Procedures.
  void AddProcedure(std::unique_ptr<TSubroutine> P);
  void SelectProcedure(TSubroutine* P);
  void ClearProcedures();
  void RemoveProcedure(TSubroutine* P);
  static void RemoveCalls(TSyntax& Node, const TSubroutine* P);
  int32_t ProcedureCount() const { return static_cast<int32_t>(FProcedures.size()); }
  TSubroutine* Procedure(int32_t Index) const { return FProcedures.at(static_cast<size_t>(Index)).get(); }
  TSubroutine* Current() const { return FCurrent; }

  // Running and drawing.
  void Run();
  void RunSlice();
  void RunToEnd();
  void EditorChange();
  void UpdateThumbnail();
  void PaintDrawing(bool Immediate);
  void ResizeDrawing();
  void ToggleEditorPanel();

  // Toolbar and command panel.
  void SetupControls();
  void LayoutCommandPanel();
  bool CanDragCommand() const { return FMode != mdDirect; }
  bool CanDragCall(TObject* Button) const;
  void CallButtonClick(TObject* Button);
  void AddButtonClick();
  void RemoveSubroutinePopupMenuItemClick();
  void ForwardButtonClick();
  void RightButtonClick();
  void LeftButtonClick();
  void EraseButtonClick();
  // In direct mode the other offered commands act once too, with the values
  // their buttons' blocks start with.
  void DotButtonClick();
  void FillButtonClick();
  void PenColorButtonClick();
  void PenWidthButtonClick();
  // Ends a block drag and closes a popup before the program is replaced or
  // the window closes.
  void CancelInteraction();

  TEditor& Editor() { return *FEditor; }
  TSyntaxButton* CallButton(int32_t Index) const { return FCallButtons.at(static_cast<size_t>(Index)).get(); }
  int32_t CallButtonCount() const { return static_cast<int32_t>(FCallButtons.size()); }
  TIconsButton* NewButton() const { return FNewButton.get(); }
  TIconsButton* OpenButton() const { return FOpenButton.get(); }
  TIconsButton* SaveButton() const { return FSaveButton.get(); }
  TIconsButton* PrevButton() const { return FPrevButton.get(); }
  TIconsButton* NextButton() const { return FNextButton.get(); }
  TIconsButton* ActivitiesButton() const { return FActivitiesButton.get(); }
  TIconsButton* FreeButton() const { return FFreeButton.get(); }
  TIconsButton* AddButton() const { return FAddButton.get(); }
  TIconsButton* UndoButton() const { return FUndoButton.get(); }
  TIconsButton* RedoButton() const { return FRedoButton.get(); }
  TIconsButton* SlowButton() const { return FSlowButton.get(); }
  TIconsButton* StepButton() const { return FStepButton.get(); }
  TIconsButton* HintButton() const { return FHintButton.get(); }
  // Slow motion ("Pomaly") on or off, and one block further ("Krok").
  void SlowButtonClick();
  void StepButtonClick();
  // The buttons' state and the editor's lit block after a change of the run.
  void UpdateSlowControls();
  // Places the visible 32 x 32 buttons of the toolbar's middle group (undo,
  // redo, slow motion, step, hint) right of the last left-hand button, and
  // the activity label after them.
  void LayoutToolBar();
  // The ten command buttons in the panel's order: forward, right, left, dot,
  // fill, repeat, erase, wait, pen colour, pen width.
  TSyntaxButton* CommandButton(int32_t Index) const { return FCommandButtons.at(static_cast<size_t>(Index)); }

  // Which controls each mode shows.
  void ShowFreeMode();
  void ShowDirectMode();
  void ShowSimpleMode();
  void ShowProceduralMode();

  // Free creation and its program file.
  void EnterFreeMode();
  // Replaces the procedures by those of a program file; raises on a read error.
  void LoadProgram(const std::string& FileName);
  // Writes the procedures; a failed write leaves the previous file.
  void SaveProgram(const std::string& FileName) const;
  // "program.txt" (beside the executable or in the user's data folder), and
  // where its previous version goes.
  static std::string AutoProgramName();
  static std::string AutoBackupName();

  // Activities.
  void ScanActivities();
  // Loads an activity file of the activities folder and sets the window up
  // for it; a missing file switches to free creation.
  void LoadActivity(const std::string& Name);
  // A BMP, JPEG or PNG picture (PNG laid on white) as a 24-bit bitmap; null
  // for any other extension; raises when the file cannot be read.
  static std::unique_ptr<TBitmap> LoadBackgroundBitmap(const std::string& FileName);
  void UpdateActivityControls();
  void GoToActivity(int32_t Index);
  void PrevButtonClick() { GoToActivity(FActivityIndex - 1); }
  void NextButtonClick() { GoToActivity(FActivityIndex + 1); }
  void ModeButtonClick();
  void NewButtonClick();
  // Asks, when work would be lost, whether to go on; on true the program and
  // the drawing have been dropped.
  bool ConfirmLeave(bool Switching);
  static std::string ActivitiesDir();
  static std::string ProgramsDir();
  int32_t ActivityCount() const { return static_cast<int32_t>(FActivities.size()); }
  int32_t ActivityIndex() const { return FActivityIndex; }
  const std::string& ActivityName() const { return FActivityName; }
  const std::vector<std::string>& Activities() const { return FActivities; }

  // Program files and pictures through the dialogs.
  enum TSaveResult : uint8_t { srCancelled, srSaved, srExported };
  // Reads the chosen file whole before it replaces the program; an error is
  // shown and the program stays. True when a program was opened.
  bool OpenProgram();
  TSaveResult SaveProgramAs();
  void SaveDialogTypeChange();
  const std::string& FileName() const { return FFileName; }

  // Undo and redo of the user's changes to the program.
  // Restores the program before the last step and runs the shown procedure;
  // false when there is nothing to undo or a drag or a popup is under way.
  bool Undo();
  bool Redo();
  // Starts the history anew from the program as it is now (after a load).
  void ResetHistory();
  // Called before a change that is not the editor's: keeps the views of the
  // program before it; answers the procedure shown, for RecordStep.
  int32_t BeginStep();
  // Records the program as it is now as one step; ShownBefore is the
  // procedure shown before the change, Action as TUndoHistory::Record.
  void RecordStep(int32_t ShownBefore, uint64_t Action = 0);
  const TUndoHistory& History() const { return FHistory; }
  // Writes "program.txt" once, at most this long after an unsaved change
  // of free creation.
  static constexpr uint32_t AutoSaveDelay = 30000;
  const TTimer& AutoSaveTimer() const { return FAutoSaveTimer; }
  // Checking the child's drawing against the activity's solution
  // (MainFormSolution.cpp). The main procedure is the last one: the one that
  // starts from the activity's start state, the only one in simple mode.
  void SetupSolution();
  // Reads the model drawing from the solution program at Path (with the
  // activity's palette and start state); an unreadable one gives no model.
  void LoadSolution(const std::string& Path);
  void ClearSolution();
  // After a slice: compares the main procedure's drawing with the model and,
  // when its run has ended equal to it, marks the activity solved.
  void CheckSolution();
  void HintButtonClick();
  // Shows the mark, the praise and the hint button as the state says.
  void UpdateSolutionControls();
  // Where the task label ends: left of the solution's controls when shown.
  int32_t SolutionLeft() const;
  bool HasSolution() const { return FHasModel; }
  bool DrawingSolved() const { return FDrawingSolved; }
  bool HintShown() const { return FHintShown; }
  const TDrawingDifference& SolutionDifference() const { return FDifference; }
  const std::vector<std::string>& SolvedActivities() const { return FSolved; }

  // The keyboard's areas and the key help (MainFormKeys.cpp).
  void SetupKeys();
  void ShowKeyHelp();
  // A key of the application's message hook for the focused area; true when used.
  bool RouteAreaKey(const TMsg& Msg);
  TFocusAreas& Areas() { return *FAreas; }

  TMode Mode() const { return FMode; }
  bool Modified() const { return FModified; }
  void SetModified(bool V) { FModified = V; }
  const TTurtleState& StartState() const { return FStartState; }
  void SetStartState(const TTurtleState& S) { FStartState = S; }
  TDrawingView& View() { return FView; }
  TRunController& Runner() { return FRunner; }
  bool ThumbnailPending() const { return FThumbnailPending; }
  // The body the editor shows, or null.
  TBody* EditorRoot() const { return FEditorRoot; }
  bool Maximized() const { return FMaximized; }

private:
  void CreateComponents();
  void SetEditorRoot(TBody* Root);
  void StartProgram();
  void StartFreeProgram(int32_t Scale);
  // Writes "program.txt", keeping the previous one as "program.bak".
  void SaveAutoProgram();
  void ApplyOffer(const TCommandOffer& Offer);
  void CentreBackground(int32_t X0, int32_t Y0, const TBitmap& Picture);
  void ShowError(const std::exception& E);
  // Makes the per-user programs folder before a dialog; a failure is told once.
  void PrepareProgramsDir();
  void ToggleMaximized();
  void ShowModeControls(TMode Mode);
  void CreateCallButton(TSubroutine& P);
  TSyntaxButton* CallButtonOf(const TSubroutine& P) const;
  void SetupHistory();
  // The program as text; only Changed is written anew when given, the other
  // procedures' texts are taken from the history's current state.
  TProgramState CaptureState(const TSubroutine* Changed) const;
  void UpdateHistoryViews();
  void RestoreState(const TProgramState& From, const TProgramState& To, int32_t Shown);
  void RebuildProgram(const TProgramState& To, int32_t Shown);
  void HistoryMoved();
  void UpdateHistoryButtons();
  void ProgramChanged();
  void AutoSaveTimerTick();

  TMode FMode = mdFree;
  std::vector<std::string> FActivities;
  int32_t FActivityIndex = 0;
  std::string FActivityName;
  TTurtleState FStartState = DefaultTurtleState;
  std::string FFileName;
  bool FModified = false;
  TDrawingView FView;
  TRunController FRunner;
  TUndoHistory FHistory;
  TTimer FAutoSaveTimer;
  // Outlives the editor and every button (members go in reverse order).
  TSubroutines FProcedures;
  std::unique_ptr<TEditor> FEditor;
  std::unique_ptr<TIconsButton> FNewButton, FOpenButton, FSaveButton, FPrevButton, FNextButton,
      FActivitiesButton, FFreeButton;
  std::unique_ptr<TIconsButton> FUndoButton, FRedoButton, FSlowButton, FStepButton, FHintButton;
  std::unique_ptr<TSyntaxButton> FForwardButton, FRightButton, FLeftButton, FDotButton, FFillButton,
      FRepeatButton, FEraseButton, FWaitButton, FPenColorButton, FPenWidthButton;
  std::array<TSyntaxButton*, 10> FCommandButtons{};
  std::unique_ptr<TIconsButton> FAddButton;
  // Freed before the procedures, which the call buttons' prototypes name.
  std::vector<std::unique_ptr<TSyntaxButton>> FCallButtons;
  std::unique_ptr<TFocusAreas> FAreas;
  TSubroutine* FCurrent = nullptr;
  TBody* FEditorRoot = nullptr;
  bool FThumbnailPending = false;
  TNormalDrawing FModel;
  bool FHasModel = false;
  TDrawingDifference FDifference; // of the main procedure's drawing
  bool FDrawingSolved = false;
  bool FHintShown = false;
  std::vector<std::string> FSolved; // file names of the solved activities
  bool FMaximized = false;
  bool FDestroyed = false;
  bool FSavedAtExit = false;
  bool FProgramsDirProblemTold = false;
};

} // namespace kreslio
