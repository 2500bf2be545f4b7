// The three pages for cells behind the inspector's tabs: the table around the active cell,
// the cell's number format, fill and borders, and its text.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "canvas/layout.h"
#include "chart/chart.h"
#include "command/ids.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "inspector/inspector_internal.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "plattform/chars.h"
#include "look/widgets.h"

namespace inspector {

namespace gui = plattform::gui;
using detail::push_font;
using detail::pop_font;

namespace {

// The active cell's style and position.
const cellaro::kern::Style& active_style(const Page& page) {
  cellaro::kern::Pos at = page.doc.sel.cursor;
  return page.doc.current().style(at.row, at.col);
}

// A whole number for a stepper: fractions cut, negatives 0, far too large the largest.
std::uint32_t whole(double x) {
  if (!(x > 0)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(x);
}

// How many equal cells of a row fit the labels: all in one row, or fewer per row when a
// translation is too long for its cell.
std::size_t per_row(std::span<const std::string_view> labels, float avail, float gap, float padding) {
  float widest = 0;
  for (std::string_view l : labels) widest = std::max(widest, ImGui::CalcTextSize(l.data(), l.data() + l.size()).x);
  std::size_t n = labels.size();
  while (n > 1 && widest + padding > (avail - gap * static_cast<float>(n - 1)) / static_cast<float>(n)) --n;
  return n;
}

// A row of equal segments; the clicked one's index.
std::optional<std::size_t> segments(const char* id, std::span<const std::string_view> labels, std::size_t selected,
                                    const look::Palette& pal) {
  std::optional<std::size_t> out;
  gui::Painter p(ImGui::GetWindowDrawList());
  ImGui::PushID(id);
  look::ItemScope scope(id);
  const float gap = 4, avail = ImGui::GetContentRegionAvail().x;
  const std::size_t n = per_row(labels, avail, gap, 12);
  const float w = (avail - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i % n != 0) ImGui::SameLine(0, gap);
    ImGui::PushID(static_cast<int>(i));
    const look::Response hit = look::hit_area("##" + std::to_string(i), {w, 24});
    if (hit.clicked) out = i;
    const bool hovered = hit.hovered;
    ImGui::PopID();
    const gui::Rect r = hit.rect;
    const bool on = i == selected;
    p.rect_filled(r, on ? pal.accent_tint : hovered ? pal.header : pal.surface, 5);
    p.rect_stroke(r, on ? pal.accent : pal.line, 5, on ? 1.0f : 0.5f);
    float tw = ImGui::CalcTextSize(labels[i].data(), labels[i].data() + labels[i].size()).x;
    p.text({(r.min.x + r.max.x - tw) / 2, (r.min.y + r.max.y - ImGui::GetFontSize()) / 2},
           on ? pal.text : pal.muted, labels[i]);
  }
  ImGui::PopID();
  return out;
}

void set_code(Page& page, std::optional<std::string> code) {
  page.style([code = std::move(code)](cellaro::kern::Style& s) {
    if (code) s.format = cellaro::kern::Text(*code);
    else s.format.reset();
  });
}

bool holds(const cellaro::kern::Area& a, cellaro::kern::Pos p) {
  return p.row >= std::min(a.r0, a.r1) && p.row <= std::max(a.r0, a.r1) && p.col >= std::min(a.c0, a.c1) &&
         p.col <= std::max(a.c0, a.c1);
}

// A name no other table of the workbook has (names are compared without case).
bool free_name(const cellaro::kern::Workbook& book, std::string_view name, std::size_t sheet, std::size_t index) {
  if (std::string(plattform::trim(name)).empty()) return false;
  for (std::size_t s = 0; s < book.sheets.size(); ++s)
    for (std::size_t i = 0; i < book.sheets[s].tables.size(); ++i)
      if (!(s == sheet && i == index) && cellaro::kern::text::ascii_iequal(book.sheets[s].tables[i].name.view(), name)) return false;
  return true;
}

void style_tile(gui::Painter& p, gui::Rect r, std::uint8_t style, bool selected, const look::Palette& pal) {
  TableLook look = table_look(style, pal.dark);
  auto color = [](cellaro::kern::Rgb c) { return theme::rgb(c.r, c.g, c.b); };
  p.rect_filled(r, pal.field, 5);
  gui::Rect in = r.expand(-6);
  const float band = in.height() / 4;
  auto row = [&](int i) { return gui::Rect{{in.min.x, in.min.y + band * i}, {in.max.x, in.min.y + band * (i + 1)}}; };
  if (look.header) p.rect_filled(row(0), color(*look.header));
  if (look.band) p.rect_filled(row(2), color(*look.band));
  for (int i = 0; i < 4; ++i) {
    float y = in.min.y + band * (i + 1);
    p.line({in.min.x, y}, {in.max.x, y}, color(look.line), 0.5f);
  }
  p.rect_stroke(r, pal.line, 5, 0.5f);
  if (selected) p.rect_stroke(r.expand(2), pal.accent, 6, 2);
}

}  // namespace

// [SECTION] Table page

void table(Page& page, const look::Palette& pal) {
  const cellaro::kern::Sheet& sheet = page.doc.current();
  // The canvas's tables: a block of filled cells has table options before it becomes a table.
  const std::vector<cellaro::kern::Table> list = canvas::tables(sheet);
  const cellaro::kern::Pos at = page.doc.sel.cursor;
  std::size_t index = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (holds(list[i].area, at)) {
      index = i;
      break;
    }

  if (index == list.size()) {
    ImGui::PushStyleColor(ImGuiCol_Text, pal.muted.to_im());
    ImGui::TextWrapped("%s", std::string(i18n::t("The selection is not in a table.")).c_str());
    ImGui::PopStyleColor();
    ImGui::Dummy({0, 8});
    if (look::framed_button(i18n::t("Format as Table")).clicked) page.run(command::INSERT_TABLE);
    grid_toggle(page);
    return;
  }

  cellaro::kern::Table t = list[index];
  bool pending = false;
  const std::uint32_t rows = std::max(t.area.r0, t.area.r1) - std::min(t.area.r0, t.area.r1) + 1;
  const std::uint32_t cols = std::max(t.area.c0, t.area.c1) - std::min(t.area.c0, t.area.c1) + 1;

  section(i18n::t("Name"), pal);
  // Names are unique in the workbook: a name is taken when the field is left, and one
  // that is empty or already used elsewhere is dropped.
  if (auto typed = detail::draft_field(page, "##table-name", detail::owner(page.doc, "table", index), t.name.str(), {}, false)) {
    std::string name = std::string(plattform::trim(*typed));
    if (name != t.name.view() && free_name(page.doc.book, name, page.doc.sheet, index)) {
      t.name = cellaro::kern::Text(name);
      pending = true;
    }
  }

  section(i18n::t("Table Style"), pal);
  {
    gui::Painter p(ImGui::GetWindowDrawList());
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 8});
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    for (std::uint8_t s = 0; s < 6; ++s) {
      if (s > 0) {
        ImGui::SameLine();
        if (ImGui::GetCursorScreenPos().x + 70 > right) ImGui::NewLine();
      }
      ImGui::PushID(s);
      const look::Response hit = look::hit_area("##style:" + std::to_string(s), {70, 46});
      if (hit.clicked && t.style % 6 != s) {
        t.style = s;
        pending = true;
      }
      if (hit.hovered) look::tooltip(i18n::t(table_look(s, pal.dark).name));
      ImGui::PopID();
      style_tile(p, hit.rect, s, t.style % 6 == s, pal);
    }
    ImGui::PopStyleVar();
  }

  section(i18n::t("Header and Footer Rows"), pal);
  if (auto v = stepper(i18n::t("Header Rows"), t.header_rows, 0, std::min(rows, 5u))) t.header_rows = *v, pending = true;
  if (auto v = stepper(i18n::t("Header Columns"), t.header_cols, 0, std::min(cols, 5u))) t.header_cols = *v, pending = true;
  if (auto v = stepper(i18n::t("Footer Rows"), t.footer_rows, 0, std::min(rows, 5u))) t.footer_rows = *v, pending = true;

  section(i18n::t("Display#section"), pal);
  if (look::check(i18n::t("Banded Rows"), t.banded).changed) pending = true;
  if (look::check(i18n::t("Show Table Name"), t.title).changed) pending = true;
  grid_toggle(page);

  ImGui::Dummy({0, 14});
  if (look::framed_button(i18n::t("Sort Ascending")).clicked) page.run(command::TABLE_SORT_UP);
  ImGui::SameLine();
  if (look::framed_button(i18n::t("Descending")).clicked) page.run(command::TABLE_SORT_DOWN);
  if (index < sheet.tables.size() && detail::wide_button(i18n::t("Remove Table (Keep Cells)"))) {
    page.change(cellaro::doc::act::delete_table(index));
    return;
  }

  if (pending) detail::apply(page, cellaro::doc::act::edit_table(index, std::move(t)));
}

// [SECTION] Cell page

void cell(Page& page, const look::Palette& pal) {
  const cellaro::kern::Style s = active_style(page);
  const std::string code = s.format ? s.format->str() : std::string();
  const std::optional<std::string_view> opt = s.format ? std::optional<std::string_view>(code) : std::nullopt;
  const auto kind = static_cast<std::uint8_t>(cellaro::kern::numfmt::kind(opt));
  const bool grouped = code.find(',') != std::string::npos;
  const std::uint32_t places = cellaro::kern::numfmt::decimals(opt);
  const float combo_w = ImGui::GetContentRegionAvail().x - 8;

  section(i18n::t("Data Format"), pal);
  if (look::begin_drop_down("##data-format", i18n::tc(KIND_LABELS[kind % 9], "format"), combo_w)) {
    for (std::uint8_t h = 0; h < 9; ++h) {
      if (look::list_row(i18n::tc(KIND_LABELS[h], "format"), h == kind).clicked)
        set_code(page, code_for(h, h == 1 || h == 2 ? 2 : 0, true));
    }
    look::end_drop_down();
  }

  if (kind == 1 || kind == 2 || kind == 3 || kind == 7) {
    if (auto n = stepper(i18n::t("Decimal Places"), places, 0, 10)) set_code(page, code_for(kind, *n, grouped));
  }
  if (kind == 1) {
    bool on = grouped;
    if (look::check(i18n::t("Thousands Separator"), on).changed)
      set_code(page, code_for(1, places, on));
  }
  if (kind == 4) {
    cellaro::kern::Pos at = page.doc.sel.cursor;
    cellaro::kern::Value v = cellaro::kern::Calc::value(page.doc.calc, page.doc.book, page.doc.sheet, at.row, at.col);
    cellaro::kern::Value sample = v.is_number() ? v : cellaro::kern::Value::number(std::floor(cellaro::doc::now()));
    if (look::begin_drop_down("##date-style", cellaro::kern::numfmt::show(sample, opt).text, combo_w)) {
      for (std::string_view c : DATE_STYLES) {
        ImGui::PushID(c.data(), c.data() + c.size());
        if (look::list_row(cellaro::kern::numfmt::show(sample, c).text, c == code).clicked) set_code(page, std::string(c));
        ImGui::PopID();
      }
      look::end_drop_down();
    }
  }

  ImGui::Dummy({0, 4});
  std::string local = s.format ? cellaro::kern::numfmt::to_local(code) : std::string();
  if (auto typed = detail::draft_field(page, "##own-format", detail::owner(page.doc, "cells", page.doc.sel.area().r0) + ":" +
                                                      std::to_string(page.doc.sel.area().c0) + ":" +
                                                      std::to_string(page.doc.sel.area().r1) + ":" +
                                                      std::to_string(page.doc.sel.area().c1),
                                          local, i18n::t("Custom format, e.g. #,##0.00 €"), true)) {
    std::string t = std::string(plattform::trim(*typed));
    if (t.empty()) set_code(page, std::nullopt);
    else set_code(page, cellaro::kern::numfmt::from_local(t));
  }

  section(i18n::t("Fill#section"), pal);
  Swatch fill = swatches(s.fill, i18n::t("No Fill"), pal);
  if (fill.kind == Swatch::Kind::Set) page.style([c = fill.color](cellaro::kern::Style& st) { st.fill = c; });
  if (fill.kind == Swatch::Kind::Clear) page.style([](cellaro::kern::Style& st) { st.fill.reset(); });

  section(i18n::t("Borders"), pal);
  const std::string_view presets[4] = {i18n::t("All#border"), i18n::t("Outside"), i18n::t("Bottom"), i18n::t("None")};
  ImGui::PushID("borders");
  look::ItemScope scope("borders");
  const float gap = ImGui::GetStyle().ItemSpacing.x, avail = ImGui::GetContentRegionAvail().x;
  const std::size_t n = per_row(presets, avail, gap, 2 * ImGui::GetStyle().FramePadding.x + 4);
  const float w = (avail - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
  for (std::size_t i = 0; i < 4; ++i) {
    if (i % n != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    if (look::framed_button(presets[i], {w, 0}).clicked) {
      cellaro::kern::BorderLine line{0, pal.dark ? cellaro::kern::Rgb{168, 168, 173} : cellaro::kern::Rgb{58, 58, 60}};
      cellaro::kern::Area area = cellaro::doc::act::limited(page.doc.current(), page.doc.sel.area());
      page.change(cellaro::doc::act::border_preset(area, i, line));
    }
    ImGui::PopID();
  }
  ImGui::PopID();
}

// [SECTION] Text page

void text(Page& page, const look::Palette& pal) {
  const cellaro::kern::Style s = active_style(page);

  section(i18n::t("Font#section"), pal);
  std::uint32_t size = s.size ? whole(*s.size) : 12;
  if (auto n = stepper(i18n::t("Size"), size, 6, 96)) {
    auto v = static_cast<float>(std::clamp<std::uint32_t>(*n, 6, 96));
    page.style([v](cellaro::kern::Style& st) { st.size = v; });
  }

  struct Toggle {
    std::string_view letter;
    bool on;
    const char* command;
    theme::Family family;
  };
  const Toggle toggles[4] = {{"B", s.bold, command::FORMAT_BOLD, theme::Family::Bold},
                             {"I", s.italic, command::FORMAT_ITALIC, theme::Family::Italic},
                             {"U", s.underline, command::FORMAT_UNDERLINE, theme::Family::Regular},
                             {"S", s.strike, command::FORMAT_STRIKE, theme::Family::Regular}};
  gui::Painter p(ImGui::GetWindowDrawList());
  for (int i = 0; i < 4; ++i) {
    const Toggle& tg = toggles[i];
    if (i > 0) ImGui::SameLine(0, 4);
    ImGui::PushID(i);
    const look::Response hit = look::hit_area(std::string("##toggle:") + std::string(tg.letter), {32, 26});
    if (hit.clicked) page.run(tg.command);
    const bool hovered = hit.hovered;
    ImGui::PopID();
    const gui::Rect r = hit.rect;
    p.rect_filled(r, tg.on ? pal.accent_tint : hovered ? pal.header : pal.surface, 5);
    p.rect_stroke(r, tg.on ? pal.accent : pal.line, 5, tg.on ? 1.0f : 0.5f);
    std::string_view letter = i18n::t(tg.letter);
    ImFont* f = theme::font(tg.family, 13);
    float tw = ::chart::text_width(letter, 13, tg.family);
    gui::Vec2 at{(r.min.x + r.max.x - tw) / 2, (r.min.y + r.max.y - 13) / 2};
    theme::Color c = tg.on ? pal.accent : pal.text;
    p.text(at, c, letter, 13, f);
    if (i == 2) p.line({at.x, at.y + 13.5f}, {at.x + tw, at.y + 13.5f}, c, 1);
    if (i == 3) p.line({at.x, at.y + 7.5f}, {at.x + tw, at.y + 7.5f}, c, 1);
  }

  section(i18n::t("Text Color"), pal);
  Swatch color = swatches(s.color, i18n::t("Automatic"), pal);
  if (color.kind == Swatch::Kind::Set) page.style([c = color.color](cellaro::kern::Style& st) { st.color = c; });
  if (color.kind == Swatch::Kind::Clear) page.style([](cellaro::kern::Style& st) { st.color.reset(); });

  section(i18n::t("Alignment"), pal);
  const std::string_view across[4] = {i18n::t("Auto"), i18n::t("Left"), i18n::t("Center"), i18n::t("Right")};
  if (auto i = segments("align", across, s.align, pal)) {
    auto v = static_cast<std::uint8_t>(*i);
    page.style([v](cellaro::kern::Style& st) { st.align = v; });
  }
  ImGui::Dummy({0, 2});
  const std::string_view down[3] = {i18n::t("Top"), i18n::t("Center#vertical"), i18n::t("Bottom")};
  const std::size_t shown = s.valign == 2 ? 0 : s.valign == 1 ? 1 : 2;
  if (auto i = segments("valign", down, shown, pal)) {
    auto v = static_cast<std::uint8_t>(2 - *i);
    page.style([v](cellaro::kern::Style& st) { st.valign = v; });
  }
  bool wrap = s.wrap;
  if (look::check(i18n::t("Wrap Text"), wrap).changed) page.run(command::FORMAT_WRAP);

  ImGui::Dummy({0, 8});
  const cellaro::kern::Area sel = page.doc.sel.area();
  bool merged = false;
  for (const cellaro::kern::Area& m : page.doc.current().merges)
    merged = merged || (m.r0 <= sel.r1 && sel.r0 <= m.r1 && m.c0 <= sel.c1 && sel.c0 <= m.c1);
  if (look::framed_button(i18n::t(merged ? "Unmerge Cells" : "Merge Cells")).clicked)
    page.run(command::TABLE_MERGE);
}

}  // namespace inspector
