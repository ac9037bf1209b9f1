#pragma once

namespace kreslio {

// The C library's own messages (strerror's) stay in English whatever the
// language: the window recognises a cause by their words, and a teacher can
// look them up. Without this the library would follow LANGUAGE, and in the
// C character set its accented letters would come out as '?'.
void KeepSystemMessagesEnglish();

} // namespace kreslio
