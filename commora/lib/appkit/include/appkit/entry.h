// What the surfaces read of a command record: its id, label, picture, chords and search words,
// without what it does. A program's features see its table as these, so that nothing below
// the program's app/ names the window's state the records run on.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "appkit/command.h"
#include "appkit/keymap.h"

namespace appkit {

template <class Icon = NoIcon>
struct Entry {
  const char* id = "";
  const char* label = "";    // catalogue key
  const char* context = "";  // catalogue context of the label
  std::optional<Icon> icon{};
  Chords keys{};
  Words words{};
};

// A table's records as entries, in table order, with the lookup by id (the first of two rows
// with one id wins, as in the table).
template <class Icon = NoIcon>
class Entries {
 public:
  template <class State>
  explicit Entries(std::span<const Command<State, Icon>> rows) {
    rows_.reserve(rows.size());
    for (const Command<State, Icon>& c : rows) rows_.push_back({c.id, c.label, c.context, c.icon, c.keys, c.words});
    for (const Entry<Icon>& e : rows_) by_id_.emplace(e.id, &e);
  }
  Entries(const Entries&) = delete;  // by_id_ points into rows_
  Entries& operator=(const Entries&) = delete;

  std::span<const Entry<Icon>> rows() const { return rows_; }

  // The entry of an id; null for ids without a record of their own.
  const Entry<Icon>* find(std::string_view id) const {
    auto it = by_id_.find(id);
    return it != by_id_.end() ? it->second : nullptr;
  }

  // The entry a key press runs, among the chords of `layer`; null when none.
  const Entry<Icon>* by_key(const plattform::gui::Event& e, Layer layer = Layer::all) const {
    return press_of(rows(), e, layer).row;
  }

 private:
  std::vector<Entry<Icon>> rows_;
  std::unordered_map<std::string_view, const Entry<Icon>*> by_id_;
};

}  // namespace appkit
