/*
 * Builds the 32 by 32 panning cursor from a text picture. Each character becomes a premultiplied
 * grey pixel: '#' black, 'o' white, anything else transparent. An optional shadow, offset by one
 * pixel, goes under the shape, and the result fills cursor slot PanCursor.
 */
#include "widgets/PanCursor.h"

#include <string>
#include <vector>

#include "widgets/Appearance.h"

namespace kreslio {

namespace {

const char* const Picture =
#include "PanCursorPicture.inc"
    ;

constexpr int32_t Side = 32;

// Empty lines are skipped, so blank lines in the picture do not count as rows. The rows are then
// padded or cut to 32 rows of 32 characters, with '.' as the filler.
std::vector<std::string> Rows() {
  std::vector<std::string> R;
  std::string Line;
  for (const char* P = Picture; *P; ++P) {
    if (*P == '\n') {
      if (!Line.empty())
        R.push_back(Line);
      Line.clear();
    } else {
      Line += *P;
    }
  }
  if (!Line.empty())
    R.push_back(Line);
  R.resize(Side, std::string(Side, '.'));
  for (std::string& S : R)
    S.resize(Side, '.');
  return R;
}

} // namespace

std::shared_ptr<const TCursorImage> MakePanCursorImage(bool WithShadow) {
  auto I = std::make_shared<TCursorImage>();
  I->Width = Side;
  I->Height = Side;
  I->HotSpot = {15, 15};
  I->Pixels.assign(Side * Side * 4, 0);
  std::vector<std::string> R = Rows();
  auto Put = [&](int32_t X, int32_t Y, uint8_t V, uint8_t A) {
    uint8_t* P = &I->Pixels[(static_cast<size_t>(Y) * Side + X) * 4];
    P[0] = P[1] = P[2] = V; // premultiplied: grey V at alpha A needs V <= A
    P[3] = A;
  };
  // Each cell that is not '.' casts a shadow one pixel right and down at alpha 96. The last row
  // and column cast none, since their shadow would fall outside the image. The shape drawn
  // afterwards covers any shadow pixels beneath it.
  if (WithShadow)
    for (int32_t Y = 0; Y + 1 < Side; ++Y)
      for (int32_t X = 0; X + 1 < Side; ++X)
        if (R[Y][X] != '.')
          Put(X + 1, Y + 1, 0, 96);
  for (int32_t Y = 0; Y < Side; ++Y)
    for (int32_t X = 0; X < Side; ++X) {
      char C = R[Y][X];
      if (C == '#')
        Put(X, Y, 0, 255);
      else if (C == 'o')
        Put(X, Y, 255, 255);
    }
  return I;
}

void LoadPanCursor() { SetCursorSlot(PanCursor, MakePanCursorImage(CursorShadowEnabled())); }

} // namespace kreslio
