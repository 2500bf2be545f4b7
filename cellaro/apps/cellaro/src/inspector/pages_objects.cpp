// The pages of a selected chart and text box: each edits a copy of the record and writes it
// back as one change when anything differs.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "command/ids.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "inspector/inspector_internal.h"

namespace inspector {

namespace {

// Equal, NaN included: a record read from a file with a NaN size must not look changed in
// every frame (that would record an undo step per frame).
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(cellaro::kern::Point a, cellaro::kern::Point b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(const std::optional<cellaro::kern::Point>& a, const std::optional<cellaro::kern::Point>& b) {
  return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool same_chart(const cellaro::kern::Chart& a, const cellaro::kern::Chart& b) {
  return a.kind == b.kind && a.title == b.title && a.data == b.data && a.legend == b.legend &&
         a.by_rows == b.by_rows && a.anchor == b.anchor && same(a.at, b.at) && same(a.size, b.size);
}

bool same_text_box(const cellaro::kern::TextBox& a, const cellaro::kern::TextBox& b) {
  return a.text == b.text && a.bold == b.bold && same(a.width, b.width) && same(a.at, b.at) && same(a.size, b.size);
}

}  // namespace

void chart(Page& page, const look::Palette& pal, std::size_t index) {
  const auto& charts = page.doc.current().charts;
  if (index >= charts.size()) return;
  cellaro::kern::Chart k = charts[index];

  section(i18n::t("Type"), pal);
  chart_kind(k.kind, pal);

  section(i18n::t("Title"), pal);
  std::string title = k.title.str();
  if (detail::live_field(page, "##chart-title", title, i18n::t("Automatic"), false)) k.title = cellaro::kern::Text(title);

  section(i18n::t("Data"), pal);
  if (auto typed = detail::draft_field(page, "##chart-data", detail::owner(page.doc, "chart", index), k.data.a1(), {}, false))
    if (auto area = cellaro::kern::Area::parse(*typed)) k.data = *area;

  look::check(i18n::t("Series in Rows"), k.by_rows);
  look::check(i18n::t("Legend"), k.legend);

  ImGui::Dummy({0, 12});
  if (detail::wide_button(i18n::t("Delete Chart"))) {
    page.run(command::OBJ_DELETE);
    return;
  }
  if (!same_chart(k, charts[index])) detail::apply(page, cellaro::doc::act::edit_chart(index, std::move(k)));
}

void text_box(Page& page, const look::Palette& pal, std::size_t index) {
  const auto& texts = page.doc.current().texts;
  if (index >= texts.size()) return;
  cellaro::kern::TextBox x = texts[index];

  section(i18n::t("Font#section"), pal);
  const float size = x.size;
  std::uint32_t shown = !(size > 0) ? 0 : size >= 4294967295.0f ? 4294967295u : static_cast<std::uint32_t>(size);
  if (auto n = stepper(i18n::t("Size"), shown, 8, 96)) x.size = static_cast<float>(std::clamp<std::uint32_t>(*n, 8, 96));
  look::check(i18n::t("Bold"), x.bold);

  section(i18n::t("Text"), pal);
  std::string body = x.text.str();
  const float rows = ImGui::GetTextLineHeight() * 3 + ImGui::GetStyle().FramePadding.y * 2;
  if (detail::live_field(page, "##text-box", body, {}, true, rows)) x.text = cellaro::kern::Text(body);

  ImGui::Dummy({0, 12});
  if (detail::wide_button(i18n::t("Delete Text Box"))) {
    page.run(command::OBJ_DELETE);
    return;
  }
  if (!same_text_box(x, texts[index])) detail::apply(page, cellaro::doc::act::edit_text_box(index, std::move(x)));
}

}  // namespace inspector
