// The one dialog a document window shows over the sheet; commands create it with its first
// field values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "print/print.h"

namespace dialogs {

struct Find {
  std::string find{}, replace{};
  std::vector<std::tuple<std::size_t, std::uint32_t, std::uint32_t>> hits{};  // sheet, row, column
  std::string status{};
  std::size_t next = 0;
  bool match_case = false, whole_cell = false, in_formulas = false;
};
struct Goal {
  std::string target{}, value{}, changing{}, message{};
};
struct Names {
  std::string name{}, refers_to{};
};
struct Link {
  std::string address{};
};
struct Note {
  std::string text{};
};
struct List {
  std::string values{}, message{};
};
struct Rule {
  std::string value{}, value2{};
  std::uint8_t kind = 0;    // 0 to 6
  std::uint8_t format = 0;  // 0 to 2
};
struct Split {
  std::string other{};
  std::uint8_t separator = 0;  // 0 to 4
};
struct Function {
  std::string search{};
  std::uint8_t category = 0;  // 0 to 11
  std::optional<std::string_view> selected{};  // English name from the help list (static)
};
struct Open {};
struct Print {
  print::Choices choices{};
};
// The name of a new file in the store.
struct CloudName {
  std::string name{}, message{};
};

// The variant's position chooses the title.
using Dialog = std::variant<Find, Goal, Names, Link, Note, List, Rule, Split, Function, Open, Print, CloudName>;

}  // namespace dialogs
