// What the ribbon reads of the caret, and how it writes numbers and applies its edits.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/ids.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/typing.h"
#include "i18n/i18n.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/paragraph.h"
#include "popups/popups.h"
#include "ribbon/ribbon.h"

namespace ribbon {

namespace {

constexpr float SIZES[] = {8, 9, 10, 10.5f, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72};
constexpr float LINE_FACTORS[] = {1, 1.15f, 1.5f, 2, 2.5f, 3};

constexpr FieldSpec FIELDS[] = {
    {Field::Left, "Left", 0.05f, 0, 20, 2, " cm"},
    {Field::FirstLine, "First Line", 0.05f, 0, 10, 2, " cm"},
    {Field::Before, "Before", 0.5f, 0, 200, 0, " pt"},
    {Field::After, "After", 0.5f, 0, 200, 0, " pt"},
};

std::string shortest(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string with_comma(std::string s, plattform::Lang lang) {
  if (lang != plattform::Lang::En) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}


}  // namespace

std::span<const TabInfo> tab_list() {
  static constexpr TabInfo TABS[] = {
      {Tab::Home, "Home"},     {Tab::Insert, "Insert"}, {Tab::Design, "Design"}, {Tab::Layout, "Layout"},
      {Tab::References, "References"}, {Tab::Review, "Review"}, {Tab::View, "View"}, {Tab::Table, "Table"},
      {Tab::HeaderFooter, "Header & Footer"},
  };
  return TABS;
}

Tab shown_tab(Tab selected, bool table_shown, bool header_footer_shown) {
  if ((selected == Tab::Table && !table_shown) || (selected == Tab::HeaderFooter && !header_footer_shown)) return Tab::Home;
  return selected;
}

std::pair<float, float> style_spacing(penmoro::doc::Style s) {
  switch (s) {
    case penmoro::doc::Style::Title: return {0, 4};
    case penmoro::doc::Style::Heading1: return {18, 6};
    case penmoro::doc::Style::Heading2: return {12, 4};
    case penmoro::doc::Style::Heading3: return {10, 4};
    case penmoro::doc::Style::Quote: return {8, 8};
    case penmoro::doc::Style::Code: return {0, 0};
    case penmoro::doc::Style::Toc1: return {0, 4};
    case penmoro::doc::Style::Toc2:
    case penmoro::doc::Style::Toc3: return {0, 2};
    case penmoro::doc::Style::Normal:
    case penmoro::doc::Style::Subtitle: break;
  }
  return {0, 8};
}

Values values(const penmoro::doc::Editor& e) {
  Values v;
  const penmoro::doc::Doc& d = e.doc;
  const penmoro::doc::CharFormat f = penmoro::editor::current_fmt(e);
  const std::size_t index = std::min(e.sel.caret.para, d.body.size() - 1);
  const penmoro::doc::Para& p = d.body[index];
  const penmoro::layout::StyleDefaults st = penmoro::layout::style_look(d, p.style);
  v.style = p.style;
  if (f.font)
    v.font = *f.font;
  else if (st.font)
    v.font = *st.font;
  else if (st.code_font)
    v.font = "Courier New";
  else
    v.font = d.font ? *d.font : std::string();
  v.size = f.size ? *f.size : st.size;
  v.colour = f.color;
  v.highlight = f.highlight;
  if (p.list) v.list = p.list->kind;
  v.align = p.align;
  v.own_line_spacing = p.line_spacing;
  v.default_line_spacing = st.line_factor;
  const float before = st.before, after = st.after;
  // A list item sits where its level puts it, whatever its own indent says.
  const bool band = e.story != penmoro::doc::Story::Body;
  const penmoro::layout::Indents drawn = penmoro::layout::drawn_indents(p, band);
  v.indent_left = drawn.left;
  v.indent_first = drawn.first;
  v.first_line_drawn = penmoro::layout::first_line_drawn(p, band);
  v.space_before = p.space_before.value_or(before);
  v.space_after = p.space_after.value_or(after);
  return v;
}

std::string size_text(float size, plattform::Lang lang) {
  if (std::isnan(size)) return "0";
  const float t = std::trunc(size);
  if (std::fabs(size - t) < 0.01f) {
    constexpr float lo = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float hi = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    const std::int64_t whole = t <= lo ? std::numeric_limits<std::int32_t>::min()
                               : t >= hi ? std::numeric_limits<std::int32_t>::max()
                                         : static_cast<std::int64_t>(t);
    return std::to_string(whole);
  }
  return with_comma(shortest(size), lang);
}

std::string size_text(float size) { return size_text(size, i18n::lang()); }

std::span<const float> size_list() { return SIZES; }

std::vector<std::string> font_list(const penmoro::layout::FontSet& set) { return popups::family_names(set); }

std::vector<std::string> font_list(const penmoro::layout::FontSet& set, const penmoro::doc::Doc& d) {
  std::vector<std::string> out;
  auto add = [&out](const penmoro::doc::Shared& name) {
    if (name && !name->empty() && std::find(out.begin(), out.end(), *name) == out.end()) out.push_back(*name);
  };
  add(d.font);
  for (const auto& style : d.styles)
    if (style) add(style->font);
  for (const penmoro::doc::Para& p : d.body)
    for (const penmoro::doc::Run& r : p.runs) add(r.format.font);
  const std::size_t own = out.size();
  for (std::string& name : font_list(set))
    if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(own), name) == out.begin() + static_cast<std::ptrdiff_t>(own))
      out.push_back(std::move(name));
  return out;
}

std::span<const float> line_factors() { return LINE_FACTORS; }
std::string line_label(float factor, plattform::Lang lang) { return with_comma(shortest(factor), lang); }
std::string line_command(float factor) { return penmoro::command::LINE_SPACING_PREFIX + shortest(factor); }
bool line_ticked(float factor, float current) { return std::fabs(factor - current) < 0.01f; }

const FieldSpec& field_spec(Field f) { return FIELDS[static_cast<std::size_t>(f)]; }

float shown(Field f, const Values& v) {
  switch (f) {
    case Field::Left: return v.indent_left / POINTS_PER_CM;
    case Field::FirstLine: return v.indent_first / POINTS_PER_CM;
    case Field::Before: return v.space_before;
    case Field::After: return v.space_after;
  }
  return 0;
}

float stored(Field f, float shown_value) {
  const FieldSpec& spec = field_spec(f);
  const float v = std::clamp(shown_value, spec.min, spec.max);
  return f == Field::Left || f == Field::FirstLine ? v * POINTS_PER_CM : v;
}

float preview_size(penmoro::doc::Style s, float default_size) { return penmoro::layout::style_defaults(s, default_size).size; }

float sample_size(penmoro::doc::Style s, float default_size) {
  return std::clamp(preview_size(s, default_size) * 1.1f, 10.0f, 18.0f);
}

void apply(penmoro::doc::Editor& e, const Edit& edit) {
  if (const auto* font = std::get_if<SetFont>(&edit)) {
    penmoro::editor::set_font(e, font->name);
  } else if (const auto* size = std::get_if<SetSize>(&edit)) {
    penmoro::editor::set_size(e, size->points);
  } else if (const auto* colour = std::get_if<SetColour>(&edit)) {
    penmoro::editor::set_color(e, colour->rgb);
  } else if (const auto* highlight = std::get_if<SetHighlight>(&edit)) {
    penmoro::editor::set_highlight(e, highlight->rgb);
  } else if (const auto* field = std::get_if<SetField>(&edit)) {
    // A drag or a typed value is one undo step, however many frames it moves the value in.
    if (field->new_step) e.record_other();
    const std::size_t last = e.doc.body.size() - 1;
    const std::size_t from = std::min(std::min(e.sel.anchor.para, e.sel.caret.para), last);
    const std::size_t to = std::min(std::max(e.sel.anchor.para, e.sel.caret.para), last);
    const float value = stored(field->field, field->value);
    const bool band = e.story != penmoro::doc::Story::Body;
    for (std::size_t i = from; i <= to; ++i) {
      penmoro::doc::Para& p = e.doc.body[i];
      switch (field->field) {
        case Field::Left: penmoro::layout::set_drawn_left(p, value, band); break;
        case Field::FirstLine: p.indent_first = value; break;
        case Field::Before: p.space_before = value; break;
        case Field::After: p.space_after = value; break;
      }
    }
    e.edited();
  } else if (const auto* table = std::get_if<InsertTable>(&edit)) {
    penmoro::editor::insert_table(e, table->rows, table->columns);
  } else if (const auto* text = std::get_if<InsertText>(&edit)) {
    penmoro::editor::insert_text(e, text->text);
  }
}

}  // namespace ribbon
