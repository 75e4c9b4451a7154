#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/rect.h"
#include "platform/host_folder.h"
#include "reader/reader.h"
#include "tools/book_edit.h"
#include "tools/utf8_text.h"

namespace nuvra {
class PageObject;
}

// The editor's window: the page as the reader shows it, with an editing
// layer over the page area. The cards are read by the reader's own loader
// from a book made of the sources as they stand after each change, and
// stay still (no script runs) until F5 reads the book from the page shown.
namespace nuvrabook {

class EditorLayer;

// Where a handle of the selected object lies: its corners and the middles
// of its sides, as the edges a drag of it moves.
struct Handle {
  bool left = false, top = false, right = false, bottom = false;
};

// The editor's commands, given by its keys and its menus.
enum EditorCommand : int32_t {
  EdFirstCommand = 3000,
  EdUndo = EdFirstCommand,
  EdRedo,
  EdProperties,
  EdText,
  EdScript,
  EdNewRect,
  EdNewOval,
  EdNewPicture,
  EdDuplicate,
  EdDelete,
  EdForward,
  EdBack,
  EdDeselect,
  EdSave,
  EdClose,
  // The page menu's, from here on.
  EdNextPage,
  EdPrevPage,
  EdNewPage,
  EdNewEmptyPage,
  EdRenamePage,
  EdDeletePage,
  EdPageLater,
  EdPageEarlier,
  EdBackground,
  EdRead,
  EdLastCommand = EdRead,
};

class EditorApp : public nuvra::Reader {
 public:
  EditorApp(BookEdit& edit, TextEncoding encoding, std::ostream& out);
  ~EditorApp() override;

  int16_t initialize() override;
  int32_t handle(int32_t message) override;

  // The pointer over the page area, in screen coordinates.
  void press(vistel::Point p);
  void dragTo(vistel::Point p);
  void release(vistel::Point p);
  void drawOverlay();
  // Whether something failed that the tool's exit status must tell: a save
  // that did not write, a book that could not be made.
  bool failed() const { return failed_; }
  bool reading() const { return reading_; }
  BookEdit& edit() { return edit_; }
  // Told whether something failed when the app goes.
  std::function<void(bool failed)> onEnd;

 private:
  struct Hit {
    bool background = false;
    int index = -1;
  };
  struct Binding {
    int32_t command;
    std::optional<uint16_t> key;  // a BIOS key word
    const char* caption;          // in the menus; null for none
  };
  static std::vector<Binding> bindings();
  void addMenus();
  int32_t editorKey(uint16_t key, uint16_t shift);
  int32_t runCommand(int32_t command);
  bool reload();
  // The book the window shows and F5 reads, packed from the sources.
  bool makeBook(std::string& error);
  bool cardInUtf8() const;
  void convertPictures(const std::string& folder);
  void readFromPage();
  void backToEditing();
  void idle();
  void changed(bool done);
  void showSelection();
  std::string selectedName() const;
  nuvra::Card* card(bool background) const;
  std::vector<nuvra::PageObject*> objects(bool background) const;
  nuvra::PageObject* selectedObject() const;
  // Card coordinates of a screen point, and back.
  vistel::Point toCard(vistel::Point p) const;
  vistel::Rect toScreen(const vistel::Rect& r) const;
  std::optional<Hit> objectAt(vistel::Point screen) const;
  std::optional<Handle> handleAt(vistel::Point screen) const;
  std::vector<vistel::Rect> handleRects(const vistel::Rect& r) const;
  void stepSelection(bool forward);
  void nudge(int dx, int dy);
  void addObject(char type);
  void importPicture(const std::string& path);
  bool askText(const char* title, std::string& text, int16_t capacity);
  void renamePage();
  void editProperties();
  void editText();
  void editScript();
  // The checker's messages for the card file edited, one a line.
  std::string checkerNotes();
  // A text of the sources as the window shows it (code page 437), and back.
  std::string shown(std::string_view source) const;
  std::string stored(std::string_view cp437) const;
  // True when the sources are saved.
  bool save();
  // Whether the editor may close: unsaved changes are saved, thrown away or
  // kept open, as the author answers.
  bool mayClose();
  void print(const std::string& line);

  BookEdit& edit_;
  TextEncoding encoding_;
  std::ostream& out_;
  EditorLayer* layer_ = nullptr;
  std::unique_ptr<pc::TemporaryFolder> temp_;
  std::string tempDirectory_;
  std::string tempBook_;
  bool reading_ = false;
  bool failed_ = false;
  // A press on the page area: what it moves and where it started.
  bool pressed_ = false;
  std::optional<Handle> resizing_;
  bool moving_ = false;
  vistel::Point pressPoint_{};
  vistel::Rect pressBounds_{};  // card coordinates
  vistel::Point lastPointer_{-1, -1};
  std::optional<Hit> hovered_;
  // The folder's PNG pictures as the reader's, by file name.
  struct CachedPicture {
    std::string png;
    std::string pcx;
  };
  std::map<std::string, CachedPicture> pictureCache_;
};

}  // namespace nuvrabook
