/*
 * Builds the command blocks of the program tree: how each sizes itself, places its children and
 * compiles itself into machine code. A parametric command keeps its parameter among its children
 * at a slot, 2 behind two arrow nodes for a fixed value or 0 for a random one. Derived blocks
 * append one more child after it (the forward block's pen switch, the repeat's body), which they
 * find as the last child. Compile opens a source scope for the block, compiles the parameter first
 * so its value is loaded, then emits the block's own instruction. Arrange reads the block's bounds
 * and the children's sizes, so it needs them set first.
 */
#include "model/Commands.h"

#include <algorithm>

#include "engine/MachineCode.h"
#include "engine/Turtle.h"
#include "model/Subroutine.h"

namespace kreslio {

// A block's nodes fill the base's tail padding; a new field that breaks this
// costs 8 bytes for every block of a big program.
static_assert(sizeof(void*) != 8 ||
              (sizeof(TConstParameter) == 48 && sizeof(TParameterUpDown) == 48 &&
               sizeof(TFDCommandSetting) == 48 && sizeof(TFDCommand) == 48 && sizeof(TRepeatCommand) == 48 &&
               sizeof(TRTCommand) == 48 && sizeof(TBody) == 48));

// ---- TCommand -------------------------------------------------------------

void TCommand::Measure(int32_t& Width, int32_t& Height) {
  Width = 162;
  Height = 32;
}

// ---- TParametricCommand ---------------------------------------------------

TParametricCommand::TParametricCommand(uint8_t Kind, TParameterPtr Parameter, int32_t Extra) : FKind(Kind) {
  // Reserves the exact child count: three for a fixed value (two arrows and the value) or one for
  // a random one, plus Extra. For example, a forward block with a fixed distance reserves 3 + 1 =
  // 4.
  ReserveChildren((dynamic_cast<TConstParameter*>(Parameter.get()) != nullptr ? 3 : 1) + Extra);
  AttachParameter(std::move(Parameter));
}

// From here on Parameter() returns nullptr instead of indexing the child list, for anything that
// asks while destruction goes on.
TParametricCommand::~TParametricCommand() { FParameterSlot = -1; }

bool TParametricCommand::HasFixedParameter() const { return FParameterSlot == 2; }

// Inserts at indices 0 to 2, so the new nodes come before a derived block's extra child, whether
// that child was added later (in the constructor) or is still present (in SetParameter). The extra
// child therefore stays last.
void TParametricCommand::AttachParameter(TParameterPtr Parameter) {
  if (dynamic_cast<TConstParameter*>(Parameter.get()) != nullptr) {
    Insert(0, std::make_unique<TParameterUpDown>(0));
    Insert(1, std::make_unique<TParameterUpDown>(1));
    Insert(2, std::move(Parameter));
    FParameterSlot = 2;
  } else {
    Insert(0, std::move(Parameter));
    FParameterSlot = 0;
  }
}

void TParametricCommand::SetParameter(TParameterPtr New) {
  // Without the release, New would delete a node that the tree still holds.
  if (New.get() == Parameter()) {
    (void)New.release(); // the tree owns it already
    return;
  }
  const bool WasFixed = HasFixedParameter();
  // The slot is cleared first, so Parameter() never returns a node that is being destroyed.
  FParameterSlot = -1;
  if (WasFixed) {
    // Destroying from the highest index down keeps each index naming the intended child even if a
    // removal shifts later children.
    DestroyChild(2);
    DestroyChild(1);
    DestroyChild(0);
  } else {
    DestroyChild(0);
  }
  AttachParameter(std::move(New));
}

int32_t TParametricCommand::ParameterWidth() const {
  // A fixed value adds half its height for the arrow column; a 48 by 30 box gives 48 + 15 = 63.
  return HasFixedParameter() ? Parameter()->Width() + Parameter()->Height() / 2 : Parameter()->Width();
}

TParameterPtr TParametricCommand::CopyParameter() const {
  // Copy yields a generic node. If it is not a parameter it is destroyed with Copy and nullptr is
  // returned. Otherwise release hands ownership to the new pointer without a second delete.
  TSyntaxPtr Copy = Parameter()->Copy();
  if (auto* P = dynamic_cast<TParameter*>(Copy.get())) {
    Copy.release();
    return TParameterPtr(P);
  }
  return nullptr;
}

void TParametricCommand::CompileParameter(TMachineCode& Code, const TPalette& Palette) const {
  Parameter()->Compile(Code, Palette);
}

void TParametricCommand::Measure(int32_t& Width, int32_t& Height) {
  // With a fixed 48 by 30 value: max(64, 63) + 102 = 166 wide and max(30, 30) + 2 = 32 high.
  Width = std::max(64, ParameterWidth()) + 102;
  Height = std::max(30, Parameter()->Height()) + 2;
}

void TParametricCommand::Arrange() {
  TParameter* P = Parameter();
  const int32_t PH = std::max(30, P->Height());
  if (HasFixedParameter()) {
    // The value box is right-aligned, with room for the arrow column and a 1 px border. The up
    // arrow is an A by A square and the down arrow takes the rest of the height minus 2. With
    // width 166 and a 48 by 30 box, A = 15, the box starts at FLeft + 102, and the arrows are 15
    // by 15 and 15 by 13 at FLeft + 150.
    const int32_t A = P->Height() / 2;
    P->SetBounds(FLeft + FWidth - 1 - A - P->Width(), FTop + 1, P->Width(), PH);
    const int32_t Right = P->Left() + P->Width();
    Item(0)->SetBounds(Right, P->Top() + 1, A, A);
    Item(1)->SetBounds(Right, P->Top() + 1 + A, A, P->Height() - A - 2);
  } else {
    // A random value is right-aligned inside a 1 px border, with no arrows.
    P->SetBounds(FLeft + FWidth - 1 - P->Width(), FTop + 1, P->Width(), PH);
  }
}

// ---- TFDCommand -----------------------------------------------------------

TFDCommand::TFDCommand(TParameterPtr Parameter, uint8_t PenUp)
    : TParametricCommand(pkDistance, std::move(Parameter), 1) {
  // The pen switch is appended after the parameter, using the Extra slot reserved by the base
  // constructor, so Setting() finds it as the last child.
  Insert(FCount, std::make_unique<TFDCommandSetting>(PenUp));
}

TFDCommand::~TFDCommand() = default;

void TFDCommand::Arrange() {
  TParametricCommand::Arrange();
  // The switch is a square inside the 1 px border at the left edge, as high as the block.
  Setting()->SetBounds(FLeft + 1, FTop + 1, FHeight - 2, FHeight - 2);
}

TSyntaxPtr TFDCommand::Copy() const {
  TParameterPtr P = CopyParameter();
  // If the parameter cannot be copied, the block is not copied either.
  if (!P)
    return nullptr;
  return std::make_unique<TFDCommand>(std::move(P), Setting()->PenUp());
}

void TFDCommand::Compile(TMachineCode& Code, const TPalette& Palette) const {
  TMachineCode::TSourceScope Source(Code, this);
  CompileParameter(Code, Palette);
  // Pen up compiles to the same instruction as the jump block; otherwise the block moves forward.
  // Either way it uses the distance just loaded.
  Code.Emit(opExternal, Setting()->PenUp() != 0 ? extJump : extForward);
}

// ---- One-parameter commands -------------------------------------------------

#define KRESLIO_DEFINE_PARAMETRIC(Name, KindValue, Emitted)                                                  \
  Name::Name(TParameterPtr Parameter) : TParametricCommand(KindValue, std::move(Parameter)) {}               \
  TSyntaxPtr Name::Copy() const {                                                                            \
    TParameterPtr P = CopyParameter();                                                                       \
    if (!P)                                                                                                  \
      return nullptr;                                                                                        \
    return std::make_unique<Name>(std::move(P));                                                             \
  }                                                                                                          \
  void Name::Compile(TMachineCode& Code, const TPalette& Palette) const {                                    \
    TMachineCode::TSourceScope Source(Code, this);                                                           \
    CompileParameter(Code, Palette);                                                                         \
    Code.Emit Emitted;                                                                                       \
  }

// Each expansion defines the constructor, Copy and Compile. Compile loads the parameter and then
// emits the listed instruction.
KRESLIO_DEFINE_PARAMETRIC(TLTCommand, pkAngle, (opExternal, extLeft))
KRESLIO_DEFINE_PARAMETRIC(TRTCommand, pkAngle, (opExternal, extRight))
KRESLIO_DEFINE_PARAMETRIC(TDotCommand, pkDotSize, (opExternal, extDot))
KRESLIO_DEFINE_PARAMETRIC(TFillCommand, pkColor, (opExternal, extFill))
KRESLIO_DEFINE_PARAMETRIC(TSetPenColorCommand, pkColor, (opExternal, extPenColor))
KRESLIO_DEFINE_PARAMETRIC(TSetPenWidthCommand, pkPenWidth, (opExternal, extPenWidth))
KRESLIO_DEFINE_PARAMETRIC(TJumpCommand, pkDistance, (opExternal, extJump))
// The delay stays in the accumulator for whoever resumes the machine.
KRESLIO_DEFINE_PARAMETRIC(TWaitCommand, pkDelay, (opPause, 0))
#undef KRESLIO_DEFINE_PARAMETRIC

#define KRESLIO_DEFINE_PLAIN(Name, External)                                                                 \
  TSyntaxPtr Name::Copy() const { return std::make_unique<Name>(); }                                         \
  void Name::Compile(TMachineCode& Code, const TPalette&) const {                                            \
    TMachineCode::TSourceScope Source(Code, this);                                                           \
    Code.Emit(opExternal, External);                                                                         \
  }

KRESLIO_DEFINE_PLAIN(TPenUpCommand, extPenUp)
KRESLIO_DEFINE_PLAIN(TPenDownCommand, extPenDown)
KRESLIO_DEFINE_PLAIN(TEraseCommand, extErase)
#undef KRESLIO_DEFINE_PLAIN

// ---- TBodyParametricCommand -------------------------------------------------

TBodyParametricCommand::TBodyParametricCommand(TParameterPtr Parameter)
    : TParametricCommand(pkRepeatCount, std::move(Parameter), 1) {
  // The body is appended last, using the reserved Extra slot, so Body() finds it.
  Insert(FCount, std::make_unique<TBody>());
}

TBodyParametricCommand::~TBodyParametricCommand() = default;

void TBodyParametricCommand::CopyBodyTo(TBodyParametricCommand& Target) const {
  // Commands whose Copy returns nullptr are skipped, so Target's body may end up shorter than this
  // one.
  for (int32_t I = 0; I < Body()->Count(); ++I)
    if (TSyntaxPtr Copy = Body()->Item(I)->Copy())
      Target.Body()->Add(std::move(Copy));
}

void TBodyParametricCommand::Measure(int32_t& Width, int32_t& Height) {
  // The header must fit the caption and parameter: 63 + 142 = 205 for a fixed 48 by 30 value, or
  // 64 + 140 = 204 for a random one. Otherwise the body sets the width, with a 36 px indent and a
  // 2 px margin.
  const int32_t Head = HasFixedParameter() ? ParameterWidth() + 142 : Parameter()->Width() + 140;
  Width = std::max(Head, Body()->Width() + 38);
  Height = std::max(30, Parameter()->Height()) + Body()->Height() + 5;
}

void TBodyParametricCommand::Arrange() {
  TParameter* P = Parameter();
  const int32_t PH = std::max(30, P->Height());
  // The parameter sits at a fixed offset from the left edge. With a fixed value, the arrows go to
  // the block's right edge rather than next to the box.
  P->SetBounds(FLeft + 106, FTop + 1, P->Width(), PH);
  if (HasFixedParameter()) {
    const int32_t B = P->Height() / 2;
    Item(0)->SetBounds(FLeft + FWidth - B - 2, P->Top() + 1, B, B);
    Item(1)->SetBounds(FLeft + FWidth - B - 2, P->Top() + B + 1, B, P->Height() - B - 2);
  }
  // The body sits below the header row, indented 36 px, with a 2 px right margin. It keeps its own
  // measured height.
  Body()->SetBounds(FLeft + 36, FTop + PH + 3, FWidth - 38, Body()->Height());
}

// ---- TRepeatCommand ---------------------------------------------------------

TSyntaxPtr TRepeatCommand::Copy() const {
  TParameterPtr P = CopyParameter();
  if (!P)
    return nullptr;
  auto Result = std::make_unique<TRepeatCommand>(std::move(P));
  CopyBodyTo(*Result);
  return Result;
}

// The counter's instructions, the loop and the pop included, belong to the
// repeat block; the body's to its own blocks.
void TRepeatCommand::Compile(TMachineCode& Code, const TPalette& Palette) const {
  TMachineCode::TSourceScope Source(Code, this);
  CompileParameter(Code, Palette);
  // The jump's target is not known yet. It is written as -1 and patched below to the address after
  // the pop, so a count that is not positive skips the push, the body, the loop and the pop.
  const int32_t Jump = Code.Count();
  Code.Emit(opJumpIfNotPositive, -1);
  Code.Emit(opPush, 0);
  // The loop instruction targets the first body instruction, so the push runs once per repeat
  // rather than once per pass.
  const int32_t Start = Code.Count();
  Body()->Compile(Code, Palette);
  Code.Emit(opLoop, Start);
  Code.Emit(opPop, 0);
  // The target is the address just past the pop.
  Code.Patch(Jump, Code.Count());
}

// ---- TCall ------------------------------------------------------------------

TSyntaxPtr TCall::Copy() const { return std::make_unique<TCall>(FSubroutine); }

void TCall::Compile(TMachineCode& Code, const TPalette&) const {
  TMachineCode::TSourceScope Source(Code, this);
  // A call without a procedure still compiles, emitting the index -1.
  Code.Emit(opCall, FSubroutine != nullptr ? FSubroutine->Index() : -1);
}

} // namespace kreslio
