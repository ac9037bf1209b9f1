#pragma once

// Texts taken raw from activity and settings files, decoded for display.

#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1250.
std::string DecodeFileText(std::string_view Bytes);

// Piece, a part of Line, decoded as the whole line would be: so a word of a
// Windows-1250 line is read as Windows-1250 even where its bytes alone would
// pass for UTF-8.
std::string DecodeLinePiece(std::string_view Line, std::string_view Piece);

// The word of Candidates nearest to Word (ASCII case ignored, a swap of two
// neighbours counting as one edit), when it is a likely typing slip: one
// edit for words up to four letters, two for longer ones. Empty otherwise.
std::string NearMiss(std::string_view Word, const std::vector<std::string_view>& Candidates);

// Leading and trailing blanks (spaces and tabs) removed.
std::string_view TrimLeft(std::string_view S);
std::string_view TrimRight(std::string_view S);

} // namespace kreslio
