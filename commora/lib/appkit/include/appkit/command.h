// The command record every program's table is made of, and the lookups over such a table.
// Menus, ribbon, toolbar, context menus, shortcuts, the command search and the assistant hand
// out ids; one dispatcher per window finds the record and runs it. Generic over the program's
// window state, so each program keeps its table and its actions to itself.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "appkit/chord.h"
#include "plattform/lang.h"

namespace plattform::gui {
class Context;
}

namespace appkit {

// Search words, lower case and blank separated, as stored (never translated). `de` also holds
// the English words users type in any language and is searched in every one.
struct Words {
  std::string_view de{};
  std::string_view en{};
  std::string_view tr{};
  std::string_view pl{};

  // The words of one language; German for a language without its own.
  constexpr std::string_view in(plattform::Lang lang) const {
    switch (lang) {
      case plattform::Lang::En: return en;
      case plattform::Lang::Tr: return tr;
      case plattform::Lang::Pl: return pl;
      default: return de;
    }
  }
};

// A program without pictures on its commands.
enum class NoIcon {};

template <class State, class Icon = NoIcon>
struct Command {
  // What the command does with the window; `id` is the id it was run by, so that a family's
  // members ("chart.pie", "file.recent.3") share one function.
  using Run = void (*)(State& state, plattform::gui::Context& ctx, std::string_view id);
  using Test = bool (*)(const State& state);

  const char* id = "";             // a constant of the program's ids header
  const char* label = "";          // catalogue key of the label; "" for ids no surface lists
  const char* context = "";        // the catalogue context of the label, "" none
  std::optional<Icon> icon{};      // shown by toolbar and ribbon
  Chords keys{};                   // the first one is the one shown
  Words words{};                   // command search
  Run run = nullptr;
  Test enabled = nullptr;          // none: always enabled
  Test checked = nullptr;          // none: no toggle
};

// A program's table with its lookups; the rows are a constant the program owns.
template <class C>
class Table {
 public:
  // `families`: prefixes whose members without a record of their own run the family's: the
  // record whose id is the prefix itself, else the first record whose id begins with it
  // ("chart.foo" draws what "chart." draws first; "file.recent.3" runs "file.recent.").
  explicit Table(std::span<const C> rows, std::span<const std::string_view> families = {})
      : rows_(rows), families_(families) {
    for (const C& c : rows_) by_id_.emplace(c.id, &c);
  }

  std::span<const C> rows() const { return rows_; }
  std::span<const std::string_view> families() const { return families_; }

  // The record of an id; null for ids without one.
  const C* find(std::string_view id) const {
    auto it = by_id_.find(id);
    return it != by_id_.end() ? it->second : nullptr;
  }

  // The record that runs an id: its own, or its family's.
  const C* dispatch(std::string_view id) const {
    if (const C* c = find(id)) return c;
    for (std::string_view family : families_) {
      if (!id.starts_with(family) || id.size() <= family.size()) continue;
      if (const C* own = find(family)) return own;
      for (const C& c : rows_)
        if (std::string_view(c.id).starts_with(family)) return &c;
    }
    return nullptr;
  }

  // The record and chord a key press runs; `all` false: only global chords count. Chords
  // that only show a glyph never match.
  struct Hit {
    const C* command = nullptr;
    const Chord* chord = nullptr;
  };
  Hit by_key(const plattform::gui::Event& e, bool all = true) const {
    for (const C& c : rows_)
      for (const Chord& k : c.keys)
        if ((all || k.global) && matches(k, e)) return {&c, &k};
    return {};
  }

  // The first chord of an id written in the language; none without one.
  std::optional<std::string> shortcut(std::string_view id, plattform::Lang lang) const {
    const C* c = find(id);
    if (c == nullptr || c->keys.empty()) return std::nullopt;
    return text(c->keys.front(), lang);
  }

 private:
  std::span<const C> rows_;
  std::span<const std::string_view> families_;
  // Menus and ribbon ask for every entry in every frame. The first of two rows with one id wins.
  std::unordered_map<std::string_view, const C*> by_id_;
};

}  // namespace appkit
