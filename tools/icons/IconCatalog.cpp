/*
 * Builds the icon list once, on first call: tool bar icons, then command icons, then speech icons.
 */
#include "tools/icons/IconCatalog.h"

namespace kreslio::pictures {

const std::vector<TIconEntry>& AllIcons() {
  static const std::vector<TIconEntry> Icons = [] {
    std::vector<TIconEntry> List;
    AppendToolbarIcons(List);
    AppendCommandIcons(List);
    AppendSpeechIcons(List);
    return List;
  }();
  return Icons;
}

} // namespace kreslio::pictures
