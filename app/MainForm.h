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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActivitySession.h"
#include "app/ActivityWarningMark.h"
#include "app/ActivityWork.h"
#include "app/DrawingImage.h"
#include "app/DrawingView.h"
#include "app/FailureReporter.h"
#include "app/FocusAreas.h"
#include "app/Modes.h"
#include "app/Printing.h"
#include "app/ProgramDocument.h"
#include "app/RunController.h"
#include "app/SolvedMark.h"
#include "app/SpeechControls.h"
#include "app/StarsMark.h"
#include "app/UndoHistory.h"
#include "editor/Editor.h"
#include "editor/IconsButton.h"
#include "editor/SyntaxButton.h"
#include "engine/DrawingCompare.h"
#include "formats/IO.h"
#include "model/Subroutine.h"
#include "platform/windows/Button.h"
#include "platform/windows/FileDialog.h"
#include "platform/windows/Form.h"
#include "platform/windows/Image.h"
#include "platform/windows/Label.h"
#include "platform/windows/Panel.h"
#include "platform/windows/PopupMenu.h"
#include "platform/windows/Timer.h"
#include "util/UserPaths.h"

namespace kreslio {

struct TMsg;
struct TActivitySetup;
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
  // Locations: where the settings, "program.txt" and the folders are, decided
  // once for the whole life of the window.
  explicit TMainForm(const TFileLocations& Locations = FileLocations());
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
  // With a block goal: the stars of the solution shown, and with fewer than
  // three the hint that fewer blocks will do.
  TStarsMark StarsMark;
  TLabel FewerBlocksLabel;
  // For the teacher: shown while the loaded activity file has problems (also
  // written to stderr); its hint and a click list them.
  TActivityWarningMark ActivityWarning;
  // Where a sheet that could not be printed is saved (PDF only).
  TSaveDialog PrintDialog;

  // Window life: writes the settings' share and "program.txt"; runs once.
  void FormDestroy();
  // Writes the settings and, in free creation, "program.txt" when it
  // changed, once per close, with plain file writes only (also when the
  // display is gone); a failure is told on stderr. Answers why the program
  // could not be kept (its technical text empty when it was).
  TFailure SaveAtExit();
  // When the display is gone: SaveAtExit and the presence file removed,
  // with file operations only.
  void SaveForLostDisplay();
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
  // The thumbnail of P's drawing becomes its icon and its call button's.
  void SetThumbnail(TSubroutine& P, const TDisplayList& Drawing);
  void UpdateThumbnailsFrom(int32_t From);
  // Marks the drawing area's picture out of date and asks for a paint, done
  // at once when Immediate; the picture is drawn before it is shown.
  void PaintDrawing(bool Immediate);
  void RenderDrawing();
  // The drawing area's picture, up to date.
  const TBitmap& DrawingPicture();
  void ResizeDrawing();
  void ToggleEditorPanel();
  // Sets the editor panel's width: the editor's preferred width, at most
  // half the window's.
  void FitEditorPanel();
  static constexpr int32_t MinEditorPanelWidth = 94;

  // Toolbar and command panel.
  void SetupControls();
  void LayoutCommandPanel();
  bool CanDragCommand() const { return FMode != mdDirect; }
  bool CanDragCall(TObject* Button) const;
  void CallButtonClick(TObject* Button);
  void AddButtonClick();
  void RemoveSubroutinePopupMenuItemClick();
  // Procedures can be removed in free creation only (an activity's are the
  // teacher's); the menu's removal runs, posted, after its handler.
  bool CanRemoveProcedures() const;
  void RemovePendingProcedure();
  static constexpr UINT WM_REMOVEPROCEDURE = WM_USER + 1;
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
  TIconsButton* PrintButton() const { return FPrintButton.get(); }
  // A class folder's child (MainFormClass.cpp): the name in the title and on
  // a tool-bar button that, once everything is saved, calls Back.
  void ShowChild(const std::string& Name, std::function<void()> Back);
  TIconsButton* ClassButton() const { return FClassButton.get(); }
  // Printing (MainFormPrint.cpp): the sheet of the program, as the command
  // line's sheet makes it (the main procedure's drawing, the activity's
  // task), to the default printer; when it cannot be printed, the child is
  // told and may save it as a PDF instead.
  enum TPrintResult : uint8_t { prPrinted, prOff, prTooSoon, prNotPrinted, prSaved, prFailed };
  TPrintResult PrintSheet();
  // Writes that sheet to FileName; raises when it cannot.
  void WriteSheetFile(const std::string& FileName);
  // The settings' "print" lines: off hides the button; a delay in seconds.
  void SetupPrinting(bool Enabled, int32_t DelaySeconds);
  const TPrintGate& PrintGate() const { return FPrintGate; }
  // Slow motion ("Pomaly") on or off, and one block further ("Krok").
  void SlowButtonClick();
  void StepButtonClick();
  // The buttons' state and the editor's lit block after a change of the run.
  void UpdateSlowControls();
  // A click (not a drag) on the drawing at (X, Y) of the drawing area lights
  // the block of the shown procedure that drew the piece under it, or the
  // call block it was drawn inside; nothing there puts the light out.
  void DrawingClick(int32_t X, int32_t Y);
  // While the mouse points at a block of the editor, everything that block
  // drew (in every pass of its repeats, inside its calls) is marked on B,
  // the painted drawing, with a halo.
  void PaintPointedHalo(TBitmap& B);
  // Places the visible 32 x 32 buttons of the toolbar's middle group (undo,
  // redo, slow motion, step, print, hint) right of the last left-hand button, and
  // the activity label after them.
  void LayoutToolBar();
  // Makes the tool bar as high as the task needs in TaskWidth.
  void FitToolPanel(int32_t TaskWidth);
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
  const std::string& AutoProgramName() const { return FLocations.ProgramFile; }
  const std::string& AutoBackupName() const { return FLocations.BackupFile; }

  // Activities.
  void ScanActivities();
  // Loads an activity file of the activities folder and sets the window up
  // for it; a missing file switches to free creation. The child's work kept
  // for it replaces its program unless Afresh.
  void LoadActivity(const std::string& Name, bool Afresh = false);
  // A BMP, JPEG or PNG picture (PNG laid on white) as a 24-bit bitmap; null
  // for any other extension; raises when the file cannot be read.
  static std::unique_ptr<TBitmap> LoadBackgroundBitmap(const std::string& FileName);
  void UpdateActivityControls();
  // What the reader reported about the loaded activity, and the mark for it.
  const TReadProblems& ActivityProblems() const { return FActivityProblems; }
  void UpdateActivityWarning();
  void ActivityWarningClick();
  void GoToActivity(int32_t Index);
  void PrevButtonClick() { GoToActivity(FSession.Index() - 1); }
  void NextButtonClick() { GoToActivity(FSession.Index() + 1); }
  void ModeButtonClick();
  void NewButtonClick();
  // Asks, when work would be lost, whether to go on; on true the program and
  // the drawing have been dropped.
  bool ConfirmLeave(bool Switching);
  // As decided at start (Locations).
  const std::string& ActivitiesDir() const { return FLocations.ActivitiesDir; }
  const std::string& ProgramsDir() const { return FLocations.ProgramsDir; }
  int32_t ActivityCount() const { return FSession.Count(); }
  int32_t ActivityIndex() const { return FSession.Index(); }
  const std::string& ActivityName() const { return FSession.Name(); }
  const std::vector<std::string>& Activities() const { return FSession.List(); }

  // Program files and pictures through the dialogs.
  enum TSaveResult : uint8_t { srCancelled, srSaved, srExported };
  // Reads the chosen file whole before it replaces the program; an error is
  // shown and the program stays. True when a program was opened.
  bool OpenProgram();
  TSaveResult SaveProgramAs();
  void SaveDialogTypeChange();
  const std::string& FileName() const { return FDocument.FileName(); }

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
  const TUndoHistory& History() const { return FDocument.History(); }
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
  // BlockGoal: the activity's goal, 0 for none.
  void LoadSolution(const std::string& Path, int32_t BlockGoal = 0);
  void ClearSolution();
  // After a slice: compares the main procedure's drawing with the model and,
  // when its run has ended equal to it, marks the activity solved.
  void CheckSolution();
  void HintButtonClick();
  // Shows the mark, the praise and the hint button as the state says.
  void UpdateSolutionControls();
  // Puts the solution's controls beside the number for the bar's height;
  // true when any moved.
  bool PlaceSolutionControls();
  // Where the task label ends: left of the solution's controls when shown.
  int32_t SolutionLeft() const;
  bool HasSolution() const { return FHasModel; }
  bool DrawingSolved() const { return FDrawingSolved; }
  bool HintShown() const { return FHintShown; }
  const TDrawingDifference& SolutionDifference() const { return FDifference; }
  const std::vector<std::string>& SolvedActivities() const { return FSession.Solved(); }

  // The keyboard's areas and the key help (MainFormKeys.cpp).
  void SetupKeys();
  // High contrast and bigger blocks (MainFormSeeing.cpp).
  void SetupSeeing(const TSettings& Settings);
  bool SeeingKey(uint16_t Key, TShiftState Shift);
  bool SpeechKey(uint16_t Key, TShiftState Shift);
  void SetContrast(bool On);
  void ApplyBlockScale();
  // Sizes the command panel's buttons for the block size; answers their side.
  int32_t ScaleCommandButtons();
  void ShowKeyHelp();
  // A key of the application's message hook for the focused area; true when used.
  bool RouteAreaKey(const TMsg& Msg);
  TFocusAreas& Areas() { return *FAreas; }
  // Speech and sounds (MainFormSpeech.cpp).
  void SetupSpeech();
  TSpeechControls& Speech() { return *FSpeech; }

  TMode Mode() const { return FMode; }
  // The undo history's state against the file: viewing is no change.
  bool Modified() const { return FDocument.Modified(); }
  void SetModified(bool V) { V ? FDocument.History().MarkDirty() : FDocument.History().MarkClean(); }
  // The program as "program.txt" holds it.
  std::string ProgramText() const;
  const TFileLocations& Locations() const { return FLocations; }
  // May the program change now: not after destruction, nor while a block
  // drag, a popup or the call buttons' menu holds blocks of it.
  bool MayChangeProgram() const;
  // Shows what was found worth telling (an unreadable "program.txt",
  // another copy on the same files), once the window is up.
  void ShowPendingNotices();
  // The message that shows them; true when M was it.
  bool HandleNoticeMessage(TMessage& M);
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
  // Writes "program.txt" when the program differs from it, keeping the
  // previous one as "program.bak" once a session; raises on failure.
  void SaveAutoProgram(bool Durable = true);
  // Reads "program.txt" at start; an unreadable one is moved aside.
  void ReadAutoProgram();
  // Replaces the procedures by those of a program text.
  void LoadProgramText(const std::string& Text);
  // Loads an activity as one undoable step ("Znovu", previous, next);
  // ShownBefore as RecordStep. The activity as loaded is the clean state.
  void LoadActivityStep(const std::string& Name, int32_t ShownBefore, bool Afresh = false);
  // The activity's work (MainFormActivities.cpp): noted at each change,
  // written by the timer or at once on leaving, closing or losing the display.
  void SetupActivityWork();
  void NoteActivityWork();
  void FlushActivityWork(bool Durable);
  // Replaces the setup's procedures by the saved work, when there is usable work.
  void UseActivityWork(const std::string& Name, TActivitySetup& S);
  void Notice(const std::string& Text);
  void ApplyOffer(const TCommandOffer& Offer);
  void ShowError(const std::exception& E);
  void ShowError(TFailureKind Kind, const std::exception& E);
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

  // Freed after every other private member, which may still tell it
  // something, and before the tool bar holding its buttons.
  std::unique_ptr<TSpeechControls> FSpeech;
  TFileLocations FLocations;
  TProgramDocument FDocument;
  TActivitySession FSession;
  TActivityWork FWork;
  TTimer FWorkTimer;
  bool FWorkFailureTold = false;
  std::vector<std::string> FNotices;
  TMode FMode = mdFree;
  TReadProblems FActivityProblems;
  TTurtleState FStartState = DefaultTurtleState;
  // The palette in force: blocks show it and procedures compile with it.
  // The editor, command buttons and popups point at it.
  TPalette FPalette = DefaultPalette;
  TDrawingView FView;
  // Where the last press on the drawing was, and whether it went on to drag.
  TPoint FPress;
  bool FPressMoved = false;
  TRunController FRunner;
  TTimer FAutoSaveTimer;
  // The document's procedures, which outlive the editor and every button
  // (the document is an earlier member; members go in reverse order).
  TSubroutines& FProcedures = FDocument.Procedures();
  std::unique_ptr<TEditor> FEditor;
  std::unique_ptr<TIconsButton> FNewButton, FOpenButton, FSaveButton, FPrevButton, FNextButton,
      FActivitiesButton, FFreeButton;
  std::unique_ptr<TIconsButton> FUndoButton, FRedoButton, FSlowButton, FStepButton, FHintButton;
  std::unique_ptr<TIconsButton> FPrintButton;
  std::unique_ptr<TIconsButton> FClassButton;
  TPrintGate FPrintGate;
  std::unique_ptr<TSyntaxButton> FForwardButton, FRightButton, FLeftButton, FDotButton, FFillButton,
      FRepeatButton, FEraseButton, FWaitButton, FPenColorButton, FPenWidthButton;
  std::array<TSyntaxButton*, 10> FCommandButtons{};
  std::unique_ptr<TIconsButton> FAddButton;
  // Freed before the procedures, which the call buttons' prototypes name.
  std::vector<std::unique_ptr<TSyntaxButton>> FCallButtons;
  std::unique_ptr<TFocusAreas> FAreas;
  TSubroutine* FCurrent = nullptr;
  TSubroutine* FPendingRemoval = nullptr; // posted by the call button's menu
  bool FDrawingStale = false;             // the drawing area's picture
  TBody* FEditorRoot = nullptr;
  bool FThumbnailPending = false;
  TNormalDrawing FModel;
  bool FHasModel = false;
  int32_t FBlockGoal = 0;         // of the activity; 0 for none
  TDrawingDifference FDifference; // of the main procedure's drawing
  bool FDrawingSolved = false;
  bool FHintShown = false;
  bool FMaximized = false;
  bool FDestroyed = false;
  bool FSavedAtExit = false;
  bool FProgramsDirProblemTold = false;
};

} // namespace kreslio
