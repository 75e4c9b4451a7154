#include "content/object_defaults.h"

#include "graphics/driver_state.h"
#include "graphics/palette.h"

namespace nuvra {

// Dynamic initialisation: the NamedColors are constants until a palette is
// set, so these take their start values.
const ColorCode defaultFillCode = makeColorCode(static_cast<uint8_t>(vistel::driver.colors.white));
const ColorCode defaultBorderCode =
    makeColorCode(static_cast<uint8_t>(vistel::driver.colors.black));
const ColorCode defaultShadowCode =
    makeColorCode(static_cast<uint8_t>(vistel::driver.colors.black));
const ColorCode defaultTextCode = makeColorCode(static_cast<uint8_t>(vistel::driver.colors.black));
const ColorCode defaultHotCode =
    makeColorCode(static_cast<uint8_t>(vistel::driver.colors.lightBlue));
const ColorCode transparentCode = makeColorCode(Transparent);

}  // namespace nuvra
