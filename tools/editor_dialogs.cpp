/*
 * Builds the editor's modal dialogs: line prompt, picture list, colour palette, object and card
 * properties, script editor, and a text editor laid over the text itself. A public function copies
 * its input into buffers it owns, builds a box of widgets over them, runs the box modally,
 * destroys it and writes results back after Ok; a cancelled dialog hands back no edited values.
 * Buffers outlive their box, so text is read after destruction, while widget state such as a
 * selection or a pressed button must be read before it. The properties dialogs and the in-place
 * editor see messages first through a hook, which serves the picker buttons, F9 and F8. Small
 * helpers compute screen points of palette cells and buttons from the same layout constants.
 */
#include "tools/editor_dialogs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "content/card.h"
#include "content/card_file.h"
#include "content/picture_object.h"
#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "platform/bios_key_words.h"
#include "platform/translation.h"
#include "support/beep.h"
#include "support/color_code.h"
#include "tools/editor_texts.h"
#include "uibase/keys.h"
#include "uibase/mouse_source.h"
#include "uibase/shape.h"
#include "views/color_scheme.h"
#include "views/dialog.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "widgets/dialog_button.h"
#include "widgets/input_line.h"
#include "widgets/label.h"
#include "widgets/list_box.h"
#include "widgets/message_box.h"
#include "widgets/push_button.h"
#include "widgets/radio_group.h"
#include "widgets/text_editor.h"
#include "widgets/texts.h"

namespace nuvrabook {
namespace {

using vistel::Point;
using vistel::Rect;
using namespace nuvra::card_file;

constexpr Point kLineDialogSize{380, 130};
constexpr Point kTitleOrigin{20, 14};
constexpr Point kTitleSize{340, 22};
constexpr Point kLineOrigin{20, 42};
constexpr Point kLineSize{340, 25};
constexpr Point kLineCancel{20, 82};
constexpr Point kLineOk{290, 82};
constexpr Point kListDialogSize{300, 300};
constexpr Point kListOrigin{20, 42};
constexpr Point kListSize{260, 200};
constexpr Point kListCancel{20, 254};
constexpr Point kListOk{210, 254};
constexpr Point kListFile{115, 254};

// The palette: a fixed place, rows of colour cells and a grid of patterns.
constexpr Point kPaletteOrigin{10, 90};
// The palette view ends at x 14 + 592 = 606 and y 40 + 190 = 230, so it stays inside this width
// and clear of the code line and buttons at y 246.
constexpr Point kPaletteSize{620, 290};
constexpr Point kPaletteViewOrigin{14, 40};
constexpr Point kPaletteViewSize{592, 190};
constexpr int16_t kCellsX = 70;
// Cells are narrower than their step: 28 against 30 here, 22 against 25 for patterns. The gap
// leaves room for the second frame drawn round a chosen cell.
constexpr Point kColorCell{28, 20};
constexpr int16_t kColorStep = 30;
constexpr int16_t kColorRowY = 4;
constexpr int16_t kBackRowY = 30;
constexpr int16_t kPatternTop = 60;
constexpr Point kPatternCell{22, 22};
constexpr int16_t kPatternStep = 25;
// 23 columns of step 25 take 575 pixels of the view's 592, and 86 patterns then need four rows,
// the last ending at y 60 + 75 + 22 = 157 of 190. Changing either count means checking both sums.
constexpr int kPatternColumns = 23;
constexpr int kPatternCount = 86;
constexpr Point kPaletteCodeOrigin{14, 246};
constexpr Point kPaletteCodeSize{120, 25};
constexpr Point kPaletteCancel{380, 246};
constexpr Point kPaletteOk{520, 246};

// The properties dialogs.
constexpr Point kPropertiesSize{620, 420};
// The screen place of both properties dialogs. middle() adds it to turn a button's place in the
// box into a screen point, so a box moved elsewhere would put those points wrong.
constexpr Point kPropertiesOrigin{10, 30};
constexpr Point kRadioButtonSize{54, 24};
constexpr int16_t kRadioStep = 56;
constexpr Point kHiddenButtonSize{168, 24};
constexpr Point kGreyedButtonSize{190, 26};
constexpr Point kGreyedStep{196, 30};
// The object dialog's rows: nine a column; the radios follow the right one.
constexpr size_t kRowsPerColumn = 9;
// With a picture there are 15 fields, nine on the left and six on the right. radioRowY() starts
// the radio rows below these six, so another field needs this number raised too.
constexpr int kRightRows = 6;  // with a picture's; a shape leaves its row empty
constexpr int16_t kRowHeight = 27;
constexpr int16_t kFirstRow = 14;
constexpr Point kFieldLabelSize{126, 22};
constexpr Point kFieldSize{140, 24};
constexpr int16_t kLeftLabelX = 14;
constexpr int16_t kLeftFieldX = 142;
constexpr int16_t kRightLabelX = 310;
constexpr int16_t kRightFieldX = 438;
constexpr int16_t kPickButtonDx = 144;
constexpr Point kPickButtonSize{22, 24};
constexpr Point kPropertiesCancel{14, 372};
constexpr Point kPropertiesOk{522, 372};
// Counts characters without the terminating zero; buffers are one byte longer. It also limits the
// hot word message and the picture file's path.
constexpr int16_t kFieldCapacity = 64;
// The field numbers added here start at 0, and the range lies clear of the EditorCommand values,
// which run from 3000 to 3024.
constexpr int32_t kPickCommand = 4000;  // + the field's number

// The script dialog.
constexpr Point kScriptSize{620, 420};
constexpr Point kScriptOrigin{14, 40};
constexpr Point kScriptEditorSize{380, 320};
constexpr Point kNotesOrigin{402, 40};
constexpr Point kNotesSize{200, 320};
constexpr Point kScriptCancel{14, 372};
constexpr Point kScriptOk{522, 372};
// With the terminating zero this makes a buffer of 16384 bytes, used for scripts and for text
// edited in place.
constexpr int16_t kScriptCapacity = 16383;
constexpr int16_t kTextButtonsHeight = 34;

// The widget is handed to its parent at construction, and nothing here deletes it: destroying the
// box is the only clean-up the dialogs do.
rqm::Label* label(rqm::View* box, Point origin, Point size, const char* text) {
  auto* l = new rqm::Label(box, origin, size);
  l->setText(text, 0);
  return l;
}

// A dialog that offers its messages to a function first.
class EditorDialog : public rqm::Dialog {
 public:
  explicit EditorDialog(Point size) : rqm::Dialog(size) {}
  int32_t handle(int32_t message) override {
    // A true answer from the hook ends the message's way here, so the dialog itself never sees it;
    // false, or no hook, leaves the usual handling.
    if (onMessage && onMessage(message)) return rqm::MsgHandled;
    return rqm::Dialog::handle(message);
  }
  std::function<bool(int32_t)> onMessage;
};

// Runs the dialog, destroys it and gives its answer.
int32_t runAndDestroy(rqm::Dialog* box, rqm::View* focus) {
  // The answer is the command that ended the dialog, MsgOk or MsgCancel for the usual buttons. No
  // widget pointer may be used after this call; callers that need widget state run and destroy the
  // box themselves.
  const int32_t answer = box->runModal(focus, true);
  box->destroy(rqm::DestroyDefault);
  return answer;
}

// Writes a colour code as text: the colour's letter alone when the pattern is 0, otherwise letter,
// pattern number and back colour's letter. Colour 2 with pattern 5 on back colour 4 gives
// ColorLetters[2], "5", ColorLetters[4]. With pattern 0 the back colour is left out of the text.
std::string codeText(const nuvra::ColorCode& c) {
  std::string out(1, nuvra::ColorLetters[c.color]);
  if (c.pattern != 0) out += std::to_string(c.pattern) + nuvra::ColorLetters[c.backColor];
  return out;
}

// In the order of the greyed letters.
constexpr std::array<const char*, nuvra::kGreyedCount> kGreyedButtons = {
    texts::kGreyedFirst,  texts::kGreyedPrev, texts::kGreyedNext,
    texts::kGreyedReturn, texts::kGreyedHelp, texts::kGreyedReqBack,
};

// An input line with its own buffer.
struct Field {
  char letter = 0;
  // The input line works on this memory, so a Field must not move or die while its dialog is open.
  std::array<char, kFieldCapacity + 1> buffer{};
  rqm::InputLine* input = nullptr;
  std::string shown;  // what it held when the dialog opened

  // Works before and after the input line exists. Without one it only fills the buffer, ready to
  // be handed over; with one it also gives the text anew and redraws. At most 64 characters are
  // copied, so the last byte stays zero.
  void set(std::string_view text) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    text.substr(0, kFieldCapacity).copy(buffer.data(), kFieldCapacity);
    if (input != nullptr) {
      input->setText(buffer.data(), kFieldCapacity, 0);
      rqm::redraw(input);
    }
  }
  // Reads the buffer rather than the widget, so it still answers once the dialog is destroyed.
  std::string text() const { return buffer.data(); }
};

// Shows two rows of colours and a grid of patterns, and turns clicks into a colour code. code_
// holds the choice and each click writes it as text into the field. Data flows only that way: text
// typed into the line does not change the cells marked here.
class PaletteView : public rqm::View {
 public:
  PaletteView(rqm::View* parent, nuvra::ColorCode code, Field& field)
      : rqm::View(parent, kPaletteViewOrigin, kPaletteViewSize), code_(code), field_(field) {}

  // Row 0 is the colour and any other row the back colour. Cell places are relative to the view,
  // and drawing, hit testing and the screen point helpers all take them from here, so the three
  // agree. Cell 2 of row 0 spans x 130 to 158 and y 4 to 24.
  static Rect colorCell(int row, int i) {
    const int16_t x = static_cast<int16_t>(kCellsX + i * kColorStep);
    const int16_t y = row == 0 ? kColorRowY : kBackRowY;
    return Rect{x, y, static_cast<int16_t>(x + kColorCell.x),
                static_cast<int16_t>(y + kColorCell.y)};
  }
  // Patterns fill the grid row by row: number 85 falls in column 85 % 23 = 16 and row 85 / 23 = 3,
  // so its corner is at x 400, y 135.
  static Rect patternCell(int n) {
    const int16_t x = static_cast<int16_t>(n % kPatternColumns * kPatternStep);
    const int16_t y = static_cast<int16_t>(kPatternTop + n / kPatternColumns * kPatternStep);
    return Rect{x, y, static_cast<int16_t>(x + kPatternCell.x),
                static_cast<int16_t>(y + kPatternCell.y)};
  }

  int32_t handle(int32_t message) override {
    if (message != rqm::MsgMouseDown) return rqm::View::handle(message);
    Point p;
    rqm::getMousePos(p);
    // The pointer comes in screen coordinates while the cells are relative to the view, so the
    // view's corner is taken off before testing.
    p = Point{static_cast<int16_t>(p.x - bounds.x1), static_cast<int16_t>(p.y - bounds.y1)};
    // No early exit is needed: the cells do not overlap, so a click changes at most one part of
    // the code and keeps the other two.
    for (int i = 0; i < nuvra::kColorLetterCount; ++i) {
      if (contains(colorCell(0, i), p)) code_.color = static_cast<uint8_t>(i);
      if (contains(colorCell(1, i), p)) code_.backColor = static_cast<uint8_t>(i);
    }
    for (int n = 0; n < kPatternCount; ++n) {
      if (contains(patternCell(n), p)) code_.pattern = static_cast<uint8_t>(n);
    }
    // A back colour chosen while the pattern is 0 is kept in code_ but shows in the text only once
    // a pattern is chosen, as codeText() leaves it out until then.
    field_.set(codeText(code_));
    rqm::redraw(this);
    return rqm::MsgHandled;
  }

  void draw() override {
    const vistel::ClipSaver clip(visible);
    const vistel::NamedColors& colors = vistel::driver.colors;
    vistel::setColor(colors.lightGray);
    vistel::fillRect(bounds);
    vistel::setFont(vistel::driver.defaultFont);
    const char* rows[2] = {pc::translate(texts::kPaletteColor), pc::translate(texts::kPaletteBack)};
    for (int row = 0; row < 2; ++row) {
      vistel::setColor(colors.black);
      vistel::moveTo(bounds.x1, static_cast<int16_t>(bounds.y1 + colorCell(row, 0).y2 - 5));
      vistel::drawText(rows[row]);
      const int chosen = row == 0 ? code_.color : code_.backColor;
      for (int i = 0; i < nuvra::kColorLetterCount; ++i) {
        const Rect r = onScreen(colorCell(row, i));
        // Only the first 16 letters are filled with the colour of their own number; later ones get
        // a white cell, and the transparent one is told apart by the T drawn on it.
        nuvra::fillWith(nuvra::makeColorCode(i < 16 ? static_cast<uint8_t>(i) : colors.white),
                        rqm::RectShape(r));
        if (i == nuvra::Transparent) {
          vistel::setColor(colors.black);
          vistel::moveTo(static_cast<int16_t>(r.x1 + 9), static_cast<int16_t>(r.y2 - 5));
          vistel::drawText("T");
        }
        frame(r, i == chosen);
      }
    }
    for (int n = 0; n < kPatternCount; ++n) {
      // Each cell takes the current colours and changes only the pattern, so the grid previews the
      // code a click would give and follows each change of colour.
      nuvra::ColorCode c = code_;
      c.pattern = static_cast<uint8_t>(n);
      const Rect r = onScreen(patternCell(n));
      // Transparent parts show white, as on an empty page.
      nuvra::fillWith(nuvra::makeColorCode(colors.white), rqm::RectShape(r));
      nuvra::fillWith(c, rqm::RectShape(r));
      frame(r, n == code_.pattern);
    }
  }

 private:
  // The reverse of the shift in handle(): a cell's place in the view becomes a place on the
  // screen.
  Rect onScreen(const Rect& r) const {
    return Rect{static_cast<int16_t>(r.x1 + bounds.x1), static_cast<int16_t>(r.y1 + bounds.y1),
                static_cast<int16_t>(r.x2 + bounds.x1), static_cast<int16_t>(r.y2 + bounds.y1)};
  }
  // The right and bottom edges are outside, which makes a cell exactly as wide and high as its
  // constants say.
  static bool contains(const Rect& r, Point p) {
    return p.x >= r.x1 && p.x < r.x2 && p.y >= r.y1 && p.y < r.y2;
  }
  static void frame(Rect r, bool chosen) {
    const vistel::NamedColors& colors = vistel::driver.colors;
    vistel::setColor(chosen ? colors.lightRed : colors.black);
    vistel::drawRect(r);
    // A chosen cell gets a second rectangle one pixel further out. r is a copy, so widening it
    // does not touch the caller's cell.
    if (chosen) {
      vistel::inset(r, -1, -1);
      vistel::drawRect(r);
    }
  }

  nuvra::ColorCode code_;
  Field& field_;
};

// Gives the top of radio row n, counted below the right column's fields: 14 + 6 * 27 + 4 = 180 for
// alignment, then 207 for the font and 234 for the hidden button.
int16_t radioRowY(int n) {
  return static_cast<int16_t>(kFirstRow + (kRightRows + n) * kRowHeight + 4);
}

// Turns a button's corner and size, relative to a properties dialog, into the screen point at its
// centre. For the second alignment button, x is 10 + 438 + 56 + 27 = 531 and y is 30 + 180 + 12 =
// 222.
Point middle(Point origin, Point size) {
  return Point{static_cast<int16_t>(kPropertiesOrigin.x + origin.x + size.x / 2),
               static_cast<int16_t>(kPropertiesOrigin.y + origin.y + size.y / 2)};
}

// Three buttons a row, below the heading that editCardProperties() puts four rows down. The first
// row is at y 14 + 108 + 28 = 150; button 4 is second in the next row, at x 210, y 180.
Point greyedOrigin(int i) {
  const int16_t top = static_cast<int16_t>(kFirstRow + 4 * kRowHeight + 28);
  return Point{static_cast<int16_t>(kLeftLabelX + (i % 3) * kGreyedStep.x),
               static_cast<int16_t>(top + (i / 3) * kGreyedStep.y)};
}

// Adds the dialog's place, the view's place in it and the cell's centre. Colour cell 2 has its
// centre at 144, 14 in the view, which is 168, 144 on the screen.
Point paletteScreen(const Rect& cell) {
  return Point{
      static_cast<int16_t>(kPaletteOrigin.x + kPaletteViewOrigin.x + (cell.x1 + cell.x2) / 2),
      static_cast<int16_t>(kPaletteOrigin.y + kPaletteViewOrigin.y + (cell.y1 + cell.y2) / 2)};
}

// The label, input line and (for colour codes) picker button of one field.
struct FieldSpec {
  char letter;
  const char* label;
  bool color;
};

// The wrapped word at the caret made a hot word with a message.
void markHotWord(rqm::TextEditor& editor) {
  char* text = editor.editText();
  if (text == nullptr) return;
  std::string message;
  if (!askLine(pc::translate(texts::kHotWordMessage), message, kFieldCapacity) || message.empty())
    return;
  // A copy of the old text, because the result is later written over the same memory the pieces
  // are taken from.
  const std::string all(text);
  size_t at = static_cast<size_t>(editor.caret - text);
  size_t start = at, end = at;
  // A word ends at a space, a line break or a backslash. Stopping at the backslash keeps the marks
  // already in the text out of the new hot word.
  auto isWord = [](char c) { return c != ' ' && c != '\n' && c != '\\'; };
  // Widens from the caret both ways, so the caret may stand anywhere in the word or just behind
  // it.
  while (start > 0 && isWord(all[start - 1]))
    --start;
  while (end < all.size() && isWord(all[end]))
    ++end;
  // The opening mark carries the message between backslashes and the closing one is fixed. With
  // the message "Go" and the caret in the second word, "a cat" becomes "a \:Go\cat\.\" and grows
  // from 5 to 13 characters.
  const std::string open = "\\:" + message + "\\";
  const std::string close = "\\.\\";
  const std::string marked =
      all.substr(0, start) + open + all.substr(start, end - start) + close + all.substr(end);
  // The marked text goes back into the editor's own buffer, which cannot grow. If it would pass
  // the capacity, the text is left as it was and only a beep tells.
  if (marked.size() > static_cast<size_t>(editor.capacity)) return nuvra::errorBeep();
  std::memcpy(text, marked.c_str(), marked.size() + 1);
  // The caret goes just behind the closing mark: in the example 5 + 5 + 3 = 13. It has to be set
  // by hand, since the text changed underneath the editor, and before placeCaret() runs.
  editor.caret = text + end + open.size() + close.size();
  editor.setTopLine(0, false);
  editor.placeCaret();
  rqm::redraw(&editor);
}

}  // namespace

// This and the next two give the screen centre of a palette cell. They count on pickColorCode()
// putting its box at kPaletteOrigin.
vistel::Point paletteColorCell(int color) {
  return paletteScreen(PaletteView::colorCell(0, color));
}
vistel::Point paletteBackCell(int color) {
  return paletteScreen(PaletteView::colorCell(1, color));
}
vistel::Point palettePatternCell(int pattern) {
  return paletteScreen(PaletteView::patternCell(pattern));
}

// The buttons' centres below are computed from the constants the dialogs are built with, so they
// hold without a dialog being open.
vistel::Point alignButton(int n) {
  return middle(Point{static_cast<int16_t>(kRightFieldX + n * kRadioStep), radioRowY(0)},
                kRadioButtonSize);
}
vistel::Point fontButton(int n) {
  return middle(Point{static_cast<int16_t>(kRightFieldX + n * kRadioStep), radioRowY(1)},
                kRadioButtonSize);
}
vistel::Point hiddenButton() {
  return middle(Point{kRightFieldX, radioRowY(2)}, kHiddenButtonSize);
}
vistel::Point greyedButton(int i) {
  return middle(greyedOrigin(i), kGreyedButtonSize);
}

vistel::Point propertiesOkButton() {
  return middle(kPropertiesOk, rqm::kDialogButtonSize);
}

// Asks for one line of text. The line passed in is offered as the start, cut to the capacity, and
// is replaced only after Ok. An empty line counts as an answer, so callers that need some text
// test for that themselves.
bool askLine(const char* text, std::string& line, int16_t capacity) {
  // One byte more than the capacity, all zero, so that the text stays terminated even when it
  // fills the line.
  std::vector<char> buffer(static_cast<size_t>(capacity) + 1, '\0');
  line.copy(buffer.data(), std::min(line.size(), static_cast<size_t>(capacity)));
  auto* box = new rqm::Dialog(kLineDialogSize);
  label(box, kTitleOrigin, kTitleSize, text);
  auto* input = new rqm::InputLine(box, kLineOrigin, kLineSize);
  input->framed = true;
  input->setText(buffer.data(), capacity, 0);
  new rqm::DialogButton(box, kLineCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kLineOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  if (runAndDestroy(box, input) != rqm::MsgOk) return false;
  line = buffer.data();
  return true;
}

// True when a picture was chosen. fromFile then tells what the string holds: a path typed by the
// author, or one of the names listed.
bool choosePicture(const std::vector<std::string>& pictures, std::string& chosen, bool& fromFile) {
  fromFile = false;
  // The items point into the strings of pictures, which must not change while the list is open.
  std::vector<const char*> items;
  for (const std::string& p : pictures)
    items.push_back(p.c_str());
  auto* box = new rqm::Dialog(kListDialogSize);
  label(box, kTitleOrigin, kTitleSize, pc::translate(texts::kChoosePicture));
  auto* list = new rqm::ListBox(box, kListOrigin, kListSize, true);
  list->framed = true;
  // Choosing an entry in the list itself gives the same answer as the Ok button.
  list->chosenCommand = rqm::MsgOk;
  list->setItems(items.data(), static_cast<int16_t>(items.size()));
  list->select(0, false);
  new rqm::DialogButton(box, kListCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kListFile, pc::translate(texts::kFromFile), rqm::MsgYes);
  new rqm::DialogButton(box, kListOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  const int32_t answer = box->runModal(list, true);
  // Must be read before destroy(), as the list goes with its box; this is why runAndDestroy() is
  // not used here.
  const int16_t selected = list->selected;
  box->destroy(rqm::DestroyDefault);
  if (answer == rqm::MsgYes) {
    fromFile = true;
    // The line starts with whatever chosen held on entry. Cancelling it, or leaving it empty,
    // makes the whole choice fail.
    return askLine(pc::translate(texts::kPictureFile), chosen, kFieldCapacity) && !chosen.empty();
  }
  // The test for an empty list guards the index below: Ok can be pressed with nothing to choose
  // from.
  if (answer != rqm::MsgOk || selected < 0 || pictures.empty()) return false;
  chosen = pictures[static_cast<size_t>(selected)];
  return true;
}

// Opens the palette on a colour code and replaces the code after Ok. What comes back is the text
// of the input line as it stands, whether a click in the palette or the keyboard put it there.
bool pickColorCode(std::string& code) {
  // Colour 0 is the ground that parsing writes over, so an empty field still opens the palette
  // with a defined choice.
  nuvra::ColorCode c = nuvra::makeColorCode(0);
  nuvra::parseColorCode(c, code.c_str());
  Field field;
  field.set(codeText(c));
  auto* box = new rqm::Dialog(kPaletteSize);
  box->moveTo(kPaletteOrigin);
  label(box, kTitleOrigin, Point{400, 22}, pc::translate(texts::kPaletteTitle));
  // The view gets the field by reference and before its input line exists. The line is attached
  // next, and later clicks find it through the field.
  new PaletteView(box, c, field);
  field.input = new rqm::InputLine(box, kPaletteCodeOrigin, kPaletteCodeSize);
  field.input->framed = true;
  field.input->setText(field.buffer.data(), kFieldCapacity, 0);
  new rqm::DialogButton(box, kPaletteCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kPaletteOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  if (runAndDestroy(box, field.input) != rqm::MsgOk) return false;
  code = field.text();
  return true;
}

// Edits the properties of one object. After Ok, changed holds only what the author altered; a
// letter without a value means that the property is to be removed. After Cancel, changed is not
// touched.
bool editObjectProperties(char type, const TokenValues& current, TokenValues& changed) {
  // A field's index here decides its row and column and its picker command, so moving an entry
  // moves all three together.
  std::vector<FieldSpec> specs = {
      {kNameProperty, pc::translate(texts::kFieldName), false},
      {kPositionProperty, pc::translate(texts::kFieldPlace), false},
      {kSizeProperty, pc::translate(texts::kFieldSize), false},
      {kFillProperty, pc::translate(texts::kFieldFill), true},
      {kBorderProperty, pc::translate(texts::kFieldBorder), true},
      {kBorderWidthProperty, pc::translate(texts::kFieldBorderWidth), false},
      {kShadowProperty, pc::translate(texts::kFieldShadow), true},
      {kShadowSizeProperty, pc::translate(texts::kFieldShadowSize), false},
      {kStyleProperty, pc::translate(texts::kFieldStyle), false},
      {kTextColorProperty, pc::translate(texts::kFieldText), true},
      {kHotProperty, pc::translate(texts::kFieldHot), true},
      {kHotBackProperty, pc::translate(texts::kFieldHotBack), true},
      {kMarginHProperty, pc::translate(texts::kFieldMarginH), false},
      {kMarginVProperty, pc::translate(texts::kFieldMarginV), false},
  };
  // The picture's name comes last, at index 14, and takes the sixth row on the right; for other
  // types that row stays empty and no other field shifts.
  if (type == kPictureType)
    specs.push_back({nuvra::kPictureProperty, pc::translate(texts::kFieldPicture), false});
  // The first entry with the letter counts. A letter that is missing gives no value.
  auto valueOf = [&current](char letter) -> std::optional<std::string> {
    for (const auto& [l, v] : current) {
      if (l == letter) return v;
    }
    return std::nullopt;
  };
  auto* box = new EditorDialog(kPropertiesSize);
  box->moveTo(kPropertiesOrigin);
  std::vector<std::unique_ptr<Field>> fields;
  const size_t half = kRowsPerColumn;
  for (size_t i = 0; i < specs.size(); ++i) {
    // Index 10, for example, is the second row of the right column: y = 14 + (10 - 9) * 27 = 41.
    const bool right = i >= half;
    const int16_t y = static_cast<int16_t>(kFirstRow + (right ? i - half : i) * kRowHeight);
    const int16_t labelX = right ? kRightLabelX : kLeftLabelX;
    const int16_t fieldX = right ? kRightFieldX : kLeftFieldX;
    label(box, Point{labelX, static_cast<int16_t>(y + 3)}, kFieldLabelSize, specs[i].label);
    // Held by pointer so that its buffer keeps its address when the vector grows; the input line
    // and the handlers rely on that.
    auto field = std::make_unique<Field>();
    field->letter = specs[i].letter;
    // A missing property is shown as an empty line. Keeping the shown text lets an untouched field
    // be told from an edited one after Ok.
    field->shown = valueOf(specs[i].letter).value_or("");
    field->set(field->shown);
    field->input = new rqm::InputLine(box, Point{fieldX, y}, kFieldSize);
    field->input->framed = true;
    field->input->setText(field->buffer.data(), kFieldCapacity, 0);
    if (specs[i].color) {
      // The index is carried in the command: the fill colour is field 3, so its button sends 4003.
      new rqm::PushButton(box, Point{static_cast<int16_t>(fieldX + kPickButtonDx), y},
                          kPickButtonSize, rqm::schemeColor(rqm::SchemeDialogButtonFace), "..",
                          kPickCommand + static_cast<int32_t>(i));
    }
    fields.push_back(std::move(field));
  }
  // Alignment and font: one of three each; hidden: on or off.
  auto radios = [&](int16_t y, const char* title, const std::array<const char*, 3>& captions,
                    char letter) {
    label(box, Point{kRightLabelX, static_cast<int16_t>(y + 3)}, kFieldLabelSize, title);
    auto* group =
        new rqm::RadioGroup(box, Point{kRightFieldX, y},
                            Point{static_cast<int16_t>(3 * kRadioStep), kRadioButtonSize.y}, 0);
    for (int n = 0; n < 3; ++n) {
      auto* b = new rqm::PushButton(group, Point{static_cast<int16_t>(n * kRadioStep), 0},
                                    kRadioButtonSize, rqm::schemeColor(rqm::SchemeDialogButtonFace),
                                    captions[n], rqm::MsgGetCode);
      b->makeRadio();
    }
    const std::optional<std::string> v = valueOf(letter);
    // Only a value starting with 0, 1 or 2 selects its button; a missing or different one shows as
    // the first. The index is returned with the group so that a later change can be seen.
    const int on = v && !v->empty() && (*v)[0] >= '0' && (*v)[0] <= '2' ? (*v)[0] - '0' : 0;
    group->press(static_cast<int16_t>(on));
    return std::pair{group, on};
  };
  const auto [align, alignShown] =
      radios(radioRowY(0), pc::translate(texts::kFieldAlign),
             {pc::translate(texts::kAlignLeft), pc::translate(texts::kAlignCentre),
              pc::translate(texts::kAlignRight)},
             kAlignProperty);
  const auto [font, fontShown] =
      radios(radioRowY(1), pc::translate(texts::kFieldFont), {"0", "1", "2"}, kFontProperty);
  // Hidden is a flag: its presence counts and its value does not.
  const bool hiddenShown = valueOf(kHiddenProperty).has_value();
  auto* hidden = new rqm::PushButton(box, Point{kRightFieldX, radioRowY(2)}, kHiddenButtonSize,
                                     rqm::schemeColor(rqm::SchemeDialogButtonFace),
                                     pc::translate(texts::kFieldHidden), rqm::MsgGetCode);
  hidden->setMax(1);
  hidden->setValue(hiddenShown ? 1 : 0);
  new rqm::DialogButton(box, kPropertiesCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kPropertiesOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  // Opens the palette on top of this dialog with the field's present text, and puts the new code
  // into the field only after Ok.
  auto pick = [&fields](size_t i) {
    std::string code = fields[i]->text();
    if (pickColorCode(code)) fields[i]->set(code);
  };
  // Capturing by reference works because the dialog runs and is destroyed within this function,
  // while all the captured locals live.
  box->onMessage = [&](int32_t message) {
    if (message >= kPickCommand && message < kPickCommand + static_cast<int32_t>(fields.size())) {
      pick(static_cast<size_t>(message - kPickCommand));
      return true;
    }
    // F9 in a colour field opens the palette for it.
    const rqm::EventDispatcher* d = rqm::currentDispatcher();
    if (message == rqm::MsgKey && d != nullptr &&
        d->keyCode == rqm::keyCodeOf(*pc::functionKeyWord(9, {}))) {
      for (size_t i = 0; i < fields.size(); ++i) {
        if (d->focus == fields[i]->input && specs[i].color) pick(i);
      }
      // F9 is used up whichever field has the focus; in a field without colours it simply does
      // nothing.
      return true;
    }
    return false;
  };
  const int32_t answer = box->runModal(fields[0]->input, true);
  // The button states live in the widgets and are read before destroy(); the fields' texts live in
  // their own buffers and can wait.
  const int alignOn = align->onIndex();
  const int fontOn = font->onIndex();
  const bool hiddenOn = hidden->value == 1;
  box->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk) return false;
  changed.clear();
  for (const auto& field : fields) {
    const std::string now = field->text();
    // Skipping untouched fields keeps a property the object never had from being written out as an
    // empty one.
    if (now == field->shown) continue;
    // A field the author emptied is passed on without a value, which removes the property.
    changed.emplace_back(field->letter, now.empty() ? std::nullopt : std::optional(now));
  }
  // Compared with what was shown, so a missing alignment left on the first button stays missing.
  // Going from 2 back to the first writes "0" and does not remove the property.
  if (alignOn != alignShown) changed.emplace_back(kAlignProperty, std::to_string(alignOn));
  if (fontOn != fontShown) changed.emplace_back(kFontProperty, std::to_string(fontOn));
  // Switching it on writes the letter with an empty value, switching it off removes it.
  if (hiddenOn != hiddenShown)
    changed.emplace_back(kHiddenProperty, hiddenOn ? std::optional<std::string>("") : std::nullopt);
  return true;
}

// Edits a card's own properties, in place and only after Ok. Unlike the object dialog it gives
// back whole values, not a list of changes.
bool editCardProperties(CardProperties& properties, bool background) {
  auto* box = new EditorDialog(kPropertiesSize);
  box->moveTo(kPropertiesOrigin);
  Field fill, name, under;
  fill.letter = kFillProperty;
  // Lays out one left-hand row: label, then buffer, then input line, in that order because the
  // line is given the buffer already filled.
  auto row = [&](int n, const char* title, Field& field, std::string_view value) {
    const int16_t y = static_cast<int16_t>(kFirstRow + n * kRowHeight);
    label(box, Point{kLeftLabelX, static_cast<int16_t>(y + 3)}, kFieldLabelSize, title);
    field.set(value);
    field.input = new rqm::InputLine(box, Point{kLeftFieldX, y}, kFieldSize);
    field.input->framed = true;
    field.input->setText(field.buffer.data(), kFieldCapacity, 0);
  };
  row(0, pc::translate(texts::kFieldFill), fill, properties.fill.value_or(""));
  new rqm::PushButton(box, Point{static_cast<int16_t>(kLeftFieldX + kPickButtonDx), kFirstRow},
                      kPickButtonSize, rqm::schemeColor(rqm::SchemeDialogButtonFace), "..",
                      kPickCommand);
  // A background has no page name and no background of its own to edit here, so the two rows are
  // left out and, after Ok, those members keep their values.
  if (!background) {
    row(1, pc::translate(texts::kFieldPageName), name, properties.pageName);
    row(2, pc::translate(texts::kFieldBackground), under, properties.background);
  }
  // One two-state button a greyed letter, named by the bar button it greys.
  const int16_t greyTop = static_cast<int16_t>(kFirstRow + 4 * kRowHeight);
  label(box, Point{kLeftLabelX, greyTop}, Point{400, 22}, pc::translate(texts::kFieldGreyed));
  std::array<rqm::PushButton*, nuvra::kGreyedCount> greyed{};
  for (int i = 0; i < nuvra::kGreyedCount; ++i) {
    // The captions, the letters and this array share one index; adding a greyed button means
    // keeping all three in the same order.
    greyed[i] = new rqm::PushButton(box, greyedOrigin(i), kGreyedButtonSize,
                                    rqm::schemeColor(rqm::SchemeDialogButtonFace),
                                    pc::translate(kGreyedButtons[i]), rqm::MsgGetCode);
    greyed[i]->setMax(1);
    greyed[i]->setValue(properties.greyed.find(nuvra::kGreyedLetters[i]) != std::string::npos);
  }
  new rqm::DialogButton(box, kPropertiesCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kPropertiesOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  box->onMessage = [&fill](int32_t message) {
    const rqm::EventDispatcher* d = rqm::currentDispatcher();
    const bool f9 = message == rqm::MsgKey && d != nullptr && d->focus == fill.input &&
                    d->keyCode == rqm::keyCodeOf(*pc::functionKeyWord(9, {}));
    // There is one colour field, so the picker command needs no index. F9 with the focus elsewhere
    // is passed on to the dialog.
    if (message != kPickCommand && !f9) return false;
    std::string code = fill.text();
    if (pickColorCode(code)) fill.set(code);
    return true;
  };
  const int32_t answer = box->runModal(fill.input, true);
  // Built anew from the buttons, while they still exist. The letters therefore come out in the
  // order of kGreyedLetters, whatever order they had before.
  std::string letters;
  for (int i = 0; i < nuvra::kGreyedCount; ++i) {
    if (greyed[i]->value == 1) letters.push_back(nuvra::kGreyedLetters[i]);
  }
  box->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk) return false;
  const std::string f = fill.text();
  // An empty fill line means that the card has no fill of its own, which is not the same as an
  // empty code.
  properties.fill = f.empty() ? std::nullopt : std::optional(f);
  properties.greyed = letters;
  if (!background) {
    properties.pageName = name.text();
    properties.background = under.text();
  }
  return true;
}

// Shows the script beside the checker's notes. The notes are those passed in when the dialog
// opens; they do not follow the typing. True means Ok, even when the text is unchanged.
bool editScript(const char* title, std::string& text, const std::string& notes) {
  std::vector<char> buffer(static_cast<size_t>(kScriptCapacity) + 1, '\0');
  text.copy(buffer.data(), std::min(text.size(), static_cast<size_t>(kScriptCapacity)));
  auto* box = new rqm::Dialog(kScriptSize);
  label(box, kTitleOrigin, Point{580, 22}, title);
  auto* editor = new rqm::TextEditor(box, kScriptOrigin, kScriptEditorSize);
  editor->framed = true;
  editor->setText(buffer.data(), kScriptCapacity, 0);
  auto* side = label(box, kNotesOrigin, kNotesSize,
                     notes.empty() ? pc::translate(texts::kNoProblems) : notes.c_str());
  side->framed = true;
  new rqm::DialogButton(box, kScriptCancel, pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(box, kScriptOk, pc::translate(rqm::texts::kOk), rqm::MsgOk);
  // Enter is a line of the script: the Ok button, or Tab to it, ends.
  if (runAndDestroy(box, editor) != rqm::MsgOk) return false;
  text = buffer.data();
  return true;
}

bool editTextInPlace(const Rect& where, std::string& text, const vistel::Font* font) {
  std::vector<char> buffer(static_cast<size_t>(kScriptCapacity) + 1, '\0');
  text.copy(buffer.data(), std::min(text.size(), static_cast<size_t>(kScriptCapacity)));
  // A dialog just around the text's rectangle, the buttons below it.
  const int16_t w =
      static_cast<int16_t>(std::max(where.x2 - where.x1, 160) + 2 * rqm::kDialogBorder);
  // The text's rectangle is a minimum: one of 100 by 50 gets an editor of 160 by 50, with the
  // borders and the 34 pixels for the buttons added around it.
  const int16_t h = static_cast<int16_t>(std::max(where.y2 - where.y1, 24) +
                                         2 * rqm::kDialogBorder + kTextButtonsHeight);
  auto* box = new EditorDialog(Point{w, h});
  // Moved up and left by the border, so that the editor inside begins exactly at the corner of the
  // text it replaces.
  box->moveTo(Point{static_cast<int16_t>(where.x1 - rqm::kDialogBorder),
                    static_cast<int16_t>(where.y1 - rqm::kDialogBorder)});
  auto* editor = new rqm::TextEditor(
      box, Point{rqm::kDialogBorder, rqm::kDialogBorder},
      Point{static_cast<int16_t>(w - 2 * rqm::kDialogBorder),
            static_cast<int16_t>(h - 2 * rqm::kDialogBorder - kTextButtonsHeight)});
  // Without a font the editor keeps its own; with one, the text is set before the first layout in
  // the face it has on the card.
  if (font != nullptr) editor->font = font;
  editor->setText(buffer.data(), kScriptCapacity, 0);
  // Counted from the bottom edge, so the buttons stay in the strip kept for them, two pixels above
  // the border, however high the text is.
  const int16_t buttonsY =
      static_cast<int16_t>(h - rqm::kDialogBorder - rqm::kDialogButtonSize.y - 2);
  new rqm::DialogButton(box, Point{rqm::kDialogBorder, buttonsY},
                        pc::translate(rqm::texts::kCancel), rqm::MsgCancel);
  new rqm::DialogButton(
      box, Point{static_cast<int16_t>(w - rqm::kDialogBorder - rqm::kDialogButtonSize.x), buttonsY},
      pc::translate(rqm::texts::kOk), rqm::MsgOk);
  // F8 marks the word at the caret as a hot word. The editor's pointer is captured by value and
  // stays good as long as the dialog runs, which is the only time this is called.
  box->onMessage = [editor](int32_t message) {
    const rqm::EventDispatcher* d = rqm::currentDispatcher();
    if (message != rqm::MsgKey || d == nullptr ||
        d->keyCode != rqm::keyCodeOf(*pc::functionKeyWord(8, {})))
      return false;
    markHotWord(*editor);
    return true;
  };
  if (runAndDestroy(box, editor) != rqm::MsgOk) return false;
  text = buffer.data();
  return true;
}

}  // namespace nuvrabook
