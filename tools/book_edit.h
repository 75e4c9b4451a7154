#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/rect.h"
#include "tools/book_source.h"

// The changes an author makes to a book's sources, each one step that undo
// takes back whole: objects moved, resized, retyped, added, deleted,
// reordered and duplicated; pages added, renamed, deleted and moved in the
// index. The editor shows one page at a time and edits either that page's
// card or its background's.
namespace nuvrabook {

// The page area the card's coordinates count in, and what a card record's
// numbers hold.
inline constexpr int16_t kPageWidth = 610;
inline constexpr int16_t kPageHeight = 350;
inline constexpr int16_t kMaxCoordinate = 32767;

// Which object is selected: on the page's card or the background's, the
// n-th object record.
struct Selection {
  bool background = false;
  int index = -1;  // among the card's object records; -1: none
  bool any() const { return index >= 0; }
};

struct EditState {
  BookSource source;
  size_t page = 0;          // among source.pages()
  bool background = false;  // the background's card is edited
  Selection selection;
};

// A rectangle kept where the card format and the page area can hold it:
// a size of 1 to 32767, and at least one pixel of it on the page.
vistel::Rect clampToPage(const vistel::Rect& r);

class BookEdit {
 public:
  explicit BookEdit(BookSource source);

  const EditState& state() const { return state_; }
  BookSource& source() { return state_.source; }
  const BookSource& source() const { return state_.source; }
  std::vector<std::string> pageNames() const;
  std::string pageName() const;
  std::string backgroundName() const;
  // The card the page shown or its background is read from; a page or
  // background without a card file has none until something is added.
  const SourceCard* pageCard() const;
  const SourceCard* backgroundCard() const;
  const SourceCard* editedCard() const;
  const SourceRecord* selectedRecord() const;
  // The card record of the edited card (the first one), if it has one.
  const SourceRecord* cardRecord() const;
  size_t objectCount(bool background) const;

  // What does not change the sources: no undo step.
  void select(Selection selection);
  bool showPage(size_t page);
  bool editBackground(bool background);

  // Changes; each false (and nothing changed) when it cannot be made.
  // The selected object's bounds: position and size as @ and D, each
  // written only when it differs from before; clamped to the page.
  bool setBounds(const vistel::Rect& before, const vistel::Rect& after);
  // A property of the selected object, or of the card record of the edited
  // card when no object is selected; no value removes it.
  bool setProperty(char letter, std::optional<std::string_view> value);
  bool setCardProperty(char letter, std::optional<std::string_view> value);
  // Several properties in one step, of the selected object or, with none
  // selected, of the edited card's card record.
  bool setProperties(const std::vector<std::pair<char, std::optional<std::string>>>& changes);
  // The background the page shown is drawn on; empty for none.
  bool setBackground(std::string_view name);
  bool setText(std::string_view text);
  bool setScript(std::string_view script);
  bool setCardScript(std::string_view script);
  // A new object on the edited card, above the others, selected.
  bool addObject(char type, std::vector<std::string> tokens);
  // A picture file new to the folder (a PNG that pack turns into the
  // picture) and a picture object showing it, in one step.
  bool addPictureFile(const std::string& fileName, std::string bytes,
                      std::vector<std::string> tokens);
  bool deleteObject();
  bool bringForward();
  bool sendBack();
  // A copy above the original, 8 pixels right and down, selected.
  bool duplicate(const vistel::Rect& bounds);
  // A page after the one shown, on its background or on none; shown.
  bool newPage(bool sameBackground);
  bool renamePage(std::string_view name);
  bool deletePage();
  bool movePage(int delta);

  bool undo();
  bool redo();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Whether the sources differ from what was last saved.
  bool modified() const { return modified_; }
  bool save(std::string& error);

 private:
  void begin();
  SourceCard* editedCard();
  SourceCard& cardToEdit();
  SourceRecord* selectedRecord();
  SourceRecord& cardRecordToEdit();
  std::string newPageName() const;

  EditState state_;
  std::vector<EditState> undo_;
  std::vector<EditState> redo_;
  bool modified_ = false;
};

// A page name a card file can carry: 1 to 8 member-name characters.
bool isValidPageName(std::string_view name);

}  // namespace nuvrabook
