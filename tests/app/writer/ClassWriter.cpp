// A child's machine in the class folder test: picks NAME from CLASSDIR's
// list as the window does and saves its program, settings and one
// activity's work ROUNDS times through the same writers, each text telling
// its writer and round so that a reader can tell a whole file from a torn
// or mixed one. Exit status 0 when every write succeeded.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/ClassFolder.h"
#include "app/ProgramDocument.h"
#include "formats/Settings.h"
#include "util/ReplacingFile.h"

using namespace kreslio;

namespace {

// "procedure 0" then Lines blocks: big enough that a torn write shows.
std::string ProgramText(const std::string& Writer, int Round) {
  std::string Text = "procedure 0\n";
  for (int I = 0; I < 400; ++I)
    Text += "  forward " + std::to_string(I % 9 + 1) + "\n";
  return Text + "#writer " + Writer + " round " + std::to_string(Round) + "\n";
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: class-writer CLASSDIR NAME WRITER ROUNDS\n", stderr);
    return 2;
  }
  const std::string ClassDir = argv[1], Name = argv[2], Writer = argv[3];
  const int Rounds = std::atoi(argv[4]);
  try {
    const TClassList List = LoadClassList(ClassDir);
    const TClassChild* Child = nullptr;
    for (const TClassChild& C : List.Children)
      if (C.Name == Name)
        Child = &C;
    if (!Child) {
      std::fprintf(stderr, "class-writer: \"%s\" is not offered\n", Name.c_str());
      return 3;
    }
    PrepareChildFolder(ClassDir, *Child);
    const TFileLocations L = ChildFileLocations(TFileLocations{}, ClassDir, *Child);
    TProgramDocument Document(L.ProgramFile, L.BackupFile);
    Document.ClaimPresence();
    Document.SetBaseline(Document.ReadAutoProgram().Text);
    for (int Round = 0; Round < Rounds; ++Round) {
      Document.SaveIfChanged(ProgramText(Writer, Round));
      TSettings S;
      S.FreeMode = Round % 2 == 0;
      S.ActivityName = "a " + Writer + " " + std::to_string(Round);
      for (int I = 0; I < 40; ++I)
        S.Solved.push_back(S.ActivityName + " s" + std::to_string(I));
      SaveSettings(L.SettingsFile, S);
      const std::string Work = ProgramText(Writer, Round);
      TReplacingFile File(L.WorkDir + "01 Stvorec.txt", false);
      File.Write(Work.data(), Work.size());
      File.Commit();
    }
    Document.ReleasePresence();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "class-writer %s: %s\n", Writer.c_str(), E.what());
    return 1;
  }
  return 0;
}
