#include "app/FailureReporter.h"

#include <cstdio>
#include <utility>

#include "platform/windows/MessageBox.h"

namespace kreslio {

namespace {

const char* KindSentence(TFailureKind Kind) {
  switch (Kind) {
  case fkOpenProgram:
    return "Program sa nepodarilo otvoriť.";
  case fkSaveProgram:
    return "Program sa nepodarilo uložiť.";
  case fkExportPicture:
    return "Obrázok sa nepodarilo uložiť.";
  case fkAutoSave:
    return "Program sa nepodarilo uložiť na ďalšie spustenie.";
  case fkProgramsFolder:
    return "Priečinok na programy sa nepodarilo pripraviť. Ulož program inde.";
  case fkActivity:
    return "Aktivitu sa nepodarilo načítať celú.";
  case fkSettings:
    return "Nastavenia sa nepodarilo uložiť.";
  case fkUnexpected:
    break;
  }
  return "Niečo sa nepodarilo.";
}

// The causes worth a second sentence, by the system's own wording.
struct TCause {
  const char* Technical;
  const char* Sentence;
};
const TCause Causes[] = {
    {"No space left on device", "Na disku už nie je miesto."},
    {"Disk quota exceeded", "Na disku už nie je miesto."},
    {"Permission denied", "Sem sa nesmie zapisovať."},
    {"Read-only file system", "Sem sa nesmie zapisovať."},
    {"No such file or directory", "Súbor alebo priečinok sa nenašiel."},
    {"Not a directory", "Súbor alebo priečinok sa nenašiel."},
    {"Is a directory", "Na tom mieste je priečinok, nie súbor."},
    {"is out of range", "Obrázok je príliš veľký."},
};

std::function<void(const std::string&)>& BoxObserver() {
  static std::function<void(const std::string&)> Observer;
  return Observer;
}

void ShowBox(const std::string& Text, uint32_t Flags) {
  if (BoxObserver())
    BoxObserver()(Text);
  MessageBox(Text, "Kreslío", Flags);
}

} // namespace

void SetBoxObserver(std::function<void(const std::string& Text)> Observer) {
  BoxObserver() = std::move(Observer);
}

std::string FailureText(TFailureKind Kind, const std::string& Technical) {
  std::string Text = KindSentence(Kind);
  for (const TCause& C : Causes)
    if (Technical.find(C.Technical) != std::string::npos) {
      Text += "\n";
      Text += C.Sentence;
      break;
    }
  return Text;
}

void TellTeacher(const std::string& Technical) { std::fprintf(stderr, "kreslio: %s\n", Technical.c_str()); }

void ReportFailure(TFailureKind Kind, const std::string& Technical) {
  TellTeacher(Technical);
  ShowBox(FailureText(Kind, Technical), MB_OK | MB_ICONERROR);
}

void ReportNotice(const std::string& Text, const std::string& Technical) {
  if (!Technical.empty())
    TellTeacher(Technical);
  ShowBox(Text, MB_OK | MB_ICONINFORMATION);
}

} // namespace kreslio
