#pragma once

// The main window: the toolbar panel, the drawing area, the editor panel with
// its run button and the command panel; the program's procedures; running the
// shown procedure and painting its drawing; the keyboard; the automatic save
// of free creation.
//
// Index: creation and destruction (MainForm.cpp); procedures
// (MainFormProcedures.cpp); running and drawing (MainFormRunning.cpp);
// keyboard, wheel and system commands (MainFormInput.cpp).

#include <memory>
#include <string>
#include <vector>

#include "app/DrawingView.h"
#include "app/Modes.h"
#include "app/RunController.h"
#include "model/Subroutine.h"
#include "platform/windows/Button.h"
#include "platform/windows/Form.h"
#include "platform/windows/Image.h"
#include "platform/windows/Label.h"
#include "platform/windows/Panel.h"
#include "platform/windows/PopupMenu.h"

namespace kreslio {

struct TMsg;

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
  TImage Image;
  TPanel CommandPanel;
  TPanel EditorPanel;
  TButton RunButton;
  TLabel ActivityLabel;
  TLabel NoLabel;
  TPopupMenu SubroutinePopupMenu;

  // Window life: writes the settings' share and "program.txt"; runs once.
  void FormDestroy();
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

  // Free creation and its program file.
  void ShowFreeMode();
  void EnterFreeMode();
  // Replaces the procedures by those of a program file; raises on a read error.
  void LoadProgram(const std::string& FileName);
  // Writes the procedures; a failed write leaves the previous file.
  void SaveProgram(const std::string& FileName) const;
  // "program.txt" beside the executable, and where its previous version goes.
  static std::string AutoProgramName();
  static std::string AutoBackupName();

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
  void ToggleMaximized();

  TMode FMode = mdFree;
  TTurtleState FStartState = DefaultTurtleState;
  bool FModified = false;
  TDrawingView FView;
  TRunController FRunner;
  TSubroutines FProcedures;
  TSubroutine* FCurrent = nullptr;
  TBody* FEditorRoot = nullptr;
  bool FThumbnailPending = false;
  bool FMaximized = false;
  bool FDestroyed = false;
};

} // namespace kreslio
