// The visual editor's speed: building the program's icon sets at start
// (22 pictures decoded, six variants each; target 5 ms), a parameter
// popup from opening to its painted screen (target 5 ms), repainting the
// editor on a 200-block procedure (target 3 ms) and one drag move over it:
// target, mark, repaint and the composed screen (target 3 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PlainHeadlessForm.h"
#include "editor/Dragging.h"
#include "editor/Editor.h"
#include "editor/Icons.h"
#include "editor/ParameterPopup.h"
#include "model/Commands.h"
#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "raster/Pixels.h"
#include "util/Paths.h"
#include "widgets/Appearance.h"
#include "widgets/MouseDriver.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// A folder of 32 x 32 pictures with alpha, one per icon file.
class TIconFolder {
public:
  TIconFolder()
      : FDir(std::filesystem::temp_directory_path() / ("kreslio-bench-icons-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(FDir / "Icons");
    TPixels P(32, 32);
    for (size_t I = 0; I < IconFileNames.size(); ++I) {
      for (int32_t Y = 0; Y < 32; ++Y)
        for (int32_t X = 0; X < 32; ++X) {
          const bool Inside = (X - 16) * (X - 16) + (Y - 16) * (Y - 16) < 196;
          P.SetPixel(X, Y,
                     Inside ? PackPixel(uint8_t(I * 11), uint8_t(X * 8), uint8_t(Y * 8), uint8_t(200 + X))
                            : 0);
        }
      P.SaveToPng((FDir / "Icons" / IconFileNames[I]).string());
    }
    // The pictures at twice the size, for bigger blocks.
    std::filesystem::create_directories(FDir / "Icons" / "2x");
    TPixels D(64, 64);
    for (size_t I = 0; I < IconFileNames.size(); ++I) {
      for (int32_t Y = 0; Y < 64; ++Y)
        for (int32_t X = 0; X < 64; ++X)
          D.SetPixel(X, Y, P.Pixel(X / 2, Y / 2));
      D.SaveToPng((FDir / "Icons" / "2x" / IconFileNames[I]).string());
    }
    SetAppDir(FDir.string());
  }
  ~TIconFolder() {
    SetAppDir("");
    std::error_code Ignored;
    std::filesystem::remove_all(FDir, Ignored);
  }

private:
  std::filesystem::path FDir;
};

void BM_LoadIconSets(benchmark::State& State) {
  TIconFolder Folder;
  for (auto _ : State) {
    LoadIconSets();
    if (Icons(iiAdd).Empty())
      State.SkipWithError("an icon did not load");
    FreeIconSets();
  }
}
BENCHMARK(BM_LoadIconSets)->Unit(benchmark::kMillisecond);

// The pictures that come with the program, from Icons/ beside the executable.
void BM_LoadShippedIconSets(benchmark::State& State) {
  if (!std::filesystem::exists(AppDir() + "Icons/Add.png")) {
    State.SkipWithError("no Icons folder beside the executable");
    return;
  }
  for (auto _ : State) {
    LoadIconSets();
    FreeIconSets();
  }
}
BENCHMARK(BM_LoadShippedIconSets)->Unit(benchmark::kMillisecond);

// The colour popup is the widest: 18 swatches and the random button.
void BM_ParameterPopupToPaintedScreen(benchmark::State& State) {
  bench::TPlainHeadlessForm Plain;
  Plain.Form->Show();
  WindowSystem().Flush();
  TSetPenColorCommand Command(std::make_unique<TConstParameter>(4));
  TParameterPopupWidget* Open = nullptr;
  Plain.Backend->OnIdle = [&] {
    if (!Open)
      return false;
    WindowSystem().Flush();
    Open->ClosePopup();
    Open = nullptr;
    return true;
  };
  for (auto _ : State) {
    TParameterPopupWidget Popup;
    Open = &Popup;
    Popup.EditParameter(&Command, DefaultPalette, 100, 300, Plain.Form.get(), {100, 270, 148, 300});
    if (Open)
      State.SkipWithError("the popup never showed");
  }
  Plain.Backend->OnIdle = nullptr;
}
BENCHMARK(BM_ParameterPopupToPaintedScreen)->Unit(benchmark::kMillisecond);

// A procedure of 200 blocks of every kind, repeats with two blocks inside.
std::unique_ptr<TBody> LongProcedure() {
  auto Body = std::make_unique<TBody>();
  auto Fixed = [](int32_t V) { return std::make_unique<TConstParameter>(V); };
  int32_t Blocks = 0;
  for (int32_t I = 0; Blocks < 200; ++I) {
    switch (I % 6) {
    case 0:
      Body->Add(std::make_unique<TFDCommand>(Fixed(1 + I % 5), static_cast<uint8_t>(I % 2)));
      break;
    case 1:
      Body->Add(std::make_unique<TLTCommand>(Fixed(2)));
      break;
    case 2: {
      auto R = std::make_unique<TRepeatCommand>(Fixed(4));
      R->Body()->Add(std::make_unique<TFDCommand>(Fixed(2), 0));
      R->Body()->Add(std::make_unique<TRTCommand>(std::make_unique<TAnyParameter>()));
      Body->Add(std::move(R));
      Blocks += 2;
      break;
    }
    case 3:
      Body->Add(std::make_unique<TSetPenColorCommand>(Fixed(I % 18)));
      break;
    case 4:
      Body->Add(std::make_unique<TWaitCommand>(Fixed(100)));
      break;
    default:
      Body->Add(std::make_unique<TDotCommand>(Fixed(0)));
      break;
    }
    ++Blocks;
  }
  return Body;
}

// The main window's sizes: an editor 300 x 600 on a 926 x 683 screen,
// scrolled into the middle of the procedure, with the program's icons.
class TEditorScene {
public:
  TEditorScene() {
    auto B = std::make_unique<THeadlessBackend>(TSize{926, 683});
    Backend = B.get();
    StartWindowSystem(std::move(B));
    InitWidgets();
    LoadIconSets();
    InitDragging();
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 926, 683);
    Application().SetMainForm(Form.get());
    Editor = std::make_unique<TEditor>();
    Editor->SetBounds(580, 40, 300, 600);
    Editor->SetParent(Form.get());
    Editor->SetVisible(true);
    Form->Show();
    Root = LongProcedure();
    Editor->SetRoot(Root.get());
    Editor->VertBar().ScrollBy(Root->Height() / 2);
    WindowSystem().Flush();
    OnDragBegin = [this](TDrag*) { Editor->DragBegin(); };
    OnDragMove = [this](TDrag* D, TPoint P, TWinControl*) { Editor->DragOver(D, P); };
    OnDragEnd = [this](TDrag* D, TPoint, bool Accepted, TWinControl*) { Editor->DragEnd(D, Accepted); };
  }
  ~TEditorScene() {
    OnDragBegin = nullptr;
    OnDragMove = nullptr;
    OnDragEnd = nullptr;
    DoneDragging();
    Editor.reset();
    Application().SetMainForm(nullptr);
    Form.reset();
    Root.reset();
    FreeIconSets();
    DoneWidgets();
    DoneApplication();
    StopWindowSystem();
  }

  THeadlessBackend* Backend = nullptr;
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TEditor> Editor;
  std::unique_ptr<TBody> Root;
};

void BM_EditorRepaint200Blocks(benchmark::State& State) {
  TIconFolder Folder;
  TEditorScene Scene;
  for (auto _ : State) {
    Scene.Editor->Invalidate();
    WindowSystem().Flush();
  }
}
BENCHMARK(BM_EditorRepaint200Blocks)->Unit(benchmark::kMillisecond);

// Bigger blocks: the same editor at 200 %, the icons drawn at twice the size.
void BM_EditorRepaint200BlocksAt200(benchmark::State& State) {
  TIconFolder Folder;
  TEditorScene Scene;
  Scene.Editor->SetBlockScale(200);
  WindowSystem().Flush();
  for (auto _ : State) {
    Scene.Editor->Invalidate();
    WindowSystem().Flush();
  }
}
BENCHMARK(BM_EditorRepaint200BlocksAt200)->Unit(benchmark::kMillisecond);

// Each move crosses into another block's half, so the mark moves every time.
void BM_DragMoveOverEditor(benchmark::State& State) {
  TIconFolder Folder;
  TEditorScene Scene;
  const TPoint A = Scene.Editor->ClientToScreen({60, 200});
  const TPoint B = Scene.Editor->ClientToScreen({60, 240});
  TSyntax* Dragged = Scene.Root->Item(Scene.Root->Count() / 2);
  DragDriver->Start(std::make_unique<TSyntaxDrag>(Dragged, DefaultPalette, A, TPoint{40, 16}));
  bool Flip = false;
  for (auto _ : State) {
    DragDriver->DragTo(Flip ? A : B);
    Flip = !Flip;
  }
  if (Scene.Editor->Target().Kind != dtInsert || !Scene.Editor->Target().Body->MarkKind())
    State.SkipWithError("no insertion mark shown");
  DragDriver->CancelDrag();
}
BENCHMARK(BM_DragMoveOverEditor)->Unit(benchmark::kMillisecond);

// A press and release on a parameter of the 200-block procedure until the
// popup's buttons are on the screen (then it is closed unchanged).
void BM_ClickParameterToPaintedPopup(benchmark::State& State) {
  TIconFolder Folder;
  TEditorScene Scene;
  const int32_t Scrolled = Scene.Editor->VertBar().Position();
  const TSyntax* Parameter = nullptr;
  for (int32_t I = 0; I < Scene.Root->Count() && !Parameter; ++I)
    if (auto* C = dynamic_cast<TParametricCommand*>(Scene.Root->Item(I)))
      if (C->Parameter() && C->Parameter()->Top() - Scrolled >= 100)
        Parameter = C->Parameter();
  if (!Parameter) {
    State.SkipWithError("no parameter in view");
    return;
  }
  const TPoint At = Scene.Editor->ClientToScreen({Parameter->Left() + 5, Parameter->Top() - Scrolled + 5});
  int32_t Shown = 0;
  bool Armed = false;
  Scene.Backend->OnIdle = [&] {
    if (!Armed || MouseDriver->PopupCount() == 0)
      return false;
    WindowSystem().Flush();
    Scene.Backend->Key(VK_ESCAPE);
    Armed = false;
    ++Shown;
    return true;
  };
  for (auto _ : State) {
    Armed = true;
    Scene.Backend->MoveMouse(At);
    Scene.Backend->Press(At);
    Scene.Backend->Release(At);
    TMsg M;
    while (WindowSystem().PeekMessage(M))
      WindowSystem().DispatchMessage(M);
  }
  Scene.Backend->OnIdle = nullptr;
  if (Shown != static_cast<int32_t>(State.iterations()))
    State.SkipWithError("a click did not open the popup");
}
BENCHMARK(BM_ClickParameterToPaintedPopup)->Unit(benchmark::kMillisecond);

} // namespace
