#pragma once

#include <memory>
#include <vector>

#include "engine/MachineCode.h"
#include "model/Body.h"
#include "util/Canvas.h"

namespace kreslio {

// The picture variants a procedure shows on its call blocks and button. The
// editor's icon sets implement it; the procedure owns its set.
class TIconSet {
public:
  virtual ~TIconSet() = default;
  // The premultiplied images blocks draw: pale on the window colour when
  // the block is not hot, nearly full colour when it is; nullptr when the
  // set has no picture.
  virtual const TGraphic* MutedOnWindowImage() const { return nullptr; }
  virtual const TGraphic* HighlightedImage() const { return nullptr; }
  // The same icon drawn at twice the size, for blocks drawn larger; nullptr
  // when there is none (then the picture is enlarged).
  virtual const TIconSet* Double() const { return nullptr; }
};

// One numbered procedure: its body (the only child), its compiled code, its
// icon set and the view of the drawing area it was last shown with.
class TSubroutine : public TSyntax {
public:
  TSubroutine(int32_t Index, int32_t ViewX, int32_t ViewY, int32_t ViewScale);
  ~TSubroutine() override;

  // Compiles the procedure with Palette into a new code object; a run that
  // shares the previous one keeps it.
  void UpdateCode(const TPalette& Palette);
  // Drops the code; it is compiled from the tree with Palette when next asked
  // for. For a reader whose program is never run.
  void InvalidateCode(const TPalette& Palette) {
    FCode.reset();
    FDeferredPalette = Palette;
  }
  void GetView(int32_t& X, int32_t& Y, int32_t& Scale1, int32_t& Scale2) const;
  void SetView(int32_t X, int32_t Y, int32_t FromScale, int32_t ToScale);
  void SetIcon(std::unique_ptr<TIconSet> Icon) { FIcon = std::move(Icon); }

  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Index) { FIndex = Index; }
  TBody* Body() const { return FBody; }
  const TMachineCode& Code() const { return *SharedCode(); }
  const std::shared_ptr<const TMachineCode>& SharedCode() const;
  TIconSet* Icon() const { return FIcon.get(); }
  int32_t ViewX() const { return FViewX; }
  int32_t ViewY() const { return FViewY; }
  int32_t ViewScale() const { return FViewScale; }

  void Measure(int32_t& Width, int32_t& Height) override;
  void Arrange() override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;

protected:
  int32_t FIndex;
  TBody* FBody = nullptr;
  // Compiled on demand after InvalidateCode, hence mutable.
  mutable std::shared_ptr<const TMachineCode> FCode;
  TPalette FDeferredPalette = DefaultPalette; // for the compile InvalidateCode defers
  std::unique_ptr<TIconSet> FIcon;
  int32_t FViewX;
  int32_t FViewY;
  int32_t FViewScale;
};

using TSubroutines = std::vector<std::unique_ptr<TSubroutine>>;

} // namespace kreslio
