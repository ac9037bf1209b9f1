// The command palette and the editor in a real window, with the drag hooks
// wired as the main window wires them. After every change it prints the
// procedure as program text on one line, for the end-to-end test and for
// trying the editor by hand.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/Dragging.h"
#include "editor/Editor.h"
#include "editor/Icons.h"
#include "editor/ToolButtons.h"
#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "model/Commands.h"
#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/Panel.h"
#include "platform/windows/SdlBackend.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// Flushed after every line, so a test reading the pipe sees each event when it happens, not when
// the buffer fills.
void Say(const std::string& Line) {
  std::fputs((Line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The body as program text, its lines joined by " / ".
std::string ProgramLine(const TBody& Body) {
  char* Buffer = nullptr;
  size_t Size = 0;
  // Buffer and Size are only final once the stream is closed, so the text is copied after fclose
  // and the buffer is then released with free.
  std::FILE* Memory = open_memstream(&Buffer, &Size);
  if (!Memory)
    return "?";
  {
    TOutput Out(Memory);
    WriteCommands(Out, Body, 0);
    Out.Close();
  }
  std::fclose(Memory);
  std::string Text(Buffer, Size);
  std::free(Buffer);
  std::string Line;
  size_t Start = 0;
  // Each line loses its trailing CR and spaces and its leading indentation, and blank lines are
  // dropped: "A\n  B\n\n" gives "A / B".
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos)
      End = Text.size();
    std::string Part = Text.substr(Start, End - Start);
    while (!Part.empty() && (Part.back() == '\r' || Part.back() == ' '))
      Part.pop_back();
    size_t First = Part.find_first_not_of(' ');
    if (First != std::string::npos) {
      if (!Line.empty())
        Line += " / ";
      Line += Part.substr(First);
    }
    // When the text has no final newline, End is the text's size, so End + 1 passes the end and
    // stops the loop.
    Start = End + 1;
  }
  return Line;
}

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }
TParameterPtr Random() { return std::make_unique<TAnyParameter>(); }

class TDemoForm : public TForm {
public:
  // Each palette button gets a prototype block with a starting value, and the procedure starts
  // with two blocks so the editor has something to show.
  TDemoForm() {
    SetCaption("Kreslío editor demo");
    Palette = std::make_unique<TPanel>();
    Palette->SetBounds(0, 0, 40, 480);
    Palette->SetAlign(alLeft);
    Palette->SetParent(this);
    AddCommand("Dopredu", iiFD, std::make_unique<TFDCommand>(Fixed(1), 0));
    AddCommand("Vpravo", iiRT, std::make_unique<TRTCommand>(Fixed(2)));
    AddCommand("Vľavo", iiLT, std::make_unique<TLTCommand>(Fixed(2)));
    AddCommand("Bodka", iiDot, std::make_unique<TDotCommand>(Fixed(1)));
    AddCommand("Vyplň", iiFill, std::make_unique<TFillCommand>(Random()));
    AddCommand("Opakuj", iiRepeat, std::make_unique<TRepeatCommand>(Fixed(1)));
    AddCommand("Zmaž", iiErase, std::make_unique<TEraseCommand>());
    AddCommand("Čakaj", iiWait, std::make_unique<TWaitCommand>(Fixed(100)));
    AddCommand("Farba pera", iiSetPenColor, std::make_unique<TSetPenColorCommand>(Random()));
    AddCommand("Hrúbka pera", iiSetPenWidth, std::make_unique<TSetPenWidthCommand>(Fixed(3)));

    Procedure.Add(std::make_unique<TRTCommand>(Fixed(2)));
    Procedure.Add(std::make_unique<TDotCommand>(Fixed(1)));
    Editor = std::make_unique<TEditor>();
    Editor->SetBounds(48, 8, 280, 400);
    Editor->SetParent(this);
    Editor->SetVisible(true);
    // The editor is resized to its preferred width on every change, but it prints only once Ready
    // is set, so changes during setup and teardown stay silent.
    Editor->OnChange = [this](TObject*) {
      Editor->SetWidth(Editor->PreferredWidth());
      if (Ready)
        Say("program: " + (Editor->Root() ? ProgramLine(*Editor->Root()) : std::string()));
    };
    OnDragBegin = [this](TDrag*) {
      Say("drag begin");
      Editor->DragBegin();
    };
    OnDragMove = [this](TDrag* D, TPoint P, TWinControl*) { Editor->DragOver(D, P); };
    OnDragEnd = [this](TDrag* D, TPoint, bool Accepted, TWinControl*) {
      Editor->DragEnd(D, Accepted);
      Say(Accepted ? "drag dropped" : "drag cancelled");
    };
  }
  // The destructor body runs before any member is destroyed, so the editor lets go of Procedure
  // while both still exist. Clearing Ready and the drag hooks first keeps that step silent and
  // stops drag events reaching the editor.
  ~TDemoForm() override {
    Ready = false;
    OnDragBegin = nullptr;
    OnDragMove = nullptr;
    OnDragEnd = nullptr;
    Editor->SetRoot(nullptr);
  }

  // Must follow Show. The root is attached before Ready is set, so the test sees the starting
  // program exactly once, from the Say below.
  void Start() {
    Editor->SetRoot(&Procedure);
    Ready = true;
    Say("program: " + ProgramLine(Procedure));
  }

  std::unique_ptr<TPanel> Palette;
  std::vector<std::unique_ptr<TSyntaxButton>> Buttons;
  std::unique_ptr<TEditor> Editor;
  TBody Procedure;
  bool Ready = false;

private:
  void AddCommand(const std::string& Hint, TIconId Icon, TSyntaxPtr Prototype) {
    auto B = CreateCommandButton(Palette.get(), Hint, &Icons(Icon), std::move(Prototype), nullptr,
                                 [](TObject*) { return true; });
    // Buttons stack down the palette 32 pixels apart from y 8, so the third one sits at 8 + 2 * 32
    // = 72.
    B->SetBounds(4, 8 + static_cast<int32_t>(Buttons.size()) * 32, 32, 32);
    Buttons.push_back(std::move(B));
  }
};

} // namespace

int main() {
  try {
    // The shutdown calls below undo this setup in reverse, and the form lives in its own block so
    // it is destroyed before dragging, icons and widgets are shut down.
    StartWindowSystem(std::make_unique<TSdlBackend>("Kreslío editor demo", TSize{640, 480}));
    InitWidgets();
    LoadIconSets();
    InitDragging();
    int32_t Code = 0;
    {
      TDemoForm Form;
      Application().SetMainForm(&Form);
      Form.SetWindowState(wsMaximized);
      Form.Show();
      Form.Start();
      WindowSystem().Flush();
      // "ready" and "bye" bracket the event loop for the test that reads stdout.
      Say("ready");
      Code = Application().Run();
      Say("bye");
    }
    DoneDragging();
    FreeIconSets();
    DoneWidgets();
    DoneApplication();
    StopWindowSystem();
    return Code;
  } catch (const std::exception& E) {
    // Any exception from setup or the loop is reported on stderr and ends the program with 1.
    std::fprintf(stderr, "kreslio_editor_demo: %s\n", E.what());
    return 1;
  }
}
