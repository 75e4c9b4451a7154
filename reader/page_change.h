#pragma once

#include <cstdint>

namespace nuvra {

class Card;
class Reader;

// Shows the page of that name, and its background when it changes, sending
// "@closePage", "@closeBkg", "@openBkg" and "@openPage" in that order while
// the page card runs. 1 when the page is shown (or already was), 0 when the
// index has none of that name. Input that arrived meanwhile is discarded.
int16_t changePage(Reader& reader, const char* name);
// Empties one of the reader's cards; every emptying goes through here.
void emptyCard(Reader& reader, Card& card);
// Ends the page's wait without a message, its steps and every timer.
void leavePageState(Reader& reader);
// Reloads the current page (and its background) without events.
void reloadPage(Reader& reader, bool alsoBackground, bool repaint);
// Empties both cards without events.
void unloadCards(Reader& reader);
void repaintPage(Reader& reader);
// Reports cards whose files had errors.
void checkCards(Reader& reader);
// Empties the gosub stack and the trail and shows the first page, telling the
// book with "@canResume" when a reading record exists, unless offerResume is
// false (the restart after a record that did not resume).
void restartReading(Reader& reader, bool offerResume = true);

}  // namespace nuvra
