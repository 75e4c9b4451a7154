#pragma once

#include "graphics/image.h"
#include "platform/book_fault.h"
#include "platform/stream.h"

namespace vistel {

// Decodes the 16-colour, four-plane run-length PCX picture that starts at the
// stream's position into a new Image of rect (0, 0, width, height). Null when
// the header cannot be read whole, its size is absurd or the memory is not
// there. A file that ends early still gives an Image: the bytes past its end
// read as 0xFF, so the missing pixels are white (15).
Image* loadPcx(pc::Stream& stream);

// The same with why: PictureHeaderShort, PictureBadSize or PictureNoMemory
// with no Image; with an Image, what the decoder reads unlike the file's own
// header says (PictureNotFourPlanes, PictureNotOneBit, PictureOtherPalette:
// the file's colours are not the program's) or PictureCutShort. The offset
// is that of the header field, or of the end of the data.
Image* loadPcx(pc::Stream& stream, pc::Fault& fault);

// Whether a version-3 picture's planes 0 and 2 are exchanged once decoded.
inline constexpr uint8_t kSwappedPlanesVersion = 3;

}  // namespace vistel
