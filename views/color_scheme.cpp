#include "views/color_scheme.h"

#include "graphics/driver_state.h"
#include "graphics/palette.h"

namespace rqm {
namespace {

// The standard palette index of each named colour.
enum StandardColor : int16_t {
  kBlack = 0,
  kBlue = 1,
  kLightGray = 7,
  kDarkGray = 8,
  kLightGreen = 10,
  kLightCyan = 11,
  kYellow = 14,
  kWhite = 15,
};

// Each entry's default, as the named colour it is taken from.
constexpr std::array<int16_t, SchemeEntryCount> kDefaults = {
    kBlack,     kDarkGray, kBlack, kWhite,     kWhite, kBlack, kBlack,      kLightCyan, kBlue,
    kLightGray, kBlack,    kWhite, kBlack,     kBlack, kBlack, kLightCyan,  kLightGray, kBlack,
    kBlack,     kYellow,   kBlack, kLightCyan, kWhite, kBlack, kLightGreen, kBlack,     kWhite,
};

}  // namespace

// Right before any palette is set: the named colours start as the standard indices.
std::array<int16_t, SchemeEntryCount> ColorScheme = kDefaults;

void fillColorScheme() {
  for (size_t i = 0; i < ColorScheme.size(); ++i)
    ColorScheme[i] = vistel::driver.colors.standard(kDefaults[i]);
}

}  // namespace rqm
