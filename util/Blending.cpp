/*
 * Builds four 256 by 256 lookup tables once and mixes colours per channel by looking up products
 * instead of multiplying and dividing by 255. The tables live in a function-local static, filled
 * by its holder's constructor on the first BlendTables call. Blend and MixAlphaColors each take
 * the table reference once and combine the bytes that Channel picks out.
 */
#include "util/Blending.h"

#include "util/SystemColors.h"

namespace kreslio {

namespace {

void FillTables(TBlendTables& T) {
  // Rows 128..255 mirror rows 0..127: (a c + 127) div 255 = c - (Mul[255 - a][c]).
  for (int A = 0; A < 128; ++A)
    for (int C = 0; C < 256; ++C)
      T.Mul[A][C] = static_cast<uint8_t>((A * C + 127) / 255);
  for (int A = 128; A < 256; ++A)
    for (int C = 0; C < 256; ++C)
      T.Mul[A][C] = static_cast<uint8_t>(C - T.Mul[255 - A][C]);
  // InvMul and Union are derived from Mul, so all of Mul must be filled first.
  for (int A = 0; A < 256; ++A)
    for (int C = 0; C < 256; ++C) {
      T.InvMul[A][C] = static_cast<uint8_t>(C - T.Mul[A][C]);
      T.Union[A][C] = static_cast<uint8_t>(A + C - T.Mul[A][C]);
    }
  // Row 0 is used when the second colour adds no alpha; weight 0 keeps the first colour's
  // channels.
  for (int K = 0; K < 256; ++K)
    T.Div[0][K] = 0;
  for (int J = 1; J < 256; ++J)
    for (int K = 0; K < 256; ++K)
      T.Div[J][K] = K < J ? 255 : static_cast<uint8_t>((255 * J + K / 127) / K);
}

struct TBlendTablesHolder {
  TBlendTables Tables;
  TBlendTablesHolder() { FillTables(Tables); }
};

uint8_t Channel(uint32_t C, int Shift) { return static_cast<uint8_t>(C >> Shift); }

} // namespace

const TBlendTables& BlendTables() {
  static const TBlendTablesHolder Holder;
  return Holder.Tables;
}

TRGBA ColorAlpha(TColor Color, uint8_t A) {
  return (static_cast<uint32_t>(ColorToRGB(Color)) & 0xFFFFFFu) | (uint32_t(A) << 24);
}

TColor Blend(TColor C1, TColor C2, uint8_t T) {
  if (T == 0)
    return C1;
  if (T == 255)
    return C2;
  const TBlendTables& B = BlendTables();
  const uint32_t X = static_cast<uint32_t>(ColorToRGB(C1));
  const uint32_t Y = static_cast<uint32_t>(ColorToRGB(C2));
  uint32_t Result = 0;
  for (int Shift = 0; Shift < 24; Shift += 8)
    Result |= uint32_t(B.InvMul[T][Channel(X, Shift)] + B.Mul[T][Channel(Y, Shift)]) << Shift;
  return static_cast<TColor>(Result);
}

TRGBA MixAlphaColors(TRGBA C1, TRGBA C2, uint8_t T) {
  const TBlendTables& B = BlendTables();
  const uint8_t A1 = B.InvMul[T][Channel(C1, 24)];
  const uint8_t A2 = B.Mul[T][Channel(C2, 24)];
  // A1 = a1 (255 - T) / 255 and A2 = a2 T / 255 with a1, a2 <= 255 add up to at most 255.
  const uint8_t Alpha = static_cast<uint8_t>(A1 + A2);
  // W is C2's share of the result's alpha. For example, C1 opaque, C2 transparent and T = 128 give
  // A1 = 127, A2 = 0, Alpha = 127 and W = 0, so the colour is C1's.
  const uint8_t W = B.Div[A2][Alpha];
  uint32_t Result = uint32_t(Alpha) << 24;
  for (int Shift = 0; Shift < 24; Shift += 8)
    Result |= uint32_t(B.InvMul[W][Channel(C1, Shift)] + B.Mul[W][Channel(C2, Shift)]) << Shift;
  return Result;
}

} // namespace kreslio
