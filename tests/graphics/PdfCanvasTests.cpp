// The PDF canvas: pages, text in any font (a missing one falls back), and a
// document that only replaces its file when it is complete.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/graphics/PdfCanvas.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as binary, so the PDF's bytes come back unchanged.
std::string ReadAll(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Each test gets a folder named by the process id. SetUp creates it and TearDown removes it with
// its contents, so the file counts below see only that test's files.
class PdfCanvas : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("kreslio-pdf-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

TEST_F(PdfCanvas, PagesWithTextInAMissingFontAndShapes) {
  const fs::path File = Folder / "a.pdf";
  TPdfCanvas Canvas(File.string(), 595.28, 841.89);
  Canvas.SetPlacement(36, 36, 0.75);
  Canvas.Font.Name = "No Such Font Kreslio";
  Canvas.TextOut(0, 0, "Dobrý deň, ľudia");
  Canvas.MoveTo(0, 40);
  for (int I = 1; I <= 100; ++I)
    Canvas.LineTo(I * 3, 40 + (I % 2) * 5);
  Canvas.Brush.Color = 255;
  Canvas.Ellipse({10, 60, 30, 80});
  Canvas.NewPage();
  Canvas.TextOut(0, 0, "strana 2");
  // PageCount already includes the page NewPage opened before Finish runs.
  EXPECT_EQ(Canvas.PageCount(), 2);
  Canvas.Finish();
  const std::string Pdf = ReadAll(File);
  ASSERT_EQ(Pdf.substr(0, 5), "%PDF-");
  // The lookahead skips "/Type /Pages", the page tree, so only the two page objects are counted.
  const std::regex Page("/Type /Page\\b(?!s)");
  EXPECT_EQ(std::distance(std::sregex_iterator(Pdf.begin(), Pdf.end(), Page), std::sregex_iterator()), 2);
  // The face fontconfig chose instead is embedded, so the text is text.
  EXPECT_NE(Pdf.find("/FontFile"), std::string::npos);
  // After Finish, only the PDF itself remains in the folder, with no working file left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(PdfCanvas, AnUnfinishedDocumentLeavesTheOldFile) {
  const fs::path File = Folder / "old.pdf";
  std::ofstream(File) << "old";
  {
    // The canvas is destroyed without Finish, so "old" must survive and no other file may stay
    // behind.
    TPdfCanvas Canvas(File.string(), 100, 100);
    Canvas.TextOut(0, 0, "new");
  }
  EXPECT_EQ(ReadAll(File), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
  // The constructor itself raises EInOutError when the folder does not exist, before anything is
  // drawn.
  EXPECT_THROW(TPdfCanvas((Folder / "no" / "such.pdf").string(), 100, 100), EInOutError);
}

} // namespace
} // namespace kreslio
