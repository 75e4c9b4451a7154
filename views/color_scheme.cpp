/*
 * Keeps the interface's colours in one shared table, filled by passing each default index through
 * the driver's colours and read back by entry.
 */
#include "views/color_scheme.h"

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "views/window_system.h"

namespace rqm {
void fillColorScheme() {
  ColorSchemeTable& scheme = windowSystem.colorScheme;
  for (size_t i = 0; i < scheme.size(); ++i)
    scheme[i] = vistel::driver.colors.standard(kDefaultColorScheme[i]);
}

int16_t schemeColor(ColorSchemeEntry entry) {
  return windowSystem.colorScheme[entry];
}

}  // namespace rqm
