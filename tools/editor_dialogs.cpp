#include "tools/editor_dialogs.h"

#include <vector>

#include "tools/editor_app.h"
#include "tools/editor_texts.h"
#include "views/dialog.h"
#include "views/messages.h"
#include "widgets/dialog_button.h"
#include "widgets/input_line.h"
#include "widgets/label.h"
#include "widgets/list_box.h"
#include "widgets/message_box.h"
#include "widgets/texts.h"

namespace nuvrabook {
namespace {

using vistel::Point;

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

rqm::Label* title(rqm::View* box, const char* text) {
  auto* label = new rqm::Label(box, kTitleOrigin, kTitleSize);
  label->setText(text, 0);
  return label;
}

}  // namespace

bool askLine(const char* text, std::string& line, int16_t capacity) {
  std::vector<char> buffer(static_cast<size_t>(capacity) + 1, '\0');
  line.copy(buffer.data(), std::min(line.size(), static_cast<size_t>(capacity)));
  auto* box = new rqm::Dialog(kLineDialogSize);
  title(box, text);
  auto* input = new rqm::InputLine(box, kLineOrigin, kLineSize);
  input->framed = true;
  input->setText(buffer.data(), capacity, 0);
  new rqm::DialogButton(box, kLineCancel, rqm::texts::kCancel, rqm::MsgCancel);
  new rqm::DialogButton(box, kLineOk, rqm::texts::kOk, rqm::MsgOk);
  const int32_t answer = box->runModal(input, true);
  box->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk) return false;
  line = buffer.data();
  return true;
}

bool choosePicture(const std::vector<std::string>& pictures, std::string& chosen) {
  if (pictures.empty()) {
    rqm::showMessage("%s", texts::kNoPictures);
    return false;
  }
  std::vector<const char*> items;
  for (const std::string& p : pictures)
    items.push_back(p.c_str());
  auto* box = new rqm::Dialog(kListDialogSize);
  title(box, texts::kChoosePicture);
  auto* list = new rqm::ListBox(box, kListOrigin, kListSize, true);
  list->framed = true;
  list->chosenCommand = rqm::MsgOk;
  list->setItems(items.data(), static_cast<int16_t>(items.size()));
  list->select(0, false);
  new rqm::DialogButton(box, kListCancel, rqm::texts::kCancel, rqm::MsgCancel);
  new rqm::DialogButton(box, kListOk, rqm::texts::kOk, rqm::MsgOk);
  const int32_t answer = box->runModal(list, true);
  const int16_t selected = list->selected;
  box->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk || selected < 0) return false;
  chosen = pictures[static_cast<size_t>(selected)];
  return true;
}

int32_t editorDialogKey(EditorApp& app, uint16_t key) {
  (void)app;
  (void)key;
  return rqm::MsgHandled;
}

}  // namespace nuvrabook
