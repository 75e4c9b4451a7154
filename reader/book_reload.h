#pragma once

#include <string_view>

namespace nuvra {

class Reader;

// Opens the book file at path in place of the book that is open, whose file
// it has replaced (an author's tool writes it anew), and shows the page that
// was shown as a reader arriving there sees it: the background's
// "@openBkg" and the page's "@openPage" run again. No closing event runs and
// no reading record is written; the gosub stack and the trail stay. When the
// new book has no page of that name its first page is shown. False when the
// book does not open: the reader has said why, and no book is open.
bool reopenBook(Reader& reader, std::string_view path);

}  // namespace nuvra
