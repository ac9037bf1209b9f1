#pragma once

#include "model/Body.h"
#include "model/Parameters.h"

namespace kreslio {

class TSubroutine;
class TIconSet;

class TCommand : public TSyntax {
public:
  void Measure(int32_t& Width, int32_t& Height) override;

protected:
  // The block rectangle, the icon at the top-left corner (highlighted when
  // the block is hot) and the caption right of the icon column.
  void PaintCommand(TCanvas& Canvas, const TSyntax* Hot, const TIconSet* Icon, const char* Caption) const;
};

// A command with one parameter. Children: increase arrow, decrease arrow,
// parameter for a fixed value; the parameter alone for a random one.
class TParametricCommand : public TCommand {
public:
  // Extra: children a derived block adds after the parameter, so the child
  // list is allocated once at its exact length.
  TParametricCommand(uint8_t Kind, TParameterPtr Parameter, int32_t Extra = 0);
  ~TParametricCommand() override;

  // Replaces the parameter and its arrows. Passing the current parameter
  // changes nothing: the command keeps owning it.
  void SetParameter(TParameterPtr New);
  uint8_t Kind() const { return FKind; }
  // A child, found by its slot: the command keeps no pointer to it.
  TParameter* Parameter() const {
    return FParameterSlot >= 0 ? static_cast<TParameter*>(FItems[FParameterSlot]) : nullptr;
  }
  bool HasFixedParameter() const;

  void Measure(int32_t& Width, int32_t& Height) override;
  void Arrange() override;

protected:
  // The parameter's width plus room for the arrows beside a fixed value.
  int32_t ParameterWidth() const;
  // A copy of the parameter, or nullptr when it cannot be copied.
  TParameterPtr CopyParameter() const;
  void CompileParameter(TMachineCode& Code, const TPalette& Palette) const;

  uint8_t FKind;
  // Where the parameter sits among the children: 2 after the arrows of a
  // fixed value, 0 for a random one, -1 while it is being replaced.
  int8_t FParameterSlot = -1;

private:
  void AttachParameter(TParameterPtr Parameter);
};

// The pen-up switch drawn over a forward block's icon.
class TFDCommandSetting : public TSyntax {
public:
  explicit TFDCommandSetting(uint8_t PenUp) : FPenUp(PenUp) {}
  uint8_t PenUp() const { return FPenUp; }
  void SetPenUp(uint8_t PenUp) { FPenUp = PenUp; }
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

protected:
  uint8_t FPenUp; // 0 draw, 1 move without drawing
};

class TFDCommand : public TParametricCommand {
public:
  TFDCommand(TParameterPtr Parameter, uint8_t PenUp);
  ~TFDCommand() override;
  // The last child; the command keeps no pointer of its own to it.
  TFDCommandSetting* Setting() const { return static_cast<TFDCommandSetting*>(FItems[FCount - 1]); }

  void Arrange() override;
  TSyntaxPtr Copy() const override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;
};

#define KRESLIO_PARAMETRIC_COMMAND(Name)                                                                     \
  class Name : public TParametricCommand {                                                                   \
  public:                                                                                                    \
    explicit Name(TParameterPtr Parameter);                                                                  \
    TSyntaxPtr Copy() const override;                                                                        \
    void Compile(TMachineCode& Code, const TPalette& Palette) const override;                                \
    void PaintSelf(TCanvas&, const TSyntax* Hot, const TPalette& Palette) const override;                    \
  };

KRESLIO_PARAMETRIC_COMMAND(TLTCommand)
KRESLIO_PARAMETRIC_COMMAND(TRTCommand)
KRESLIO_PARAMETRIC_COMMAND(TDotCommand)
KRESLIO_PARAMETRIC_COMMAND(TFillCommand)
KRESLIO_PARAMETRIC_COMMAND(TSetPenColorCommand)
KRESLIO_PARAMETRIC_COMMAND(TSetPenWidthCommand)
KRESLIO_PARAMETRIC_COMMAND(TJumpCommand)
KRESLIO_PARAMETRIC_COMMAND(TWaitCommand)
#undef KRESLIO_PARAMETRIC_COMMAND

#define KRESLIO_PLAIN_COMMAND(Name)                                                                          \
  class Name : public TCommand {                                                                             \
  public:                                                                                                    \
    TSyntaxPtr Copy() const override;                                                                        \
    void Compile(TMachineCode& Code, const TPalette& Palette) const override;                                \
    void PaintSelf(TCanvas&, const TSyntax* Hot, const TPalette& Palette) const override;                    \
  };

KRESLIO_PLAIN_COMMAND(TPenUpCommand)
KRESLIO_PLAIN_COMMAND(TPenDownCommand)
KRESLIO_PLAIN_COMMAND(TEraseCommand)
#undef KRESLIO_PLAIN_COMMAND

// A command with a parameter and a body of its own (the last child).
class TBodyParametricCommand : public TParametricCommand {
public:
  explicit TBodyParametricCommand(TParameterPtr Parameter);
  ~TBodyParametricCommand() override;
  // The last child; the command keeps no pointer of its own to it.
  TBody* Body() const { return static_cast<TBody*>(FItems[FCount - 1]); }
  // Appends a copy of every command of this body to Target's body.
  void CopyBodyTo(TBodyParametricCommand& Target) const;

  void Measure(int32_t& Width, int32_t& Height) override;
  void Arrange() override;
};

class TRepeatCommand : public TBodyParametricCommand {
public:
  using TBodyParametricCommand::TBodyParametricCommand;
  TSyntaxPtr Copy() const override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;
};

// A call of a procedure that this block does not own.
class TCall : public TCommand {
public:
  explicit TCall(TSubroutine* Subroutine) : FSubroutine(Subroutine) {}
  TSubroutine* Subroutine() const { return FSubroutine; }
  void SetSubroutine(TSubroutine* Subroutine) { FSubroutine = Subroutine; }

  TSyntaxPtr Copy() const override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

protected:
  TSubroutine* FSubroutine;
};

} // namespace kreslio
