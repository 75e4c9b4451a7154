#pragma once

#include "support/page_name.h"

namespace nuvra {

class Reader;

// The navigation sendMessage carries out for go, gosub, return and goBack.
// Each changes the page through changePage and keeps the gosub stack and
// the trail in step with it.
void goPage(Reader& reader, const PageName& name, bool noTrail);
void gosubPage(Reader& reader, const PageName& name, bool noTrail);
void returnPage(Reader& reader);
void goBackPage(Reader& reader);

}  // namespace nuvra
