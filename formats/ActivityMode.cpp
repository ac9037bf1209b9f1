/*
 * Holds the printed command names and each mode's default button offer.
 */
#include "formats/ActivityMode.h"

namespace kreslio {

const std::array<const char*, CommandButtonCount> CommandButtonNames = {
    "forward", "right", "left", "dot", "fill", "repeat", "erase", "wait", "pencolour", "penwidth"};

// Only direct mode is narrowed; free mode also gets all ten.
TCommandOffer StandardOffer(TMode Mode) {
  TCommandOffer Offer{};
  if (Mode == mdDirect) {
    Offer[cbForward] = Offer[cbRight] = Offer[cbLeft] = true;
  } else {
    Offer.fill(true);
  }
  return Offer;
}

} // namespace kreslio
