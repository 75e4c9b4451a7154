#pragma once

#include "graphics/image.h"
#include "platform/stream.h"

namespace vistel {

// Decodes the 16-colour, four-plane run-length PCX picture that starts at the
// stream's position into a new Image of rect (0, 0, width, height). Null when
// the header cannot be read whole, its size is absurd or the memory is not
// there. A file that ends early still gives an Image: the bytes past its end
// read as 0xFF, so the missing pixels are white (15).
Image* loadPcx(pc::Stream& stream);

}  // namespace vistel
