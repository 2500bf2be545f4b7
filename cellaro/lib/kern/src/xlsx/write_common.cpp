// The writer's shared state and routines: style and string tables, formula texts with
// sheets renamed for the file, escaping of repaired text, and valid sheet names.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

#include "cellaro/kern/phrases.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/esc.h"
#include "cellaro/kern/xlsx/exchange.h"
#include "cellaro/kern/xlsx/write_out.h"

#include "plattform/utf8.h"
#include "plattform/chars.h"

namespace cellaro::kern::xlsx {

namespace {

// Longest text a cell of the file format holds, in characters.
constexpr std::size_t kCellChars = 32'767;

// The first kCellChars characters of s.
std::string_view cut_chars(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) i += text::char_len(s, i);
  return s.substr(0, i);
}

// UTF-16 units of one UTF-8 sequence.
std::size_t units(std::size_t len) { return len == 4 ? 2 : 1; }

}  // namespace

// ---- State ----

Out::Out(const Workbook& b, const Calc& c) : book(b), calc(c) {
  styles.push_back(PLAIN);
  for (const auto& [name, f] : b.names) taken.push_back(plattform::to_lower(name.view()));
  for (const Sheet& sh : b.sheets)
    for (const auto& [name, f] : sh.names) taken.push_back(plattform::to_lower(name.view()));
  sheet_names = file_sheet_names(b.sheets);
  // Only the first sheet of a name is what references to it mean.
  for (std::size_t i = 0; i < b.sheets.size(); ++i) {
    std::string_view old = b.sheets[i].name.view();
    if (old == sheet_names[i]) continue;
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j)
      earlier = formula::same_sheet(b.sheets[j].name.view(), old);
    if (!earlier) renames.emplace_back(std::string(old), sheet_names[i]);
  }
}

std::uint32_t Out::style_index(CellStyle cs) {
  const Style& s = cs.get();
  if (auto at = style_at_.find(&s); at != style_at_.end()) return at->second;
  // Two entries are never equal, except the plain style that opens the list.
  std::uint32_t i = 0;
  if (!(s == styles[0])) {
    i = static_cast<std::uint32_t>(styles.size());
    styles.push_back(s);
  }
  style_at_.emplace(&s, i);
  return i;
}

std::uint32_t Out::string_index(const Text& t) {
  ++string_uses;
  if (auto at = string_at_.find(t.view().data()); at != string_at_.end() && at->second.first == t.size())
    return at->second.second;
  auto it = string_index_.find(t.view());
  if (it != string_index_.end()) return it->second;
  auto pos = static_cast<std::uint32_t>(strings.size());
  std::string_view kept = cut_chars(t.view(), kCellChars);
  strings.push_back(kept.size() == t.size() ? t : Text(kept));
  string_keys_.push_back(t);
  string_index_.emplace(string_keys_.back().view(), pos);
  // Only the kept copy's place: its bytes live as long as this writer, a passing text's may not.
  string_at_.emplace(string_keys_.back().view().data(), std::pair{t.size(), pos});
  return pos;
}

std::string Out::formula(const Expr& e) const {
  Expr tree = e;
  if (!renames.empty()) {
    auto rename = [&](std::optional<Text>& sheet) {
      if (!sheet) return;
      for (const auto& [old, now] : renames)
        if (formula::same_sheet(sheet->view(), old)) {
          sheet = Text(now);
          return;
        }
    };
    tree = e.map([&](const Expr& node) -> std::optional<Expr> {
      if (const auto* r = node.as<Expr::Ref>()) {
        Expr::Ref c = *r;
        rename(c.ref.sheet);
        return Expr(c);
      }
      if (const auto* r = node.as<Expr::Range>()) {
        Expr::Range c = *r;
        rename(c.from.sheet);
        rename(c.to.sheet);
        return Expr(c);
      }
      return std::nullopt;
    });
  }
  std::vector<Text> params = param_names(tree);
  return excel_expr(tree, params).str(Notation::english());
}

std::string Out::formula(const Formula& f) const {
  if (!f.expr) return std::string(f.text.view());
  return formula(*f.expr);
}

std::string Out::renamed_text(std::string_view t) const {
  std::string_view body = t;
  while (body.starts_with('=')) body.remove_prefix(1);
  if (renames.empty()) return std::string(body);
  auto e = formula::parse(body, Notation::english());
  if (!e) return std::string(body);
  return formula(*e);
}

std::string Out::renamed_location(std::string_view loc) const {
  if (renames.empty()) return std::string(loc);
  std::size_t bang = loc.rfind('!');
  if (bang == std::string_view::npos) return std::string(loc);
  std::string sheet(loc.substr(0, bang));
  if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
    std::string plain;
    for (std::size_t i = 1; i + 1 < sheet.size(); ++i) {
      plain += sheet[i];
      if (sheet[i] == '\'' && i + 2 < sheet.size() && sheet[i + 1] == '\'') ++i;
    }
    sheet = plain;
  }
  for (const auto& [old, now] : renames)
    if (formula::same_sheet(sheet, old))
      return formula::quote_sheet(now) + std::string(loc.substr(bang));
  return std::string(loc);
}

// ---- Routines ----

void sq(std::string& out, const Area& a) {
  out += addr::col_name(a.c0);
  out += std::to_string(a.r0 + 1);
  if (a.r0 == a.r1 && a.c0 == a.c1) return;
  out += ':';
  out += addr::col_name(a.c1);
  out += std::to_string(a.r1 + 1);
}

std::string sq(const Area& a) {
  std::string s;
  sq(s, a);
  return s;
}

std::size_t intern(std::vector<std::string>& list, std::string_view s) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == s) return i;
  list.emplace_back(s);
  return list.size() - 1;
}


std::string x(std::string_view s) { return plattform::valid_utf8(s) ? esc(s) : esc(plattform::repair_utf8(s)); }
std::string xt(std::string_view s) { return plattform::valid_utf8(s) ? esc_text(s) : esc_text(plattform::repair_utf8(s)); }

std::string argb(const Rgb& c) { return fmt::format("FF{:02X}{:02X}{:02X}", c.r, c.g, c.b); }

std::string dec4(float v) {
  double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  return formula::number_text(r, false);
}

// ---- Sheet names ----

std::vector<std::string> file_sheet_names(const std::vector<Sheet>& sheets) {
  constexpr std::size_t kMax = 31;  // UTF-16 units
  auto clip = [](std::string_view s, std::size_t max_units) {
    std::size_t i = 0, u = 0;
    while (i < s.size()) {
      std::size_t n = text::char_len(s, i);
      if (u + units(n) > max_units) break;
      u += units(n);
      i += n;
    }
    return std::string(s.substr(0, i));
  };
  std::vector<std::string> out;
  std::unordered_set<std::string> lowered;  // hashed: a book of many sheets stays linear
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    std::string name = plattform::repair_utf8(sheets[k].name.view());
    for (char& c : name) {
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7F || c == '[' || c == ']' || c == ':' || c == '*' || c == '?' ||
          c == '/' || c == '\\')
        c = '_';
    }
    // U+FFFE and U+FFFF cannot stand in XML at all.
    for (std::size_t p = 0; (p = name.find("\xEF\xBF", p)) != std::string::npos;) {
      if (p + 2 < name.size() && (name[p + 2] == '\xBE' || name[p + 2] == '\xBF'))
        name.replace(p, 3, "_");
      else
        p += 2;
    }
    name = clip(name, kMax);
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    if (name.empty())
      name = phrase("Sheet") + " " + std::to_string(k + 1);
    std::string base = name;
    for (unsigned n = 2; lowered.count(plattform::to_lower(name)) != 0; ++n) {
      std::string suffix = " (" + std::to_string(n) + ")";
      std::string head = clip(base, kMax - suffix.size());
      if (!head.empty() && head.back() == '\'') head.back() = '_';
      name = head + suffix;
    }
    lowered.insert(plattform::to_lower(name));
    out.push_back(std::move(name));
  }
  return out;
}

}  // namespace cellaro::kern::xlsx
