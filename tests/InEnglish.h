#pragma once

// English for the length of a test that reads messages by their English ids;
// Slovak, the language every test starts in, again after it.

#include "util/Translate.h"

namespace kreslio {

class TInEnglish {
public:
  TInEnglish() { SetLanguage("en"); }
  ~TInEnglish() { SetLanguage("sk"); }
  TInEnglish(const TInEnglish&) = delete;
  TInEnglish& operator=(const TInEnglish&) = delete;
};

} // namespace kreslio
