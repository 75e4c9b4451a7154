#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/png_reader.h"
#include "tools/pcx_canvas.h"

namespace nuvrabook {

// An ordinary picture file, PNG or PPM (binary P6 or plain P3), told apart by
// its first bytes. Nothing, with the reason in error, for anything else, a
// damaged file or one larger than the tool converts.
std::optional<pc::RgbPicture> readPictureFile(std::string_view path, std::string& error);

// The picture in the reader's sixteen colours: each pixel the nearest of them
// (by distance in RGB, the lower pixel value on a tie) or, with dither, the
// nearest after Floyd-Steinberg error diffusion. A pixel that already has one
// of the colours keeps it exactly, with or without dither, as long as its
// neighbours have them too.
PcxCanvas toReaderColours(const pc::RgbPicture& picture, bool dither);

// A picture file converted and encoded as the reader's PCX; nothing, with
// the reason in error, when it cannot be read.
std::optional<std::string> pictureFileAsPcx(std::string_view path, bool dither, std::string& error);

}  // namespace nuvrabook
