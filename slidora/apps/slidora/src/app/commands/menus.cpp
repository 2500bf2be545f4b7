// The commands of the galleries and drop-downs: opening the layout gallery and a new slide of
// a layout; opening a drop-down; what the drop-downs' own entries do (slide size, fixed zoom,
// light table, a chart of a kind).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "app/dialog_kinds.h"
#include "command/command.h"
#include "slidora/doc/cmd_layout.h"
#include "slidora/doc/cmd_slides.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/shape_insert.h"
#include "slidora/doc/header_footer.h"
#include "slidora/doc/inspect.h"
#include "slidora/doc/menu_edits.h"
#include "slidora/doc/slides.h"
#include "slidora/i18n/i18n.h"
#include "menu/dropdowns.h"

namespace app {

namespace {

namespace gui = plattform::gui;

void run_open_layouts(App& a, gui::Context&, std::string_view) { a.layout_gallery = true; }

// "insert.slide.layout:7"; the deck refuses a layout id it does not have.
void run_slide_of_layout(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = command::arg_of(id, command::INSERT_SLIDE_LAYOUT);
  std::uint64_t layout = 0;
  const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), layout);
  if (err != std::errc{} || end != arg.data() + arg.size()) return;
  if (const auto at = slidora::doc::insert_slide(a.doc, a.current, layout)) {
    a.current = *at;
    a.selection.clear();
    a.edit.reset();
  }
}

// A whole number from the start of `text`; what follows is handed back in `rest`.
std::optional<int> number(std::string_view text, std::string_view& rest) {
  int n = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (err != std::errc{}) return std::nullopt;
  rest = text.substr(static_cast<std::size_t>(end - text.data()));
  return n;
}

void run_open_drop(App& a, gui::Context&, std::string_view id) {
  a.drop.open = menus::drop_of(id);
  a.drop.opening = a.drop.open.has_value();
}

// "slide.size:842,595": a size of 1 to 5000 points a side, else nothing.
void run_slide_size_to(App& a, gui::Context&, std::string_view id) {
  std::string_view rest;
  const auto w = number(command::arg_of(id, command::SLIDE_SIZE_TO), rest);
  if (!w || rest.empty() || rest.front() != ',') return;
  const auto h = number(rest.substr(1), rest);
  if (!h || !rest.empty() || *w < 1 || *h < 1 || *w > 5000 || *h > 5000) return;
  a.edit.reset();
  a.cells.reset();
  slidora::doc::resize_deck(a.doc, static_cast<float>(*w), static_cast<float>(*h));
}

// "view.zoom_to:125": a fixed zoom, held within what the canvas allows.
void run_zoom_to(App& a, gui::Context&, std::string_view id) {
  std::string_view rest;
  const auto p = number(command::arg_of(id, command::VIEW_ZOOM_TO), rest);
  if (!p || !rest.empty()) return;
  a.zoom.fixed = std::clamp(static_cast<float>(*p) / 100.0f, command::ZOOM_MIN, command::ZOOM_MAX);
}

// A quarter turn or a flip of the selected shapes, one undo step.
void run_turn(App& a, gui::Context&, std::string_view id) {
  const bool right = id == command::ARR_TURN_RIGHT, left = id == command::ARR_TURN_LEFT;
  const bool vertical = id == command::ARR_FLIP_V;
  slidora::doc::edit_selected(a.doc, a.current, a.selection, [&](slidora::model::Shape& s) {
    if (right || left) s.rot = slidora::doc::turned(s.rot, right ? 90.0f : -90.0f);
    else if (vertical) s.flip_v = !s.flip_v;
    else s.flip_h = !s.flip_h;
  });
}
bool any_selected(const App& a) { return !a.selection.empty(); }

// "slide.set_layout:7": the current slide takes a layout of the deck, one undo step.
void run_set_layout(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = command::arg_of(id, command::SLIDE_SET_LAYOUT);
  std::uint64_t layout = 0;
  const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), layout);
  if (err != std::errc{} || end != arg.data() + arg.size() || arg.empty()) return;
  const auto& layouts = a.doc.deck.layouts;
  if (std::none_of(layouts.begin(), layouts.end(), [&](const slidora::model::Layout& l) { return l.id == layout; })) return;
  a.edit.reset();
  slidora::doc::set_layout(a.doc, a.current, layout);
  a.tidy();
}

// "para.line_spacing:1.15": the edited text's paragraphs, else every paragraph of the selected
// shapes, one undo step. Only the offered spacings are taken.
void run_line_spacing(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = command::arg_of(id, command::PARA_LINE_SPACING);
  if (std::find(std::begin(menus::LINE_SPACINGS), std::end(menus::LINE_SPACINGS), arg) == std::end(menus::LINE_SPACINGS)) return;
  if (a.doc.deck.slides.empty()) return;
  float spacing = 1;
  std::from_chars(arg.data(), arg.data() + arg.size(), spacing);
  slidora::doc::edit_paras(a.doc, a.doc.deck.slides[a.current], a.edit, a.selection, [spacing](slidora::model::Para& p) { p.set_line_spacing(spacing); });
}

// "section.remove:2" and "section.remove_slides:2": the section goes, with its slides when asked.
void run_remove_section(App& a, gui::Context&, std::string_view id) {
  const bool with_slides = id.starts_with(command::SECTION_REMOVE_SLIDES);
  const std::string_view arg = command::arg_of(id, with_slides ? command::SECTION_REMOVE_SLIDES : command::SECTION_REMOVE);
  std::size_t section = 0;
  const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), section);
  if (err != std::errc{} || end != arg.data() + arg.size() || arg.empty()) return;
  if (section >= a.doc.deck.sections.size()) return;
  a.selection.clear();
  a.edit.reset();
  a.cells.reset();
  slidora::doc::remove_section(a.doc, section, with_slides);
  a.tidy();
}

void run_light_table(App& a, gui::Context&, std::string_view) { a.sorter = true; }
bool light_table_on(const App& a) { return a.sorter; }

const command::Command MENU_RECORDS[] = {
    command::Command{.id = command::SLIDE_LAYOUTS, .run = run_open_layouts},
    command::Command{.id = command::INSERT_SLIDE_LAYOUT, .run = run_slide_of_layout},
    command::Command{.id = command::MENU_SLIDE_SIZE, .run = run_open_drop},
    command::Command{.id = command::MENU_CHART, .run = run_open_drop},
    command::Command{.id = command::MENU_CHART_ROW, .run = run_open_drop},
    command::Command{.id = command::MENU_ARRANGE, .run = run_open_drop},
    command::Command{.id = command::MENU_MEDIA, .run = run_open_drop},
    command::Command{.id = command::MENU_ZOOM, .run = run_open_drop},
    command::Command{.id = command::MENU_VIEW, .run = run_open_drop},
    command::Command{.id = command::SLIDE_SIZE_TO, .run = run_slide_size_to},
    command::Command{.id = command::VIEW_ZOOM_TO, .run = run_zoom_to},
    command::Command{.id = command::VIEW_LIGHT_TABLE, .label = "Light Table", .run = run_light_table, .checked = light_table_on},
    command::Command{.id = command::CHART_SCATTER, .label = "Scatter (XY)", .words = {.de = "punktdiagramm streudiagramm xy diagramm scatter chart", .en = "scatter chart xy", .tr = "dağılım grafik", .pl = "wykres punktowy"}, .run = run_insert_chart},
    command::Command{.id = command::MENU_ROTATE, .run = run_open_drop},
    command::Command{.id = command::ARR_TURN_RIGHT, .label = "Rotate Right 90°", .words = {.de = "rechts drehen 90 rotate right", .en = "rotate right", .tr = "sağa döndür", .pl = "obróć w prawo"}, .run = run_turn, .enabled = any_selected},
    command::Command{.id = command::ARR_TURN_LEFT, .label = "Rotate Left 90°", .words = {.de = "links drehen 90 rotate left", .en = "rotate left", .tr = "sola döndür", .pl = "obróć w lewo"}, .run = run_turn, .enabled = any_selected},
    command::Command{.id = command::ARR_FLIP_V, .label = "Flip Vertical", .words = {.de = "vertikal spiegeln flip vertical", .en = "flip vertical mirror", .tr = "dikey çevir", .pl = "przerzuć pionowo"}, .run = run_turn, .enabled = any_selected},
    command::Command{.id = command::ARR_FLIP_H, .label = "Flip Horizontal", .words = {.de = "horizontal spiegeln flip horizontal", .en = "flip horizontal mirror", .tr = "yatay çevir", .pl = "przerzuć poziomo"}, .run = run_turn, .enabled = any_selected},
    command::Command{.id = command::MENU_LAYOUT, .run = run_open_drop},
    command::Command{.id = command::SLIDE_SET_LAYOUT, .run = run_set_layout},
    command::Command{.id = command::MENU_LINE_SPACING, .run = run_open_drop},
    command::Command{.id = command::PARA_LINE_SPACING, .run = run_line_spacing},
    command::Command{.id = command::SECTION_REMOVE, .run = run_remove_section},
    command::Command{.id = command::SECTION_REMOVE_SLIDES, .run = run_remove_section},
};

}  // namespace

// "chart.column" to "chart.scatter": a sample chart of that kind on the current slide, selected.
void run_insert_chart(App& a, gui::Context&, std::string_view id) {
  using K = slidora::model::ChartKind;
  const std::pair<const char*, K> KINDS[] = {{command::CHART_COLUMN, K::Column}, {command::CHART_BAR, K::Bar},
                                             {command::CHART_LINE, K::Line},     {command::CHART_AREA, K::Area},
                                             {command::CHART_PIE, K::Pie},       {command::CHART_DOUGHNUT, K::Doughnut},
                                             {command::CHART_SCATTER, K::Scatter}};
  const auto kind = std::ranges::find_if(KINDS, [&](const auto& k) { return id == k.first; });
  if (kind == std::end(KINDS)) return;
  std::vector<std::string> series;
  for (std::size_t i = 1; i <= 3; ++i) series.push_back(slidora::i18n::fill(slidora::i18n::t("Series {}"), {std::to_string(i)}));
  const slidora::doc::Selection made = slidora::doc::insert_chart(a.doc, a.current, kind->second, series);
  if (made.empty()) return;
  a.edit.reset();
  a.cells.reset();
  a.selection = made;
}

// One box with the slide-number field near the current slide's lower right corner; the
// header and footer dialog is where every slide gets one.
void run_insert_number(App& a, gui::Context&, std::string_view) {
  if (a.doc.deck.slides.empty()) return;
  a.current = std::min(a.current, a.doc.deck.slides.size() - 1);
  const slidora::model::Deck& deck = a.doc.deck;
  const std::uint64_t id = deck.next_id + 1;
  slidora::model::Shape box = slidora::model::Shape::geom(id, "Foliennummer " + std::to_string(id),
                                        {deck.width - 100, deck.height - 40, 60, 24}, "rect");
  slidora::model::RunStyle style;
  style.size = 12;
  style.color = slidora::doc::new_text_colour(deck, a.current);
  box.text = slidora::model::TextBody::plain_text("‹#›", style);
  for (slidora::model::Para& p : box.text->paras) p.end.change([](slidora::model::RunStyle& st) { st.size = 12; });
  a.edit.reset();
  a.doc.typing.reset();
  a.doc.snapshot();
  a.doc.deck.next_id = id;
  a.doc.deck.slides[a.current].shapes.push_back(std::move(box));
  a.selection = {id};
}

chrome::SaveState save_state(const App& a) {
  return {.in_store = a.doc.cloud.has_value(), .modified = a.doc.dirty, .saving = a.cloud.saving.has_value(),
          .failed = a.cloud.save_error.has_value(), .autosave = a.prefs.autosave};
}

menus::ViewMarks view_marks(const App& a) {
  menus::ViewMarks m{a.prefs.navigator, a.sorter, a.prefs.notes, a.prefs.guides, static_cast<std::uint8_t>(a.prefs.appearance)};
  // Only the open layout menu lists them: the marks are read every frame.
  if (a.drop.open == menus::Drop::Layout)
    for (const slidora::model::Layout& l : a.doc.deck.layouts) m.layouts.emplace_back(std::string(slidora::i18n::stored(l.name)), l.id);
  return m;
}

}  // namespace app

namespace command {

std::span<const Command> menus_records() { return app::MENU_RECORDS; }

}  // namespace command
