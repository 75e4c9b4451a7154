/*
 * Lets the user pick a file by keeping a sorted list, a name field and the platform's current
 * directory in step. run saves the place, enters the start directory, fills the list with scan and
 * enters the modal loop, whose messages arrive in handle. After a successful move, scan rebuilds
 * the list and refreshes hostDirectory, from which finishOk later builds the answer. Rows carry a
 * shown name for list and field and a host name for opening, joined by a common index.
 */
#include "widgets/file_chooser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "graphics/font_saver.h"
#include "graphics/text.h"
#include "platform/ascii.h"
#include "platform/dos_directory.h"
#include "platform/translation.h"
#include "uibase/keys.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "widgets/dialog_button.h"
#include "widgets/dir_saver.h"
#include "widgets/directory.h"
#include "widgets/drive_chooser.h"
#include "widgets/host_name.h"
#include "widgets/input_line.h"
#include "widgets/label.h"
#include "widgets/list_box.h"
#include "widgets/message_box.h"
#include "widgets/texts.h"

namespace rqm {
namespace {

constexpr vistel::Point kChooserSize{340, 358};
constexpr vistel::Point kTitleOrigin{30, 20};
constexpr vistel::Point kDirOrigin{30, 55};
constexpr vistel::Point kLabelSize{280, 25};
constexpr vistel::Point kListOrigin{30, 80};
constexpr vistel::Point kListSize{190, 219};
constexpr vistel::Point kDirsOrigin{240, 80};
constexpr vistel::Point kDriveOrigin{240, 119};
constexpr vistel::Point kCancelOrigin{240, 235};
constexpr vistel::Point kOkOrigin{240, 274};
constexpr vistel::Point kNameOrigin{30, 314};
constexpr vistel::Point kNameSize{280, 25};

constexpr char kDirsCaption[] = {kFolderSymbol, '\0'};
constexpr char kAllFiles[] = "*.*";

struct FoundEntry {
  char kind;
  std::string folded;  // the order of the list
  std::string hostName;
};

// Every directory before every file, each group in the order of the names
// in lower case; names that differ only in case in the order of their bytes.
bool listedBefore(const FoundEntry& a, const FoundEntry& b) {
  // kFolderSymbol is 29 and kFileSymbol 30, so comparing the kinds puts directories first.
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.folded != b.folded) return a.folded < b.folded;
  return a.hostName < b.hostName;
}

// Adds the entries of the current directory that match; false when there
// are more than the list holds.
bool collect(const char* wildcard, uint8_t attributes, char kind, std::vector<FoundEntry>& out) {
  pc::FileFinder finder;
  pc::FindEntry found;
  for (bool more = finder.findFirst(wildcard, attributes, found); more;
       more = finder.findNext(found)) {
    const bool isDirectory = (found.attributes & pc::kAttrDirectory) != 0;
    // Each pass keeps one kind, so an entry that both searches return is not listed twice.
    if (isDirectory != (kind == kFolderSymbol)) continue;
    if (found.name == ".") continue;  // ".." is listed, "." never
    // Both passes add to the same vector, so the limit covers directories and files together;
    // exactly kMaxFileEntries still fit.
    if (out.size() >= kMaxFileEntries) return false;
    out.push_back({kind, pc::asciiLowered(found.name), found.name});
  }
  return true;
}

}  // namespace

FileChooser::FileChooser() : Dialog(kChooserSize) {
  titleLabel = new Label(this, kTitleOrigin, kLabelSize);
  titleLabel->framed = true;
  dirLabel = new Label(this, kDirOrigin, kLabelSize);
  listBox = new ListBox(this, kListOrigin, kListSize, true);
  listBox->framed = true;
  dirsButton = new DialogButton(this, kDirsOrigin, kDirsCaption, MsgRescan);
  // Switching the button on or off sends the same command; scan then reads its value to decide
  // whether directories are listed.
  dirsButton->offCommand = MsgRescan;
  dirsButton->setMax(1);
  driveButton = new DialogButton(this, kDriveOrigin, pc::translate(texts::kDrive), MsgChooseDrive);
  cancelButton = new DialogButton(this, kCancelOrigin, pc::translate(texts::kCancel), MsgCancel);
  okButton = new DialogButton(this, kOkOrigin, pc::translate(texts::kOk), MsgOk);
  nameField = new InputLine(this, kNameOrigin, kNameSize);
  nameField->framed = true;
  // The field edits nameText itself, which is why the other methods read the typed text straight
  // from that buffer.
  nameField->setText(nameText, kNameFieldCapacity, 0);
}

// The list box lets go of its pointers before the strings behind them are destroyed.
void FileChooser::freeEntries() {
  listBox->setItems(nullptr, 0);
  names.clear();
  entries.clear();
  hostNames.clear();
  count = 0;
}

void FileChooser::scan(bool selectFirst) {
  freeEntries();
  std::vector<FoundEntry> found;
  bool fits = true;
  // Directories are searched with kAllFiles, so the file pattern does not hide them.
  if (dirsButton->value == 1) fits = collect(kAllFiles, pc::kAttrDirectory, kFolderSymbol, found);
  if (fits) fits = collect(pattern, 0, kFileSymbol, found);
  if (!fits) {
    // A partial result is dropped whole, and the rest of scan runs on with an empty list.
    found.clear();
    showMessage("%s", pc::translate(texts::kFileListTooLong));
  }
  std::sort(found.begin(), found.end(), listedBefore);
  for (FoundEntry& e : found) {
    // The shown name must be made before hostName is moved away on the next line. Both vectors
    // grow together, which keeps their indexes equal.
    entries.push_back(e.kind + shownHostName(e.hostName, listBox->font));
    hostNames.push_back(std::move(e.hostName));
  }
  // A second loop is needed: while entries still grows, its strings can move and c_str pointers
  // would go stale.
  for (const std::string& e : entries)
    names.push_back(e.c_str());
  count = static_cast<int16_t>(entries.size());
  listBox->setItems(names.data(), count);
  if (selectFirst) listBox->select(0, false);

  // Refreshed even after an overflow, since the directory has changed whether or not its entries
  // could be listed.
  hostDirectory = currentDirectoryPath();
  dirText = directoryLine();
  dirLabel->setText(dirText.c_str(), 0);
  dirLabel->redrawText();
  redraw(listBox);
}

std::string FileChooser::directoryLine() const {
  const std::string symbol{kFolderSymbol, ' '};
  const std::string shown = shownHostName(hostDirectory, dirLabel->font);
  // The widths must be measured in the font the label draws with.
  const vistel::FontSaver font(dirLabel->font);
  const vistel::Rect area = dirLabel->textRect();
  // Within the width the label draws it on one line: it breaks only wider lines.
  const auto fits = [&](const std::string& line) {
    return vistel::textWidth(line.c_str()) <= area.x2 - area.x1;
  };
  if (fits(symbol + shown)) return symbol + shown;
  const auto cutAt = [&](size_t from) {
    return symbol + std::string(kCutMark) + shown.substr(from);
  };
  // The fewest characters left out: a shorter end is never wider.
  size_t low = 1;
  size_t high = shown.size();
  // Binary search for the smallest cut that fits. With 40 characters of which 7 must go, middle
  // runs 20, 10, 5, 8, 7, 6, and low and high meet at 7. The upper end, nothing but the mark, is
  // accepted without being measured.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (fits(cutAt(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return cutAt(low);
}

int16_t FileChooser::selectedIndex() const {
  const int16_t i = listBox->selected;
  return i >= 0 && static_cast<size_t>(i) < entries.size() ? i : int16_t{-1};
}

void FileChooser::setName(const std::string& name) {
  // Cut to what the field can hold, 79 characters; nameText is far larger, so the terminator fits.
  const size_t n = std::min(name.size(), static_cast<size_t>(kNameFieldCapacity));
  std::memcpy(nameText, name.data(), n);
  nameText[n] = '\0';
  // The caret must not be left behind the end of a shorter text.
  nameField->setText(nameText, kNameFieldCapacity, 0);
  nameField->placeCaret();
  nameField->redrawText();
}

void FileChooser::copySelection() {
  const int16_t i = selectedIndex();
  // A folder row empties the field, so that a directory name is never offered as the file to open.
  // For a file the leading kind character is dropped.
  if (i < 0 || entries[i][0] == kFolderSymbol) {
    setName("");
  } else {
    setName(entries[i].substr(1));
  }
}

std::string FileChooser::hostNameOfField(std::string_view typedName) const {
  const int16_t i = selectedIndex();
  // The shown name may have '?' where a character could not be drawn, and converting it back would
  // give another name. While the field still matches the selected row, the stored host name is
  // used instead.
  if (i >= 0 && entries[i][0] == kFileSymbol && std::string_view(entries[i]).substr(1) == typedName)
    return hostNames[i];
  return hostNameOfTyped(typedName);
}

int32_t FileChooser::run(const char* title, const char* directory, const char* filePattern,
                         const char* initialName) {
  // Must come before the first directory change; its destructor puts the place back on return.
  const DirSaver saver;
  titleLabel->setText(title, 0);
  if (directory != nullptr && directory[0] != '\0') {
    changeDirectoryTo(directory, true);
  } else {
    // The directory shown last, taken whole even when its last component has a dot.
    std::string last = hostDirectory;
    // The separator makes splitPath treat the whole text as directory. Without it
    // "/libri/storia.old" would split off ".old" as extension, and changeDirectoryTo would stop in
    // "/libri/". On the first run last is empty and nothing changes.
    if (!last.empty() && !isPathSeparator(last.back())) last += '/';
    changeDirectoryTo(last, true);
  }
  const char* p = filePattern != nullptr && filePattern[0] != '\0' ? filePattern : kAllFiles;
  std::snprintf(pattern, sizeof pattern, "%s", p);

  View* initialFocus = listBox;
  if (initialName != nullptr) {
    setName(initialName);
    initialFocus = nameField;
  }
  scan(true);
  if (initialFocus == listBox) {
    copySelection();
  } else {
    // A given name belongs to no row, so the row that scan selected is released and the name
    // counts as typed text.
    listBox->select(-1, false);
  }
  const int32_t answer = runModal(initialFocus, true);
  // The rows go, but nameText and hostDirectory stay: the first is the answer, the second the
  // starting place of a later run.
  freeEntries();
  return answer;
}

bool FileChooser::enterTypedDirectory(bool& changed) {
  changed = false;
  const std::string typed(nameText);
  const SplitPath split = splitPath(typed);
  // A bare name needs no move, and the field is left untouched.
  if (split.driveLetter == '\0' && split.directory.empty()) return true;
  bool ok = true;
  if (split.driveLetter != '\0') ok = changeDrive(driveNumber(split.driveLetter), true) == 1;
  // The typed text is in code page 437 and must be converted to host bytes before the platform
  // sees it.
  if (ok && !split.directory.empty())
    ok = changeDirectory(hostNameOfTyped(split.directory), true) == 1;
  if (!ok) return false;
  // The directory part has been used: what stays in the field is the name,
  // so that confirming it later does not enter the directory again.
  setName(std::string(split.name) + std::string(split.extension));
  changed = true;
  return true;
}

void FileChooser::finishOk() {
  // split holds views, so it is made from a copy; nameText itself is overwritten below.
  const std::string typed(nameText);
  const SplitPath split = splitPath(typed);
  std::string path = hostDirectory;
  // "/libri" needs a separator before "storia.nvb", while the root "/" already has one.
  if (path.empty() || !isPathSeparator(path.back())) path += '/';
  path += hostNameOfField(std::string(split.name) + std::string(split.extension));
  std::snprintf(nameText, sizeof nameText, "%s", path.c_str());
  // Goes to the base class directly: this class's own MsgOk would take the finished path for typed
  // text and enter its directory again.
  Dialog::handle(MsgOk);
}

void FileChooser::chooseItem() {
  const int16_t i = selectedIndex();
  if (i < 0) return;
  if (entries[i][0] == kFileSymbol) {
    // The name comes from the field, which copySelection has filled from this row.
    handle(MsgOk);
    return;
  }
  const std::string name = hostNames[i];
  if (name == "..") {
    // Remembered before moving, because scan overwrites hostDirectory. Going up from
    // "/libri/storia" keeps "storia", and its row is then selected in "/libri"; if it is not
    // found, the first row stays selected.
    const size_t slash = hostDirectory.find_last_of('/');
    const std::string left =
        slash == std::string::npos ? hostDirectory : hostDirectory.substr(slash + 1);
    if (changeDirectory("..", true) == 1) {
      scan(true);
      for (int16_t k = 0; k < count; ++k) {
        if (entries[k][0] == kFolderSymbol && hostNames[k] == left) {
          listBox->select(k, true);
          break;
        }
      }
    }
  } else if (changeDirectory(name, true) == 1) {
    scan(true);
  }
  // select sends no message, so the field has to be brought in line here.
  copySelection();
}

void FileChooser::fileKey(uint16_t key) {
  switch (key) {
    case KeyTab:
    case KeyShiftTab:
    case KeyEnter:
      if (!nameField->focused) break;
      // Enter in an empty field closes the dialog as Cancel does.
      if (key == KeyEnter && nameText[0] == '\0') {
        handle(MsgCancel);
        return;
      }
      {
        bool changed = false;
        if (!enterTypedDirectory(changed)) return;  // the message has been shown
        // Listed again only when the place changed: a list too long for
        // memory would otherwise repeat its message at every key.
        if (changed) scan(nameText[0] == '\0');
      }
      break;
    case KeyHome:
    case KeyUp:
    case KeyPageUp:
    case KeyEnd:
    case KeyDown:
    case KeyPageDown:
      // These keys move the list even while the field has the focus. The focus must change first,
      // because the list box declines keys without it.
      listBox->handle(MsgTakeFocus);
      if (EventDispatcher* d = currentDispatcher()) d->deliver(MsgKey, listBox);
      return;
    default:
      if (key >= KeyFirstCharacter && key <= KeyLastCharacter && !nameField->focused) {
        // Typing outside the field starts a new name. Row and old text are cleared before the key
        // is delivered, so the character becomes the first of the name.
        listBox->select(-1, true);
        setName("");
        nameField->handle(MsgTakeFocus);
        if (EventDispatcher* d = currentDispatcher()) d->deliver(MsgKey, nameField);
        return;
      }
      break;
  }
  Dialog::handle(MsgKey);
}

int32_t FileChooser::handle(int32_t message) {
  switch (message) {
    case MsgKey:
      if (const EventDispatcher* d = currentDispatcher()) fileKey(d->keyCode);
      return MsgHandled;
    case MsgOk: {
      // A path typed and confirmed with the button: its directory is entered first.
      bool changed = false;
      if (!enterTypedDirectory(changed)) return MsgHandled;
      // finishOk relies on hostDirectory, which scan brings up to date after the move.
      if (changed) scan(false);
      finishOk();
      return MsgHandled;
    }
    case MsgChooseDrive: {
      // Cancel returns the current drive, so the list is then read again as well.
      const int16_t drive = chooseDrive(-1);
      if (changeDrive(drive, true) == 1) {
        scan(true);
        copySelection();
        listBox->handle(MsgTakeFocus);
      }
      return MsgHandled;
    }
    case MsgRescan:
      scan(true);
      copySelection();
      return MsgHandled;
    case MsgSelectionChanged:
      copySelection();
      return MsgHandled;
    case MsgItemChosen:
      chooseItem();
      return MsgHandled;
    case MsgEdited:
      // Once edited, the text no longer stands for the row, and hostNameOfField must convert what
      // was typed.
      listBox->select(-1, true);
      return MsgHandled;
    default:
      return Dialog::handle(message);
  }
}

}  // namespace rqm
