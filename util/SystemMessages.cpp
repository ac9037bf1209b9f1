#include "util/SystemMessages.h"

#include <libintl.h>

namespace kreslio {

void KeepSystemMessagesEnglish() {
  // A folder without catalogs: the library's domain finds none and gives its
  // English ids.
  bindtextdomain("libc", "/nonexistent/kreslio-no-catalogs");
}

} // namespace kreslio
