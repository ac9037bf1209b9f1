#pragma once

// Tests that compare messages by their English ids run in English and
// leave the language as they found it.

#include <string>

#include "util/Translate.h"

namespace kreslio {

class TInEnglish {
public:
  TInEnglish() : FBefore(CurrentLanguage()) { SetLanguage("en"); }
  ~TInEnglish() { SetLanguage(FBefore); }
  TInEnglish(const TInEnglish&) = delete;
  TInEnglish& operator=(const TInEnglish&) = delete;

private:
  std::string FBefore;
};

} // namespace kreslio
