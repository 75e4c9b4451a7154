// demopics: draws the demo book's pictures with simple shapes and writes
// them as 16-colour, four-plane PCX files.
//
//   demopics <output directory>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

#include "tools/host_files.h"
#include "tools/nuvrabook_constants.h"
#include "tools/pcx_canvas.h"
#include "tools/pcx_encoder.h"

namespace demopics {
namespace {

using nuvrabook::PcxCanvas;

// Pixel values by the colour the reader's default palette shows for them
// (the card files' letters A to P).
enum Pixel : uint8_t {
  kBlack = 0,
  kCrimson = 1,
  kDarkGreen = 2,
  kOlive = 3,
  kNavy = 4,
  kMauve = 5,
  kTeal = 6,
  kGrey = 7,
  kLightGrey = 8,
  kRed = 9,
  kLime = 10,
  kYellow = 11,
  kBlue = 12,
  kMagenta = 13,
  kCyan = 14,
  kWhite = 15,
};

// The full page area, so that the picture covers its background.
constexpr int kPageWidth = 608;
constexpr int kPageHeight = 348;

void tree(PcxCanvas& c, int x, int groundY, int size) {
  c.fillRect(x - size / 8, groundY - size / 2, x + size / 8 + 1, groundY, kOlive);
  c.fillEllipse(x - size / 2, groundY - size * 3 / 2, x + size / 2, groundY - size / 3, kDarkGreen);
  c.ditherEllipse(x - size / 3, groundY - size * 4 / 3, x + size / 6, groundY - size * 5 / 6,
                  kDarkGreen, kLime);
}

void cloud(PcxCanvas& c, int x, int y, int w, uint8_t light, uint8_t shade) {
  const int h = w / 2;
  c.fillEllipse(x, y + h / 3, x + w * 2 / 5, y + h, light);
  c.fillEllipse(x + w / 5, y, x + w * 7 / 10, y + h * 4 / 5, light);
  c.fillEllipse(x + w / 2, y + h / 4, x + w, y + h, light);
  c.fillRect(x + w / 5, y + h * 2 / 3, x + w * 4 / 5, y + h, light);
  c.ditherEllipse(x + w / 4, y + h * 3 / 4, x + w * 3 / 4, y + h, light, shade);
}

// Hills, mountains, a lake and trees under a summer sky: the background of
// the second family of pages.
PcxCanvas landscape() {
  PcxCanvas c(kPageWidth, kPageHeight, kCyan);
  c.ditherRect(0, 0, kPageWidth, 60, kBlue, kCyan);
  c.ditherRect(0, 140, kPageWidth, 230, kCyan, kWhite);
  c.ditherEllipse(445, 10, 565, 120, kYellow, kCyan);
  c.fillEllipse(470, 30, 540, 100, kYellow);
  cloud(c, 60, 40, 140, kWhite, kLightGrey);
  cloud(c, 280, 80, 100, kWhite, kLightGrey);
  c.fillTriangle(-20, 235, 120, 120, 260, 235, kTeal);
  c.fillTriangle(180, 235, 330, 95, 480, 235, kTeal);
  c.fillTriangle(400, 235, 530, 135, 660, 235, kTeal);
  c.fillTriangle(300, 122, 330, 95, 360, 122, kWhite);
  c.fillTriangle(100, 139, 120, 120, 140, 139, kWhite);
  c.fillTriangle(512, 149, 530, 135, 548, 149, kWhite);
  c.fillEllipse(-220, 200, 420, 560, kLime);
  c.ditherEllipse(230, 215, 900, 560, kDarkGreen, kLime);
  c.fillEllipse(330, 262, 570, 318, kBlue);
  c.ditherEllipse(360, 272, 520, 300, kBlue, kCyan);
  c.ditherTriangle(175, kPageHeight, 245, kPageHeight, 224, 262, kOlive, kLightGrey);
  tree(c, 60, 290, 50);
  tree(c, 110, 300, 60);
  tree(c, 590, 300, 56);
  tree(c, 545, 320, 40);
  return c;
}

// A lighthouse on a cliff at sunset.
PcxCanvas lighthouse() {
  constexpr int w = 240, h = 180, horizon = 112;
  PcxCanvas c(w, h, kMauve);
  c.fillRect(0, 0, w, 34, kNavy);
  c.ditherRect(0, 34, w, 68, kNavy, kMauve);
  c.ditherRect(0, 92, w, horizon, kMauve, kCrimson);
  for (const auto& [x, y] : {std::pair{20, 8}, {64, 20}, {130, 5}, {200, 16}, {226, 30}, {98, 28}})
    c.set(x, y, kWhite);
  c.fillEllipse(150, horizon - 22, 194, horizon + 22, kYellow);
  c.fillRect(0, horizon, w, h, kNavy);
  for (int y = horizon + 4; y < h; y += 7)
    c.ditherRect((y * 37) % 60, y, w, y + 1, kBlue, kNavy);
  for (int i = 0; i < 6; ++i)  // the sun's reflection, narrowing towards the shore
    c.ditherRect(152 + 3 * i, horizon + 3 + 5 * i, 192 - 3 * i, horizon + 5 + 5 * i, kYellow,
                 kNavy);
  c.fillTriangle(0, 70, 70, 100, 0, h, kGrey);
  c.fillTriangle(70, 100, 95, h, 0, h, kGrey);
  c.ditherTriangle(0, 128, 48, 150, 0, h, kGrey, kOlive);
  c.fillTriangle(36, 84, 58, 84, 40, 40, kWhite);  // tower
  c.fillTriangle(58, 84, 54, 40, 40, 40, kWhite);
  c.fillRect(41, 50, 56, 57, kRed);
  c.fillRect(39, 66, 57, 73, kRed);
  c.ditherTriangle(52, 32, w, 8, w, 52, kYellow, kMauve);  // the beam
  c.fillRect(41, 30, 54, 40, kYellow);
  c.fillRect(39, 40, 56, 42, kBlack);
  c.fillTriangle(38, 30, 57, 30, 47, 20, kRed);
  return c;
}

// A smiling cloud on black: drawn with its key colour black, only the cloud shows.
PcxCanvas smilingCloud(int w) {
  const int h = w * 5 / 8;
  PcxCanvas c(w, h, kBlack);
  cloud(c, 0, 0, w, kWhite, kWhite);
  const int eye = std::max(w / 20, 2);
  c.fillEllipse(w * 2 / 5 - eye, h / 2 - eye, w * 2 / 5 + eye, h / 2 + eye, kNavy);
  c.fillEllipse(w * 3 / 5 - eye, h / 2 - eye, w * 3 / 5 + eye, h / 2 + eye, kNavy);
  c.fillEllipse(w * 2 / 5, h * 5 / 8, w * 3 / 5, h * 7 / 8, kNavy);
  c.fillEllipse(w * 2 / 5, h * 5 / 8 - eye, w * 3 / 5, h * 13 / 16, kWhite);
  return c;
}

// A sailing boat on black, to sail over the sea of a page.
PcxCanvas boat() {
  constexpr int w = 96, h = 72;
  PcxCanvas c(w, h, kBlack);
  c.fillRect(46, 6, 50, 56, kGrey);
  c.fillTriangle(44, 8, 44, 52, 8, 52, kWhite);
  c.fillTriangle(52, 14, 52, 52, 84, 52, kLightGrey);
  c.fillTriangle(50, 2, 50, 10, 62, 6, kRed);
  c.fillRect(14, 56, 84, 66, kCrimson);
  c.fillTriangle(4, 56, 14, 56, 14, 66, kCrimson);
  c.fillTriangle(84, 56, 94, 56, 84, 66, kCrimson);
  c.fillRect(10, 56, 88, 58, kOlive);
  return c;
}

bool writePicture(const std::string& directory, const std::string& name, const PcxCanvas& c) {
  const std::string path = nuvrabook::joinPath(directory, name + ".pcx");
  if (nuvrabook::writeWholeFile(path, nuvrabook::encodePcx(c))) return true;
  std::cerr << "demopics: " << path << ": cannot be written\n";
  return false;
}

}  // namespace

int run(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: demopics <output directory>\n";
    return nuvrabook::kExitFailure;
  }
  const std::string directory = argv[1];
  const bool ok = writePicture(directory, "paesag", landscape()) &&
                  writePicture(directory, "faro", lighthouse()) &&
                  writePicture(directory, "nuvola", smilingCloud(160)) &&
                  writePicture(directory, "nuvolina", smilingCloud(64)) &&
                  writePicture(directory, "barca", boat());
  return ok ? nuvrabook::kExitOk : nuvrabook::kExitFailure;
}

}  // namespace demopics

int main(int argc, char** argv) {
  return demopics::run(argc, argv);
}
