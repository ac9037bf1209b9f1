#include "app/MainForm.h"

#include <algorithm>

#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "editor/ToolButtons.h"
#include "model/Commands.h"
#include "platform/windows/WindowSystem.h"
#include "util/Translate.h"
#include "widgets/MouseDriver.h"

namespace kreslio {

namespace {

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }
TParameterPtr Random() { return std::make_unique<TAnyParameter>(); }

// Gap between the command buttons and the call buttons, and before the add button.
constexpr int32_t PanelGap = 8;
constexpr int32_t ButtonSide = 32; // at 100 %; LayoutCommandPanel scales
constexpr int32_t ModeButtonWidth = 192;
// The tool bar's height with one or two lines of task, and the room above
// and below a longer task.
constexpr int32_t ToolBarHeight = 32;
constexpr int32_t TaskMargin = 1;
// Narrower than this beside the buttons, the task goes under them.
constexpr int32_t MinTaskWidth = 160;
constexpr int32_t TaskGap = 12;
// Beside the buttons a task that fills its width keeps off the last one.
constexpr int32_t TaskButtonGap = 6;
// The values the dot and pen-width blocks start with.
constexpr int32_t DirectDotSize = 1;
constexpr int32_t DirectPenWidth = 3;
// The parameter kind of a random colour.
constexpr int32_t ColourKind = 3;

} // namespace

void TMainForm::SetupControls() {
  // Blocks dragged anywhere go to the editor.
  OnDragBegin = [this](TDrag* D) {
    FEditor->DragBegin();
    FSpeech->DragBegun(D);
  };
  OnDragMove = [this](TDrag* D, TPoint P, TWinControl*) { FEditor->DragOver(D, P); };
  OnDragEnd = [this](TDrag* D, TPoint, bool Accepted, TWinControl*) { FEditor->DragEnd(D, Accepted); };

  TWinControl* T = &ToolPanel;
  FPrevButton = CreateToolButton(T, 0, 0, 32, 32, nullptr, &Icons(iiPrev), Tr("Go to the previous activity"),
                                 "", akLeft | akTop);
  FNextButton = CreateToolButton(T, 32, 0, 32, 32, nullptr, &Icons(iiNext), Tr("Go to the next activity"), "",
                                 akLeft | akTop);
  FNewButton = CreateToolButton(T, 0, 0, 96, 32, nullptr, &Icons(iiNew), Tr("Start again"), Tr("Again"),
                                akLeft | akTop);
  FOpenButton = CreateToolButton(T, FNewButton->Left() + FNewButton->Width(), 0, 96, 32, nullptr,
                                 &Icons(iiLoad), Tr("Open a program"), Tr("Open"), akLeft | akTop);
  FSaveButton = CreateToolButton(T, FOpenButton->Left() + FOpenButton->Width(), 0, 96, 32, nullptr,
                                 &Icons(iiSave), Tr("Save the program"), Tr("Save"), akLeft | akTop);
  FActivitiesButton = CreateToolButton(T, T->Width() - ModeButtonWidth, 0, ModeButtonWidth, 32, nullptr,
                                       &Icons(iiModeActivity), Tr("Switch to solving the given tasks"),
                                       Tr("Switch to activities"), akTop | akRight);
  FFreeButton = CreateToolButton(T, T->Width() - ModeButtonWidth, 0, ModeButtonWidth, 32, nullptr,
                                 &Icons(iiModeAll), Tr("Switch to making your own programs"),
                                 Tr("Switch to free creation"), akTop | akRight);
  FPrevButton->OnClick = [this](TObject*) { PrevButtonClick(); };
  FNextButton->OnClick = [this](TObject*) { NextButtonClick(); };
  FNewButton->OnClick = [this](TObject*) { NewButtonClick(); };
  FOpenButton->OnClick = [this](TObject*) { OpenProgram(); };
  FSaveButton->OnClick = [this](TObject*) { SaveProgramAs(); };
  FActivitiesButton->OnClick = [this](TObject*) { ModeButtonClick(); };
  FFreeButton->OnClick = [this](TObject*) { ModeButtonClick(); };
  // A caption wider than planned stays inside the window.
  for (TIconsButton* B : {FActivitiesButton.get(), FFreeButton.get()})
    B->SetLeft(T->Width() - B->Width());

  auto Middle = [T](TIconId Icon, const std::string& Hint) {
    return CreateToolButton(T, 0, 0, 32, 32, nullptr, &Icons(Icon), Hint, "", akLeft | akTop);
  };
  FUndoButton = Middle(iiUndo, Tr("Undo"));
  FRedoButton = Middle(iiRedo, Tr("Redo"));
  FSlowButton = Middle(iiSlow, Tr("Slowly"));
  FStepButton = Middle(iiStep, Tr("Step"));
  FHintButton = Middle(iiHint, Tr("Hint"));
  FPrintButton = Middle(iiPrint, Tr("Print"));
  FPrintButton->OnClick = [this](TObject*) { PrintSheet(); };
  FUndoButton->SetEnabled(false);
  FRedoButton->SetEnabled(false);
  FStepButton->SetEnabled(false);
  FSlowButton->OnClick = [this](TObject*) { SlowButtonClick(); };
  FStepButton->OnClick = [this](TObject*) { StepButtonClick(); };
  FRunner.OnSlowChange = [this] { UpdateSlowControls(); };
  FHintButton->SetVisible(false);

  NoLabel.SetLeft(T->Width() - (NoLabel.Width() + ModeButtonWidth));
  // Its hint names the activity's file, for the teacher.
  NoLabel.SetShowHint(true);
  ActivityLabel.OnChange = [this](TObject*) { LayoutToolBar(); };
  Image.OnBeforePaint = [this](TObject*) { RenderDrawing(); };
  LayoutToolBar();

  auto Command = [this](const std::string& Hint, TIconId Icon, TSyntaxPtr Prototype, TNotifyEvent OnClick) {
    auto B = CreateCommandButton(&CommandPanel, Hint, &Icons(Icon), std::move(Prototype), std::move(OnClick),
                                 [this](TObject*) { return CanDragCommand(); });
    B->SetPalette(FPalette);
    return B;
  };
  FForwardButton = Command(Tr("Forward"), iiFD, std::make_unique<TFDCommand>(Fixed(1), 0),
                           [this](TObject*) { ForwardButtonClick(); });
  FRightButton = Command(Tr("Right"), iiRT, std::make_unique<TRTCommand>(Fixed(2)),
                         [this](TObject*) { RightButtonClick(); });
  FLeftButton = Command(Tr("Left"), iiLT, std::make_unique<TLTCommand>(Fixed(2)),
                        [this](TObject*) { LeftButtonClick(); });
  FDotButton = Command(Tr("Dot"), iiDot, std::make_unique<TDotCommand>(Fixed(DirectDotSize)),
                       [this](TObject*) { DotButtonClick(); });
  FFillButton = Command(Tr("Fill"), iiFill, std::make_unique<TFillCommand>(Random()),
                        [this](TObject*) { FillButtonClick(); });
  FPenColorButton = Command(Tr("Pen colour"), iiSetPenColor, std::make_unique<TSetPenColorCommand>(Random()),
                            [this](TObject*) { PenColorButtonClick(); });
  FPenWidthButton =
      Command(Tr("Pen width"), iiSetPenWidth, std::make_unique<TSetPenWidthCommand>(Fixed(DirectPenWidth)),
              [this](TObject*) { PenWidthButtonClick(); });
  FEraseButton = Command(Tr("Erase"), iiErase, std::make_unique<TEraseCommand>(),
                         [this](TObject*) { EraseButtonClick(); });
  FWaitButton = Command(Tr("Wait"), iiWait, std::make_unique<TWaitCommand>(Fixed(100)), nullptr);
  FRepeatButton = Command(Tr("Repeat"), iiRepeat, std::make_unique<TRepeatCommand>(Fixed(1)), nullptr);
  FCommandButtons = {FForwardButton.get(),  FRightButton.get(),   FLeftButton.get(),  FDotButton.get(),
                     FFillButton.get(),     FRepeatButton.get(),  FEraseButton.get(), FWaitButton.get(),
                     FPenColorButton.get(), FPenWidthButton.get()};

  FEditor = std::make_unique<TEditor>();
  FEditor->SetPalette(FPalette);
  FEditor->SetParent(&EditorPanel);
  FEditor->SetAlign(alClient);
  FEditor->SetVisible(true);
  FEditor->OnChange = [this](TObject*) { EditorChange(); };
  FEditor->OnHotChange = [this](TObject*) { PaintDrawing(false); };

  FAddButton = std::make_unique<TIconsButton>();
  FAddButton->SetBounds(0, 0, ButtonSide, ButtonSide);
  FAddButton->SetIcons(&Icons(iiAdd));
  FAddButton->SetHint(Tr("Add another procedure"));
  FAddButton->OnClick = [this](TObject*) { AddButtonClick(); };
  FAddButton->SetParent(&CommandPanel);
  // An activity's procedures are the teacher's: none can be removed there.
  SubroutinePopupMenu.OnPopup = [this](TObject*) {
    SubroutinePopupMenu.Item(0)->Enabled = CanRemoveProcedures();
  };

  LayoutCommandPanel();
}

// Command buttons from the top, then the call buttons, then the add button,
// each in further columns when it would pass the panel's bottom (the panel
// widens, so every button stays reachable). The calls go under the commands
// where at least two fit there; with big blocks they start columns of their
// own beside the commands.
void TMainForm::LayoutCommandPanel() {
  if (!FAddButton)
    return;
  const int32_t Side = ScaleCommandButtons();
  const int32_t Room = CommandPanel.ClientHeight();
  int32_t X = 0, Y = 0, Top = 0, Bottom = Room;
  // B at Gap under the last button, or at Top of the next column.
  auto Place = [&](TControl& B, int32_t Gap) {
    if (Y + Gap + B.Height() > Bottom && Y > Top) {
      X += Side;
      Y = Top;
      Gap = 0;
    }
    B.SetBounds(X, Y + Gap, B.Width(), B.Height());
    Y += Gap + B.Height();
  };
  for (TSyntaxButton* B : FCommandButtons)
    if (B->Visible())
      Place(*B, 0);
  const bool AnyCall =
      std::any_of(FCallButtons.begin(), FCallButtons.end(), [](auto& B) { return B->Visible(); });
  int32_t Gap = PanelGap;
  if (Y > 0 && (AnyCall || FAddButton->Visible()) && (X > 0 || Y + 2 * PanelGap + 2 * Side > Room)) {
    X += Side;
    Y = 0;
    Gap = 0;
  }
  Top = Y + Gap;
  Bottom = std::max(Room, Top + 2 * Side + PanelGap);
  for (auto& B : FCallButtons)
    if (B->Visible()) {
      Place(*B, Gap);
      Gap = 0;
    }
  if (FAddButton->Visible())
    Place(*FAddButton, AnyCall ? PanelGap : Gap);
  const int32_t Width = X + Side;
  if (CommandPanel.Width() != Width) {
    CommandPanel.SetWidth(Width);
    ResizeDrawing();
  }
  if (FAreas)
    FAreas->UpdateMarks(); // the offered buttons may have changed
}

void TMainForm::CreateCallButton(TSubroutine& P) {
  auto B = std::make_unique<TSyntaxButton>();
  B->SetPalette(FPalette);
  B->SetBounds(0, 0, ButtonSide, ButtonSide);
  B->SetVisible(FMode == mdFree || FMode == mdProcedural);
  auto Call = std::make_unique<TCall>(&P);
  Call->MeasureTree();
  B->SetPrototype(std::move(Call));
  B->SetIcons(dynamic_cast<TIcons*>(P.Icon()));
  B->SetPopupMenu(&SubroutinePopupMenu);
  B->OnCanDrag = [this](TObject* Sender) { return CanDragCall(Sender); };
  B->OnClick = [this](TObject* Sender) { CallButtonClick(Sender); };
  B->SetParent(&CommandPanel);
  FCallButtons.push_back(std::move(B));
}

TSyntaxButton* TMainForm::CallButtonOf(const TSubroutine& P) const {
  const auto I = static_cast<size_t>(P.Index());
  return I < FCallButtons.size() ? FCallButtons[I].get() : nullptr;
}

bool TMainForm::CanDragCall(TObject* Button) const {
  if (FMode == mdDirect)
    return false;
  auto* B = dynamic_cast<TSyntaxButton*>(Button);
  auto* Call = B ? dynamic_cast<TCall*>(B->Prototype()) : nullptr;
  if (!Call || !FCurrent)
    return true;
  // A procedure calls only the procedures above it.
  if (Call->Subroutine() && Call->Subroutine()->Index() < FCurrent->Index())
    return true;
  FSpeech->Refused();
  return false;
}

void TMainForm::CallButtonClick(TObject* Button) {
  auto* B = dynamic_cast<TSyntaxButton*>(Button);
  if (auto* Call = B ? dynamic_cast<TCall*>(B->Prototype()) : nullptr)
    SelectProcedure(Call->Subroutine());
}

void TMainForm::AddButtonClick() {
  const int32_t ShownBefore = BeginStep();
  AddProcedure(std::make_unique<TSubroutine>(ProcedureCount(), 0, 0, NewProcedureScale));
  RecordStep(ShownBefore);
}

bool TMainForm::CanRemoveProcedures() const { return FMode == mdFree; }

// The removal destroys the button whose menu asked for it: it is posted and
// runs after the menu's handler has returned.
void TMainForm::RemoveSubroutinePopupMenuItemClick() {
  auto* B = dynamic_cast<TSyntaxButton*>(SubroutinePopupMenu.PopupComponent());
  auto* Call = B ? dynamic_cast<TCall*>(B->Prototype()) : nullptr;
  if (!Call || !Call->Subroutine() || !CanRemoveProcedures())
    return;
  FPendingRemoval = Call->Subroutine();
  WindowSystem().PostMessage(Handle(), WM_REMOVEPROCEDURE);
}

void TMainForm::RemovePendingProcedure() {
  TSubroutine* P = FPendingRemoval;
  FPendingRemoval = nullptr;
  if (P && CanRemoveProcedures())
    RemoveProcedure(P);
}

void TMainForm::ForwardButtonClick() {
  if (FMode != mdDirect)
    return;
  FRunner.Turtle().Forward(1);
  PaintDrawing(false);
}

void TMainForm::RightButtonClick() {
  if (FMode != mdDirect)
    return;
  FRunner.Turtle().TurnRight(2);
  PaintDrawing(false);
}

void TMainForm::LeftButtonClick() {
  if (FMode != mdDirect)
    return;
  FRunner.Turtle().TurnLeft(2);
  PaintDrawing(false);
}

void TMainForm::EraseButtonClick() {
  if (FMode != mdDirect)
    return;
  FRunner.Turtle().Erase();
  PaintDrawing(false);
}

void TMainForm::DotButtonClick() {
  if (FMode != mdDirect)
    return;
  const TTurtle& T = FRunner.Turtle();
  FRunner.DisplayList().AddDot(T.X(), T.Y(), T.PenColor(), DirectDotSize);
  PaintDrawing(false);
}

void TMainForm::FillButtonClick() {
  if (FMode != mdDirect)
    return;
  FRunner.DisplayList().Fill(RandomForKind(ColourKind));
  PaintDrawing(false);
}

void TMainForm::PenColorButtonClick() {
  if (FMode != mdDirect)
    return;
  TTurtleState S = FRunner.Turtle().State();
  S.PenColor = RandomForKind(ColourKind);
  FRunner.Turtle().SetState(S);
}

void TMainForm::PenWidthButtonClick() {
  if (FMode != mdDirect)
    return;
  TTurtleState S = FRunner.Turtle().State();
  S.PenWidth = DirectPenWidth;
  FRunner.Turtle().SetState(S);
}

void TMainForm::CancelInteraction() {
  if (DragDriver && DragDriver->Dragging())
    DragDriver->CancelDrag();
  if (SubroutinePopupMenu.IsOpen())
    SubroutinePopupMenu.Close();
  if (MouseDriver)
    MouseDriver->NotifyPopups(0);
}

// Visible controls by mode:
//   control                      free          direct       simple       procedural
//   new button caption, left     "Nový", 0     "Znovu", right of next (all activities)
//   open, save                   shown         -            -            -
//   previous, next, both labels  -             shown        shown        shown
//   switch to activities         shown         -            -            -
//   switch to free creation      -             shown        shown        shown
//   forward, right, left         shown         shown        shown        shown
//   the other seven commands     shown         -            shown        shown
//   add button                   shown         -            -            -
//   editor panel                 shown         -            shown        shown
//   call buttons                 shown         -            -            shown
void TMainForm::ShowModeControls(TMode Mode) {
  FMode = Mode;
  const bool Free = Mode == mdFree;
  const bool Direct = Mode == mdDirect;
  // Before the tool bar is laid out: it makes room for a shown task.
  ActivityLabel.SetVisible(!Free);
  NoLabel.SetVisible(!Free);
  if (FNewButton) {
    FNewButton->SetCaption(Free ? Tr("New") : Tr("Again"));
    FNewButton->SetLeft(Free ? 0 : FNextButton->Left() + FNextButton->Width());
    FOpenButton->SetVisible(Free);
    FSaveButton->SetVisible(Free);
    FPrevButton->SetVisible(!Free);
    FNextButton->SetVisible(!Free);
    FActivitiesButton->SetVisible(Free);
    FFreeButton->SetVisible(!Free);
    // Every mode sets every command button: an activity's offer may have
    // hidden any of them.
    for (size_t I = 0; I < FCommandButtons.size(); ++I)
      FCommandButtons[I]->SetVisible(I < 3 || !Direct);
    FAddButton->SetVisible(Free);
    for (auto& B : FCallButtons)
      B->SetVisible(Free || Mode == mdProcedural);
    for (TIconsButton* B : {FUndoButton.get(), FRedoButton.get(), FSlowButton.get(), FStepButton.get()})
      B->SetVisible(!Direct);
    // Direct driving has no blocks to light and no toggle to switch it off.
    if (Direct && FRunner.Slow()) {
      FRunner.SetSlow(false);
      UpdateSlowControls();
    }
    LayoutToolBar();
  }
  EditorPanel.SetVisible(!Direct);
  LayoutCommandPanel();
  ResizeDrawing();
}

void TMainForm::LayoutToolBar() {
  if (!FNewButton)
    return;
  const TIconsButton* Last = FMode == mdFree ? FSaveButton.get() : FNewButton.get();
  int32_t X = Last->Left() + Last->Width();
  for (TIconsButton* B : {FUndoButton.get(), FRedoButton.get(), FSlowButton.get(), FStepButton.get(),
                          FPrintButton.get(), FHintButton.get(), FClassButton.get()}) {
    if (!B || !B->Visible())
      continue;
    B->SetLeft(X);
    X += B->Width();
  }
  X = FSpeech->Layout(X);
  // With many buttons and the praise beside it, the task would be a column
  // of broken words: it takes a row of its own under the buttons.
  const bool Under = SolutionLeft() - X - TaskButtonGap < MinTaskWidth;
  X = Under ? 0 : X + TaskButtonGap;
  const int32_t Top = Under ? ToolBarHeight : 0;
  // Under the buttons a wrapped line may reach its right end: a gap keeps it
  // off the hint beside it.
  const int32_t W = std::max(0, SolutionLeft() - X - (Under ? TaskGap : 0));
  ActivityLabel.SetBounds(X, Top, W, std::max(0, ToolPanel.Height() - Top));
  FitToolPanel(W);
}

// The bar grows to show the whole task, up to a third of the window; the
// buttons stay at its top, the drawing gives way below.
void TMainForm::FitToolPanel(int32_t TaskWidth) {
  int32_t H = ToolBarHeight;
  if (ActivityLabel.Visible() && !ActivityLabel.Caption().empty()) {
    int32_t LineHeight = 0;
    const auto Lines = static_cast<int32_t>(ActivityLabel.Lines(TaskWidth, &LineHeight).size());
    const int32_t Cap = std::max(ToolBarHeight, ClientHeight() / 3);
    H = std::clamp(ActivityLabel.Top() + Lines * LineHeight + 2 * TaskMargin, ToolBarHeight, Cap);
  }
  if (ToolPanel.Height() == H)
    return;
  ToolPanel.SetHeight(H);
  ActivityLabel.SetHeight(std::max(0, H - ActivityLabel.Top()));
  PlaceSolutionControls();
  LayoutCommandPanel();
  ResizeDrawing();
}

void TMainForm::ShowFreeMode() { ShowModeControls(mdFree); }
void TMainForm::ShowDirectMode() { ShowModeControls(mdDirect); }
void TMainForm::ShowSimpleMode() { ShowModeControls(mdSimple); }
void TMainForm::ShowProceduralMode() { ShowModeControls(mdProcedural); }

} // namespace kreslio
