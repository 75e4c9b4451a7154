#include "platform/translation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/printf_arguments.h"
#include "testlib/translated.h"

namespace pc {
namespace {

using testlib::Locale;
using testlib::Translated;

// Source texts are code page 437, as the libraries' texts headers hold them.
constexpr const char* kYes = "S\x8D";
constexpr const char* kPrevious = "~Pagina Precedente\t\b";
constexpr const char* kDriveMissing = "Il drive %c: non esiste.";

// With the build's catalogues: the language follows LANGUAGE unless the
// messages' locale is C or POSIX, falls back along LANGUAGE's list, and
// Italian, the source, wins wherever it comes first.
TEST(Translation, FollowsTheLocaleAsEveryProgramDoes) {
  struct Case {
    Locale locale;
    const char* text;
    const char* shown;  // null: the source text itself, the very pointer
  };
  const Case cases[] = {
      {{"LANGUAGE=en", "en", "C.UTF-8", nullptr}, kYes, "Yes"},
      {{"control codes", "en", "C.UTF-8", nullptr}, kPrevious, "~Previous Page\t\b"},
      {{"a format", "en", "C.UTF-8", nullptr}, kDriveMissing, "Drive %c: does not exist."},
      {{"LANG decides", "en", nullptr, "C.UTF-8"}, kYes, "Yes"},
      {{"a language without a catalogue first", "fr:en", "C.UTF-8", nullptr}, kYes, "Yes"},
      {{"C", "en", "C", nullptr}, kYes, nullptr},
      {{"POSIX", "en", "POSIX", nullptr}, kYes, nullptr},
      {{"Italian first", "it:en", "C.UTF-8", nullptr}, kYes, nullptr},
      {{"no LANGUAGE", nullptr, "C.UTF-8", nullptr}, kYes, nullptr},
      {{"a text of no catalogue", "en", "C.UTF-8", nullptr}, "Testo ignoto", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name);
    const Translated translated(c.locale);
    const char* shown = translate(c.text);
    if (c.shown == nullptr) {
      EXPECT_EQ(shown, c.text) << shown;
    } else {
      EXPECT_STREQ(shown, c.shown);
      EXPECT_EQ(translate(c.text), shown) << "a second call gives the same text";
    }
  }
  EXPECT_EQ(translate(kYes), kYes) << "after the translation stopped";
}

// A catalogue may hold what must not be shown: a translation taking other
// arguments than its source, writing through one or numbering them, or with
// characters code page 437 lacks. The source is shown instead.
TEST(Translation, ShowsTheSourceWhereATranslationCannotServe) {
  struct Case {
    const char* text;
    const char* shown;  // null: the source text itself
  };
  const Case cases[] = {
      {"Pagina non trovata", "Page introuvable, d\x82j\x85"},
      {"S\x8D", "Oui"},
      {kDriveMissing, nullptr},
      {"Memoria insufficiente %d", nullptr},
      {"Versione %s", nullptr},
      {"Annulla", nullptr},
  };
  const testlib::ScopedEnv language("LANGUAGE", "xx");
  const testlib::ScopedEnv all("LC_ALL", "C.UTF-8");
  startTranslation(NUVRA_FAULTY_LOCALE_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.shown == nullptr) {
      EXPECT_EQ(translate(c.text), c.text);
    } else {
      EXPECT_STREQ(translate(c.text), c.shown);
    }
  }
  stopTranslation();
}

TEST(PrintfArguments, NamesTheArgumentsOfAFormat) {
  struct Case {
    const char* format;
    std::optional<std::string> arguments;
  };
  const Case cases[] = {
      {"Ok", ""},
      {"%s:\n\n \"%s\"", "string,string"},
      {"servono altri %ld byte", "l int"},
      {" 0000:%04x  %04x:%04x", "unsigned,unsigned,unsigned"},
      {"%lu %lX %li", "l unsigned,l unsigned,l int"},
      {"100%% %c", "char"},
      {"%-*.*s", "int,int,string"},
      {"%5.2f", "double"},
      {"%1$s", std::nullopt},
      {"%n", std::nullopt},
      {"%ls", std::nullopt},
      {"cut %", std::nullopt},
      {"%y", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(printfArguments(c.format), c.arguments);
  }
}

}  // namespace
}  // namespace pc
