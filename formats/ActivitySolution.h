#pragma once

// The model drawing of an activity: what the last procedure of its solution
// program draws. It runs as the child's main procedure does, from the
// activity's start state, with the limits of a normal run and waits taking
// no time; it may call the program's other procedures.

#include <string>

#include "engine/DrawingCompare.h"
#include "engine/Turtle.h"
#include "formats/IO.h"
#include "formats/Program.h"

namespace kreslio {

// Runs Program's last procedure from Start to its end; an empty program draws
// nothing. Cut, when given, tells whether a run limit stopped the run.
TNormalDrawing ProgramDrawing(const TProgram& Program, const TTurtleState& Start, bool* Cut = nullptr);

// Reads the solution program FileName (compiled with Palette, the
// activity's) and gives its drawing. What the reader skipped goes to Problems when given.
// Raises EInOutError when the file cannot be read and Exception when it
// holds no procedure.
TNormalDrawing SolutionDrawing(const std::string& FileName, const TTurtleState& Start,
                               const TPalette& Palette, TReadProblems* Problems = nullptr,
                               bool* Cut = nullptr);

} // namespace kreslio
