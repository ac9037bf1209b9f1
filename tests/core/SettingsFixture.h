#pragma once

// What the settings tests share: reading a settings text with its problems
// counted, and a settings file of its own in a temporary folder.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/Settings.h"

namespace kreslio::test {

struct TReadSettings {
  TSettings Settings;
  size_t Problems = 0;
};

inline TReadSettings ReadSettingsText(const char* Text) {
  TReadSettings Read;
  TReadProblems Problems;
  auto Input = TInput::FromText(Text);
  Input->SetProblems(&Problems);
  ReadSettings(*Input, Read.Settings);
  Read.Problems = Problems.size();
  return Read;
}

// "kreslio.ini" in a folder named after Prefix, removed with everything in it.
struct TSettingsFile {
  std::filesystem::path Dir;
  std::string Name;
  explicit TSettingsFile(const std::string& Prefix)
      : Dir(std::filesystem::temp_directory_path() / (Prefix + std::to_string(::getpid()))),
        Name((Dir / "kreslio.ini").string()) {
    std::filesystem::create_directories(Dir);
  }
  ~TSettingsFile() {
    std::error_code Error;
    std::filesystem::remove_all(Dir, Error);
  }
  TSettingsFile(const TSettingsFile&) = delete;
  TSettingsFile& operator=(const TSettingsFile&) = delete;
  // The file's bytes as they are now.
  std::string Text() const {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
};

} // namespace kreslio::test
