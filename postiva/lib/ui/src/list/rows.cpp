// The rows of the message list as data, and the selection rules of clicks and arrow keys.
#include "postiva/ui/list/rows.h"
#include "rows_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plattform/chars.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

// The row's position in the list; 0 when it is not there.
std::size_t position(std::span<const model::Thread> rows, const std::optional<std::string>& id) {
  if (!id) return 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == *id) return i;
  return 0;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); }

// An opaque colour faded by `f`: the alpha scales with the channels (premultiplied), so a
// faded colour grows lighter over what lies beneath instead of darker.
Color scaled(float f, float r, float g, float b) {
  return Color::premultiplied(channel(f * r), channel(f * g), channel(f * b), channel(f * 255));
}

}  // namespace

bool click(std::span<const model::Thread> rows, std::set<std::string>& selected, std::optional<std::string>& focus,
           const std::string& id, Mods mods) {
  if (mods.command) {
    if (selected.erase(id) == 0) selected.insert(id);
    focus = id;
    return false;
  }
  if (mods.shift && focus) {
    std::size_t a = position(rows, focus), b = position(rows, id);
    if (a > b) std::swap(a, b);
    selected.clear();
    for (std::size_t i = a; i <= b && i < rows.size(); ++i) selected.insert(rows[i].id);
    return false;
  }
  selected = {id};
  focus = id;
  return true;
}

std::optional<std::string> key_move(std::span<const model::Thread> rows, std::set<std::string>& selected,
                                    std::optional<std::string>& focus, bool down, bool extend) {
  if (rows.empty()) return std::nullopt;
  std::optional<std::size_t> at;
  if (focus)
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == *focus) at = i;
  std::size_t next = 0;
  if (at) next = down ? std::min(*at + 1, rows.size() - 1) : (*at == 0 ? 0 : *at - 1);
  if (!extend) selected.clear();
  selected.insert(rows[next].id);
  focus = rows[next].id;
  return rows[next].id;
}

std::vector<std::string> drag_ids(const std::set<std::string>& selected, const std::string& id) {
  if (selected.contains(id)) return {selected.begin(), selected.end()};
  return {id};
}

std::vector<std::string> menu_ids(const std::set<std::string>& selected, const std::string& id) {
  if (selected.contains(id) && selected.size() >= 2) return {selected.begin(), selected.end()};
  return {id};
}

std::string_view display(const model::Person& p) {
  return plattform::trim(p.name).empty() ? std::string_view(p.address) : std::string_view(p.name);
}

std::string name_line(Lang l, const model::Thread& row, std::string_view folder) {
  const bool recipients =
      folder == drafts_folder || folder == sent_folder || (row.own && !row.participants.empty());
  if (!recipients) return row.from ? std::string(display(*row.from)) : std::string();
  if (row.participants.empty()) return std::string(text::t(l, "(kein Empfänger)", "(no recipient)"));
  std::string out;
  for (std::size_t i = 0; i < row.participants.size() && i < 3; ++i) {
    if (i > 0) out += ", ";
    out += display(row.participants[i]);
  }
  return out;
}

std::string time_text(Lang l, const model::Thread& row, std::string_view folder, model::Time now) {
  if (folder == drafts_folder) return std::string(text::t(l, "Entwurf", "Draft"));
  return text::list_time(l, row.date, now);
}

std::string subject_text(Lang l, const model::Thread& row) {
  if (plattform::trim(row.subject).empty()) return std::string(text::t(l, "(kein Betreff)", "(no subject)"));
  return row.subject;
}

std::string_view heading(Lang l, const model::Thread& row, model::Time now) {
  if (row.pinned) return text::t(l, "Angeheftet", "Pinned");
  return text::group(l, row.date, now);
}

std::vector<std::optional<std::string>> headings(Lang l, std::span<const model::Thread> rows, backend::Sort sort,
                                                 model::Time now) {
  std::vector<std::optional<std::string>> out(rows.size());
  const Groups groups = Groups::at(l, now);
  for (const std::size_t i : Layout::of(rows, groups, sort).headed) out[i] = std::string(groups.of(rows[i]));
  return out;
}

model::Person avatar_person(const model::Thread& row) {
  if (row.own && !row.participants.empty()) return row.participants.front();
  if (row.from) return *row.from;
  return {};
}

std::vector<Mark> marks(const model::Thread& row) {
  std::vector<Mark> out;
  if (row.pinned) out.push_back({Icon::Pin, theme::BLUE});
  if (row.flagged) out.push_back({Icon::Flag, theme::AMBER});
  if (row.attachment) out.push_back({Icon::Paperclip, theme::SECONDARY});
  if (row.invite) out.push_back({Icon::Calendar, theme::BLUE});
  if (row.importance == model::Importance::High) out.push_back({Icon::Important, theme::DANGER});
  if (row.error) out.push_back({Icon::Warning, theme::DANGER});
  return out;
}

std::array<Quick, 4> quick_actions(const model::Thread& row) {
  return {{
      {Icon::Archive, "Archivieren", "Archive", model::verb::Archive{}, false},
      {Icon::Trash, "Löschen", "Delete", model::verb::Delete{}, false},
      {Icon::Flag, "Markieren", "Flag",
       row.flagged ? model::Verb{model::verb::Unflag{}} : model::Verb{model::verb::Flag{}}, row.flagged},
      {Icon::Pin, "Anheften", "Pin", row.pinned ? model::Verb{model::verb::Unpin{}} : model::Verb{model::verb::Pin{}},
       row.pinned},
  }};
}

bool row_actions(std::string_view folder) { return folder != drafts_folder; }

theme::CategoryColour category_colour(const std::optional<model::Start>& start, std::string_view name) {
  if (start)
    for (const model::Category& c : start->categories)
      if (c.name == name) return theme::category(c.color);
  return theme::category(7);
}

std::optional<Color> row_fill(float s, float h) {
  if (s <= 0 && h <= 0) return std::nullopt;
  if (s >= 1) return Color::rgb(0xdc, 0xe7, 0xf3);
  if (s <= 0) return scaled(h, 248, 244, 236);
  // The hover colour blended towards the highlight, each channel rounded once.
  const auto mix = [&](float hover, float lit) { return channel((1 - s) * h * hover + s * lit); };
  return Color::premultiplied(mix(248, 220), mix(244, 231), mix(236, 243), mix(255, 255));
}

Color divider_colour(float h) { return scaled(1 - h, 238, 233, 222); }

bool divider(std::span<const bool> highlighted, std::size_t row) {
  if (row >= highlighted.size() || highlighted[row]) return false;
  return row + 1 >= highlighted.size() || !highlighted[row + 1];
}

std::string_view empty_text(Lang l, model::Filter filter, std::string_view folder) {
  if (filter != model::Filter::All) return text::t(l, "Keine E-Mails für diesen Filter.", "No mail for this filter.");
  if (folder == "eingang") return text::t(l, "Alles erledigt. Hier ist nichts mehr.", "All done. Nothing left here.");
  return text::t(l, "Dieser Ordner ist leer.", "This folder is empty.");
}

}  // namespace postiva::ui::list
