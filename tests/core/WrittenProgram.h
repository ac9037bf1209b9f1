#pragma once

// A program as its writer puts it in a file, through an anonymous temporary
// file, so tests compare the bytes a child's file would hold.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "formats/IO.h"
#include "formats/Program.h"

namespace kreslio {

inline std::string WrittenProgram(const TProgram& P) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::tmpfile(), &std::fclose);
  if (!File)
    throw std::runtime_error("no temporary file");
  TOutput Out(File.get());
  P.WriteProgram(Out);
  Out.Close();
  std::rewind(File.get());
  std::string Text;
  char Buffer[4096];
  while (const size_t N = std::fread(Buffer, 1, sizeof Buffer, File.get()))
    Text.append(Buffer, N);
  return Text;
}

} // namespace kreslio
