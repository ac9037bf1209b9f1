// Reads arbitrary bytes as an activity file over a small folder of pictures
// and checks what loading set up stays within its ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ActivitySetup.h"
#include "formats/ActivityText.h"

using namespace kreslio;

namespace {

// Pictures exist for the reader to find; only "a.bmp" and "sub/b.png" read.
class TFuzzHost : public TActivityHost {
public:
  TSize LoadBackground(const std::string& Path) override { return Read(Path); }
  void LoadObject(const std::string& Path) override { Read(Path); }
  TSize DrawingArea(TMode Mode) override { return Mode == mdDirect ? TSize{894, 651} : TSize{800, 651}; }

private:
  static TSize Read(const std::string& Path) {
    if (Path.size() >= 5 && (Path.ends_with("/a.bmp") || Path.ends_with("/sub/b.png")))
      return {300, 200};
    throw std::runtime_error("unreadable");
  }
};

const std::string& Folder() {
  static const std::string Dir = [] {
    char Template[] = "/tmp/kreslio-fuzz-activity-XXXXXX";
    if (mkdtemp(Template) == nullptr)
      std::abort();
    const std::string D = std::string(Template) + "/";
    mkdir((D + "sub").c_str(), 0700);
    for (const char* Name : {"a.bmp", "sub/b.png", "c.jpg", "x.gif", "F.BMP", "1.png"})
      std::ofstream(D + Name) << "x";
    return D;
  }();
  return Dir;
}

void Require(bool Condition) {
  if (!Condition)
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  auto Input = TInput::FromText(Text);
  TFuzzHost Host;
  TReadProblems Problems;
  const TActivitySetup S = LoadActivitySetup(*Input, Folder(), "1.txt", Host, Problems);
  Require(S.Scale >= 1); // a display line may give more than GRID allows
  Require(S.StartState.Direction >= 0 && S.StartState.Direction <= 7);
  Require(S.StartState.PenWidth >= 0 && S.StartState.PenWidth <= 100);
  Require(S.Mode != mdSimple || !S.Procedures.empty());
  if (S.HasBackground)
    Require(S.BackgroundSize == (TSize{300, 200}) && S.OffsetX >= -447 && S.OffsetX <= 447);
  int32_t Last = 0;
  for (const TReadProblem& P : Problems) {
    Require(P.Line >= Last && P.Line >= 1); // in file order
    Last = P.Line;
  }
  for (size_t I = 0; I < S.Procedures.size(); ++I)
    Require(S.Procedures[I]->Index() == static_cast<int32_t>(I));
  (void)DecodeFileText(S.Task);
  Palette = DefaultPalette;
  return 0;
}
