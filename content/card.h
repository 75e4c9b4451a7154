#pragma once

#include <array>
#include <cstdint>

#include "content/page_object.h"
#include "platform/book_fault.h"
#include "support/page_name.h"

namespace nuvra {

// The greyed flags, one per standard navigation command, in this order.
inline constexpr const char* kGreyedLetters = "IPNBRH";
inline constexpr int kGreyedCount = 6;

// One page or one background: a surface as large as the page area that owns
// the objects of its card file (its children, later ones above earlier
// ones), with its own fill colour, script and greyed flags.
class Card : public PageObject {
 public:
  // Lies at (0, 0) in pageArea, with pageArea's size; owned by it.
  explicit Card(rqm::View* pageArea);

  int32_t handle(int32_t message) override;
  int16_t parseProperty(const char* token) override;
  char typeLetter() const override { return ' '; }
  // Gives the card back the properties it was created with: its place at
  // (0, 0) and the page area's size, shown, a transparent fill and the
  // defaults of every other property a card record can set. Nothing is
  // repainted.
  void resetProperties();

  PageName cardFile;  // base name of the card file last loaded
  int32_t cardMode = ModeNone;
  // Where the scripts of the card's objects pass what they do not handle.
  ScriptObject* objectScriptLink = nullptr;
  std::array<bool, kGreyedCount> greyed{};
  bool loadValid = true;
  // Why the last load ended as invalid, with the offset in the card file.
  pc::Fault loadFault;
};

// The first object of the card, in list order, that identifies itself as a
// page object and carries exactly this name; null when name is empty or
// nothing matches.
PageObject* findByName(Card& card, const char* name);

}  // namespace nuvra
