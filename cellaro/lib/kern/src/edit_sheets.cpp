// Sheet operations: add, remove, rename, duplicate and move sheets, keeping every formula
// that names a sheet consistent with the change.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/words.h"
#include "model_internal.h"
#include "plattform/chars.h"
#include "plattform/format.h"

namespace cellaro::kern {
namespace {

constexpr std::string_view BAD_NAME = "A sheet name needs 1 to 31 characters without [ ] : * ? / \\.";
constexpr std::string_view TAKEN_NAME = "There is already a sheet “{}”.";

constexpr std::size_t MAX_NAME_CHARS = 31;

bool valid_name(std::string_view name) {
  if (name.empty() || text::count_chars(name) > MAX_NAME_CHARS) return false;
  return name.find_first_of("[]:*?/\\") == std::string_view::npos;
}

}  // namespace

std::string Workbook::free_sheet_name() const {
  const std::string word(model::sheet_word());
  for (std::uint64_t n = 1;; ++n) {
    std::string name = fmt::format("{} {}", word, n);
    if (!sheet_index(name)) return name;
  }
}

std::size_t Workbook::add_sheet(std::size_t at) {
  at = std::min(at, sheets.size());
  sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(at), Sheet(Text(free_sheet_name())));
  return at;
}

bool Workbook::remove_sheet(std::size_t index) {
  if (index >= sheets.size() || sheets.size() < 2) return false;
  const Text gone = sheets[index].name;
  sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(index));
  auto drop = [&](const Expr& e) { return e.renamed(gone.view(), std::nullopt); };
  for (std::size_t i = 0; i < sheets.size(); ++i) store_formulas(i, rewrite(i, drop));
  for (auto& [name, f] : names) f = Formula::from_expr(drop(*f.expr));
  for (Sheet& sh : sheets)
    for (auto& [name, f] : sh.names) f = Formula::from_expr(drop(*f.expr));
  return true;
}

plattform::Result<void> Workbook::rename_sheet(std::size_t index, std::string_view name) {
  if (index >= sheets.size()) return {};
  const std::string_view trimmed = plattform::trim(name);
  if (!valid_name(trimmed)) return tl::unexpected(edit_failure(plattform::ErrorKind::Invalid, BAD_NAME));
  if (auto other = sheet_index(trimmed); other && *other != index) {
    return tl::unexpected(edit_failure(plattform::ErrorKind::Exists, TAKEN_NAME, {std::string(trimmed)}));
  }
  const Text old = sheets[index].name;
  if (old.view() == trimmed) return {};
  const Text now(trimmed);
  sheets[index].name = now;

  auto rename = [&](const Expr& e) { return e.renamed(old.view(), now.view()); };
  for (std::size_t i = 0; i < sheets.size(); ++i) store_formulas(i, rewrite(i, rename));
  for (auto& [n, f] : names) f = Formula::from_expr(rename(*f.expr));
  for (Sheet& sh : sheets)
    for (auto& [n, f] : sh.names) f = Formula::from_expr(rename(*f.expr));
  return {};
}

std::size_t Workbook::duplicate_sheet(std::size_t index) {
  if (index >= sheets.size()) return sheets.size();
  Sheet copy = sheets[index];
  const std::string base = copy.name.str();
  for (std::uint64_t n = 2;; ++n) {
    std::string name = fmt::format("{} ({})", base, n);
    if (!sheet_index(name)) {
      copy.name = Text(name);
      break;
    }
  }
  // Each copied table takes a free name; names given to earlier tables count as taken,
  // because the copy already sits in the workbook when the next name is chosen.
  std::vector<Table> tables = std::move(copy.tables);
  copy.tables.clear();
  const std::size_t at = index + 1;
  sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(at), std::move(copy));
  for (Table& t : tables) {
    t.name = Text(free_table_name());
    sheets[at].tables.push_back(std::move(t));
  }
  return at;
}

void Workbook::move_sheet(std::size_t from, std::size_t to) {
  if (from >= sheets.size() || to >= sheets.size() || from == to) return;
  Sheet s = std::move(sheets[from]);
  sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(from));
  sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(to), std::move(s));
}

}  // namespace cellaro::kern
