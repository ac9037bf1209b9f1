#include "formats/ActivityTask.h"

#include <algorithm>
#include <utility>

namespace kreslio {

void SetLanguageTask(TLanguageTasks& Tasks, std::string_view Language, std::string Text) {
  for (TLanguageTask& T : Tasks) {
    if (T.Language == Language) {
      T.Text = std::move(Text);
      return;
    }
  }
  Tasks.push_back({std::string(Language), std::move(Text)});
}

const std::string* FindLanguageTask(const TLanguageTasks& Tasks, std::string_view Language) {
  for (const TLanguageTask& T : Tasks)
    if (T.Language == Language)
      return &T.Text;
  return nullptr;
}

std::string LanguageCode(std::string_view Setting) {
  std::string Code(Setting.substr(0, Setting.find_first_of("_-.@")));
  std::transform(Code.begin(), Code.end(), Code.begin(),
                 [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; });
  return Code;
}

} // namespace kreslio
