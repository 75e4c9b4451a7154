#pragma once

#include <functional>
#include <string_view>

#include "script/script_object.h"
#include "support/page_name.h"

namespace nuvra {

// What a reader would notice, for the book tool and tests to watch: the
// Reader calls these and behaves the same whether they are set or not.
struct ReaderObservers {
  // A page change has loaded and painted the page, before its "@openPage".
  std::function<void(const PageName& page)> pageShown;
  // sendMessage is about to run text on object. The object may be gone once
  // the text has run (a page change frees the page objects).
  std::function<void(ScriptObject& object, const char* text)> messageSending;
  // The text has run with this result, before the navigation it asked for.
  // Sends nest: each messageSent closes the latest messageSending.
  std::function<void(CommandResult result)> messageSent;
  // The title bar shows the book's title (empty when the book is closed).
  std::function<void(std::string_view title)> titleShown;
  // The reader's idle work has run, in its own loop between events: a host
  // may do here what it was asked for the reader (a web page's book to open,
  // a hot word pressed in the page's text).
  std::function<void()> idle;
};

}  // namespace nuvra
