// The ribbon's content as data: five tabs of groups of items, and the entries of the popup
// menus that some items open.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ribbon {

// A command id (or "popup." and a popup name) with the catalogue key of its short label.
struct Item {
  const char* id;
  const char* label;
};
struct Group {
  const char* title;
  std::span<const Item> items;
};
struct Tab {
  const char* label;
  std::span<const Group> groups;
};

std::span<const Tab> tabs();

// Popup list entries: label key, command id and the context word its label translates
// with ("" for none).
struct Entry {
  const char* label;
  const char* id;
  const char* context = "";
};
// The entries of a list popup ("sort", "freeze", …); empty for the special popups and for
// names that are no popup.
std::span<const Entry> popup_entries(std::string_view name);

// The twelve colours of the fill and font-colour popups.
struct Swatch {
  std::uint8_t r, g, b;
};
std::span<const Swatch> swatches();

// The categories of the function help table, by their number.
std::span<const char* const> categories();

// Every command id the ribbon and its popups run (popup names excluded).
std::vector<std::string_view> ids();

}  // namespace ribbon
