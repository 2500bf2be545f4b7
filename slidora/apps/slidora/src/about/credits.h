// The acknowledgements: the libraries the program links and the fonts it shows, each with its
// authors and licence, and the list the about window draws from them.
#pragma once

#include <span>
#include <string_view>

#include "plattform/gui/basics.h"

namespace about {

struct Credit {
  std::string_view name;     // shown as it is
  std::string_view author;   // key, translated when shown
  std::string_view licence;  // key, translated when shown; empty for the system's fonts
  std::string_view package;  // the Debian package that brings it; empty for the system's fonts
  std::string_view library;  // the start of its shared object's file name; empty when built in
};

// In the order shown; the system's fonts come last.
std::span<const Credit> credits();

// "author, licence" in the interface language; the author alone without a licence.
std::string credit_line(const Credit& c);

// The list, for a scroll area: each name, its line in the dimmer colour, 3 points of space.
void credits_list(plattform::gui::Color text, plattform::gui::Color dim);

}  // namespace about
