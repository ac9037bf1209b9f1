/*
 * Checks that the sources in the listed folders have no string or character literal holding a byte
 * of 0x80 or above, so every text a person reads goes through the translation catalog. A small
 * scanner tracks whether each byte lies in code, a comment or a literal, and records line numbers
 * of such bytes. One test checks the scanner on short samples; the other runs it over every .cpp
 * and .h file under KRESLIO_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The lines of a C++ source holding a string literal with a byte outside
// ASCII: a text a person reads that does not go through the catalog. Comments
// and character escapes are fine.
std::string LiteralsOutsideAscii(const std::string& Text) {
  // Line numbers found, each followed by "\n". An empty result means nothing was found.
  std::string Found;
  int Line = 1;
  enum { Code, LineComment, BlockComment, String, Char } State = Code;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    // At the end of the text Next is '\0', so a last '/' or '*' starts nothing.
    const char Next = I + 1 < Text.size() ? Text[I + 1] : '\0';
    // The newline is handled before the switch, so a line comment ends here and every newline is
    // counted, even one inside a literal.
    if (C == '\n') {
      ++Line;
      if (State == LineComment)
        State = Code;
    }
    switch (State) {
    case Code:
      if (C == '/' && Next == '/')
        State = LineComment;
      else if (C == '/' && Next == '*')
        State = BlockComment;
      else if (C == '"')
        State = String;
      else if (C == '\'')
        State = Char;
      break;
    case BlockComment:
      if (C == '*' && Next == '/') {
        State = Code;
        ++I;
      }
      break;
    case String:
    case Char:
      // A backslash skips the character after it, so an escaped quote does not end the literal and
      // that character is not checked.
      if (C == '\\')
        ++I;
      else if ((State == String && C == '"') || (State == Char && C == '\'') || C == '\n')
        State = Code;
      else if (static_cast<unsigned char>(C) >= 0x80 && (Found.empty() || Found.back() == '\n'))
        Found += std::to_string(Line) + "\n";
      break;
    case LineComment:
      break;
    }
  }
  return Found;
}

TEST(SourceTexts, TheCheckFindsALiteralOutsideAscii) {
  // A high byte in a comment and an escaped quote inside a string give no report.
  EXPECT_EQ(LiteralsOutsideAscii("// Čakaj\nint A = 1; /* ž */\nauto S = \"a\\\"b\";\n"), "");
  EXPECT_NE(LiteralsOutsideAscii("auto S = \"ok\";\nauto T = \"Čakaj\";\n"), "");
  EXPECT_NE(LiteralsOutsideAscii("char C = 'é';\n"), "");
}

TEST(SourceTexts, NoTextOutsideAsciiEscapesTheCatalog) {
  const fs::path Root = KRESLIO_SOURCE_DIR;
  for (const char* Folder :
       {"app", "cli", "editor", "engine", "formats", "model", "platform", "raster", "util", "widgets"}) {
    for (const auto& Entry : fs::recursive_directory_iterator(Root / Folder)) {
      const std::string Ext = Entry.path().extension().string();
      // Skips folders and any file other than .cpp and .h.
      if (!Entry.is_regular_file() || (Ext != ".cpp" && Ext != ".h"))
        continue;
      std::ifstream In(Entry.path(), std::ios::binary);
      const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
      EXPECT_EQ(LiteralsOutsideAscii(Text), "")
          << fs::relative(Entry.path(), Root).string() << ": literal outside ASCII on these lines; "
          << "write the English text and wrap it in Tr";
    }
  }
}

} // namespace
