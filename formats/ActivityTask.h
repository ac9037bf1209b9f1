#pragma once

// An activity's task in the languages of the interface: TASK is the Slovak
// one, TASK CS, TASK HU, TASK UK and TASK EN give the others.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

// The languages an activity may give its task in besides TASK, as written
// after TASK (any case); codes are handled in lower case.
constexpr std::array<std::string_view, 4> TaskLanguages = {"cs", "hu", "uk", "en"};

struct TLanguageTask {
  std::string Language; // one of TaskLanguages
  std::string Text;     // the raw bytes of the text
};
using TLanguageTasks = std::vector<TLanguageTask>;

// Records a TASK XX key: a language given again replaces its text, keeping
// its place.
void SetLanguageTask(TLanguageTasks& Tasks, std::string_view Language, std::string Text);

// The raw text of Language's task, or nullptr when there is none.
const std::string* FindLanguageTask(const TLanguageTasks& Tasks, std::string_view Language);

} // namespace kreslio
