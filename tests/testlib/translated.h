#pragma once

#include "platform/translation.h"
#include "testlib/scoped_env.h"

namespace testlib {

// The locale variables a program runs under; null removes one.
struct Locale {
  const char* name;
  const char* language;  // LANGUAGE
  const char* lcAll;     // LC_ALL
  const char* lang;      // LANG
};

// English as a person whose LANGUAGE asks for it sees it.
inline constexpr Locale kEnglish{"en", "en", "C.UTF-8", nullptr};

// The interface's texts translated under a locale while it lives, from the
// catalogues of the build (LC_MESSAGES is removed: LC_ALL or LANG decide).
class Translated {
 public:
  explicit Translated(const Locale& locale)
      : language_("LANGUAGE", locale.language),
        lcAll_("LC_ALL", locale.lcAll),
        lcMessages_("LC_MESSAGES", nullptr),
        lang_("LANG", locale.lang) {
    pc::startTranslation(NUVRA_LOCALE_DIR);
  }
  ~Translated() { pc::stopTranslation(); }
  Translated(const Translated&) = delete;
  Translated& operator=(const Translated&) = delete;

 private:
  ScopedEnv language_, lcAll_, lcMessages_, lang_;
};

}  // namespace testlib
