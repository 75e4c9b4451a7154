/*
 * Shows a modal list of the existing drives and turns the chosen row back into a drive number. Row
 * texts and numbers are kept in parallel vectors, because gaps between the letters make row and
 * number differ. These vectors live until the dialog has been destroyed, as the list box works on
 * pointers into them.
 */
#include "widgets/drive_chooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "platform/translation.h"
#include "views/dialog.h"
#include "widgets/dialog_button.h"
#include "widgets/directory.h"
#include "widgets/list_box.h"
#include "widgets/texts.h"

namespace rqm {
namespace {

constexpr vistel::Point kDriveDialogSize{255, 140};
constexpr vistel::Point kDriveListOrigin{20, 20};
constexpr vistel::Point kDriveListSize{120, 100};
constexpr vistel::Point kDriveCancelOrigin{160, 54};
constexpr vistel::Point kDriveOkOrigin{160, 94};
constexpr int kMaxDrives = 26;

}  // namespace

int16_t chooseDrive(int16_t preselect) {
  const int16_t current = driveNumber(pc::currentDrive());
  pc::setCurrentDrive(pc::currentDrive());
  const int n = std::min(pc::driveCount(), kMaxDrives);
  // Only drives that exist are offered: on this machine that is C: alone.
  std::vector<int16_t> drives;
  std::vector<std::string> labels;
  for (int d = 0; d < n; ++d) {
    const char letter = static_cast<char>('A' + d);
    if (!pc::driveExists(letter)) continue;
    drives.push_back(static_cast<int16_t>(d));
    labels.push_back(std::string{letter, ':'});
  }
  // Pointers are taken once labels is complete; adding a label later could move the strings and
  // leave them dangling.
  std::vector<const char*> items;
  for (const std::string& l : labels)
    items.push_back(l.c_str());

  // A call with -1 therefore starts on the current drive and also returns it on Cancel.
  if (preselect < 0 || preselect >= n) preselect = current;
  auto* dialog = new Dialog(kDriveDialogSize);
  auto* list = new ListBox(dialog, kDriveListOrigin, kDriveListSize, true);
  list->framed = true;
  list->chosenCommand = MsgOk;
  list->setItems(items.data(), static_cast<int16_t>(items.size()));
  new DialogButton(dialog, kDriveCancelOrigin, pc::translate(texts::kCancel), MsgCancel);
  new DialogButton(dialog, kDriveOkOrigin, pc::translate(texts::kOk), MsgOk);
  for (size_t i = 0; i < drives.size(); ++i) {
    if (drives[i] == preselect) list->select(static_cast<int16_t>(i), false);
  }
  const int32_t result = dialog->runModal(list, true);
  int16_t answer = preselect;
  // Ok without a selected row falls back to preselect. With C: as the sole drive, row 0 gives 2.
  if (result == MsgOk && list->selected >= 0 &&
      static_cast<size_t>(list->selected) < drives.size()) {
    answer = drives[static_cast<size_t>(list->selected)];
  }
  dialog->destroy(DestroyDefault);
  return answer;
}

}  // namespace rqm
