/*
 * Turns the current video contents into 32-bit pixels and writes them to a host file in the format
 * the path's extension selects.
 */
#include "tools/screen_shot.h"

#include <string_view>
#include <vector>

#include "platform/frame_converter.h"
#include "platform/machine.h"
#include "platform/png_writer.h"
#include "platform/screen_memory.h"
#include "tools/host_files.h"
#include "uibase/mouse_source.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kPpmExtension = ".ppm";

// The casts keep the low eight bits of each shifted value, so the pixel 0x00FF8040 becomes the
// bytes FF 80 40.
std::string ppmBytes(const std::vector<uint32_t>& pixels, int width, int height) {
  std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  out.reserve(out.size() + pixels.size() * 3);
  for (uint32_t p : pixels) {
    out.push_back(static_cast<char>(p >> 16));
    out.push_back(static_cast<char>(p >> 8));
    out.push_back(static_cast<char>(p));
  }
  return out;
}

}  // namespace

bool writeScreenShot(const std::string& hostPath) {
  constexpr int kWidth = pc::ScreenMemory::kWidth;
  constexpr int kHeight = pc::ScreenMemory::kHeight;
  std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
  // The pointer must be off the screen while the frame is converted; showCursor afterwards
  // balances the hide count.
  rqm::hideCursor();
  pc::convertFrame(pc::machine().video(), frame.data());
  rqm::showCursor();
  if (hostPath.ends_with(kPpmExtension))
    return writeWholeFile(hostPath, ppmBytes(frame, kWidth, kHeight));
  return pc::writePng(hostPath, frame.data(), kWidth, kHeight);
}

}  // namespace nuvrabook
