#pragma once

// The picture a procedure shows on its call button: the thumbnail of what it
// drew in its last complete run.

#include <memory>

#include "model/Subroutine.h"
#include "platform/graphics/Bitmap.h"

namespace kreslio {

class TThumbnail : public TIconSet {
public:
  explicit TThumbnail(std::unique_ptr<TBitmap> Picture) : FPicture(std::move(Picture)) {}
  const TBitmap& Picture() const { return *FPicture; }

private:
  std::unique_ptr<TBitmap> FPicture;
};

} // namespace kreslio
