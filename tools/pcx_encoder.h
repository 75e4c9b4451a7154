#pragma once

#include <string>

#include "tools/pcx_canvas.h"

namespace nuvrabook {

// The canvas as a ZSoft PCX file of 16 colours in four one-bit planes,
// run-length encoded one plane row at a time, with the program's default
// palette in its header for other viewers (the reader ignores it).
std::string encodePcx(const PcxCanvas& canvas);

}  // namespace nuvrabook
