#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_messages.h"
#include "content/content_state.h"
#include "content/page_object.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "support/book_archive.h"
#include "testlib/book_dir.h"
#include "testlib/headless_ui.h"
#include "views/view.h"

namespace testlib {

// Stands where the reader is: the owner of the page area, where the answers
// of the page objects arrive. It keeps the event name and the object of each
// CmdDeliverClick, as the reader would run them.
class ClickRecorder : public rqm::View {
 public:
  struct Delivery {
    std::string name;
    const nuvra::PageObject* object;
  };
  using rqm::View::View;
  int32_t handle(int32_t message) override {
    if (message != nuvra::CmdDeliverClick) return rqm::View::handle(message);
    deliveries.push_back(
        Delivery{nuvra::contentState.handlerNameBuffer, nuvra::contentState.clickedObject});
    return rqm::MsgHandled;
  }
  std::vector<Delivery> deliveries;
};

// The headless window-system pieces and the reader's page area: a 610 x 350
// view holding the background card and, above it, the page card, linked into
// the script chain as the reader links them. Card files are written as loose
// files of a temporary current directory.
class PageAreaFixture : public HeadlessViews {
 protected:
  static constexpr vistel::Point kPageAreaOrigin{15, 48};
  static constexpr vistel::Point kPageAreaSize{610, 350};

  void SetUp() override {
    HeadlessViews::SetUp();
    savedDefaultFont = vistel::driver.defaultFont;
    vistel::driver.defaultFont = vistel::sysVga14Font();
    reader = new ClickRecorder(root, vistel::Point{0, 0}, vistel::Point{640, 480});
    pageArea = new rqm::View(reader, kPageAreaOrigin, kPageAreaSize);
    background = new nuvra::Card(pageArea);
    page = new nuvra::Card(pageArea);
    page->ScriptObject::parent = background;
    background->objectScriptLink = page;
    page->objectScriptLink = page;
    nuvra::contentState.pageCard = page;
    nuvra::contentState.backgroundCard = background;
    nuvra::contentState.lastPressed = nullptr;
    nuvra::contentState.doublePress = false;
    nuvra::contentState.clickedObject = nullptr;
  }

  void TearDown() override {
    nuvra::contentState.pageCard = nullptr;
    nuvra::contentState.backgroundCard = nullptr;
    HeadlessViews::TearDown();
    vistel::driver.defaultFont = savedDefaultFont;
  }

  // Writes name.crd and loads it into card; the load's result.
  int16_t load(nuvra::Card& card, const std::string& name, const std::string& bytes) {
    dir.writeFile(name + ".crd", bytes);
    return nuvra::loadCard(card, name.c_str(), noArchive);
  }

  // The card's objects, in list order.
  static std::vector<nuvra::PageObject*> objectsOf(nuvra::Card& card) {
    std::vector<nuvra::PageObject*> objects;
    for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
      objects.push_back(dynamic_cast<nuvra::PageObject*>(v));
    }
    return objects;
  }

  // Some time with no input, long enough to end a double click: two presses
  // 200 ms apart make one.
  void pause() { at += 2000; }

  // The screen position of a point inside an object.
  static vistel::Point inside(const nuvra::PageObject& object, int dx = 5, int dy = 5) {
    return vistel::Point{static_cast<int16_t>(object.bounds.x1 + dx),
                         static_cast<int16_t>(object.bounds.y1 + dy)};
  }

  BookDir dir;
  nuvra::BookArchive noArchive;  // closed: card files are loose files
  const vistel::Font* savedDefaultFont = nullptr;
  ClickRecorder* reader = nullptr;
  rqm::View* pageArea = nullptr;
  nuvra::Card* background = nullptr;
  nuvra::Card* page = nullptr;
};

}  // namespace testlib
