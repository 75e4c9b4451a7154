#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pc {

// The interface's texts in the reader's language. The libraries' own texts
// (Italian, code page 437) are the source; a catalogue of the domain "nuvra"
// gives their translations in UTF-8, and each is shown in code page 437.
inline constexpr const char* kTextDomain = "nuvra";

// Takes the language from the environment as every program does (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG) and the catalogues from localeDirectory,
// or, when it is empty, from the program's own places: <program>/../locale in
// a build tree, <program>/../share/locale once installed. Without a catalogue
// for the language the source texts stay.
void startTranslation(std::string_view localeDirectory = {});
// The source texts again, as before a start.
void stopTranslation();

// text in the language chosen, code page 437, valid until stopTranslation;
// text itself when nothing is started, when the catalogue lacks it, and when
// its translation would not take the same printf arguments or has a
// character code page 437 cannot show.
const char* translate(const char* text);

// What a started translation keeps: each source text asked for, with what is
// shown for it.
struct Translations {
  std::unordered_map<std::string, std::string> shown;
};

}  // namespace pc
