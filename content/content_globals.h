#pragma once

namespace nuvra {

struct BookArchive;
class Card;

// Published by the Reader while a book is open: where members (card files,
// pictures) are read from, and the two cards of the page area. Null otherwise;
// openMember then reads loose files of the current directory.
inline const BookArchive* currentBookArchive = nullptr;
inline Card* pageCard = nullptr;
inline Card* backgroundCard = nullptr;

}  // namespace nuvra
