#pragma once

#include <functional>

#include "script/script_object.h"
#include "support/page_name.h"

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
};

inline ReaderObservers readerObservers;
