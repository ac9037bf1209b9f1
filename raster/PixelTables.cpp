#include "raster/PixelTables.h"

#include <cmath>

namespace kreslio {

namespace {

void FillPower(TPixelTables& T) {
  // Extended precision, as the curve was first tabulated; the rounding is to
  // nearest with ties to even (the default rounding mode).
  long double Ln[256] = {};
  for (int I = 1; I < 256; ++I)
    Ln[I] = std::log(static_cast<long double>(I) / 255);
  for (int E = 0; E < 256; ++E) {
    T.Power[E][0] = 0;
    for (int I = 1; I < 256; ++I) {
      if (E == 0) {
        T.Power[E][I] = 255;
        continue;
      }
      const long double V = 255 * std::exp(static_cast<long double>(E) / 255 * Ln[I]);
      T.Power[E][I] = static_cast<uint8_t>(std::nearbyint(V));
    }
  }
}

void FillSquares(TPixelTables& T) {
  for (int32_t D = -255; D <= 255; ++D) {
    T.Square9[D + 255] = 9 * D * D;
    T.Square16[D + 255] = 16 * D * D;
    T.Square4[D + 255] = 4 * D * D;
  }
}

struct TPixelTablesHolder {
  TPixelTables Tables;
  TPixelTablesHolder() {
    FillPower(Tables);
    FillSquares(Tables);
  }
};

} // namespace

const TPixelTables& PixelTables() {
  static const TPixelTablesHolder Holder;
  return Holder.Tables;
}

} // namespace kreslio
