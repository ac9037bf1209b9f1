// A cause a person can act on (a full disk, a place where writing is not
// allowed) is known by the system's error number that travels with the
// error, not by the words of its message.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/FailureReporter.h"
#include "formats/IO.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

namespace kreslio {
namespace {

class FailureCause : public ::testing::Test {
protected:
  void TearDown() override { SetLanguage("sk"); }
};

TFailure Caught(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    return FailureOf(E);
  }
  return {"(no error)", 0};
}

// The number decides: a message in another language, or one whose file name
// holds the words of another cause, still gives the right sentence.
TEST_F(FailureCause, KnownByTheNumberInSlovakAndEnglish) {
  struct TCase {
    const char* Language;
    TFailureKind Kind;
    const char* Technical;
    int Code;
    const char* Child;
  };
  const TCase Cases[] = {
      {"sk", fkAutoSave, "Nedá sa zapísať \"/m/program.txt\": Na zariadení nie je voľné miesto", ENOSPC,
       "Program sa nepodarilo uložiť na ďalšie spustenie.\nNa disku už nie je miesto."},
      {"sk", fkSaveProgram, "Cannot create \"/media/usb/Permission denied.txt\": Read-only file system",
       EROFS, "Program sa nepodarilo uložiť.\nSem sa nesmie zapisovať."},
      {"sk", fkSettings, "Kann nicht schreiben: Keine Berechtigung", EACCES,
       "Nastavenia sa nepodarilo uložiť.\nSem sa nesmie zapisovať."},
      {"sk", fkExportPicture, "Cannot write \"/m/No space left on device.png\": Input/output error", EIO,
       "Obrázok sa nepodarilo uložiť."},
      {"en", fkAutoSave, "Nedá sa zapísať \"/m/program.txt\": Na zariadení nie je voľné miesto", ENOSPC,
       "The program could not be kept for the next start.\nThe disk is full."},
      {"en", fkSaveProgram, "Nedá sa vytvoriť \"/media/usb/a.txt\"", EROFS,
       "The program could not be saved.\nWriting here is not allowed."},
      {"en", fkProgramsFolder, "x", EACCES,
       "The folder for programs could not be made ready. Save the program somewhere else.\n"
       "Writing here is not allowed."},
      {"en", fkExportPicture, "Cannot write \"/m/Permission denied.png\": Input/output error", EIO,
       "The picture could not be saved."},
  };
  for (const TCase& C : Cases) {
    ASSERT_TRUE(SetLanguage(C.Language));
    const EInOutError Error(C.Technical, C.Code);
    EXPECT_EQ(FailureText(C.Kind, FailureOf(Error)), C.Child) << C.Language << ": " << C.Technical;
  }
}

// The places that raise a file's error keep the number with it.
TEST_F(FailureCause, RaisedErrorsCarryTheirNumber) {
  const std::string Dir = testing::TempDir() + "failure-cause-" + std::to_string(getpid());
  std::filesystem::create_directories(Dir);
  EXPECT_EQ(Caught([&] { TReplacingFile File(Dir + "/no/such/folder/program.txt"); }).Code, ENOENT);
  EXPECT_EQ(Caught([&] { TInput In(Dir + "/missing.txt"); }).Code, ENOENT);
  EXPECT_EQ(Caught([&] {
              std::filesystem::create_directories(Dir + "/folder");
              TReplacingFile File(Dir + "/folder");
              File.Commit();
            }).Code,
            EISDIR);
  // A full disk, as the system's always-full device gives it.
  if (access("/dev/full", W_OK) == 0) {
    SetLanguage("sk");
    const TFailure Full = Caught([] {
      TOutput Out("/dev/full");
      for (int I = 0; I < 10000; ++I)
        Out.WriteLine(0, "forward 1");
      Out.Close();
    });
    EXPECT_EQ(Full.Code, ENOSPC) << Full.Technical;
    EXPECT_EQ(FailureText(fkSaveProgram, Full), "Program sa nepodarilo uložiť.\nNa disku už nie je miesto.");
  }
  // An error with no number (a picture too big) is still known by its words.
  EXPECT_EQ(FailureText(fkExportPicture, {"Bitmap size 261 x 17713 is out of range", 0}),
            "Obrázok sa nepodarilo uložiť.\nObrázok je príliš veľký.");
  std::filesystem::remove_all(Dir);
}

} // namespace
} // namespace kreslio
