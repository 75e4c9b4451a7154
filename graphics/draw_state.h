#pragma once

#include <array>
#include <cstdint>

#include "graphics/rect.h"
#include "graphics/video_device.h"

namespace vistel {

struct Font;

using Color = int16_t;

enum RasterOp : int16_t { RopCopy = 0, RopAnd = 1, RopOr = 2, RopXor = 3 };

// 8 rows of 8 bits anchored to the screen: byte y % 8, bit 7 - x % 8.
using Pattern = std::array<uint8_t, 8>;
inline constexpr Pattern GreyPattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
inline constexpr Pattern SolidPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The drawing state every primitive reads (driver.draw).
struct DrawState {
  Rect screenRect;
  Rect clipRect;
  uint16_t colorMask = 15;
  Color foreground = 15;
  Color background = 0;
  int16_t rasterOp = RopCopy;
  int16_t currentX = 0;
  int16_t currentY = 0;
  Pattern pattern = SolidPattern;
  bool patternIsSolid = true;
  const Font* currentFont = nullptr;
  VideoDevice device;
  // Derived when the device opens.
  int16_t bytesPerRow = 0;
  bool linear = false;
  int16_t chipVariant = 0;
  uint8_t* pixels = nullptr;  // the screen, one byte per pixel, row after row
};

// Saved and restored by saveState / restoreState; the clip is not part of it.
struct DrawStateRecord {
  int16_t x = 0;
  int16_t y = 0;
  int16_t rasterOp = RopCopy;
  int16_t foreground = 0;
  int16_t background = 0;
  Pattern pattern = SolidPattern;
  const Font* font = nullptr;
};

void setClip(const Rect& r);
void getClip(Rect& out);
void resetClip();
void getScreenRect(Rect& out);
int16_t screenWidth();
int16_t screenHeight();
uint16_t getColorMask();
void resetState();
void moveTo(int16_t x, int16_t y);
void moveRel(int16_t dx, int16_t dy);
int16_t getX();
int16_t getY();
Point getPos();
void setColor(Color c);
Color getColor();
void setBackground(Color c);
Color getBackground();
void setRasterOp(int16_t op);
int16_t getRasterOp();
void setPattern(const uint8_t* pattern);  // null: solid
void solidPattern();
void getPattern(uint8_t out[8]);
void setFont(const Font* font);
const Font* getFont();
void saveState(DrawStateRecord& out);
void restoreState(const DrawStateRecord& in);

// Saves the state (not the clip) for its lifetime.
class DrawStateSaver {
 public:
  DrawStateSaver() { saveState(record_); }
  ~DrawStateSaver() { restoreState(record_); }
  DrawStateSaver(const DrawStateSaver&) = delete;
  DrawStateSaver& operator=(const DrawStateSaver&) = delete;

 private:
  DrawStateRecord record_;
};

}  // namespace vistel
