// The command record every program's table is made of, the lookups over such a table and the
// one dispatcher. Menus, ribbon, toolbar, context menus, shortcuts, the command search and the
// assistant hand out ids; `Table::run` finds the record, refuses it while it is disabled and
// runs it. Generic over the program's window state, so each program keeps its table and its
// actions to itself.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "appkit/chord.h"
#include "appkit/keymap.h"
#include "plattform/catalogue.h"
#include "plattform/lang.h"
#include "plattform/result.h"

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

  // What a search in the language reads beside `de`, which every language searches: the
  // language's own words; none in German.
  constexpr std::string_view own(plattform::Lang lang) const {
    return lang == plattform::Lang::De ? std::string_view{} : in(lang);
  }
};

// A program without pictures on its commands.
enum class NoIcon {};

template <class State, class Icon = NoIcon>
struct Command {
  using state_type = State;
  // What the command does with the window; `id` is the id it was run by, so that a family's
  // members ("chart.pie", "file.recent.3") share one function.
  using Run = void (*)(State& state, plattform::gui::Context& ctx, std::string_view id);
  using Test = bool (*)(const State& state);
  using Member = bool (*)(const State& state, std::string_view id);

  const char* id = "";             // a constant of the program's ids header
  const char* label = "";          // catalogue key of the label; "" for ids no surface lists
  const char* context = "";        // the catalogue context of the label, "" none
  std::optional<Icon> icon{};      // shown by toolbar and ribbon
  Chords keys{};                   // the first one is the one shown
  Words words{};                   // command search
  Run run = nullptr;
  Test enabled = nullptr;          // none: always enabled
  Test checked = nullptr;          // none: no toggle
  // A family's record: whether the choice a member's id names is there now ("style.3" of
  // three styles is not); none: every member. Part of the enabled rule.
  Member member = nullptr;
};

// What a surface shows of a command in this frame.
struct Status {
  bool enabled = true;
  std::optional<bool> checked{};  // none: no toggle
  bool operator==(const Status&) const = default;
};

// How the dispatcher ended one id.
enum class Ran {
  done,     // the record ran
  refused,  // the record is disabled now: nothing ran
  unknown,  // no record runs the id
  waiting,  // the record's work is not there yet (no `run`)
  taken,    // the program's hook did the id's work itself, or stopped it
};

// The failure a window shows in its status line when no record runs an id (`Ran::unknown`),
// worded where it is shown, in the language of the moment.
plattform::Error unknown_command(std::string_view id);

// The kit's texts of the dispatcher, as rows for every program's catalogue.
std::span<const plattform::TextRow> command_texts();

// What a program does around every command it runs, once for all surfaces.
template <class State>
struct Hook {
  // Before an enabled record runs; false: the hook took the id (the record does not run).
  bool (*before)(State& state, plattform::gui::Context& ctx, std::string_view id) = nullptr;
  // After the record ran.
  void (*after)(State& state, plattform::gui::Context& ctx, std::string_view id) = nullptr;
};

// A program's table with its lookups and its dispatcher; the rows are a constant the program
// owns.
template <class C>
class Table {
 public:
  using State = typename C::state_type;

  // `families`: prefixes whose members without a record of their own run the family's: the
  // record whose id is the prefix itself, else the first record whose id begins with it
  // ("chart.foo" draws what "chart." draws first; "file.recent.3" runs "file.recent.").
  explicit Table(std::span<const C> rows, std::span<const std::string_view> families = {}, Hook<State> hook = {})
      : rows_(rows), families_(families), hook_(hook) {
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

  // Whether the record that runs an id is enabled, and whether it is on; the default for ids
  // without one. Surfaces grey out what `run` refuses.
  Status status(const State& state, std::string_view id) const {
    const C* c = dispatch(id);
    if (c == nullptr) return {};
    return {allowed(*c, state, id),
            c->checked != nullptr ? std::optional<bool>(c->checked(state)) : std::nullopt};
  }

  // The one way a command runs, whichever surface asked: a disabled record never runs.
  Ran run(State& state, plattform::gui::Context& ctx, std::string_view id) const {
    const C* c = dispatch(id);
    if (c == nullptr) return Ran::unknown;
    if (!allowed(*c, state, id)) return Ran::refused;
    if (c->run == nullptr) return Ran::waiting;
    if (hook_.before != nullptr && !hook_.before(state, ctx, id)) return Ran::taken;
    c->run(state, ctx, id);
    if (hook_.after != nullptr) hook_.after(state, ctx, id);
    return Ran::done;
  }

  // The record and chord a key press runs; `all` false: only global chords count. Chords
  // that only show a glyph never match.
  struct Hit {
    const C* command = nullptr;
    const Chord* chord = nullptr;
  };
  // The same among the chords of one layer (appkit/keymap.h).
  Hit by_key(const plattform::gui::Event& e, Layer layer) const {
    const Press<C> p = press_of(rows_, e, layer);
    return {p.row, p.chord};
  }
  Hit by_key(const plattform::gui::Event& e, bool all = true) const {
    return by_key(e, all ? Layer::all : Layer::global);
  }

  // The first chord of an id written in the language; none without one.
  std::optional<std::string> shortcut(std::string_view id, plattform::Lang lang) const {
    const C* c = find(id);
    if (c == nullptr || c->keys.empty()) return std::nullopt;
    return text(c->keys.front(), lang);
  }

  // The same for the state now: the first record of the press that is enabled, so that two
  // records can share a chord, each for the state the other one undoes.
  Hit by_key(const State& state, const plattform::gui::Event& e, bool all = true) const {
    for (const C& c : rows_) {
      const Press<C> p = press_of(std::span<const C>(&c, 1), e, all ? Layer::all : Layer::global);
      if (p.row != nullptr && status(state, c.id).enabled) return {p.row, p.chord};
    }
    return {};
  }

 private:
  // The one enabled rule of `status` and `run`: the record's, and its member check for an id
  // that reaches it through its family.
  static bool allowed(const C& c, const State& state, std::string_view id) {
    if (c.enabled != nullptr && !c.enabled(state)) return false;
    return c.member == nullptr || id == c.id || c.member(state, id);
  }

  std::span<const C> rows_;
  std::span<const std::string_view> families_;
  Hook<State> hook_;
  // Menus and ribbon ask for every entry in every frame. The first of two rows with one id wins.
  std::unordered_map<std::string_view, const C*> by_id_;
};

}  // namespace appkit
