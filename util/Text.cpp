/*
 * ASCII-only upper-casing, case-blind comparison and extension extraction; only 'a' to 'z' change,
 * so UTF-8 bytes pass untouched.
 */
#include "util/Text.h"

namespace kreslio {

char UpCase(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

std::string UpperCase(std::string_view S) {
  std::string R(S);
  for (char& C : R)
    C = UpCase(C);
  return R;
}

bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (UpCase(A[I]) != UpCase(B[I]))
      return false;
  return true;
}

std::string UpperExtension(std::string_view FileName) {
  const size_t Dot = FileName.rfind('.');
  const size_t Slash = FileName.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: "a.b/c" gives "", "dir/x.tar.gz" gives ".GZ".
  if (Dot == std::string_view::npos || (Slash != std::string_view::npos && Dot < Slash))
    return {};
  return UpperCase(FileName.substr(Dot));
}

} // namespace kreslio
