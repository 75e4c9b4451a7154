#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/rect.h"
#include "reader/texts.h"

namespace rqm {
class Dialog;
class DialogButton;
class Label;
}  // namespace rqm

namespace nuvra {

namespace about_box {

inline constexpr vistel::Point kDialogSize{402, 214};
inline constexpr vistel::Point kTitleOrigin{20, 18};
inline constexpr vistel::Point kTitleSize{362, 36};
inline constexpr vistel::Point kVersionOrigin{20, 54};
inline constexpr vistel::Point kVersionSize{362, 22};
inline constexpr size_t kInfoCount = 2;
// Where the information labels stand on each page.
inline constexpr std::array<vistel::Point, kInfoCount> kInfoOrigins{{{20, 84}, {20, 126}}};
inline constexpr std::array<vistel::Point, kInfoCount> kInfoSizes{{{362, 40}, {362, 40}}};
inline constexpr std::array<vistel::Point, kInfoCount> kCreditOrigins{{{20, 18}, {20, 92}}};
inline constexpr std::array<vistel::Point, kInfoCount> kCreditSizes{{{362, 68}, {362, 74}}};
inline constexpr vistel::Point kButtonOrigin{312, 174};
inline constexpr vistel::Point kCreditsButtonOrigin{166, 174};

// The information of the first page, and the credits of the second.
inline constexpr std::array<const char*, kInfoCount> kInfo{
    {texts::kAboutWhat, texts::kAboutCopyright}};
inline constexpr std::array<const char*, kInfoCount> kCredits{
    {texts::kAboutAuthors, texts::kAboutFonts}};

}  // namespace about_box

// The About box: a dialog with the program's name, version and a few lines
// about it, then, on the same dialog, a second page of credits.
class AboutBox {
 public:
  AboutBox();  // builds the first page, not yet shown
  ~AboutBox();
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  // Runs the dialog modally with the focus on the button and Esc allowed.
  int32_t run();
  // The second page: the title and version labels go, the others show the
  // credits left-aligned on lightGreen, and the button moves to the middle.
  void showCredits();

  rqm::Dialog* dialog = nullptr;
  rqm::Label* title = nullptr;
  rqm::Label* version = nullptr;
  std::array<rqm::Label*, about_box::kInfoCount> info{};
  rqm::DialogButton* button = nullptr;

 private:
  char versionText_[32];
};

// CmdAbout: both pages, one after the other.
void showAboutBox();

}  // namespace nuvra
