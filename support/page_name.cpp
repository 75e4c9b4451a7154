/*
 * Stores a name up to its first NUL or kMaxLength characters, clearing first.
 */
#include "support/page_name.h"

namespace nuvra {

void PageName::assign(std::string_view name) {
  clear();
  for (size_t i = 0; i < name.size() && i < kMaxLength && name[i] != '\0'; ++i)
    bytes[i] = name[i];
}

}  // namespace nuvra
