/*
 * Runs the book editor as a Reader whose page area is covered by a layer that takes the mouse.
 * Edits go to the sources held by BookEdit; after each successful one, reload packs them into a
 * temporary book and loads its cards again, so the screen shows what the reader makes of them.
 * Objects on screen are matched to source records by their index alone. Keys and menus both end in
 * runCommand, which is bypassed while reading_ is set: then messages go to the Reader until Esc or
 * an exit brings the editing back.
 */
#include "tools/editor_app.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_messages.h"
#include "content/content_state.h"
#include "content/page_object.h"
#include "content/picture_object.h"
#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "platform/ascii.h"
#include "platform/bios_key_words.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/host_folder.h"
#include "platform/translation.h"
#include "reader/navigation.h"
#include "support/beep.h"
#include "tools/book_check.h"
#include "tools/editor_dialogs.h"
#include "tools/editor_texts.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/picture_file.h"
#include "tools/utf8_text.h"
#include "uibase/keys.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window.h"
#include "views/window_system.h"
#include "widgets/dir_saver.h"
#include "widgets/menu_item.h"
#include "widgets/menu_panel.h"
#include "widgets/message_box.h"
#include "widgets/sub_menu_item.h"

namespace nuvrabook {

namespace {

using vistel::Point;
using vistel::Rect;

constexpr int16_t kHandleSize = 6;
constexpr const char* kSourceFolder = "sources";
constexpr const char* kTemporaryPrefix = "nuvra-edit";
// The first four bytes of a PNG; importPicture goes by these and not by the file's extension.
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr int kBigStep = 8;
// Every property an object record may hold, in the order the dialog lists them.
constexpr const char* kPropertyLetters = "\"@DABbSsTHKChvJFI'";
// A new object's place and size on the card.
constexpr Rect kNewObject{20, 20, 140, 100};

std::optional<uint16_t> charKey(char c, bool ctrl) {
  return pc::characterKeyWord(static_cast<uint8_t>(c), pc::KeyModifiers{.ctrl = ctrl});
}
std::optional<uint16_t> namedKey(pc::NamedKey k, bool shift = false, bool ctrl = false) {
  return pc::namedKeyWord(k, pc::KeyModifiers{.shift = shift, .ctrl = ctrl});
}
// Whether the window system's key code is that of the BIOS key word.
bool is(uint16_t key, std::optional<uint16_t> word) {
  // A key without a BIOS word matches nothing.
  return word && rqm::keyCodeOf(*word) == key;
}

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

Rect offset(const Rect& r, int dx, int dy) {
  return Rect{static_cast<int16_t>(r.x1 + dx), static_cast<int16_t>(r.y1 + dy),
              static_cast<int16_t>(r.x2 + dx), static_cast<int16_t>(r.y2 + dy)};
}

// The right and bottom edges lie outside, so of two rectangles that touch, a point on the shared
// edge belongs to just one.
bool inside(const Rect& r, Point p) {
  return p.x >= r.x1 && p.x < r.x2 && p.y >= r.y1 && p.y < r.y2;
}

// The rectangle a handle gives when dragged by (dx, dy); at least 1 x 1.
Rect resized(const Rect& r, const Handle& h, int dx, int dy) {
  // The edge opposite the handle stays fixed and stops the dragged one. With x1 = 20 and x2 = 60,
  // dragging the left handle by 50 gives min(70, 59) = 59, a width of 1, so the rectangle never
  // turns inside out.
  int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  if (h.left) x1 = std::min(x1 + dx, x2 - 1);
  if (h.right) x2 = std::max(x2 + dx, x1 + 1);
  if (h.top) y1 = std::min(y1 + dy, y2 - 1);
  if (h.bottom) y2 = std::max(y2 + dy, y1 + 1);
  return Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
              static_cast<int16_t>(y2)};
}

// The bounds of an object in card coordinates.
Rect cardBounds(const nuvra::PageObject& object) {
  // Built from origin and size, which count from the card's corner, whereas the view's bounds are
  // in screen coordinates; toScreen leads from one to the other.
  return Rect{object.origin.x, object.origin.y,
              static_cast<int16_t>(object.origin.x + object.size.x),
              static_cast<int16_t>(object.origin.y + object.size.y)};
}

// Changes to the sources are the tool's own memory, not the reader's: they
// outlive the window system's count of what the reader lost.
template <typename Change>
bool editing(Change change) {
  // The scope lasts for the whole call, so whatever change allocates in the sources counts as the
  // tool's. Code that alters edit_ should go through here.
  const pc::heap::MachineAllocationScope toolOwned;
  return change();
}

// An unnamed object is shown by its type letter and its place counted from 1, so index 2 gives a
// name ending in "#3".
std::string describe(const nuvra::PageObject& object, int index) {
  if (!object.name.empty()) return std::string(object.name.view());
  return std::string(1, object.typeLetter()) + "#" + std::to_string(index + 1);
}

}  // namespace

// The layer over the page area: takes every press there and draws the
// selection and the name of the object under the pointer.
class EditorLayer : public rqm::View {
 public:
  EditorLayer(rqm::View* parent, EditorApp& app)
      : rqm::View(parent, Point{0, 0}, parent->size), app_(app) {}

  int32_t handle(int32_t message) override {
    Point p;
    rqm::getMousePos(p);
    switch (message) {
      case rqm::MsgMouseDown:
        app_.press(p);
        // Asks for tracking, so that the held messages below follow the press and can drive the
        // drag.
        return rqm::MsgTrack;
      case rqm::MsgHeldInside:
      case rqm::MsgHeldOutside: {
        const rqm::EventDispatcher* d = rqm::currentDispatcher();
        // A held message that finds the button already up ends the drag. MsgClick may ask for the
        // same release; the second call finds pressed_ false and does nothing.
        if (d != nullptr && d->mouseState == rqm::MouseIdle) {
          app_.release(p);
        } else {
          app_.dragTo(p);
        }
        return rqm::MsgHandled;
      }
      case rqm::MsgClick:
        app_.release(p);
        return rqm::MsgHandled;
      default:
        return rqm::View::handle(message);
    }
  }

  void draw() override { app_.drawOverlay(); }

 private:
  EditorApp& app_;
};

EditorApp::EditorApp(BookEdit& edit, TextEncoding encoding, std::ostream& out)
    : nuvra::Reader(std::nullopt),
      edit_(edit),
      encoding_(encoding),
      out_(out),
      temp_(std::make_unique<pc::TemporaryFolder>(kTemporaryPrefix)) {
  // The layer is as large as the page area's interior and is made its child, so it gets the
  // presses before the cards' objects do.
  layer_ = new EditorLayer(layout.pageArea->interior, *this);
  addMenus();
  if (rqm::EventDispatcher* d = rqm::currentDispatcher()) d->idle = [this](int16_t) { idle(); };
  // Without a temporary folder tempBook_ stays empty, and initialize takes that as failure.
  if (!temp_->path().empty()) {
    tempDirectory_ = temp_->path();
    tempBook_ = tempDirectory_ + "/" + edit_.source().bookName + ".nvb";
  }
}

// onEnd is called while the temporary folder still exists, and learns whether starting or saving
// failed.
EditorApp::~EditorApp() {
  if (onEnd) onEnd(failed_);
  temp_.reset();  // with the book and the sources packed into it
}

// Returns 0 when there is no temporary folder or the first book cannot be made; the reader's view
// is shown only after a book has loaded.
int16_t EditorApp::initialize() {
  if (tempBook_.empty() || !reload()) {
    failed_ = true;
    return 0;
  }
  showReaderView(true);
  return 1;
}

// The output stream may allocate, which must not count as the reader's memory. Each line is
// flushed at once.
void EditorApp::print(const std::string& line) {
  const pc::heap::MachineAllocationScope toolOwned;
  out_ << line << std::endl;
}

// Writes the sources to a fresh folder, replaces PNGs by converted pictures and runs the pack
// command on the result. The folder is emptied each time, so files deleted from the sources do not
// linger in the book. On false, error holds a text to show.
bool EditorApp::makeBook(std::string& error) {
  // The sources as they stand, packed as pack packs the folder itself.
  const std::string folder = tempDirectory_ + "/" + kSourceFolder;
  if (!pc::makeEmptyFolder(folder) || !writeSourceFolder(edit_.source(), folder, error)) {
    // A folder that could not be made leaves error empty, so a message is supplied here.
    if (error.empty()) error = folder + ": cannot be made";
    return false;
  }
  convertPictures(folder);
  std::vector<std::string> args = {folder, tempBook_};
  // With TextEncoding::Detect neither option is given, and pack is left to find the encoding
  // itself.
  if (encoding_ == TextEncoding::Utf8) args.emplace_back("--utf8");
  if (encoding_ == TextEncoding::Cp437) args.emplace_back("--cp437");
  std::ostringstream out, err;
  ToolIo io{out, err};
  // Pack's own error output becomes the message; what it prints on success is dropped.
  if (packCommand.run(args, io) == kExitOk) return true;
  error = err.str();
  return false;
}

void EditorApp::convertPictures(const std::string& folder) {
  // Pack would turn each PNG into the reader's picture at every change; the
  // same conversion is made once for each PNG and kept.
  const std::vector<SourceFile>& files = edit_.source().others;
  for (const SourceFile& file : files) {
    const std::filesystem::path name(file.fileName);
    if (pc::asciiLowered(name.extension().string()) != ".png") continue;
    const std::string pcxName = name.stem().string() + ".pcx";
    // Looks for any other file with the same stem, whatever its extension. With "sea.png" and
    // "sea.pcx" both present, a conversion would overwrite the author's own "sea.pcx" in the
    // folder.
    const bool pcxToo = std::any_of(files.begin(), files.end(), [&](const SourceFile& f) {
      return std::filesystem::path(f.fileName).stem() == name.stem() && &f != &file;
    });
    if (pcxToo) continue;  // pack says what is wrong with that
    auto cached = pictureCache_.find(file.fileName);
    // The cache goes by file name but also compares the bytes, so a PNG replaced under the same
    // name is converted anew.
    if (cached == pictureCache_.end() || cached->second.png != file.bytes) {
      std::string error;
      std::optional<std::string> pcx =
          pictureFileAsPcx(joinPath(folder, file.fileName), /*dither=*/false, error);
      if (!pcx) continue;  // pack reports it
      cached = pictureCache_.insert_or_assign(file.fileName, CachedPicture{file.bytes, *pcx}).first;
    }
    std::error_code ec;
    // The PNG goes only once its PCX is written. If writing fails, the PNG is left for pack to
    // convert. Only the temporary copy is touched, never the sources.
    if (writeWholeFile(joinPath(folder, pcxName), cached->second.pcx))
      std::filesystem::remove(joinPath(folder, file.fileName), ec);
  }
}

// Brings the screen into line with the sources: pack, open, load both cards, then refresh what
// depends on their objects. It runs after each change and also to undo a drag's preview. Returns
// false, after showing the reason, if no book could be made; the cards are then not loaded again.
bool EditorApp::reload() {
  // The archive reads the very file that pack is about to write, so it is closed first.
  nuvra::closeArchive(bookData.archive);
  std::string error;
  bool made = false;
  editing([&] {
    made = makeBook(error);
    return made;
  });
  if (!made) {
    rqm::showMessage(pc::translate(texts::kBookNotMade), error.c_str());
    return false;
  }
  // The archive must be open and the book's name set before the global data and the cards are
  // loaded from it.
  nuvra::openArchiveFile(bookData.archive, tempBook_);
  bookData.name = nuvra::PageName(edit_.source().bookName);
  nuvra::loadGlobal(*this);
  nuvra::setCardMode(*backgroundCard, nuvra::ModeNone);
  nuvra::setCardMode(*pageCard, nuvra::ModeNone);
  nuvra::loadCard(*backgroundCard, edit_.backgroundName().c_str(), bookData.archive);
  nuvra::loadCard(*pageCard, edit_.pageName().c_str(), bookData.archive);
  // Objects the book hides at first are there to be edited.
  for (bool background : {false, true}) {
    // Only the objects in view are unhidden; the records in the sources keep their hidden
    // property. The bounds are worked out afterwards for the whole card.
    for (nuvra::PageObject* object : objects(background))
      object->hidden = false;
    card(background)->computeBoundsTree();
  }
  // What the pointer is over may have changed with the page.
  hovered_ = lastPointer_.x >= 0 ? objectAt(lastPointer_) : std::nullopt;
  rqm::redraw(pageArea);
  return true;
}

nuvra::Card* EditorApp::card(bool background) const {
  return background ? backgroundCard : pageCard;
}

// Lists a card's objects in the order of its views. The position in this list is the index that
// Selection and Hit carry, so the order must be that of the card's records. Views that are not
// page objects are passed over and take no index.
std::vector<nuvra::PageObject*> EditorApp::objects(bool background) const {
  std::vector<nuvra::PageObject*> out;
  for (rqm::View* v = card(background)->firstChild; v != nullptr; v = v->next) {
    if (auto* object = dynamic_cast<nuvra::PageObject*>(v)) out.push_back(object);
  }
  // Objects that do not match the card's records cannot be edited: the card
  // reader stopped before them, or read them otherwise.
  if (out.size() != edit_.objectCount(background)) out.clear();
  return out;
}

// Looks the object up at each call, since reload loads the cards again and a kept pointer would
// not follow. Returns null when nothing is selected or the index is past the list's end.
nuvra::PageObject* EditorApp::selectedObject() const {
  const Selection& s = edit_.state().selection;
  if (!s.any()) return nullptr;
  const std::vector<nuvra::PageObject*> list = objects(s.background);
  return static_cast<size_t>(s.index) < list.size() ? list[s.index] : nullptr;
}

// Measures from the page card's corner for objects of the background too; cardBounds, objectAt and
// toScreen all rely on this one origin.
Point EditorApp::toCard(Point p) const {
  return Point{static_cast<int16_t>(p.x - pageCard->bounds.x1),
               static_cast<int16_t>(p.y - pageCard->bounds.y1)};
}

Rect EditorApp::toScreen(const Rect& r) const {
  return offset(r, pageCard->bounds.x1, pageCard->bounds.y1);
}

std::optional<EditorApp::Hit> EditorApp::objectAt(Point screen) const {
  const Point p = toCard(screen);
  // The page lies above its background; on each, later objects above earlier.
  for (bool background : {false, true}) {
    const std::vector<nuvra::PageObject*> list = objects(background);
    // Runs from the last object down, so where objects 0 and 2 overlap, 2 is hit. The test uses
    // the bounding rectangle, so an oval is also hit at its empty corners.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      if (inside(cardBounds(*list[i]), p)) return Hit{background, i};
    }
  }
  return std::nullopt;
}

// Eight squares centred on the corners and the middles of the sides. For x from 20 to 140 the
// columns are 20, 80 and 140, and with a size of 6 the first square spans 17 to 23, so half of it
// lies outside the object.
std::vector<Rect> EditorApp::handleRects(const Rect& r) const {
  const int16_t xs[3] = {r.x1, static_cast<int16_t>((r.x1 + r.x2) / 2), r.x2};
  const int16_t ys[3] = {r.y1, static_cast<int16_t>((r.y1 + r.y2) / 2), r.y2};
  std::vector<Rect> out;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The middle of the grid is no handle.
      if (row == 1 && col == 1) continue;
      const int16_t x = static_cast<int16_t>(xs[col] - kHandleSize / 2);
      const int16_t y = static_cast<int16_t>(ys[row] - kHandleSize / 2);
      out.push_back(
          Rect{x, y, static_cast<int16_t>(x + kHandleSize), static_cast<int16_t>(y + kHandleSize)});
    }
  }
  return out;
}

std::optional<Handle> EditorApp::handleAt(Point screen) const {
  const nuvra::PageObject* object = selectedObject();
  if (object == nullptr) return std::nullopt;
  const std::vector<Rect> rects = handleRects(toScreen(cardBounds(*object)));
  // In the order handleRects gives them: the top row, the sides, the bottom row.
  const Handle handles[8] = {{true, true, false, false},  {false, true, false, false},
                             {false, true, true, false},  {true, false, false, false},
                             {false, false, true, false}, {true, false, false, true},
                             {false, false, false, true}, {false, false, true, true}};
  for (size_t i = 0; i < rects.size(); ++i) {
    if (inside(rects[i], screen)) return handles[i];
  }
  return std::nullopt;
}

void EditorApp::drawOverlay() {
  // While reading, the book must look as a reader shows it, without tag, selection or names.
  if (reading_) return;
  const vistel::ClipSaver clip(layer_->visible);
  vistel::DrawStateRecord saved;
  // Font, colour and pen position change below; the restore at the end hands them back as they
  // were, so no return may come between.
  vistel::saveState(saved);
  const vistel::NamedColors& colors = vistel::driver.colors;
  // What is edited: the page or its background.
  const std::string label =
      edit_.state().background
          ? std::string(pc::translate(texts::kEditingBackground)) + edit_.backgroundName()
          : std::string(pc::translate(texts::kEditingPage)) + edit_.pageName();
  vistel::setFont(vistel::driver.defaultFont);
  const Rect area = layer_->bounds;
  // The tag sits in the lower right corner, 8 wider than its text: 4 on each side.
  const Rect tagRect{static_cast<int16_t>(area.x2 - vistel::textWidth(label.c_str()) - 8),
                     static_cast<int16_t>(area.y2 - 18), area.x2, area.y2};
  vistel::setColor(edit_.state().background ? colors.magenta : colors.blue);
  vistel::fillRect(tagRect);
  vistel::setColor(colors.white);
  vistel::moveTo(static_cast<int16_t>(tagRect.x1 + 4), static_cast<int16_t>(tagRect.y2 - 5));
  vistel::drawText(label.c_str());
  if (const nuvra::PageObject* object = selectedObject()) {
    const Rect r = toScreen(cardBounds(*object));
    vistel::setColor(colors.lightRed);
    vistel::drawRect(r);
    for (const Rect& h : handleRects(r)) {
      vistel::setColor(colors.white);
      vistel::fillRect(h);
      vistel::setColor(colors.black);
      vistel::drawRect(h);
    }
  }
  // The name is left out while the button is down, when it would only cover the object being
  // dragged.
  if (hovered_ && !pressed_) {
    const std::vector<nuvra::PageObject*> list = objects(hovered_->background);
    // The card may have been loaded again since the hit was found, so the index is checked once
    // more.
    if (static_cast<size_t>(hovered_->index) < list.size()) {
      const std::string name = describe(*list[hovered_->index], hovered_->index);
      const int16_t w = static_cast<int16_t>(vistel::textWidth(name.c_str()) + 8);
      int16_t x = static_cast<int16_t>(lastPointer_.x + 12);
      int16_t y = static_cast<int16_t>(lastPointer_.y + 16);
      // Keeps the label within the right and bottom edges. With area.x2 = 600, a label 60 wide and
      // the pointer at 590, x would be 602 and becomes 540.
      x = std::min(x, static_cast<int16_t>(area.x2 - w));
      y = std::min(y, static_cast<int16_t>(area.y2 - 18));
      const Rect box{x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + 16)};
      vistel::setColor(colors.yellow);
      vistel::fillRect(box);
      vistel::setColor(colors.black);
      vistel::drawRect(box);
      vistel::moveTo(static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 12));
      vistel::drawText(name.c_str());
    }
  }
  vistel::restoreState(saved);
}

std::string EditorApp::selectedName() const {
  const nuvra::PageObject* object = selectedObject();
  return object != nullptr ? describe(*object, edit_.state().selection.index) : "";
}

// A new selection changes nothing in the book, so drawing the layer again is enough and no pack is
// needed.
void EditorApp::showSelection() {
  rqm::redraw(layer_);
}

// The common end of the editing commands: done tells whether the sources changed. A refused edit
// beeps and leaves the screen alone; a successful one rebuilds the book. Cancelled dialogs return
// before they get here, so they stay silent.
void EditorApp::changed(bool done) {
  if (!done) {
    nuvra::errorBeep();
    return;
  }
  reload();
}

void EditorApp::press(Point p) {
  if (reading_) return;
  pressed_ = true;
  pressPoint_ = p;
  moving_ = false;
  // Handles are tried before objects, because they stick out over the selected object's edge and
  // may lie on a neighbour. A press on one keeps the selection as it is.
  resizing_ = handleAt(p);
  if (!resizing_) {
    const std::optional<Hit> hit = objectAt(p);
    editing([&] {
      // A press on empty ground selects nothing, which clears the old selection.
      edit_.select(hit ? Selection{hit->background, hit->index} : Selection{});
      return true;
    });
    moving_ = hit.has_value();
  }
  // Taken after the selection has changed, so it belongs to the object just pressed. Both dragTo
  // and release work from these bounds.
  if (const nuvra::PageObject* object = selectedObject()) pressBounds_ = cardBounds(*object);
  showSelection();
}

// Moves only the view, as a preview; the sources stay untouched until release.
void EditorApp::dragTo(Point p) {
  nuvra::PageObject* object = selectedObject();
  if (!pressed_ || object == nullptr || (!moving_ && !resizing_)) return;
  // The distance counts from the press, not from the last message, so rounding and clamping do not
  // add up during a drag.
  const int dx = p.x - pressPoint_.x, dy = p.y - pressPoint_.y;
  const Rect r = clampToPage(resizing_ ? resized(pressBounds_, *resizing_, dx, dy)
                                       : offset(pressBounds_, dx, dy));
  object->moveTo(Point{r.x1, r.y1});
  object->resize(Point{static_cast<int16_t>(r.x2 - r.x1), static_cast<int16_t>(r.y2 - r.y1)});
  rqm::redraw(pageArea);
}

void EditorApp::release(Point p) {
  // Ignores a release without a press, and the second of two releases for one press.
  if (!pressed_) return;
  pressed_ = false;
  const nuvra::PageObject* object = selectedObject();
  // A press on empty ground ends here, where only the overlay needs drawing.
  if (object == nullptr || (!moving_ && !resizing_)) {
    showSelection();
    return;
  }
  const int dx = p.x - pressPoint_.x, dy = p.y - pressPoint_.y;
  const Rect after =
      resizing_ ? resized(pressBounds_, *resizing_, dx, dy) : offset(pressBounds_, dx, dy);
  moving_ = false;
  resizing_.reset();
  // Without a change the preview goes back where the record says.
  editing([&] { return edit_.setBounds(pressBounds_, after); });
  reload();
}

// Walks through the page's objects and then the background's as one ring, whichever of the two is
// being edited.
void EditorApp::stepSelection(bool forward) {
  std::vector<Hit> all;
  for (bool background : {false, true}) {
    const size_t n = objects(background).size();
    for (size_t i = 0; i < n; ++i)
      all.push_back(Hit{background, static_cast<int>(i)});
  }
  if (all.empty()) return nuvra::errorBeep();
  const Selection& s = edit_.state().selection;
  long at = -1;
  for (size_t i = 0; i < all.size(); ++i) {
    if (s.any() && all[i].background == s.background && all[i].index == s.index)
      at = static_cast<long>(i);
  }
  const long n = static_cast<long>(all.size());
  // Adding n before the second remainder keeps the index from going negative: with n = 5, stepping
  // back from 0 gives (-1 + 5) % 5 = 4. With nothing selected, forward starts at the first object
  // and backward at the last.
  const long next = at < 0 ? (forward ? 0 : n - 1) : ((at + (forward ? 1 : -1)) % n + n) % n;
  editing([&] {
    edit_.select(Selection{all[next].background, all[next].index});
    return true;
  });
  showSelection();
}

void EditorApp::nudge(int dx, int dy) {
  const nuvra::PageObject* object = selectedObject();
  if (object == nullptr) return nuvra::errorBeep();
  const Rect r = cardBounds(*object);
  // Goes through setBounds as a drag does, but from the current bounds, so each key press is an
  // edit of its own.
  changed(editing([&] { return edit_.setBounds(r, offset(r, dx, dy)); }));
}

void EditorApp::addObject(char type) {
  std::string picture;
  bool fromFile = false;
  // A cancelled choice leaves before changed is called, so there is no beep.
  if (type == nuvra::card_file::kPictureType &&
      !choosePicture(edit_.source().pictures(), picture, fromFile))
    return;
  // The choice can also be a file from outside the book; picture then holds its path and not a
  // picture's name.
  if (fromFile) return importPicture(picture);
  changed(editing([&] {
    // A rectangle or oval gets "@20,20" and "D120,80" from kNewObject. A picture gets its position
    // and name but no size token.
    std::vector<std::string> tokens = {"@" + std::to_string(kNewObject.x1) + "," +
                                       std::to_string(kNewObject.y1)};
    if (type == nuvra::card_file::kPictureType) {
      tokens.push_back(std::string(1, nuvra::kPictureProperty) + picture);
    } else {
      tokens.push_back("D" + std::to_string(kNewObject.x2 - kNewObject.x1) + "," +
                       std::to_string(kNewObject.y2 - kNewObject.y1));
    }
    return edit_.addObject(type, std::move(tokens));
  }));
}

void EditorApp::importPicture(const std::string& path) {
  // The file must read as a picture; it goes into the folder as a PNG under
  // its own name, which pack turns into the picture the object shows.
  std::string error;
  // The picture is read once here only to see whether it can be; the bytes to keep are read
  // further down.
  const std::string host = fixedHostPath(path);
  if (!readPictureFile(host, error)) {
    rqm::showMessage(pc::translate(texts::kPictureNotRead), error.c_str());
    return;
  }
  std::string base = std::filesystem::path(host).stem().string();
  std::string name;
  for (const char c : base) {
    // Characters that a member name cannot hold are dropped, the rest lowered, and only the first
    // eight kept. Long file names with the same beginning can therefore end up with the same name.
    if (isMemberNameChar(c) && name.size() < 8) name.push_back(pc::asciiLower(c));
  }
  const std::vector<std::string> pictures = edit_.source().pictures();
  // A name with no usable character left gets the same message as one already in the book, as
  // neither can be stored.
  if (name.empty() || std::find(pictures.begin(), pictures.end(), name) != pictures.end()) {
    rqm::showMessage(pc::translate(texts::kPictureNameTaken), name.c_str());
    return;
  }
  // A PNG stays a PNG, as authors keep them; anything else comes in as the
  // reader's picture.
  // Read as the tool's memory: the bytes become part of the sources.
  std::optional<std::string> bytes;
  bool png = false;
  editing([&] {
    // The size is limited to kMaxBookBytes. A failed read and a failed conversion both leave bytes
    // empty and the reason in error.
    bytes = readWholeFile(host, kMaxBookBytes, error);
    png = bytes && bytes->starts_with(kPngSignature);
    if (bytes && !png) bytes = pictureFileAsPcx(host, false, error);
    return true;
  });
  if (!bytes) {
    rqm::showMessage(pc::translate(texts::kPictureNotRead), error.c_str());
    return;
  }
  changed(editing([&] {
    // File and object go in with a single call, so the object never names a picture that the
    // sources lack.
    return edit_.addPictureFile(
        name + (png ? ".png" : ".pcx"), std::move(*bytes),
        {"@" + std::to_string(kNewObject.x1) + "," + std::to_string(kNewObject.y1),
         std::string(1, nuvra::kPictureProperty) + name});
  }));
}

void EditorApp::renamePage() {
  std::string name = edit_.pageName();
  if (!askLine(pc::translate(texts::kRenameTitle), name, 8)) return;
  // The page's present name is let through, since nameTaken would find the page itself.
  if (!isValidPageName(name) || (name != edit_.pageName() && edit_.source().nameTaken(name))) {
    rqm::showMessage(pc::translate(texts::kBadPageName), name.c_str());
    return;
  }
  changed(editing([&] { return edit_.renamePage(name); }));
}

// Tells in which encoding the edited card's text stands. An encoding set for the whole editor
// decides; otherwise the card is written out and examined as a whole, since one short property may
// hold too little to tell. Without a card the answer is CP437.
bool EditorApp::cardInUtf8() const {
  if (encoding_ != TextEncoding::Detect) return encoding_ == TextEncoding::Utf8;
  const SourceCard* card = std::as_const(edit_).editedCard();
  return card != nullptr && textToCp437(card->write(), TextEncoding::Detect).fromUtf8;
}

// Source text to CP437, as the dialogs and the screen fonts take it; stored is the way back. In a
// UTF-8 card "é" is the two bytes C3 A9 and becomes the single byte 82 here. Any text taken
// through shown has to return through stored.
std::string EditorApp::shown(std::string_view source) const {
  return cardInUtf8() ? textToCp437(source, TextEncoding::Utf8).text : std::string(source);
}

std::string EditorApp::stored(std::string_view cp437) const {
  return cardInUtf8() ? pc::cp437TextToUtf8(cp437) : std::string(cp437);
}

// Serves two dialogs: the selected object's properties or, with none selected, those of the card.
// Both start from the values in the sources and pass on only what differs.
void EditorApp::editProperties() {
  if (const SourceRecord* record = std::as_const(edit_).selectedRecord()) {
    TokenValues current;
    for (const char letter : std::string_view(kPropertyLetters))
      current.emplace_back(letter, record->value(letter));
    // Where the object stands and how large it is, also without the tokens.
    if (const nuvra::PageObject* object = selectedObject()) {
      // The live bounds replace whatever the tokens say, so the dialog has a position and size to
      // show even for a picture whose record holds no size.
      const Rect r = cardBounds(*object);
      for (auto& [letter, value] : current) {
        if (letter == nuvra::card_file::kPositionProperty)
          value = std::to_string(r.x1) + "," + std::to_string(r.y1);
        if (letter == nuvra::card_file::kSizeProperty)
          value = std::to_string(r.x2 - r.x1) + "," + std::to_string(r.y2 - r.y1);
      }
    }
    for (auto& [letter, value] : current) {
      // A property the record lacks stays without a value, which is not the same as an empty one.
      if (value) value = shown(*value);
    }
    TokenValues edits;
    // Closing the dialog without changes is no error: no beep and no reload.
    if (!editObjectProperties(record->type, current, edits) || edits.empty()) return;
    changed(editing([&] {
      for (auto& [letter, value] : edits) {
        if (value) value = stored(*value);
      }
      return edit_.setProperties(edits);
    }));
    return;
  }
  CardProperties properties;
  if (const SourceRecord* card = edit_.cardRecord()) {
    properties.fill = card->value(nuvra::card_file::kFillProperty);
    for (const std::string& t : card->tokens) {
      // A card may carry several greyed tokens; their letters are joined into one string for the
      // dialog.
      if (t[0] == nuvra::card_file::kGreyedProperty) properties.greyed += t.substr(1);
    }
  }
  properties.pageName = edit_.pageName();
  properties.background = edit_.backgroundName();
  const CardProperties before = properties;
  if (!editCardProperties(properties, edit_.state().background)) return;
  // The card's greyed letters brought into the order of kGreyedLetters, each once and unknown ones
  // dropped. The dialog's answer is compared with this form, not with the raw tokens, whose order
  // and repeats carry no meaning.
  std::string greyed;
  for (const char c : std::string_view(nuvra::kGreyedLetters)) {
    if (before.greyed.find(c) != std::string::npos) greyed.push_back(c);
  }
  bool done = false;
  editing([&] {
    std::vector<std::pair<char, std::optional<std::string>>> edits;
    if (properties.fill != before.fill)
      edits.emplace_back(nuvra::card_file::kFillProperty, properties.fill);
    // With no letter left the property gets no value at all, rather than an empty one.
    if (properties.greyed != greyed)
      edits.emplace_back(nuvra::card_file::kGreyedProperty, properties.greyed.empty()
                                                                ? std::nullopt
                                                                : std::optional(properties.greyed));
    // The edit stands before "|| done" so that it runs even if an earlier one has succeeded;
    // turned round, it would be skipped.
    if (!edits.empty()) done = edit_.setProperties(edits) || done;
    if (properties.background != before.background)
      done = edit_.setBackground(properties.background) || done;
    return true;
  });
  if (properties.pageName != before.pageName) {
    // A refused name stops only the renaming; fill, greyed letters and background have already
    // been applied and are kept.
    if (!isValidPageName(properties.pageName) || edit_.source().nameTaken(properties.pageName)) {
      rqm::showMessage(pc::translate(texts::kBadPageName), properties.pageName.c_str());
    } else {
      done = editing([&] { return edit_.renamePage(properties.pageName); }) || done;
    }
  }
  // One reload serves all the edits together.
  if (done) reload();
}

void EditorApp::editText() {
  const SourceRecord* record = std::as_const(edit_).selectedRecord();
  const nuvra::PageObject* object = selectedObject();
  // Both are needed: the record gives the text, the object its place and font. They part when the
  // card's objects do not match its records.
  if (record == nullptr || object == nullptr) return nuvra::errorBeep();
  // Over the text's rectangle, from where its first line begins, and tall
  // enough for two lines of its font.
  Rect where = const_cast<nuvra::PageObject*>(object)->textRect();
  // A text rectangle under 16 wide leaves no room to type, so the whole object is used instead.
  if (where.x2 - where.x1 < 16) where = object->bounds;
  if (const vistel::Font* font = object->text.font) {
    where.y1 = static_cast<int16_t>(std::max<int>(object->bounds.y1, where.y1 - font->leading()));
    where.y2 = static_cast<int16_t>(std::max<int>(where.y2, where.y1 + 2 * font->height() + 4));
  }
  std::string text = shown(record->text);
  if (!editTextInPlace(where, text, object->text.font)) return;
  changed(editing([&] { return edit_.setText(stored(text)); }));
}

// Gives the checker's remarks on the edited card, one to a line as "line: message". The check runs
// on the temporary book, so the remarks describe the sources as last packed.
std::string EditorApp::checkerNotes() {
  const SourceCard* card = std::as_const(edit_).editedCard();
  if (card == nullptr) return {};
  const std::string member = pc::asciiLowered(card->name) + nuvra::card_file::kExtension;
  std::vector<BookProblem> problems;
  {
    // The checker reads the book with the card reader, as the window does:
    // the pictures come from the editor's book again afterwards.
    const rqm::DirSaver saved;
    // checkBook changes this global while it reads. Unless it is put back, the cards on screen
    // would look for their pictures in the wrong archive.
    const nuvra::BookArchive* shownBook = nuvra::contentState.currentBookArchive;
    problems = checkBook(tempBook_);
    nuvra::contentState.currentBookArchive = shownBook;
  }
  std::string notes;
  for (const BookProblem& p : problems) {
    // The checker goes through the whole book, but only the edited card's member is of use beside
    // its script.
    if (p.member != member) continue;
    notes += std::to_string(p.line) + ": " + p.message + "\n";
  }
  return shown(notes);
}

void EditorApp::editScript() {
  const SourceRecord* record = std::as_const(edit_).selectedRecord();
  const SourceRecord* card = edit_.cardRecord();
  // With no object selected, the script is that of the card itself, page or background.
  std::string script = shown(record != nullptr ? record->script
                             : card != nullptr ? card->script
                                               : "");
  const std::string who = record != nullptr          ? selectedName()
                          : edit_.state().background ? edit_.backgroundName()
                                                     : edit_.pageName();
  char title[128];
  // A title longer than 127 characters is cut, not written past the buffer.
  std::snprintf(title, sizeof title, pc::translate(texts::kScriptOf), who.c_str());
  // The qualified name is needed: inside the class, editScript alone means this method.
  if (!nuvrabook::editScript(title, script, checkerNotes())) return;
  changed(editing([&] { return edit_.setScript(stored(script)); }));
}

// Writes the sources back to the author's folder, which until then no edit has touched. Failure is
// shown at once and also kept in failed_ for onEnd.
bool EditorApp::save() {
  std::string error;
  if (!editing([&] { return edit_.save(error); })) {
    failed_ = true;
    rqm::showMessage(pc::translate(texts::kSaveFailed), error.c_str());
    return false;
  }
  print("saved " + utf8(edit_.source().directory));
  return true;
}

bool EditorApp::mayClose() {
  if (!edit_.modified()) return true;
  switch (rqm::ask(pc::translate(texts::kSaveBeforeClosing), rqm::MsgYes, 1)) {
    case rqm::MsgYes:
      // If saving fails the editor stays open, so the changes are not lost with it.
      return save();
    case rqm::MsgNo:
      return true;
    // Any other answer, such as closing the question, counts as staying.
    default:
      return false;
  }
}

void EditorApp::readFromPage() {
  // Packs first, so that the reading starts from the latest edits; if that fails, editing simply
  // goes on.
  if (!reload()) return;
  const std::string page = edit_.pageName();
  // The layer would otherwise take every press meant for the book's own objects.
  rqm::hide(layer_, false);
  // openBook opens the temporary book by itself, so the editor's archive and name are given up
  // first.
  nuvra::closeArchive(bookData.archive);
  bookData.name.clear();
  // Set before the book opens, so messages and idle calls arriving meanwhile already go to the
  // reader.
  reading_ = true;
  // The reading starts with empty cards, as a reader's does.
  nuvra::clearCard(*pageCard);
  nuvra::clearCard(*backgroundCard);
  // backToEditing undoes the steps above: it shows the layer, clears reading_ and loads the cards
  // again.
  if (!nuvra::openBook(*this, tempBook_)) {
    backToEditing();
    return;
  }
  showReaderView(true);
  Reader::handle(nuvra::CmdRunMode);
  // Opening the book may have left pages behind it; the reading is to begin at the edited page
  // with no way back to them.
  gosubStack.clear();
  trail.clear();
  nuvra::goPage(*this, nuvra::PageName(page), false);
  updateMenus();
}

void EditorApp::backToEditing() {
  // Editing goes on at the page the reading reached.
  const std::vector<std::string> pages = edit_.pageNames();
  // Must come before closeBook, while the reader still knows its page. If that page is not among
  // the sources' pages, the edited one stays.
  const auto reached = std::find(pages.begin(), pages.end(), std::string(pageShown().view()));
  if (reached != pages.end())
    editing([&] { return edit_.showPage(static_cast<size_t>(reached - pages.begin())); });
  // No book is open when this is called after a failed openBook.
  if (bookOpen()) nuvra::closeBook(*this, false);
  reading_ = false;
  rqm::show(layer_, false);
  showReaderView(true);
  reload();
  print("editing " + utf8(edit_.pageName()));
}

// Called by the dispatcher when nothing else is waiting. While reading, the reader's own idle work
// runs; while editing, only the object under the pointer is followed.
void EditorApp::idle() {
  if (reading_) {
    idleWork();
    return;
  }
  Point p;
  rqm::getMousePos(p);
  if (p.x == lastPointer_.x && p.y == lastPointer_.y) return;
  lastPointer_ = p;
  // During a press nothing counts as hovered, so the name vanishes until the pointer next moves
  // after the release.
  const std::optional<Hit> hit = pressed_ ? std::nullopt : objectAt(p);
  const bool same =
      hit.has_value() == hovered_.has_value() &&
      (!hit || (hit->background == hovered_->background && hit->index == hovered_->index));
  // Over empty ground there is nothing new to draw. Over the same object the layer is drawn all
  // the same, because the label follows the pointer.
  if (same && !hit) return;
  hovered_ = hit;
  showSelection();
}

int32_t EditorApp::handle(int32_t message) {
  if (reading_) {
    if (message == rqm::MsgKey) {
      const rqm::EventDispatcher* d = rqm::currentDispatcher();
      if (d != nullptr && d->keyCode == rqm::KeyEsc) {
        backToEditing();
        return rqm::MsgHandled;
      }
    }
    // The editor's menus stay on the bar while reading; their commands are swallowed here so they
    // cannot change sources whose cards are not loaded.
    if (message >= EdFirstCommand && message <= EdLastCommand) return rqm::MsgHandled;
    // A book that quits, or Alt+X, ends the reading, not the editor.
    if (message == nuvra::CmdExit) {
      backToEditing();
      return rqm::MsgHandled;
    }
    return Reader::handle(message);
  }
  switch (message) {
    case rqm::MsgKey: {
      const rqm::EventDispatcher* d = rqm::currentDispatcher();
      return d != nullptr ? editorKey(d->keyCode, d->event.shift) : rqm::MsgHandled;
    }
    case nuvra::CmdExit:
      // Refused if the user cancels or saving fails. Otherwise the two steps below end the
      // program's loop.
      if (!mayClose()) return rqm::MsgHandled;
      exiting = true;
      stop();
      return rqm::MsgHandled;
    case rqm::MsgMouseDown:
      return rqm::MsgHandled;
    default:
      // The editor's menus; the reader's buttons and menus have nothing to
      // do while editing.
      runCommand(message);
      return rqm::MsgHandled;
  }
}

// The one table behind both menus and shortcuts: addMenus takes the captions, editorKey the keys.
// A command added here gets both at once, but still needs its case in runCommand. A null caption
// means a key without a menu entry.
std::vector<EditorApp::Binding> EditorApp::bindings() {
  using pc::NamedKey;
  const auto f = [](int n) { return pc::functionKeyWord(n, {}); };
  return {
      {EdUndo, charKey('z', true), pc::translate(texts::kMenuUndo)},
      {EdRedo, charKey('y', true), pc::translate(texts::kMenuRedo)},
      {EdProperties, pc::kKeyEnter, pc::translate(texts::kMenuProperties)},
      {EdText, f(3), pc::translate(texts::kMenuText)},
      {EdScript, f(4), pc::translate(texts::kMenuScript)},
      {EdNewRect, charKey('r', true), pc::translate(texts::kMenuNewRect)},
      {EdNewOval, charKey('o', true), pc::translate(texts::kMenuNewOval)},
      {EdNewPicture, charKey('p', true), pc::translate(texts::kMenuNewPicture)},
      {EdDuplicate, charKey('d', true), pc::translate(texts::kMenuDuplicate)},
      {EdDelete, namedKey(NamedKey::Delete), pc::translate(texts::kMenuDelete)},
      {EdForward, charKey('f', true), pc::translate(texts::kMenuForward)},
      {EdBack, charKey('b', true), pc::translate(texts::kMenuBack)},
      {EdDeselect, pc::kKeyEscape, nullptr},
      {EdSave, charKey('s', true), pc::translate(texts::kMenuSave)},
      {EdClose, pc::kKeyAltX, pc::translate(texts::kMenuClose)},
      {EdNextPage, namedKey(NamedKey::PageDown), pc::translate(texts::kMenuNextPage)},
      {EdPrevPage, namedKey(NamedKey::PageUp), pc::translate(texts::kMenuPrevPage)},
      {EdNewPage, charKey('n', true), pc::translate(texts::kMenuNewPage)},
      {EdNewEmptyPage, charKey('e', true), pc::translate(texts::kMenuNewEmptyPage)},
      {EdRenamePage, f(2), pc::translate(texts::kMenuRenamePage)},
      {EdDeletePage, charKey('k', true), pc::translate(texts::kMenuDeletePage)},
      {EdPageLater, namedKey(NamedKey::PageDown, false, true),
       pc::translate(texts::kMenuPageLater)},
      {EdPageEarlier, namedKey(NamedKey::PageUp, false, true),
       pc::translate(texts::kMenuPageEarlier)},
      {EdBackground, f(6), pc::translate(texts::kMenuBackground)},
      {EdRead, f(5), pc::translate(texts::kMenuRead)},
  };
}

void EditorApp::addMenus() {
  // Without a menu bar the editor still works by its keys.
  auto* bar = static_cast<rqm::MenuPanel*>(rqm::windowSystem.menuBar);
  if (bar == nullptr) return;
  // The reader's menus stay for reading; these two work while editing.
  auto* editMenu = new rqm::SubMenuItem(pc::translate(texts::kEditMenu), nullptr);
  auto* pageMenu = new rqm::SubMenuItem(pc::translate(texts::kPageMenu), nullptr);
  for (const Binding& b : bindings()) {
    if (b.caption == nullptr) continue;
    // The order of the command numbers decides the menu: from EdNextPage upwards they go to the
    // page menu, those below to the edit menu. A new command has to be numbered on the right side.
    rqm::addToSubMenu(b.command >= EdNextPage ? pageMenu : editMenu,
                      new rqm::MenuItem(b.caption, b.command, nullptr));
  }
  // The inner call runs first, so the edit menu stands before the page menu.
  rqm::addItem(rqm::addItem(bar, editMenu), pageMenu);
}

int32_t EditorApp::editorKey(uint16_t key, uint16_t shift) {
  using pc::NamedKey;
  // Either Shift key turns a step of 1 into one of kBigStep, so Shift+Left moves by -8.
  const bool shifted = (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
  const int step = shifted ? kBigStep : 1;
  if (key == rqm::KeyTab) {
    stepSelection(true);
  } else if (key == rqm::KeyShiftTab) {
    stepSelection(false);
  } else if (is(key, namedKey(NamedKey::Left)) || is(key, namedKey(NamedKey::Left, true))) {
    nudge(-step, 0);
  } else if (is(key, namedKey(NamedKey::Right)) || is(key, namedKey(NamedKey::Right, true))) {
    nudge(step, 0);
  } else if (is(key, namedKey(NamedKey::Up)) || is(key, namedKey(NamedKey::Up, true))) {
    nudge(0, -step);
  } else if (is(key, namedKey(NamedKey::Down)) || is(key, namedKey(NamedKey::Down, true))) {
    nudge(0, step);
  } else {
    for (const Binding& b : bindings()) {
      // The first matching entry wins, so two commands must not share a key. The arrows and Tab
      // above never reach the table.
      if (is(key, b.key)) return runCommand(b.command);
    }
  }
  return rqm::MsgHandled;
}

// Carries out one editor command, whether from a key or a menu. Most hand a single edit to
// changed, which beeps or reloads; those that open a dialog do so themselves. Unknown numbers are
// common, as handle sends every message it does not know here, so the default must have no effect.
int32_t EditorApp::runCommand(int32_t command) {
  const nuvra::PageObject* object = selectedObject();
  switch (command) {
    case EdUndo:
      changed(editing([&] { return edit_.undo(); }));
      break;
    case EdRedo:
      changed(editing([&] { return edit_.redo(); }));
      break;
    case EdSave:
      save();
      break;
    case EdDelete:
      changed(editing([&] { return edit_.deleteObject(); }));
      break;
    case EdDuplicate:
      // The test for null comes first, so without a selection the bounds are not read and changed
      // just beeps.
      changed(object != nullptr && editing([&] { return edit_.duplicate(cardBounds(*object)); }));
      break;
    case EdNewRect:
      addObject(nuvra::card_file::kRectType);
      break;
    case EdNewOval:
      addObject(nuvra::card_file::kOvalType);
      break;
    case EdNewPicture:
      addObject(nuvra::card_file::kPictureType);
      break;
    case EdForward:
      changed(editing([&] { return edit_.bringForward(); }));
      break;
    case EdBack:
      changed(editing([&] { return edit_.sendBack(); }));
      break;
    case EdNextPage:
      changed(editing([&] { return edit_.showPage(edit_.state().page + 1); }));
      break;
    case EdPrevPage:
      changed(editing(
          [&] { return edit_.state().page > 0 && edit_.showPage(edit_.state().page - 1); }));
      break;
    case EdPageLater:
      changed(editing([&] { return edit_.movePage(1); }));
      break;
    case EdPageEarlier:
      changed(editing([&] { return edit_.movePage(-1); }));
      break;
    case EdNewPage:
      changed(editing([&] { return edit_.newPage(true); }));
      break;
    case EdNewEmptyPage:
      changed(editing([&] { return edit_.newPage(false); }));
      break;
    case EdDeletePage:
      changed(editing([&] { return edit_.deletePage(); }));
      break;
    case EdRenamePage:
      renamePage();
      break;
    case EdBackground:
      // The same command goes both ways, from the page to its background and back.
      changed(editing([&] { return edit_.editBackground(!edit_.state().background); }));
      break;
    case EdRead:
      readFromPage();
      break;
    case EdDeselect:
      // Needs no reload, since the selection is no part of the book.
      editing([&] {
        edit_.select(Selection{});
        return true;
      });
      showSelection();
      break;
    case EdProperties:
      editProperties();
      break;
    case EdText:
      editText();
      break;
    case EdScript:
      editScript();
      break;
    case EdClose:
      // Goes through handle, so the menu entry asks about unsaved changes just as any other exit
      // does.
      handle(nuvra::CmdExit);
      break;
    default:
      return rqm::MsgNotHandled;
  }
  return rqm::MsgHandled;
}

}  // namespace nuvrabook
