// The mail page's top bar and the list's filter row as data: the title, the search field's
// width, the selection bar's buttons for the selected threads, and the chips and sort choices.
#pragma once

#include <array>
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
#include "postiva/ui/icons.h"

namespace postiva::ui::list {

// "Suche" while hits are shown, else the current folder's name, else "E-Mail".
std::string title(plattform::Lang l, const std::optional<model::Start>& start, std::string_view mailbox,
                  std::string_view folder, bool hits_shown);

// The search field's width in what the row has left after the title.
float search_width(float available);

// Whether the selection bar acts: threads are selected, no hits are shown, not in the drafts.
bool bar_enabled(const std::set<std::string>& selected, bool hits_shown, std::string_view folder);

// Whether the bar's delete in this folder deletes for good, after the question: only in the
// trash. In the junk folder it moves to the trash with undo, as the Delete key does.
bool deletes_for_good(std::string_view folder);

// What a selection-bar button does.
enum class Does { more, snooze, category, move, act };
struct BarButton {
  Icon icon;
  std::string_view label;  // in the interface language
  plattform::gui::Color colour;
  Does does = Does::act;
  std::optional<model::Verb> verb{};  // for Does::act
};
// The eight buttons from right to left for these targets: the flag and read-state buttons
// follow the loaded rows among them (ids without a row count as neither flagged nor unread).
std::array<BarButton, 8> selection_bar(plattform::Lang l, std::span<const model::Thread> rows,
                                       std::span<const std::string> ids);

// The filter chips of a folder: all five, only "Alle" in the drafts.
std::span<const model::Filter> filter_choices(std::string_view folder);
std::string_view filter_label(plattform::Lang l, model::Filter f);
// The chip of the current filter, none when the folder does not offer it.
std::optional<std::size_t> filter_position(std::string_view folder, model::Filter current);

inline constexpr std::array<backend::Sort, 4> SORTS{backend::Sort::Newest, backend::Sort::Oldest, backend::Sort::Sender,
                                                    backend::Sort::Subject};
std::string_view sort_label(plattform::Lang l, backend::Sort s);

}  // namespace postiva::ui::list
