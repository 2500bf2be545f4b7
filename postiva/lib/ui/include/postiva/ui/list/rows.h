// The message list's rows as data: what each row shows (heading, name line, time, marks, quick
// actions, colours) and what clicks, drags and arrow keys do to the selection. No window needed.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "postiva/ui/list/layout.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::list {

using plattform::Lang;
using plattform::gui::Color;

inline constexpr std::string_view drafts_folder = "entwuerfe";
inline constexpr std::string_view sent_folder = "gesendet";

// The keys held at a click that the selection looks at; command is Ctrl on this system.
struct Mods {
  bool command = false;
  bool shift = false;
};

// A row click applied to the selection and its anchor: Ctrl toggles the row, Shift with an
// anchor selects the range between them, anything else selects the row alone. True when the
// row is to be opened (the plain case only).
bool click(std::span<const model::Thread> rows, std::set<std::string>& selected, std::optional<std::string>& focus,
           const std::string& id, Mods mods);

// What a drag carries: the selection when the row is part of it, else the row alone.
std::vector<std::string> drag_ids(const std::set<std::string>& selected, const std::string& id);
// What the row's context menu acts on: the selection when it holds the row and at least one
// more, else the row alone.
std::vector<std::string> menu_ids(const std::set<std::string>& selected, const std::string& id);

// A person as rows show them: the name unless it is blank, else the address.
std::string_view display(const model::Person& p);

// The first line of a row: recipients in the drafts and sent folders and for the user's own
// mail, else the sender.
std::string name_line(Lang l, const model::Thread& row, std::string_view folder);
// "Entwurf" in the drafts folder, else the list time seen at `now`.
std::string time_text(Lang l, const model::Thread& row, std::string_view folder, model::Time now);
// The subject, or "(kein Betreff)" for a blank one.
std::string subject_text(Lang l, const model::Thread& row);
// The date heading of a row: "Angeheftet" for a pinned one, else its date group.
std::string_view heading(Lang l, const model::Thread& row, model::Time now);
// The headings to draw before each row (none where it repeats the previous), only while the
// list is sorted newest first.
std::vector<std::optional<std::string>> headings(Lang l, std::span<const model::Thread> rows, backend::Sort sort,
                                                 model::Time now);

// The person whose avatar a row shows.
model::Person avatar_person(const model::Thread& row);

// The marks at the right of the second line, from the right edge leftwards.
struct Mark {
  Icon icon;
  Color colour;
  bool operator==(const Mark&) const = default;
};
std::vector<Mark> marks(const model::Thread& row);

// The four buttons a hovered row offers.
struct Quick {
  Icon icon;
  std::string_view de, en;
  model::Verb verb;
  bool active = false;  // drawn in amber
};
std::array<Quick, 4> quick_actions(const model::Thread& row);
// Whether the folder's rows have quick actions and a context menu.
bool row_actions(std::string_view folder);

// A category's colours: its palette entry when the start data name it, else the last entry.
theme::CategoryColour category_colour(const std::optional<model::Start>& start, std::string_view name);

// A row's fill from its highlight (s) and hover (h) factors; none when neither shows.
std::optional<Color> row_fill(float s, float h);
// The divider under a row fading out while it is hovered.
Color divider_colour(float h);
// Whether a row has a divider: neither it nor the next row is highlighted.
bool divider(std::span<const bool> highlighted, std::size_t row);

// The sentence of an empty list.
std::string_view empty_text(Lang l, model::Filter filter, std::string_view folder);

}  // namespace postiva::ui::list
