#pragma once

namespace kreslio {

// The C library's own messages (strerror's) stay in English whatever the
// language: a teacher can look them up, and an error without its number is
// still recognised by them. Without this the library would follow LANGUAGE, and in the
// C character set its accented letters would come out as '?'.
void KeepSystemMessagesEnglish();

} // namespace kreslio
