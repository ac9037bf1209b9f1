// The warning about KRESLIO_SCALE and the errors of a cut-off or unwritable
// BMP reach a person: they come in the language of the run.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "platform/windows/ScreenScale.h"
#include "raster/Pixels.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {
namespace {

// A stream buffer that takes nothing: every write fails.
class TFullBuffer : public std::streambuf {
protected:
  // Every single-character write reports end-of-file, so the stream fails.
  int overflow(int) override { return traits_type::eof(); }
  // Bulk writes report zero characters taken.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

std::string ScaleWarning(const char* Value) {
  std::string Warning;
  // "3x" is rejected: the factor is 0 and the warning text is filled in.
  EXPECT_EQ(ScaleFromVariable(Value, Warning), 0);
  return Warning;
}

std::string CutOffError() {
  TPixels Whole(4, 3);
  std::ostringstream Out;
  Whole.SaveToStream(Out);
  // Dropping the last five bytes makes the load run out of data before the picture is complete.
  std::istringstream In(Out.str().substr(0, Out.str().size() - 5));
  TPixels Read;
  try {
    Read.LoadFromStream(In);
  } catch (const EInOutError& E) {
    return E.what();
  }
  // Returned when no error is thrown, so the assertion prints a readable mismatch.
  return "(read whole)";
}

std::string WriteError() {
  TPixels Picture(4, 3);
  TFullBuffer Full;
  std::ostream Out(&Full);
  try {
    Picture.SaveToStream(Out);
  } catch (const EInOutError& E) {
    return E.what();
  }
  return "(written)";
}

class ScaleAndStreamTexts : public ::testing::Test {
protected:
  // Each test ends back in Slovak, whatever language its last case set.
  void TearDown() override { SetLanguage("sk"); }
};

TEST_F(ScaleAndStreamTexts, InEveryLanguage) {
  struct TCase {
    const char* Language;
    const char* Scale;
    const char* CutOff;
    const char* Unwritable;
  };
  const TCase Cases[] = {
      {"en", "KRESLIO_SCALE=\"3x\" is ignored: use a whole number from 1 to 4", "Stream read error",
       "Stream write error"},
      {"sk", "KRESLIO_SCALE=\"3x\" sa nepoužije: zadajte celé číslo od 1 do 4",
       "Súbor sa nedal prečítať celý", "Súbor sa nedal zapísať celý"},
      {"cs", "KRESLIO_SCALE=\"3x\" se nepoužije: zadejte celé číslo od 1 do 4", "Soubor nešel přečíst celý",
       "Soubor nešel zapsat celý"},
      {"hu",
       "A KRESLIO_SCALE=\"3x\" értéket a program figyelmen kívül hagyja: 1 és 4 közötti egész számot adjon "
       "meg",
       "A fájlt nem sikerült végig beolvasni", "A fájlt nem sikerült végig kiírni"},
      {"uk", "KRESLIO_SCALE=\"3x\" не враховано: вкажіть ціле число від 1 до 4",
       "Не вдалося прочитати файл до кінця", "Не вдалося записати файл до кінця"},
  };
  // Each language is switched in turn; all three messages must come back in that language.
  for (const TCase& C : Cases) {
    ASSERT_TRUE(SetLanguage(C.Language));
    EXPECT_EQ(ScaleWarning("3x"), C.Scale);
    EXPECT_EQ(CutOffError(), C.CutOff);
    EXPECT_EQ(WriteError(), C.Unwritable);
  }
}

} // namespace
} // namespace kreslio
