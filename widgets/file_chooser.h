#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/dialog.h"

namespace rqm {

class DialogButton;
class InputLine;
class Label;
class ListBox;

// Kind characters in front of each listed name; the system font draws them
// as a folder and a file.
inline constexpr char kFolderSymbol = 29;
inline constexpr char kFileSymbol = 30;

// The file name field holds at most this many characters.
inline constexpr int16_t kNameFieldCapacity = 79;
// nameText also receives the full path of the choice, which may be longer
// than what can be typed.
inline constexpr size_t kNameTextSize = 4096;
// Put in front of the end of a directory too wide for its line.
inline constexpr std::string_view kCutMark = "...";
// More entries than this are not listed: the memory message is shown instead.
inline constexpr size_t kMaxFileEntries = 8192;
inline constexpr size_t kPatternSize = 14;

// The dialog with which a file is picked: the subdirectories and the files
// matching a pattern in the current directory, a field for a name or a whole
// path, and buttons for the directory part of the list, the drive, Ok and
// Annulla. While it runs the current directory follows the user; it is put
// back when run ends.
class FileChooser : public Dialog {
 public:
  FileChooser();  // hidden

  int32_t handle(int32_t message) override;

  // MsgOk or MsgCancel; after MsgOk nameText holds the full path of the
  // chosen file. An empty directory opens where the chooser was last.
  int32_t run(const char* title, const char* directory, const char* pattern,
              const char* initialName);
  void scan(bool selectFirst);
  void copySelection();
  void fileKey(uint16_t key);

  // Each entry is its kind character and the name as it is shown (code page
  // 437); hostNames[i] is the name of entries[i] as the host holds it, which
  // is what opens it. names[i] points at entries[i].
  std::vector<std::string> entries;
  std::vector<std::string> hostNames;
  std::vector<const char*> names;
  int16_t count = 0;
  // The folder symbol, a space and the current directory as it is shown: its
  // end only, behind kCutMark, when the whole does not fit the line.
  std::string dirText;
  std::string hostDirectory;  // the current directory as the host names it
  // After MsgOk the full host path of the choice.
  char nameText[kNameTextSize] = {};
  char pattern[kPatternSize] = "*.*";

  DialogButton* okButton = nullptr;
  DialogButton* cancelButton = nullptr;
  DialogButton* driveButton = nullptr;
  DialogButton* dirsButton = nullptr;
  Label* titleLabel = nullptr;
  Label* dirLabel = nullptr;
  InputLine* nameField = nullptr;
  ListBox* listBox = nullptr;

 private:
  std::string directoryLine() const;
  // The index of the selected entry; -1 when there is none.
  int16_t selectedIndex() const;
  void freeEntries();
  void setName(const std::string& name);
  // The host name of what nameText holds: the selected entry's own when the
  // field still shows it, the typed text's otherwise.
  std::string hostNameOfField(std::string_view typedName) const;
  // Enters the drive and directory typed in front of the name; false (the
  // message shown) when one of them fails. changed: something was entered.
  bool enterTypedDirectory(bool& changed);
  void chooseItem();
  void finishOk();
};

}  // namespace rqm
