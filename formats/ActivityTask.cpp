/*
 * Keeps per-language task texts in a small list, searched in order with exact language comparison.
 */
#include "formats/ActivityTask.h"

#include <utility>

namespace kreslio {

// Replacing in place keeps a language at the position of its first appearance.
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

} // namespace kreslio
