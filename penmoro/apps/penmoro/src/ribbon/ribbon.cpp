// The tab row, the body row of the selected tab, and the Home tab's groups and menus.
#include "ribbon/ribbon.h"

#include "command/commands.h"
#include "penmoro/editor/ids.h"
#include "look/greyed.h"
#include "look/panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "penmoro/editor/char_format.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "penmoro/layout/paragraph.h"
#include "faces/faces.h"
#include "look/widgets.h"
#include "ribbon/body.h"

namespace ribbon {

namespace {

using namespace body;

constexpr penmoro::doc::Rgb FONT_COLOURS[] = {
    {0xC0, 0x00, 0x00}, {0xFF, 0x00, 0x00}, {0xFF, 0xC0, 0x00}, {0xFF, 0xFF, 0x00}, {0x92, 0xD0, 0x50}, {0x00, 0xB0, 0x50},
    {0x00, 0xB0, 0xF0}, {0x00, 0x70, 0xC0}, {0x00, 0x20, 0x60}, {0x70, 0x30, 0xA0}, {0x1F, 0x3A, 0x5F}, {0x2A, 0x5F, 0x9E},
    {0x00, 0x00, 0x00}, {0x40, 0x40, 0x40}, {0x7F, 0x7F, 0x7F}, {0xBF, 0xBF, 0xBF}, {0xFF, 0xFF, 0xFF},
};
constexpr penmoro::doc::Rgb HIGHLIGHTS[] = {
    {0xFF, 0xFF, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0x00}, {0x00, 0x80, 0x80}, {0x80, 0x80, 0x00}, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
};
constexpr look::Color NO_HIGHLIGHT_BAR = look::Color::rgb(0xFF, 0xE6, 0x00);

look::Color as_look(penmoro::doc::Rgb c) { return look::Color::rgb(c.r, c.g, c.b); }
// The font-colour button's glyph: a bold "A".
void font_colour_glyph(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  icons::text(p, "A", {(min.x + max.x) / 2, (min.y + max.y) / 2}, 0.85f * (max.y - min.y), c, true);
}

// The clipboard's chords come as the system's clipboard events, not from a record.
constexpr appkit::Chord clipboard_keys(plattform::gui::Key key) { return appkit::Chord{.key = key, .ctrl = true}; }

void clipboard_block(Body& b) {
  ImGui::BeginGroup();
  if (const look::Greyed greyed(b.off(penmoro::command::EDIT_CUT)); look::tool(b.l, icons::cut, penmoro::command::with_chord("Cut", clipboard_keys(plattform::gui::Key::x)), false).clicked) b.queue(penmoro::command::EDIT_CUT);
  ImGui::SameLine(0, GAP);
  if (const look::Greyed greyed(b.off(penmoro::command::EDIT_COPY)); look::tool(b.l, icons::copy, penmoro::command::with_chord("Copy", clipboard_keys(plattform::gui::Key::c)), false).clicked) b.queue(penmoro::command::EDIT_COPY);
  if (look::tool(b.l, icons::brush, std::string(i18n::t("Format Painter: copies the format to the next selection")), b.view.painter).clicked)
    b.queue(penmoro::command::FMT_PAINTER);
  ImGui::EndGroup();
}

void font_box(Body& b) {
  const float frame = ImGui::GetFrameHeight();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, (ROW - frame) / 2));
  ImGui::SetNextItemWidth(150);
  const ImVec2 box = ImGui::GetCursorScreenPos();
  look::note("font-box", box, {box.x + 150, box.y + frame});
  // Names in their own faces run wider than in the box.
  ImGui::SetNextWindowSizeConstraints({220, 0}, {FLT_MAX, 420});
  if (ImGui::BeginCombo("##font", b.v.font.c_str(), ImGuiComboFlags_HeightLargest)) {
    // Only the rows in sight are drawn: each name is set in its own face, read on first use.
    const std::vector<std::string> names = font_list(b.view.fonts, b.view.editor.doc);
    ImGuiListClipper clip;
    clip.Begin(static_cast<int>(names.size()));
    while (clip.Step())
      for (int i = clip.DisplayStart; i < clip.DisplayEnd; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        if (faces::font_row(name, name == b.v.font)) b.asked.edits.emplace_back(SetFont{name});
      }
    ImGui::EndCombo();
  }
  ImGui::SameLine(0, GAP);
  ImGui::SetNextItemWidth(52);
  ImGui::SetNextWindowSizeConstraints({0, 0}, {FLT_MAX, 420});
  if (ImGui::BeginCombo("##size", size_text(b.v.size).c_str(), ImGuiComboFlags_HeightLargest)) {
    for (float s : size_list()) {
      if (ImGui::Selectable(size_text(s).c_str(), std::fabs(s - b.v.size) < 0.01f)) b.asked.edits.emplace_back(SetSize{s});
    }
    ImGui::EndCombo();
  }
}

void case_menu(Body& b, const look::Response& r) {
  if (!drop_down("case-menu", r)) return;
  static constexpr std::pair<std::string_view, const char*> ROWS[] = {
      {"Sentence case.", penmoro::command::CASE_SENTENCE}, {"lowercase", penmoro::command::CASE_LOWER},           {"UPPERCASE", penmoro::command::CASE_UPPER},
      {"Capitalize Each Word", penmoro::command::CASE_TITLE}, {"tOGGLE cASE", penmoro::command::CASE_TOGGLE},
  };
  for (const auto& [label, id] : ROWS)
    if (row_chosen(b.l, std::string(i18n::t(label)), false)) b.queue(id);
  ImGui::EndPopup();
}

void font_row_1(Body& b) {
  font_box(b);
  ImGui::SameLine(0, GAP);
  const float y = ImGui::GetCursorPosY();
  if (const look::Greyed greyed(b.off(penmoro::command::FMT_GROW)); look::tool(b.l, icons::grow, penmoro::command::with_shortcut("Increase Font Size", penmoro::command::FMT_GROW), false).clicked) b.queue(penmoro::command::FMT_GROW);
  ImGui::SameLine(0, GAP);
  ImGui::SetCursorPosY(y);
  if (const look::Greyed greyed(b.off(penmoro::command::FMT_SHRINK)); look::tool(b.l, icons::shrink, penmoro::command::with_shortcut("Decrease Font Size", penmoro::command::FMT_SHRINK), false).clicked) b.queue(penmoro::command::FMT_SHRINK);
  ImGui::SameLine(0, GAP);
  ImGui::SetCursorPosY(y);
  case_menu(b, look::tool_menu(b.l, icons::case_, penmoro::command::with_shortcut("Change Case", penmoro::command::CASE_CYCLE), std::nullopt));
  ImGui::SameLine(0, GAP);
  ImGui::SetCursorPosY(y);
  if (const look::Greyed greyed(b.off(penmoro::command::FMT_CLEAR)); look::tool(b.l, icons::clear, std::string(i18n::t("Clear Formatting")), false).clicked) b.queue(penmoro::command::FMT_CLEAR);
  ImGui::SameLine(0, GAP);
  ImGui::SetCursorPosY(y);
  if (const look::Greyed greyed(b.off(penmoro::command::FMT_FONT_DIALOG)); look::tool(b.l, icons::launcher, penmoro::command::with_shortcut("Font…", penmoro::command::FMT_FONT_DIALOG), false).clicked) b.queue(penmoro::command::FMT_FONT_DIALOG);
}

void font_row_2(Body& b) {
  const penmoro::doc::Editor& e = b.view.editor;
  struct LetterRow {
    look::Letter letter;
    std::string_view tip;
    bool active;
    const char* id;
    bool keyed;  // the tip names the id's shortcut
  };
  const LetterRow rows[] = {
      {{"B", 15, true, false, false, false}, "Bold", penmoro::editor::is_bold(e), penmoro::command::FMT_BOLD, true},
      {{"I", 15, false, true, false, false}, "Italic", penmoro::editor::is_italic(e), penmoro::command::FMT_ITALIC, true},
      {{"U", 15, false, false, true, false}, "Underline", penmoro::editor::is_underlined(e), penmoro::command::FMT_UNDERLINE, true},
      {{"abc", 12, false, false, false, true}, "Strikethrough", penmoro::editor::is_struck(e), penmoro::command::FMT_STRIKE, false},
      {{"x\u2082", 13, false, false, false, false}, "Subscript", penmoro::editor::is_subscript(e), penmoro::command::FMT_SUB, false},
      {{"x\u00B2", 13, false, false, false, false}, "Superscript", penmoro::editor::is_superscript(e), penmoro::command::FMT_SUPER, false},
  };
  bool first = true;
  for (const LetterRow& r : rows) {
    if (!first) ImGui::SameLine(0, GAP);
    first = false;
    if (const look::Greyed greyed(b.off(r.id)); look::letter(b.l, r.letter, r.keyed ? penmoro::command::with_shortcut(r.tip, r.id) : std::string(i18n::t(r.tip)), r.active).clicked) b.queue(r.id);
  }
  ImGui::SameLine(0, GAP + 4);
  const look::Color colour_bar = b.v.colour ? as_look(*b.v.colour) : b.l.text;
  const look::Response colour = look::tool_menu(b.l, font_colour_glyph, std::string(i18n::t("Font Color")), colour_bar);
  if (drop_down("font-colour-menu", colour)) {
    if (row_chosen(b.l, std::string(i18n::t("Automatic")), !b.v.colour)) b.asked.edits.emplace_back(SetColour{});
    if (const auto c = swatch_grid(FONT_COLOURS, 10)) {
      b.asked.edits.emplace_back(SetColour{*c});
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  ImGui::SameLine(0, GAP);
  const look::Color marker_bar = b.v.highlight ? as_look(*b.v.highlight) : NO_HIGHLIGHT_BAR;
  const look::Response marker = look::tool_menu(b.l, icons::marker, std::string(i18n::t("Text Highlight Color")), marker_bar);
  if (drop_down("highlight-menu", marker)) {
    if (row_chosen(b.l, std::string(i18n::t("No Color")), !b.v.highlight)) b.asked.edits.emplace_back(SetHighlight{});
    if (const auto c = swatch_grid(HIGHLIGHTS, 5)) {
      b.asked.edits.emplace_back(SetHighlight{*c});
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

void paragraph_row_1(Body& b) {
  const bool bullets = b.v.list == penmoro::doc::ListKind::Bullet, numbers = b.v.list == penmoro::doc::ListKind::Numbered;
  if (const look::Greyed greyed(b.off(penmoro::command::PARA_BULLETS)); look::tool(b.l, icons::bullets, std::string(i18n::t("Bullets")), bullets).clicked) b.queue(penmoro::command::PARA_BULLETS);
  ImGui::SameLine(0, GAP);
  if (const look::Greyed greyed(b.off(penmoro::command::PARA_NUMBERS)); look::tool(b.l, icons::numbers, std::string(i18n::t("Numbering")), numbers).clicked) b.queue(penmoro::command::PARA_NUMBERS);
  ImGui::SameLine(0, GAP);
  if (const look::Greyed greyed(b.off(penmoro::command::PARA_OUTDENT)); look::tool(b.l, icons::outdent, std::string(i18n::t("Decrease Indent")), false).clicked) b.queue(penmoro::command::PARA_OUTDENT);
  ImGui::SameLine(0, GAP);
  if (const look::Greyed greyed(b.off(penmoro::command::PARA_INDENT)); look::tool(b.l, icons::indent, std::string(i18n::t("Increase Indent")), false).clicked) b.queue(penmoro::command::PARA_INDENT);
  ImGui::SameLine(0, GAP);
  const look::Response spacing = look::tool_menu(b.l, icons::spacing, std::string(i18n::t("Line Spacing")), std::nullopt);
  if (drop_down("line-spacing-menu", spacing)) {
    const float current = b.v.own_line_spacing.value_or(b.v.default_line_spacing);
    for (float f : line_factors())
      if (row_chosen(b.l, line_label(f, i18n::lang()), line_ticked(f, current))) b.queue(line_command(f));
    ImGui::EndPopup();
  }
  ImGui::SameLine(0, GAP);
  if (const look::Greyed greyed(b.off(penmoro::command::FMT_PARAGRAPH)); look::tool(b.l, icons::launcher, std::string(i18n::t("Paragraph…")), false).clicked) b.queue(penmoro::command::FMT_PARAGRAPH);
}

void paragraph_row_2(Body& b) {
  static constexpr struct {
    std::string_view tip;
    icons::Icon icon;
    penmoro::doc::Align align;
    const char* id;
  } ROWS[] = {
      {"Align Left", icons::align_left, penmoro::doc::Align::Left, penmoro::command::PARA_LEFT},
      {"Center", icons::align_center, penmoro::doc::Align::Center, penmoro::command::PARA_CENTER},
      {"Align Right", icons::align_right, penmoro::doc::Align::Right, penmoro::command::PARA_RIGHT},
      {"Justify", icons::justify, penmoro::doc::Align::Justify, penmoro::command::PARA_JUSTIFY},
  };
  bool first = true;
  for (const auto& r : ROWS) {
    if (!first) ImGui::SameLine(0, GAP);
    first = false;
    if (const look::Greyed greyed(b.off(r.id)); look::tool(b.l, r.icon, penmoro::command::with_shortcut(r.tip, r.id), b.v.align == r.align).clicked) b.queue(r.id);
  }
}

template <class First, class Second>
void block(Body& b, float height, First&& first, Second&& second) {
  b.item(height);
  ImGui::BeginGroup();
  first(b);
  second(b);
  ImGui::EndGroup();
}

void home(Body& b) {
  b.item(58, true);
  if (const look::Greyed greyed(b.off(penmoro::command::EDIT_PASTE)); look::big(b.l, icons::paste, std::string(i18n::t("Paste")), penmoro::command::with_chord("Paste", clipboard_keys(plattform::gui::Key::v))).clicked) b.queue(penmoro::command::EDIT_PASTE);
  b.item(2 * ROW + BLOCK_GAP);
  clipboard_block(b);
  b.item(SEPARATOR.y);
  separator(b.l);
  block(b, 2 * ROW + BLOCK_GAP, font_row_1, font_row_2);
  b.item(SEPARATOR.y);
  separator(b.l);
  block(b, 2 * ROW + BLOCK_GAP, paragraph_row_1, paragraph_row_2);
  b.item(SEPARATOR.y);
  separator(b.l);
  b.item(56);
  ImGui::BeginGroup();
  style_gallery(b.l, b.v, b.view.editor.doc, b.asked.commands);
  ImGui::EndGroup();
}

}  // namespace

void separator(const look::Palette& l) {
  ImGui::Dummy(SEPARATOR);
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  const float x = std::floor((min.x + max.x) / 2) + 0.5f;
  ImGui::GetWindowDrawList()->AddLine({x, min.y + 4}, {x, max.y - 4}, l.line.to_im(), 1);
}

void tabs(plattform::gui::Context&, const look::Palette& l, Tab& selected, bool table_shown,
          bool header_footer_shown) {
  selected = shown_tab(selected, table_shown, header_footer_shown);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {GAP, 0});
  const float top = ImGui::GetCursorPosY();
  ImGui::SetCursorPosX(10);
  bool first = true;
  for (const TabInfo& tab : tab_list()) {
    if (tab.value == Tab::Table && !table_shown) continue;
    if (tab.value == Tab::HeaderFooter && !header_footer_shown) continue;
    if (!first) ImGui::SameLine(0, GAP);
    first = false;
    ImGui::SetCursorPosY(top + std::max(0.0f, (ImGui::GetWindowHeight() - TAB_HEIGHT) / 2 - top));
    const bool chosen = tab.value == selected;
    const std::string label = std::string(i18n::t(tab.label));
    const float width = tab_width(icons::text_width(label, 13, chosen));
    ImGui::PushID(static_cast<int>(tab.value));
    const bool clicked = ImGui::InvisibleButton("tab", {width, TAB_HEIGHT});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (hit.hovered && !chosen) dl->AddRectFilled({min.x + 2, min.y + 4}, {max.x - 2, max.y - 4}, l.hover.to_im(), 5);
    const bool contextual = tab.value == Tab::Table || tab.value == Tab::HeaderFooter;
    icons::text(dl, label, {(min.x + max.x) / 2, (min.y + max.y) / 2}, 13, (contextual ? l.accent : l.text).to_im(), chosen);
    if (chosen) dl->AddLine({min.x + 9, max.y - 1.5f}, {max.x - 9, max.y - 1.5f}, l.accent.to_im(), 3);
    look::note("tab:" + label, min, max);
    if (clicked) selected = tab.value;
  }
  ImGui::PopStyleVar();
}

Asked ribbon(plattform::gui::Context& ui, const look::Palette& l, Tab tab, const View& view, State& state) {
  // Centred in the strip, whose margins above and below are alike; a body wider than the window
  // scrolls sideways rather than running past its edge.
  const float margin = ImGui::GetCursorPosY();
  const float strip = std::max(HEIGHT, ImGui::GetWindowHeight() - 2 * margin);
  ImGui::SetCursorPos({0, margin});
  Asked asked;
  if (look::begin_sideways("body", {ImGui::GetWindowWidth(), strip})) {
    Body b{l, view, state, values(view.editor), {}, 0};
    b.ui = &ui;
    b.height = strip;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {GAP, BLOCK_GAP});
    ImGui::SetCursorPosX(8);
    switch (tab) {
      case Tab::Home: home(b); break;
      case Tab::Insert: insert_tab(b); break;
      case Tab::Design: design_tab(b); break;
      case Tab::Layout: layout_tab(b); break;
      case Tab::References: references_tab(b); break;
      case Tab::Review: review_tab(b); break;
      case Tab::View: view_tab(b); break;
      case Tab::Table: table_tab(b); break;
      case Tab::HeaderFooter: header_footer_tab(b); break;
      default: break;
    }
    // Room after the last item, so that the end scrolls clear of the window's edge.
    ImGui::SameLine(0, 8);
    ImGui::Dummy({0, 0});
    ImGui::PopStyleVar();
    asked = std::move(b.asked);
  }
  look::end_sideways();
  return asked;
}

std::optional<penmoro::doc::Rgb> swatch_grid(std::span<const penmoro::doc::Rgb> colours, int columns) {
  std::optional<penmoro::doc::Rgb> chosen;
  const int n = std::max(columns, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  ImGui::PushID("swatches");
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("swatch", {18, 18});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const penmoro::doc::Rgb c = colours[i];
    dl->AddRectFilled(min, max, IM_COL32(c.r, c.g, c.b, 255), 3);
    dl->AddRect(min, max, IM_COL32(0x96, 0x96, 0x96, 255), 3, 0, hit.hovered ? 2.0f : 1.0f);
    look::note("swatch:" + std::to_string(i), min, max);
    if (clicked) chosen = c;
    if (static_cast<int>(i % static_cast<std::size_t>(n)) != n - 1 && i + 1 < colours.size()) ImGui::SameLine();
  }
  ImGui::PopID();
  ImGui::PopStyleVar();
  return chosen;
}

void style_gallery(const look::Palette& l, const Values& v, const penmoro::doc::Doc& d, std::vector<std::string>& queue) {
  static constexpr struct {
    std::string_view name;
    std::optional<penmoro::doc::Rgb> colour;
  } CELLS[] = {
      {"Normal", std::nullopt},          {"Title", penmoro::doc::Rgb{0x1F, 0x3A, 0x5F}},     {"Subtitle", penmoro::doc::Rgb{0x59, 0x59, 0x59}},
      {"Heading 1", penmoro::doc::Rgb{0x1F, 0x3A, 0x5F}}, {"Heading 2", penmoro::doc::Rgb{0x1F, 0x3A, 0x5F}}, {"Heading 3", penmoro::doc::Rgb{0x1F, 0x3A, 0x5F}},
      {"Quote", penmoro::doc::Rgb{0x40, 0x40, 0x40}},     {"Code", std::nullopt},
  };
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (std::size_t i = 0; i < std::size(CELLS); ++i) {
    if (i > 0) ImGui::SameLine(0, 4);
    const auto& cell = CELLS[i];
    const std::string name = std::string(i18n::t(cell.name));
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("style", {84, 56});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const bool hovered = hit.hovered;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const bool current = static_cast<std::size_t>(v.style) == i;
    dl->AddRectFilled(min, max, l.surface.to_im(), 5);
    dl->AddRect(min, max, (current || hovered ? l.accent : l.line).to_im(), 5, 0, current ? 2.0f : 1.0f);
    const auto style = static_cast<penmoro::doc::Style>(i);
    const penmoro::doc::Rgb sample = cell.colour.value_or(penmoro::doc::Rgb{0x19, 0x19, 0x19});
    const ImU32 colour = l.dark ? l.text.to_im() : IM_COL32(sample.r, sample.g, sample.b, 255);
    dl->PushClipRect({min.x + 3, min.y + 3}, {max.x - 3, max.y - 3}, true);
    // The sample in the style's own font, bold and italic as this document defines them, found
    // as the page finds it.
    const penmoro::layout::StyleDefaults st = penmoro::layout::style_look(d, style);
    const std::string family = st.font        ? std::string(*st.font)
                               : st.code_font ? std::string("Courier New")
                                              : (d.font ? std::string(*d.font) : std::string());
    const faces::FaceText sample_text{"AaBbCc", family, st.bold, st.italic, sample_size(style, d.font_size), colour};
    const ImVec2 extent = faces::face_size(sample_text);
    faces::face_text(dl, {(min.x + max.x - extent.x) / 2, min.y + 21 - extent.y / 2}, sample_text);
    dl->PopClipRect();
    icons::text(dl, name, {(min.x + max.x) / 2, max.y - 11}, 10.5f, l.muted.to_im(), false);
    if (hovered) look::tooltip(name);
    look::note("style:" + name, min, max);
    if (clicked) queue.push_back(penmoro::command::STYLE_PREFIX + std::to_string(i));
  }
  ImGui::PopStyleVar();
}

}  // namespace ribbon
