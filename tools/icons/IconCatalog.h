#pragma once

// Every 32 x 32 icon of the program by its file name (without ".png").

#include <vector>

#include "tools/icons/Sketch.h"

namespace kreslio::pictures {

constexpr int IconSize = 32;

struct TIconEntry {
  const char* Name;
  void (*Draw)(TSketch&);
};

// Blocks and the command palette.
void AppendCommandIcons(std::vector<TIconEntry>& Icons);
// Tool bar and panel buttons.
void AppendToolbarIcons(std::vector<TIconEntry>& Icons);
// Speech and sounds buttons.
void AppendSpeechIcons(std::vector<TIconEntry>& Icons);

const std::vector<TIconEntry>& AllIcons();

} // namespace kreslio::pictures
