#pragma once

#include <cstdint>

#include "content/page_object.h"
#include "graphics/image.h"
#include "platform/book_fault.h"
#include "support/page_name.h"

namespace nuvra {

// A PCX picture of the book, centred in the object. The colour of shadowCode
// paints the shadow and, unless it is Transparent, is the key colour whose
// pixels of the picture are left out.
class PictureObject : public PageObject {
 public:
  PictureObject();

  // Frees the image, then destroys the PageObject part.
  void destroy(int16_t flags) override;
  void updateOpaque() override;
  void drawBody() override;
  // A token that begins with a single quote sets the picture.
  int16_t parseProperty(const char* token) override;
  char typeLetter() const override { return 'P'; }

  // Shows the picture name.pcx and takes its size; when it cannot be loaded,
  // the previous picture is loaded again and 0 returned.
  int16_t setPicture(const char* pictureFile);
  // Replaces image with the decoded picture name.pcx; 0 when it cannot be
  // opened (image unchanged) or decoded (no image).
  int16_t loadPicture(const char* pictureFile);
  // The same with why it failed, or what is wrong in a picture it loaded.
  int16_t loadPicture(const char* pictureFile, pc::Fault& fault);

  vistel::ImagePtr image;
  PageName pictureName;
  // What the last setPicture found: PictureMissing, a fault of the decoder,
  // or none.
  pc::Fault pictureFault;
};

// The single quote that starts a picture token.
inline constexpr char kPictureProperty = '\'';

// Exchanges planes 0 and 2 of every row: pixel values trade bits 0 and 2.
void swapRedBluePlanes(vistel::Image& image);

}  // namespace nuvra
