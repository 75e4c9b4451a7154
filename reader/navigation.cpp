#include "reader/navigation.h"

#include "platform/translation.h"
#include "reader/page_change.h"
#include "reader/reader.h"
#include "reader/texts.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

// The page a step leaves: the page shown, or, when a change has emptied the
// page card to load the next one (a request from "@openBkg"), the page it is
// changing to, as if that page had been shown and left at once.
PageName pageLeft(const Reader& reader) {
  const PageName& shown = reader.pageShown();
  return shown.empty() ? reader.bookData.pageIndex.currentPage() : shown;
}

}  // namespace

void goPage(Reader& reader, const PageName& name, bool noTrail) {
  const PageName left = pageLeft(reader);
  if (name == left) return;
  if (changePage(reader, name.c_str()) != 0 && !noTrail) reader.trail.add(left, TrailGo);
}

void gosubPage(Reader& reader, const PageName& name, bool noTrail) {
  if (reader.gosubStack.isFull()) {
    rqm::showMessage("%s", pc::translate(texts::kStackFull));
    return;
  }
  // A gosub to the page shown pushes it too: the page does not change.
  const PageName caller = pageLeft(reader);
  if (changePage(reader, name.c_str()) == 0) return;
  if (!noTrail) reader.trail.add(caller, TrailGosub);
  reader.gosubStack.push(caller);
}

void returnPage(Reader& reader) {
  if (reader.gosubStack.isEmpty()) {
    rqm::showMessage("%s", pc::translate(texts::kStackEmpty));
    return;
  }
  reader.trail.add(pageLeft(reader), TrailReturn);
  PageName name;
  reader.gosubStack.pop(name);
  if (changePage(reader, name.c_str()) == 0) reader.gosubStack.push(name);
}

void goBackPage(Reader& reader) {
  TrailEntry entry;
  if (reader.trail.popNewest(entry) == 0) {
    rqm::showMessage("%s", pc::translate(texts::kTrailEmpty));
    return;
  }
  const PageName left = pageLeft(reader);
  const bool shown = changePage(reader, entry.name.c_str()) != 0;
  if (!shown) {
    reader.trail.add(entry);
    return;
  }
  PageName discarded;
  switch (entry.kind) {
    case TrailGosub:  // the call is undone
      reader.gosubStack.pop(discarded);
      break;
    case TrailReturn:  // back inside the called page, its caller on the stack again
      reader.gosubStack.push(left);
      break;
    default:
      break;
  }
}

}  // namespace nuvra
