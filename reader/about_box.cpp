/*
 * Builds one modal dialog and uses it for two pages: the constructor lays out the first, and
 * showCredits reworks the same widgets into the second. The widgets are created on the dialog, and
 * the destructor destroys only that. showCredits changes the dialog in place, so the first page
 * has to be run before it.
 */
#include "reader/about_box.h"

#include <cstdio>

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/palette.h"
#include "platform/translation.h"
#include "reader/book.h"
#include "views/dialog.h"
#include "widgets/dialog_button.h"
#include "widgets/label.h"

namespace nuvra {

namespace ab = about_box;

namespace {

// The default font is looked up at each call, not once at start-up.
rqm::Label* makeLabel(rqm::Dialog* dialog, vistel::Point origin, vistel::Point size,
                      const char* text, const vistel::Font* font = vistel::driver.defaultFont) {
  auto* label = new rqm::Label(dialog, origin, size);
  label->font = font;
  label->alignment = vistel::AlignCentre;
  label->setText(text, 0);
  return label;
}

}  // namespace

AboutBox::AboutBox() {
  // The translated text is itself the format, so a translation must keep the placeholder for the
  // version. Text beyond the buffer's 32 bytes, terminator included, is cut off.
  std::snprintf(versionText_, sizeof versionText_, pc::translate(texts::kAboutVersion),
                kReaderVersionText);
  dialog = new rqm::Dialog(ab::kDialogSize);
  button =
      new rqm::DialogButton(dialog, ab::kButtonOrigin, pc::translate(texts::kAboutOk), rqm::MsgOk);
  title = makeLabel(dialog, ab::kTitleOrigin, ab::kTitleSize, pc::translate(texts::kAboutTitle),
                    vistel::sysVga28Font());
  title->textColor = vistel::driver.colors.blue;
  version = makeLabel(dialog, ab::kVersionOrigin, ab::kVersionSize, versionText_);
  for (size_t i = 0; i < info.size(); ++i)
    info[i] =
        makeLabel(dialog, ab::kInfoOrigins[i], ab::kInfoSizes[i], pc::translate(ab::kInfo[i]));
}

AboutBox::~AboutBox() {
  dialog->destroy(rqm::DestroyDefault);
}

int32_t AboutBox::run() {
  return dialog->runModal(button, true);
}

void AboutBox::showCredits() {
  if (title != nullptr) title->destroy(rqm::DestroyDefault);
  if (version != nullptr) version->destroy(rqm::DestroyDefault);
  // Cleared so that a second call does not destroy the labels again.
  title = nullptr;
  version = nullptr;
  for (size_t i = 0; i < info.size(); ++i) {
    rqm::Label* label = info[i];
    label->moveTo(ab::kCreditOrigins[i]);
    label->resize(ab::kCreditSizes[i]);
    label->setBackground(vistel::driver.colors.lightGreen);
    label->alignment = vistel::AlignLeft;
    label->setText(pc::translate(ab::kCredits[i]), 0);
  }
  button->moveTo(ab::kCreditsButtonOrigin);
}

// The result of the first run is not looked at, so leaving that page with Esc still leads to the
// credits.
void showAboutBox() {
  AboutBox box;
  box.run();
  box.showCredits();
  box.run();
}

}  // namespace nuvra
