#pragma once

// The program text format: reading procedures from text and writing them back.

#include <cstdint>
#include <memory>
#include <string>

#include "formats/IO.h"
#include "model/Commands.h"
#include "model/Subroutine.h"

namespace kreslio {

// Repeats nested deeper than this are read as unrecognised statements, so no
// file can make reading, compiling, measuring or destroying recurse without
// bound.
constexpr int32_t MaxRepeatNesting = 1000;

// Reads one procedure at the current token, or returns nullptr. Calls may
// refer only to Procedures[0 .. Count-1]. The procedure is numbered Count, its
// position, whatever number the text gives. It is compiled with Palette;
// with Compile false (a reader that only writes the program back) it compiles
// with Palette when its code is first asked for.
std::unique_ptr<TSubroutine> ReadProcedure(TInput& Input, const TSubroutines& Procedures, int32_t Count,
                                           int32_t X, int32_t Y, int32_t Scale, const TPalette& Palette,
                                           bool Compile = true);
TParameterPtr ReadParameter(TInput& Input, uint8_t Kind);
void ReadCommands(TInput& Input, TBody& Body, int32_t Column, int32_t Count, const TSubroutines& Procedures,
                  int32_t Depth = 0);
void ReadAssignment(TInput& Input, int32_t& Value);
void ReadDisplay(TInput& Input, TSubroutine& Procedure);

void WriteProcedure(TOutput& Output, const TSubroutine& Procedure);
// The whole program: every procedure in order, each followed by a blank line.
void WriteProcedures(TOutput& Output, const TSubroutines& Procedures);
void WriteCommands(TOutput& Output, const TBody& Body, int32_t Indent);
std::string ParameterText(const TParameter& Parameter);

} // namespace kreslio
