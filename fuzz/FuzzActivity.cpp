// Reads arbitrary bytes as an activity file over a small folder of real
// pictures, through the loader the window uses, and checks what loading set
// up stays within its ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ActivitySetup.h"
#include "formats/ActivityText.h"
#include "raster/PictureFile.h"
#include "util/Utf8.h"

using namespace kreslio;

namespace {

// The window's host in all but the window: real pictures read within the
// window's budgets ("a.bmp" 30 x 20 and "sub/b.png" 12 x 8 read; the others
// are broken, of another kind or too large).
class TFuzzHost : public TActivityHost {
public:
  TSize LoadBackground(const std::string& Path) override { return Read(Path, BackgroundBudget); }
  void LoadObject(const std::string& Path) override { Read(Path, ObjectBudget); }
  TSize DrawingArea(TMode Mode) override { return Mode == mdDirect ? TSize{894, 651} : TSize{800, 651}; }

private:
  static TSize Read(const std::string& Path, const TPictureBudget& Budget) {
    const std::unique_ptr<TPixels> P = LoadPictureFile(Path, Budget);
    return {P->Width(), P->Height()};
  }
};

const std::string& Folder() {
  static const std::string Dir = [] {
    char Template[] = "/tmp/kreslio-fuzz-activity-XXXXXX";
    if (mkdtemp(Template) == nullptr)
      std::abort();
    const std::string D = std::string(Template) + "/";
    mkdir((D + "sub").c_str(), 0700);
    TPixels A(30, 20);
    A.SaveToFile(D + "a.bmp");
    TPixels B(12, 8);
    B.SaveToPng(D + "sub/b.png");
    B.SaveToPng(D + "png.jpg"); // a PNG under another picture name
    for (const char* Name : {"c.jpg", "x.gif", "F.BMP", "1.png"})
      std::ofstream(D + Name) << "x";
    // A header claiming 8000 x 8000 pixels and nothing after it.
    std::ofstream(D + "huge.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x1F\x40\0\0\x1F\x40\x08\x06\0\0\0", 29);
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
    Require((S.BackgroundSize == TSize{30, 20} || S.BackgroundSize == TSize{12, 8}) && S.OffsetX >= -447 &&
            S.OffsetX <= 447 && S.OffsetY >= -325 && S.OffsetY <= 325);
  Require(S.BackgroundX0 >= -MaxOrigin && S.BackgroundX0 <= MaxOrigin);
  Require(S.BackgroundY0 >= -MaxOrigin && S.BackgroundY0 <= MaxOrigin);
  int32_t Last = 0;
  for (const TReadProblem& P : Problems) {
    Require(P.Line >= Last && P.Line >= 1); // in file order
    Last = P.Line;
  }
  for (size_t I = 0; I < S.Procedures.size(); ++I)
    Require(S.Procedures[I]->Index() == static_cast<int32_t>(I));
  for (const TReadProblem& P : Problems)
    Require(IsValidUtf8(P.Message)); // messages quote the file's words decoded
  (void)DecodeFileText(S.Task);
  for (const TLanguageTask& T : S.OtherTasks) // one per language, each a known one
    Require(T.Language.size() == 2 && FindLanguageTask(S.OtherTasks, T.Language) == &T.Text);
  return 0;
}
