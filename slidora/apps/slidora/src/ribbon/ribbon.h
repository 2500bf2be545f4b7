// The ribbon: a tab row and the body of the active tab, its groups and buttons drawn from a
// table. A click never changes the deck here; it becomes a command id that the window runs in
// its next logic step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "inspector/pages.h"
#include "look/icons.h"
#include "look/look.h"

namespace slidora::ui::fonts {
class DocFonts;
}
namespace canvas {
struct Kit;
}

namespace ribbon {

// [SECTION] The table
struct Entry {
  std::string_view label;  // key; shown through slidora::i18n::t
  std::string_view name;   // English; the item's key in the items registry
  const char* id;          // a command id of the window's table
  bool big = false;        // a big button with its label under the icon, else a small one
  bool plain = false;      // a small button with its label only
  look::icons::IconFn icon = nullptr;  // its own pictogram; none: the command's
};
struct Frame;
// A group's own controls, drawn before its table entries in the same row; the items registry
// has them under "controls" within the tab.
using Content = void (*)(Frame&);
struct Group {
  std::string_view title;  // key
  std::span<const Entry> entries;
  Content content = nullptr;
  Content after = nullptr;  // controls drawn after the entries, noted as `content`'s are
};
struct Tab {
  std::string_view key;   // a catalogue key
  std::string_view name;  // English; the tab's scope in the items registry
  std::span<const Group> groups;
};

// The nine tabs that are always there, in the order of the row.
std::span<const Tab> fixed_tabs();

// The tab that appears while a shape is selected, by the kind of the first one found.
enum class Selected : std::uint8_t { None, Shape, Picture, Table, Chart };
Selected selected_kind(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection);
const Tab* context_tab(Selected kind);
// The frame's tabs: the fixed ones and the one for the selection, if any.
std::vector<const Tab*> tab_list(Selected kind);

// The text a tab key shows: translated, the part from "|" on cut.
std::string shown(std::string_view key);

// [SECTION] One frame
// The command of this frame: each control that fires replaces what an earlier one wrote.
class Pending {
 public:
  void set(std::string_view id) { id_ = std::string(id); }
  std::optional<std::string> take() { return std::exchange(id_, std::nullopt); }

 private:
  std::optional<std::string> id_;
};

// What the groups that show or edit the deck read, lent by the window for one frame. Without
// a document those groups draw nothing.
struct Live {
  const slidora::doc::Doc* doc = nullptr;
  std::size_t slide = 0;  // the current slide, within the deck
  std::span<const std::uint64_t> selection;
  const std::optional<slidora::doc::TextEdit>* edit = nullptr;  // the text being edited
  const slidora::ui::fonts::DocFonts* fonts = nullptr;              // for the font list
  std::optional<bool> aspect_lock;                     // the format panel's; none: on for pictures
  bool share_offered = true;  // the file menu's "Teilen" row, and why (not), translated
  std::string share_hint;
  canvas::Kit* slides = nullptr;  // the window's slide painter, for the design pictures
  std::optional<std::uint8_t> ink{};  // the armed pen, whose button shows pressed
  // Whether the dispatcher runs an id now (`Table::status`); a button it refuses is greyed.
  // None: every button is offered.
  std::function<bool(std::string_view id)> enabled{};
  // The check state the dispatcher gives an id; none: no toggle.
  std::function<std::optional<bool>(std::string_view id)> checked{};
};

struct State {
  std::size_t active = 0;  // index into the frame's tab list; not kept in the preferences
  Live live;               // set by the window before each frame
  // The edits this frame's controls asked for, made by the window after the frame as the
  // format panel's are: each one undo step, a dragged field one per gesture.
  inspector::Requests asked;
  std::uint32_t held = 0;  // the toolkit id of the field whose gesture has taken its step
};

// Makes the fixed tab of that English name the shown one.
void show_tab(State& state, std::string_view name);

// One frame of a group's own controls.
struct Frame {
  const look::Palette& look;
  State& state;
  Pending& pending;
  const Live& live() const { return state.live; }
};

// A ribbon button of the table's kinds, for groups that draw their own; true when it fired.
bool button(const look::Palette& l, const Entry& e, bool on = false);

inline constexpr float ROW_HEIGHT = 26;
inline constexpr float BODY_HEIGHT = 94;
inline constexpr float HEIGHT = ROW_HEIGHT + BODY_HEIGHT + 10;  // with the margins and the scroll bar

// Draws the tab row and the active tab's body in [min, min + size]; the command clicked last.
std::optional<std::string> ui(const look::Palette& l, ImVec2 min, ImVec2 size, State& state, Selected kind);

}  // namespace ribbon
