/*
 * A procedure node owns one body child and its compiled code, held in a shared pointer so that a
 * new compile replaces it without disturbing a run that holds the old code. Code is compiled in
 * the constructor and by UpdateCode. After InvalidateCode it is compiled by SharedCode on first
 * request, with the stored palette. The view is kept as a position and a scale, and SetView
 * converts a position from one scale to another.
 */
#include "model/Subroutine.h"

#include <algorithm>
#include <limits>

#include "engine/Opcodes.h"

namespace kreslio {

TSubroutine::TSubroutine(int32_t Index, int32_t ViewX, int32_t ViewY, int32_t ViewScale)
    : FIndex(Index), FViewX(ViewX), FViewY(ViewY), FViewScale(ViewScale) {
  auto Body = std::make_unique<TBody>();
  // The raw pointer is taken before ownership moves into the child list, which then owns the body.
  FBody = Body.get();
  Insert(0, std::move(Body));
  // Compiling at once means SharedCode has code even if it is never invalidated.
  UpdateCode(DefaultPalette);
}

TSubroutine::~TSubroutine() {
  FBody = nullptr;
  FIcon.reset();
}

void TSubroutine::UpdateCode(const TPalette& Palette) {
  auto Code = std::make_shared<TMachineCode>();
  Compile(*Code, Palette);
  Code->Trim();
  FCode = std::move(Code);
}

const std::shared_ptr<const TMachineCode>& TSubroutine::SharedCode() const {
  // This is the lazy compile after InvalidateCode. It is done through const_cast because the code
  // is requested on a const procedure.
  if (!FCode)
    const_cast<TSubroutine*>(this)->UpdateCode(FDeferredPalette);
  return FCode;
}

void TSubroutine::Compile(TMachineCode& Code, const TPalette& Palette) const {
  FBody->Compile(Code, Palette);
  // The final return belongs to no block.
  TMachineCode::TSourceScope Source(Code, nullptr);
  Code.Emit(opReturn, 0);
}

void TSubroutine::GetView(int32_t& X, int32_t& Y, int32_t& Scale1, int32_t& Scale2) const {
  X = FViewX;
  Y = FViewY;
  Scale1 = FViewScale;
  Scale2 = FViewScale;
}

void TSubroutine::SetView(int32_t X, int32_t Y, int32_t FromScale, int32_t ToScale) {
  // Scales below 1 become 1, so the division cannot be by zero.
  FromScale = std::max(1, FromScale);
  ToScale = std::max(1, ToScale);
  auto Scaled = [&](int32_t V) {
    // The product is computed in 64 bits and clamped to the int32 range; for example, X = 100
    // taken from scale 2 to scale 3 gives 150.
    const int64_t R = static_cast<int64_t>(V) * ToScale / FromScale;
    return static_cast<int32_t>(
        std::clamp<int64_t>(R, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  FViewX = Scaled(X);
  FViewY = Scaled(Y);
  FViewScale = ToScale;
}

void TSubroutine::Measure(int32_t& Width, int32_t& Height) {
  // The body is indented 36 px on both axes, with a 2 px margin, and the procedure is at least 132
  // px wide.
  Width = std::max(132, FBody->Width() + 38);
  Height = FBody->Height() + 38;
}

void TSubroutine::Arrange() { FBody->SetBounds(FLeft + 36, FTop + 36, FWidth - 38, FBody->Height()); }

} // namespace kreslio
