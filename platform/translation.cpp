#include "platform/translation.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <optional>

#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/platform_state.h"
#include "platform/printf_arguments.h"
#include "platform/program_location.h"

namespace pc {
namespace {

// The program's places for catalogues, relative to its own directory: its
// build tree's, then an installation's under any prefix.
constexpr const char* kBuildTreeLocale = "/../locale";
constexpr const char* kInstalledLocale = "/../share/locale";
constexpr const char* kCatalogueCharset = "UTF-8";

std::string programLocaleDirectory() {
  const std::string here = programDirectory();
  if (here.empty()) return {};
  std::error_code error;
  for (const char* place : {kBuildTreeLocale, kInstalledLocale}) {
    const std::string directory = here + place;
    if (std::filesystem::is_directory(directory, error)) return directory;
  }
  return {};
}

// What is shown for source: its translation, when there is one that takes the
// same arguments and that code page 437 can show.
std::optional<std::string> translationOf(const std::string& source) {
  // Catalogues are UTF-8 with the control codes (tab, backspace, line end)
  // written as themselves, as the source holds them.
  const std::string msgid = cp437MessageToUtf8(source);
  const char* msgstr = ::dgettext(kTextDomain, msgid.c_str());
  if (msgstr == nullptr || msgid == msgstr) return std::nullopt;
  std::optional<std::string> shown = utf8ToCp437(msgstr, true);
  if (!shown || shown->empty() || printfArguments(*shown) != printfArguments(source))
    return std::nullopt;
  return shown;
}

}  // namespace

void startTranslation(std::string_view localeDirectory) {
  stopTranslation();
  const std::string directory =
      localeDirectory.empty() ? programLocaleDirectory() : std::string(localeDirectory);
  // Only the messages' category: dates, numbers and character classes stay
  // those of the C locale the rest of the program is written for.
  std::setlocale(LC_MESSAGES, "");
  if (!directory.empty()) ::bindtextdomain(kTextDomain, directory.c_str());
  ::bind_textdomain_codeset(kTextDomain, kCatalogueCharset);
  ::textdomain(kTextDomain);
  const heap::MachineAllocationScope platformOwn;
  platformState().translations = std::make_unique<Translations>();
}

void stopTranslation() {
  PlatformState& state = platformState();
  if (state.translations == nullptr) return;
  state.translations.reset();
  std::setlocale(LC_MESSAGES, "C");
}

const char* translate(const char* text) {
  Translations* translations = platformState().translations.get();
  if (translations == nullptr || text == nullptr) return text;
  // The translations belong to the platform, as the catalogue the C library
  // holds does: they are no block of the program's far heap, and a reading
  // that first shows a text does not lose memory by it.
  const heap::MachineAllocationScope platformOwn;
  auto [it, added] = translations->shown.try_emplace(text);
  if (added) it->second = translationOf(it->first).value_or(it->first);
  return it->second == it->first ? text : it->second.c_str();
}

}  // namespace pc
