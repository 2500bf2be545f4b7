// Place texts, shortcut texts, shortcut keys, the command search and the JSON dump.
#include "command/commands.h"
#include "penmoro/editor/ids.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "i18n/i18n.h"
#include "appkit/chord.h"
#include "appkit/keys.h"
#include "plattform/chars.h"

namespace penmoro::command {

namespace {

using plattform::Lang;
using plattform::gui::Key;

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

std::string quoted_tab(std::string_view name) {
  std::string out(i18n::t("Tab"));
  out += " \u201E";
  out += i18n::t(name);
  out += "\u201C";
  return out;
}

std::string menu_of(std::string_view name) {
  std::string out(i18n::t("Menu"));
  out += " \u201E";
  out += i18n::t(name);
  out += "\u201C";
  return out;
}

// The number of Unicode scalar values of UTF-8 text.
std::size_t scalars(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Unicode white space at the start of `s`: its length in bytes, 0 when there is none.
std::size_t space_at(std::string_view s) { return s.size() - plattform::trim_start(s).size(); }

}  // namespace

// [SECTION] Place texts

std::string tab_place(std::string_view name) { return quoted_tab(name); }

std::string place(std::string_view id) {
  if (starts_with(id, "file.") || id == penmoro::command::ORBELA_SAVE || id == penmoro::command::ORBELA_OPEN || id == penmoro::command::ORBELA_SHARE)
    return menu_of("File");
  if (starts_with(id, penmoro::command::ORBELA_PREFIX)) return std::string(i18n::t("Title row, top right"));
  if (starts_with(id, penmoro::command::EDIT_FIND) || starts_with(id, "find.")) return with_shortcut("Search field in the title row", penmoro::command::EDIT_FIND);
  if (starts_with(id, "edit.")) return menu_of("Edit") + " / " + tab_place("Home");
  if (starts_with(id, "fmt.") || starts_with(id, "case.") || starts_with(id, "para.") || starts_with(id, penmoro::command::STYLE_PREFIX))
    return tab_place("Home");
  if (starts_with(id, "insert.") || starts_with(id, "story.") || id == penmoro::command::PAGE_NUMBERS_CENTER ||
      id == penmoro::command::PAGE_NUMBERS_RIGHT || id == penmoro::command::PAGE_NUMBERS_NONE)
    return tab_place("Insert");
  if (starts_with(id, "design.")) return tab_place("Design");
  if (starts_with(id, "page.")) return tab_place("Layout");
  if (starts_with(id, "toc.")) return tab_place("References");
  if (starts_with(id, "tools.")) return tab_place("Review");
  if (starts_with(id, "view.")) return tab_place("View");
  if (starts_with(id, "table."))
    return tab_place("Table") + " (" + std::string(i18n::t("shows while the caret is in a table")) + ")";
  return std::string(i18n::t("Menu")) + " \u201EPenmoro\u201C";
}

// [SECTION] Shortcut texts and keys

std::string key_text(Key key) { return std::string(appkit::keys::word(appkit::keys::name(key), i18n::lang())); }

std::optional<std::string> shortcut(std::string_view id) {
  const Entry* c = entry(id);
  if (c == nullptr || c->keys.empty()) return std::nullopt;
  return appkit::text(c->keys.front(), i18n::lang());
}

std::string with_shortcut(std::string_view label, std::string_view id) {
  std::string out(i18n::t(label));
  if (const auto keys = shortcut(id)) out += " (" + *keys + ")";
  return out;
}

std::string with_chord(std::string_view label, const appkit::Chord& chord) {
  return std::string(i18n::t(label)) + " (" + appkit::text(chord, i18n::lang()) + ")";
}

void take_shortcuts(std::vector<plattform::gui::Event>& events, bool all, std::vector<std::string>& out,
                    bool& waiting) {
  // The first entry with a chord of the press; only global chords unless `all`.
  auto run_by = [&](const plattform::gui::Event& e) {
    return entries().by_key(e, all ? appkit::Layer::all : appkit::Layer::global);
  };
  appkit::drop_chord_text(events, waiting, [&](const plattform::gui::Event& e) { return run_by(e) != nullptr; });
  std::erase_if(events, [&](const plattform::gui::Event& e) {
    const Entry* c = run_by(e);
    if (c == nullptr) return false;
    out.emplace_back(c->id);
    return true;
  });
}

void take_shortcuts(std::vector<plattform::gui::Event>& events, bool all, std::vector<std::string>& out) {
  bool waiting = false;
  take_shortcuts(events, all, out, waiting);
}

// [SECTION] Search

bool any_word_starts_with(std::string_view words, std::string_view prefix) {
  std::size_t i = 0;
  while (i < words.size()) {
    std::size_t n = space_at(words.substr(i));
    if (n > 0) {
      i += n;
      continue;
    }
    if (starts_with(words.substr(i), prefix)) return true;
    while (i < words.size() && space_at(words.substr(i)) == 0) ++i;
  }
  return false;
}

std::uint8_t score(const Entry& row, Lang lang, std::string_view q) {
  const std::string t = i18n::fold(i18n::t(row.label));
  const std::string e = plattform::to_lower(row.label);
  // The German words hold the English ones too and count in every language; Turkish and
  // Polish ones only in their own.
  const std::string_view keywords = row.words.de;
  const std::string x = lang == Lang::Tr ? i18n::fold(row.words.own(lang)) : std::string(row.words.own(lang));
  if (starts_with(t, q) || starts_with(e, q)) return 4;
  if (any_word_starts_with(t, q)) return 3;
  if (contains(t, q) || contains(e, q)) return 2;
  if (any_word_starts_with(keywords, q) || contains(keywords, q) || any_word_starts_with(x, q) || contains(x, q))
    return 1;
  return 0;
}

std::vector<const Entry*> search(std::string_view query) {
  const std::string q = i18n::fold(plattform::trim(query));
  if (scalars(q) < 2) return {};
  const Lang lang = i18n::lang();
  std::vector<std::pair<std::uint8_t, const Entry*>> hits;
  for (const Entry& row : listed())
    if (std::uint8_t s = score(row, lang, q); s > 0) hits.emplace_back(s, &row);
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const Entry*> out;
  for (std::size_t i = 0; i < hits.size() && i < 8; ++i) out.push_back(hits[i].second);
  return out;
}

// [SECTION] JSON

std::string json() {
  nlohmann::json all = nlohmann::json::array();
  for (const Entry& row : listed()) {
    nlohmann::json o;
    o["id"] = row.id;
    o["name"] = i18n::t(row.label);
    o["stichworte"] = row.words.de;
    o["wo"] = place(row.id);
    if (auto s = shortcut(row.id))
      o["kuerzel"] = *s;
    else
      o["kuerzel"] = nullptr;
    all.push_back(std::move(o));
  }
  try {
    return all.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

}  // namespace penmoro::command
