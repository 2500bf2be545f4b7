// The bodies of the Insert, Design, Layout, References, Review, View, Table and Header & Footer
// tabs, with the drop-down menus their buttons open.
#include <algorithm>

#include "icons/icons.h"
#include "penmoro/editor/ids.h"
#include "look/widgets.h"
#include "ribbon/body.h"
#include "ribbon/ribbon.h"
#include "command/commands.h"

namespace ribbon::body {

namespace {

constexpr float BIG = 58;

// A plain big button that queues `id`, or opens a menu when `id` is empty.
struct Button {
  icons::Icon icon;
  std::string_view label, tip;  // English; both through the catalogue
  std::string_view id;
  bool keyed = false;  // the tip names the id's shortcut
  plattform::gui::Key named = plattform::gui::Key::unknown;  // a key the tip names at its "{}"
};

struct MenuRow {
  std::string_view label;  // English
  std::string_view id;
};

constexpr MenuRow MARGINS[] = {
    {"Normal", penmoro::command::MARGINS_NORMAL},
    {"Narrow", penmoro::command::MARGINS_NARROW},
    {"Moderate", penmoro::command::MARGINS_MODERATE},
    {"Wide", penmoro::command::MARGINS_WIDE},
};
constexpr MenuRow PAGE_NUMBERS[] = {
    {"None", penmoro::command::PAGE_NUMBERS_NONE},
    {"Bottom Center", penmoro::command::PAGE_NUMBERS_CENTER},
    {"Bottom Right", penmoro::command::PAGE_NUMBERS_RIGHT},
};
constexpr MenuRow TOC[] = {{"Insert Table of Contents", penmoro::command::TOC_INSERT}, {"Update Table", penmoro::command::TOC_UPDATE}};
constexpr struct {
  std::string_view label;
  penmoro::settings::Appearance look;
  std::string_view id;
} APPEARANCES[] = {
    {"Like the System", penmoro::settings::Appearance::System, penmoro::command::LOOK_SYSTEM},
    {"Light", penmoro::settings::Appearance::Light, penmoro::command::LOOK_LIGHT},
    {"White", penmoro::settings::Appearance::White, penmoro::command::LOOK_WHITE},
    {"Dark", penmoro::settings::Appearance::Dark, penmoro::command::LOOK_DARK},
};

constexpr Button REVIEW_ROWS[] = {
    {icons::spelling, "Spelling", "Spelling and Grammar", penmoro::command::TOOLS_SPELLING, true},
    {icons::words, "Word Count", "Word Count", penmoro::command::TOOLS_WORD_COUNT},
    {nullptr, {}, {}, {}},
    {icons::search, "Find", "Find", penmoro::command::EDIT_FIND, true},
    {icons::replace, "Replace", "Find and Replace", penmoro::command::EDIT_REPLACE},
};
constexpr Button TABLE_ROWS[] = {
    {icons::table_add, "Insert Above", "Insert Above", penmoro::command::TABLE_ROW_ABOVE},
    {icons::table_add, "Insert Below", "Insert Below", penmoro::command::TABLE_ROW_BELOW},
    {icons::table_add, "Insert Left", "Insert Left", penmoro::command::TABLE_COL_LEFT},
    {icons::table_add, "Insert Right", "Insert Right", penmoro::command::TABLE_COL_RIGHT},
    {nullptr, {}, {}, {}},
    {icons::table_remove, "Delete Row", "Delete Row", penmoro::command::TABLE_DELETE_ROW},
    {icons::table_remove, "Delete Column", "Delete Column", penmoro::command::TABLE_DELETE_COL},
    {icons::table_remove, "Delete Table", "Delete Table", penmoro::command::TABLE_DELETE},
};
constexpr Button HEADER_FOOTER_ROWS[] = {
    {icons::page_number, "Page Number", "Insert the page number", penmoro::command::INSERT_FIELD_PAGE},
    {icons::page_number, "Number of Pages", "Insert the number of pages", penmoro::command::INSERT_FIELD_PAGES},
    {icons::date, "Date", "Today's date", penmoro::command::INSERT_DATE},
    {nullptr, {}, {}, {}},
    {icons::story_header, "Go to Header", "Go to Header", penmoro::command::STORY_HEADER},
    {icons::story_footer, "Go to Footer", "Go to Footer", penmoro::command::STORY_FOOTER},
    {nullptr, {}, {}, {}},
    {icons::close_band, "Close Header and Footer", "Back to the text ({})", penmoro::command::STORY_BODY, false, plattform::gui::Key::escape},
};

// The Home tab's fixed ids; the line-spacing and style ids come from their own lists.
constexpr std::string_view HOME_IDS[] = {
    penmoro::command::EDIT_PASTE, penmoro::command::EDIT_CUT, penmoro::command::EDIT_COPY, penmoro::command::FMT_PAINTER, penmoro::command::FMT_GROW, penmoro::command::FMT_SHRINK, penmoro::command::CASE_SENTENCE, penmoro::command::CASE_LOWER,
    penmoro::command::CASE_UPPER, penmoro::command::CASE_TITLE, penmoro::command::CASE_TOGGLE, penmoro::command::FMT_CLEAR, penmoro::command::FMT_FONT_DIALOG, penmoro::command::FMT_BOLD, penmoro::command::FMT_ITALIC,
    penmoro::command::FMT_UNDERLINE, penmoro::command::FMT_STRIKE, penmoro::command::FMT_SUB, penmoro::command::FMT_SUPER, penmoro::command::PARA_BULLETS, penmoro::command::PARA_NUMBERS, penmoro::command::PARA_OUTDENT,
    penmoro::command::PARA_INDENT, penmoro::command::FMT_PARAGRAPH, penmoro::command::PARA_LEFT, penmoro::command::PARA_CENTER, penmoro::command::PARA_RIGHT, penmoro::command::PARA_JUSTIFY,
};

// The ids of plain buttons drawn outside the tables above.
constexpr std::string_view OTHER_IDS[] = {
    penmoro::command::INSERT_PAGE_BREAK, penmoro::command::INSERT_PICTURE, penmoro::command::INSERT_LINK, penmoro::command::STORY_HEADER, penmoro::command::STORY_FOOTER, penmoro::command::INSERT_DATE,
    penmoro::command::DESIGN_BORDER, penmoro::command::PARA_PAGE_BREAK_BEFORE, penmoro::command::TOC_UPDATE, penmoro::command::VIEW_RULER, penmoro::command::VIEW_NAV, penmoro::command::VIEW_MARKS,
    penmoro::command::VIEW_ONE_PAGE, penmoro::command::VIEW_PAGE_WIDTH, penmoro::command::VIEW_ZOOM_100, penmoro::command::PAGE_PORTRAIT, penmoro::command::PAGE_LANDSCAPE,
    penmoro::command::WATERMARK_PICTURE, penmoro::command::WATERMARK_DIALOG, penmoro::command::WATERMARK_NONE, penmoro::command::DESIGN_COLOR_NONE,
};

look::Response big_shown(Body& b, icons::Icon icon, std::string label, std::string tip) {
  b.next(BIG);
  return look::big(b.l, icon, std::move(label), std::move(tip));
}

look::Response big(Body& b, icons::Icon icon, std::string_view label, std::string_view tip, bool as_written = false) {
  return big_shown(b, icon, as_written ? std::string(label) : std::string(i18n::t(label)), std::string(i18n::t(tip)));
}

// A button whose tip is its label with the shortcut of `id`.
look::Response big_keyed(Body& b, icons::Icon icon, std::string_view label, std::string_view id) {
  return big_shown(b, icon, std::string(i18n::t(label)), penmoro::command::with_shortcut(label, id));
}

// The page break's chord belongs to the editor's typing.
constexpr appkit::Chord PAGE_BREAK_KEYS{.key = plattform::gui::Key::enter, .ctrl = true};

void group_separator(Body& b) {
  b.next(SEPARATOR.y);
  separator(b.l);
}

void buttons(Body& b, std::span<const Button> rows) {
  for (const Button& r : rows) {
    if (!r.icon) {
      group_separator(b);
      continue;
    }
    std::string tip = r.keyed ? penmoro::command::with_shortcut(r.tip, r.id) : std::string(i18n::t(r.tip));
    if (r.named != plattform::gui::Key::unknown) tip = plattform::fill(tip, std::vector{penmoro::command::key_text(r.named)});
    const look::Response shown = big_shown(b, r.icon, std::string(i18n::t(r.label)), std::move(tip));
    if (shown.clicked) b.queue(std::string(r.id));
  }
}

void rows_menu(Body& b, std::span<const MenuRow> rows, std::optional<std::size_t> ticked) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (row_chosen(b.l, std::string(i18n::t(rows[i].label)), ticked == i)) b.queue(std::string(rows[i].id));
}

void table_menu(Body& b, look::Response r) {
  if (b.state.open_table_picker) r.clicked = true;
  b.state.open_table_picker = false;
  if (!drop_down("insert-table-menu", r)) return;
  if (const auto size = table_picker(*b.ui, b.l)) {
    b.asked.edits.emplace_back(InsertTable{static_cast<std::uint32_t>(size->rows), static_cast<std::uint32_t>(size->columns)});
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void symbol_menu(Body& b, const look::Response& r) {
  if (!drop_down("symbol-menu", r)) return;
  if (auto s = symbol_picker(b.l)) {
    b.asked.edits.emplace_back(InsertText{std::move(*s)});
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void page_number_menu(Body& b, const look::Response& r) {
  if (!drop_down("page-number-menu", r)) return;
  const auto at = page_number_position(b.view.editor.body().get());
  std::optional<std::size_t> ticked;
  if (!at) ticked = 0;
  else if (*at == penmoro::doc::Align::Center) ticked = 1;
  else if (*at == penmoro::doc::Align::Right) ticked = 2;
  rows_menu(b, PAGE_NUMBERS, ticked);
  ImGui::EndPopup();
}

void watermark_menu(Body& b, const look::Response& r) {
  if (!drop_down("watermark-menu", r)) return;
  const penmoro::doc::StoredDoc d = b.view.editor.body();
  const std::optional<std::string>& text = d->watermark_text;
  const bool picture = d->watermark_picture.has_value();
  for (std::string_view preset : watermark_presets())
    if (row_chosen(b.l, preset, text && *text == preset)) b.queue(std::string(penmoro::command::WATERMARK_PREFIX) + std::string(preset));
  if (row_chosen(b.l, std::string(i18n::t("Picture Watermark…")), picture)) b.queue(penmoro::command::WATERMARK_PICTURE);
  if (row_chosen(b.l, std::string(i18n::t("Custom Watermark…")), false)) b.queue(penmoro::command::WATERMARK_DIALOG);
  if (row_chosen(b.l, std::string(i18n::t("Remove Watermark")), !text && !picture)) b.queue(penmoro::command::WATERMARK_NONE);
  ImGui::EndPopup();
}

void page_colour_menu(Body& b, const look::Response& r) {
  if (!drop_down("page-colour-menu", r)) return;
  if (row_chosen(b.l, std::string(i18n::t("No Color")), !b.view.editor.doc.page_color)) b.queue(penmoro::command::DESIGN_COLOR_NONE);
  if (const auto c = swatch_grid(page_colours(), 5)) {
    b.queue(colour_command(*c));
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace

void insert_tab(Body& b) {
  if (big_shown(b, icons::page_break, std::string(i18n::t("Page Break")), penmoro::command::with_chord("Page Break", PAGE_BREAK_KEYS)).clicked) b.queue(penmoro::command::INSERT_PAGE_BREAK);
  group_separator(b);
  table_menu(b, big(b, icons::table, "Table", "Insert Table"));
  if (big(b, icons::picture, "Picture", "Insert a picture from a file").clicked) b.queue(penmoro::command::INSERT_PICTURE);
  if (big_keyed(b, icons::link, "Link", penmoro::command::INSERT_LINK).clicked) b.queue(penmoro::command::INSERT_LINK);
  group_separator(b);
  page_number_menu(b, big(b, icons::page_number, "Page Number", "Page numbers at the bottom of every page"));
  if (big(b, icons::story_header, "Header", "Edit the header (double-click the top of a page)").clicked)
    b.queue(penmoro::command::STORY_HEADER);
  if (big(b, icons::story_footer, "Footer", "Edit the footer (double-click the bottom of a page)").clicked)
    b.queue(penmoro::command::STORY_FOOTER);
  if (big(b, icons::date, "Date", "Today's date").clicked) b.queue(penmoro::command::INSERT_DATE);
  symbol_menu(b, big(b, icons::symbol, "Symbol", "Insert a symbol"));
}

void design_tab(Body& b) {
  watermark_menu(b, big(b, icons::watermark, "Watermark", "Text or a logo on every page"));
  page_colour_menu(b, big(b, icons::page_color, "Page Color", "Background colour of the pages"));
  if (big(b, icons::page_border, "Page Borders", "A line around every page").clicked) b.queue(penmoro::command::DESIGN_BORDER);
}

void layout_tab(Body& b) {
  const penmoro::doc::Doc& d = b.view.editor.doc;
  const look::Response margins = big(b, icons::margins, "Margins", "Page margins");
  if (drop_down("margins-menu", margins)) {
    rows_menu(b, MARGINS, std::nullopt);
    ImGui::EndPopup();
  }
  const look::Response orientation = big(b, icons::orientation, "Orientation", "Portrait or landscape");
  if (drop_down("orientation-menu", orientation)) {
    if (row_chosen(b.l, std::string(i18n::t("Portrait")), !d.landscape())) b.queue(penmoro::command::PAGE_PORTRAIT);
    if (row_chosen(b.l, std::string(i18n::t("Landscape")), d.landscape())) b.queue(penmoro::command::PAGE_LANDSCAPE);
    ImGui::EndPopup();
  }
  const look::Response size = big(b, icons::size, "Size", "Paper size");
  if (drop_down("size-menu", size)) {
    for (const Paper& p : papers())
      if (row_chosen(b.l, p.label, paper_ticked(p, d.page_width, d.page_height))) b.queue(std::string(p.id));
    ImGui::EndPopup();
  }
  group_separator(b);
  const float block = 11.5f + 2 * ImGui::GetFrameHeight() + 2 * BLOCK_GAP;
  b.next(block);
  indent_block(b.l, b.v, b.state, b.asked.edits);
  group_separator(b);
  b.next(block);
  spacing_block(b.l, b.v, b.state, b.asked.edits);
  group_separator(b);
  if (big(b, icons::page_break, "Break Before", "Paragraph starts on a new page").clicked)
    b.queue(penmoro::command::PARA_PAGE_BREAK_BEFORE);
}

void references_tab(Body& b) {
  const look::Response toc = big(b, icons::toc, "Table of Contents", "Table of contents from the headings");
  if (drop_down("toc-menu", toc)) {
    rows_menu(b, TOC, std::nullopt);
    ImGui::EndPopup();
  }
  if (big(b, icons::toc, "Update Table", "Update the page numbers of the table of contents").clicked) b.queue(penmoro::command::TOC_UPDATE);
}

void review_tab(Body& b) { buttons(b, REVIEW_ROWS); }

void view_tab(Body& b) {
  if (big(b, icons::ruler, "Ruler", "Show or hide the ruler").clicked) b.queue(penmoro::command::VIEW_RULER);
  if (big(b, icons::sidebar, "Navigation", "Headings of the document").clicked) b.queue(penmoro::command::VIEW_NAV);
  if (big(b, icons::pilcrow, "Formatting Marks", "Show Formatting Marks").clicked) b.queue(penmoro::command::VIEW_MARKS);
  group_separator(b);
  if (big(b, icons::one_page, "One Page", "Whole page in the window").clicked) b.queue(penmoro::command::VIEW_ONE_PAGE);
  if (big(b, icons::page_width, "Page Width", "Page as wide as the window").clicked) b.queue(penmoro::command::VIEW_PAGE_WIDTH);
  // The same text in every language.
  if (big(b, icons::search, "100 %", "Actual Size", true).clicked) b.queue(penmoro::command::VIEW_ZOOM_100);
  group_separator(b);
  const look::Response appearance = big(b, icons::appearance, "Appearance", "Light, white or dark");
  if (drop_down("appearance-menu", appearance)) {
    for (const auto& a : APPEARANCES)
      if (row_chosen(b.l, std::string(i18n::t(a.label)), b.view.appearance == a.look)) b.queue(std::string(a.id));
    ImGui::EndPopup();
  }
}

void table_tab(Body& b) { buttons(b, TABLE_ROWS); }

void header_footer_tab(Body& b) { buttons(b, HEADER_FOOTER_ROWS); }

}  // namespace ribbon::body

namespace ribbon {

using namespace body;

std::vector<std::string> command_ids() {
  std::vector<std::string> out;
  auto add = [&](std::string_view id) {
    if (!id.empty() && std::find(out.begin(), out.end(), id) == out.end()) out.emplace_back(id);
  };
  for (std::string_view id : OTHER_IDS) add(id);
  for (std::string_view id : HOME_IDS) add(id);
  for (float f : line_factors()) add(line_command(f));
  for (int i = 0; i < 8; ++i) add(penmoro::command::STYLE_PREFIX + std::to_string(i));
  for (const Button& r : REVIEW_ROWS) add(r.id);
  for (const Button& r : TABLE_ROWS) add(r.id);
  for (const Button& r : HEADER_FOOTER_ROWS) add(r.id);
  for (const MenuRow& r : MARGINS) add(r.id);
  for (const MenuRow& r : PAGE_NUMBERS) add(r.id);
  for (const MenuRow& r : TOC) add(r.id);
  for (const auto& a : APPEARANCES) add(a.id);
  for (const Paper& p : papers()) add(p.id);
  for (std::string_view w : watermark_presets()) add(std::string(penmoro::command::WATERMARK_PREFIX) + std::string(w));
  for (const penmoro::doc::Rgb c : page_colours()) add(colour_command(c));
  return out;
}

}  // namespace ribbon
