/*
 * Loads a PCX picture and draws it centred in the object's bounds. A picture token goes from
 * parseProperty to setPicture, which has loadPicture fill image and, on success, keeps the name
 * and resizes the object to the picture. drawBody and updateOpaque both work from image, fillCode
 * and shadowCode, so a change to what one paints must be matched in what the other declares
 * opaque.
 */
#include "content/picture_object.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "content/content_state.h"
#include "graphics/draw_state.h"
#include "graphics/image.h"
#include "graphics/pcx.h"
#include "support/book_archive.h"
#include "uibase/shape.h"

namespace nuvra {
namespace {

constexpr std::string_view kPictureExtension = ".pcx";
// Byte 1 of a PCX header; pictures of version 3 have red and blue planes
// the other way round.
constexpr uint32_t kVersionBytes = 2;
// The planes of pixel bits 0 and 2.
constexpr int16_t kLowPlane = 0;
constexpr int16_t kHighPlane = 2;

// Members are read from the open book, or as loose files when none is open.
const BookArchive& pictureSource() {
  // Static, because the reference handed out must outlive the call.
  static const BookArchive closed;
  return contentState.currentBookArchive != nullptr ? *contentState.currentBookArchive : closed;
}

}  // namespace

PictureObject::PictureObject() {
  drawParts = DrawBody | DrawShadow;
  fillCode = transparentCode;
  shadowCode = transparentCode;
}

void PictureObject::destroy(int16_t flags) {
  image.reset();
  PageObject::destroy(flags);
}

int16_t PictureObject::parseProperty(const char* token) {
  if (token[0] != kPictureProperty) return PageObject::parseProperty(token);
  setPicture(token + 1);
  // The token counts as known even when the picture fails to load; the cause is in pictureFault.
  return 1;
}

int16_t PictureObject::loadPicture(const char* pictureFile) {
  pc::Fault ignored;
  return loadPicture(pictureFile, ignored);
}

int16_t PictureObject::loadPicture(const char* pictureFile, pc::Fault& fault) {
  // Set first, so that the early returns below report a missing picture.
  fault = pc::makeFault(pc::FaultCode::PictureMissing);
  if (pictureFile == nullptr || pictureFile[0] == '\0') return 0;
  const std::string memberName =
      std::string(PageName(pictureFile).view()) + std::string(kPictureExtension);
  fault.member = memberName;
  BookMember member;
  pc::Stream* stream = openMember(member, pictureSource(), pictureFile, kPictureExtension);
  if (stream == nullptr) return 0;
  // Freed only once the member is open, so a name that cannot be opened leaves the old image in
  // place.
  image.reset();

  uint8_t head[kVersionBytes] = {};
  const uint32_t start = stream->tell();
  const bool haveVersion = stream->read(head, kVersionBytes) == kVersionBytes;
  // The version was only peeked at; the decoder needs the stream back at the header.
  stream->seek(start);
  image.reset(vistel::loadPcx(*stream, fault));
  fault.member = memberName;
  int16_t result = image != nullptr ? 1 : 0;
  if (result != 0 && haveVersion && head[1] == vistel::kSwappedPlanesVersion)
    swapRedBluePlanes(*image);
  // A failed close also gives 0, and setPicture then goes back to the former name.
  if (closeMember(member) == 0) result = 0;
  return result;
}

// pictureName changes only after a successful load, so it still names the previous picture for the
// reload. That reload uses a throwaway fault, and pictureFault keeps the first cause.
int16_t PictureObject::setPicture(const char* pictureFile) {
  if (loadPicture(pictureFile, pictureFault) != 0) {
    pictureName.assign(pictureFile);
    resize(vistel::Point{image->rect.width(), image->rect.height()});
    return 1;
  }
  // Brings back the previous picture when the failed attempt had freed it.
  loadPicture(pictureName.c_str());
  return 0;
}

void PictureObject::drawBody() {
  const vistel::Rect b = bounds;
  if (image == nullptr) {
    fillWith(fillCode, rqm::RectShape(b));
    return;
  }
  const int16_t w = image->rect.width();
  const int16_t h = image->rect.height();
  vistel::Rect p = b;
  if (w != b.width() || h != b.height()) {
    p = vistel::Rect{0, 0, w, h};
    // In bounds 0,0,100,60 an 80 by 40 picture gets p = 10,10,90,50. The side margins run the full
    // height and the other two span only columns 10 to 90, so no margins overlap.
    vistel::centerIn(p, b);
    // The margins around the picture, each only where it is not empty.
    const vistel::Rect margins[] = {
        {b.x1, b.y1, p.x1, b.y2},
        {p.x2, b.y1, b.x2, b.y2},
        {p.x1, b.y1, p.x2, p.y1},
        {p.x1, p.y2, p.x2, b.y2},
    };
    for (const vistel::Rect& m : margins) {
      if (!m.isEmpty()) fillWith(fillCode, rqm::RectShape(m));
    }
  }
  if (shadowCode.color == Transparent) {
    vistel::putImage(p.x1, p.y1, image.get());
  } else {
    vistel::drawImageKeyed(p.x1, p.y1, image.get(), shadowCode.color);
  }
  vistel::solidPattern();
}

void PictureObject::updateOpaque() {
  const int16_t w = image != nullptr ? image->rect.width() : 0;
  const int16_t h = image != nullptr ? image->rect.height() : 0;
  const bool covers = w >= size.x && h >= size.y;
  // A key colour leaves holes in the picture, so it rules out opaque whatever the sizes are.
  opaque = shadowCode.color == Transparent && (covers || paintsEveryPixel(fillCode));
}

void swapRedBluePlanes(vistel::Image& image) {
  const vistel::ImageLayout layout = vistel::imageLayout(image.rect);
  if (layout.planes != vistel::kPlanarImagePlanes) return;
  const int32_t w = layout.planeRowBytes;
  uint8_t* row = vistel::imageRows(&image);
  for (int32_t y = 0; y < image.rect.height(); ++y, row += layout.rowBytes()) {
    // With w = 80, bytes 0 to 79 trade places with bytes 160 to 239: pixel value 1 becomes 4,
    // while 5 stays 5.
    std::swap_ranges(row + kLowPlane * w, row + (kLowPlane + 1) * w, row + kHighPlane * w);
  }
}

}  // namespace nuvra
