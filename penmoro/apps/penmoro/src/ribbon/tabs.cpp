// The bodies of the Insert, Design, Layout, References, Review, View, Table and Header & Footer
// tabs, with the drop-down menus their buttons open.
#include <algorithm>

#include "icons/icons.h"
#include "editor/ids.h"
#include "look/greyed.h"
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
    {"Normal", command::MARGINS_NORMAL},
    {"Narrow", command::MARGINS_NARROW},
    {"Moderate", command::MARGINS_MODERATE},
    {"Wide", command::MARGINS_WIDE},
};
constexpr MenuRow PAGE_NUMBERS[] = {
    {"None", command::PAGE_NUMBERS_NONE},
    {"Bottom Center", command::PAGE_NUMBERS_CENTER},
    {"Bottom Right", command::PAGE_NUMBERS_RIGHT},
};
constexpr MenuRow TOC[] = {{"Insert Table of Contents", command::TOC_INSERT}, {"Update Table", command::TOC_UPDATE}};
constexpr struct {
  std::string_view label;
  settings::Appearance look;
  std::string_view id;
} APPEARANCES[] = {
    {"Like the System", settings::Appearance::System, command::LOOK_SYSTEM},
    {"Light", settings::Appearance::Light, command::LOOK_LIGHT},
    {"White", settings::Appearance::White, command::LOOK_WHITE},
    {"Dark", settings::Appearance::Dark, command::LOOK_DARK},
};

constexpr Button REVIEW_ROWS[] = {
    {icons::spelling, "Spelling", "Spelling and Grammar", command::TOOLS_SPELLING, true},
    {icons::words, "Word Count", "Word Count", command::TOOLS_WORD_COUNT},
    {nullptr, {}, {}, {}},
    {icons::search, "Find", "Find", command::EDIT_FIND, true},
    {icons::replace, "Replace", "Find and Replace", command::EDIT_REPLACE},
};
constexpr Button TABLE_ROWS[] = {
    {icons::table_add, "Insert Above", "Insert Above", command::TABLE_ROW_ABOVE},
    {icons::table_add, "Insert Below", "Insert Below", command::TABLE_ROW_BELOW},
    {icons::table_add, "Insert Left", "Insert Left", command::TABLE_COL_LEFT},
    {icons::table_add, "Insert Right", "Insert Right", command::TABLE_COL_RIGHT},
    {nullptr, {}, {}, {}},
    {icons::table_remove, "Delete Row", "Delete Row", command::TABLE_DELETE_ROW},
    {icons::table_remove, "Delete Column", "Delete Column", command::TABLE_DELETE_COL},
    {icons::table_remove, "Delete Table", "Delete Table", command::TABLE_DELETE},
};
constexpr Button HEADER_FOOTER_ROWS[] = {
    {icons::page_number, "Page Number", "Insert the page number", command::INSERT_FIELD_PAGE},
    {icons::page_number, "Number of Pages", "Insert the number of pages", command::INSERT_FIELD_PAGES},
    {icons::date, "Date", "Today's date", command::INSERT_DATE},
    {nullptr, {}, {}, {}},
    {icons::story_header, "Go to Header", "Go to Header", command::STORY_HEADER},
    {icons::story_footer, "Go to Footer", "Go to Footer", command::STORY_FOOTER},
    {nullptr, {}, {}, {}},
    {icons::close_band, "Close Header and Footer", "Back to the text ({})", command::STORY_BODY, false, plattform::gui::Key::escape},
};

// The Home tab's fixed ids; the line-spacing and style ids come from their own lists.
constexpr std::string_view HOME_IDS[] = {
    command::EDIT_PASTE, command::EDIT_CUT, command::EDIT_COPY, command::FMT_PAINTER, command::FMT_GROW, command::FMT_SHRINK, command::CASE_SENTENCE, command::CASE_LOWER,
    command::CASE_UPPER, command::CASE_TITLE, command::CASE_TOGGLE, command::FMT_CLEAR, command::FMT_FONT_DIALOG, command::FMT_BOLD, command::FMT_ITALIC,
    command::FMT_UNDERLINE, command::FMT_STRIKE, command::FMT_SUB, command::FMT_SUPER, command::PARA_BULLETS, command::PARA_NUMBERS, command::PARA_OUTDENT,
    command::PARA_INDENT, command::FMT_PARAGRAPH, command::PARA_LEFT, command::PARA_CENTER, command::PARA_RIGHT, command::PARA_JUSTIFY,
};

// The ids of plain buttons drawn outside the tables above.
constexpr std::string_view OTHER_IDS[] = {
    command::INSERT_PAGE_BREAK, command::INSERT_PICTURE, command::INSERT_LINK, command::STORY_HEADER, command::STORY_FOOTER, command::INSERT_DATE,
    command::DESIGN_BORDER, command::PARA_PAGE_BREAK_BEFORE, command::TOC_UPDATE, command::VIEW_RULER, command::VIEW_NAV, command::VIEW_MARKS,
    command::VIEW_ONE_PAGE, command::VIEW_PAGE_WIDTH, command::VIEW_ZOOM_100, command::PAGE_PORTRAIT, command::PAGE_LANDSCAPE,
    command::WATERMARK_PICTURE, command::WATERMARK_DIALOG, command::WATERMARK_NONE, command::DESIGN_COLOR_NONE,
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
  return big_shown(b, icon, std::string(i18n::t(label)), commands::with_shortcut(label, id));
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
    std::string tip = r.keyed ? commands::with_shortcut(r.tip, r.id) : std::string(i18n::t(r.tip));
    if (r.named != plattform::gui::Key::unknown) tip = plattform::fill(tip, std::vector{commands::key_text(r.named)});
    const look::Greyed greyed(b.off(r.id));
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
    if (row_chosen(b.l, preset, text && *text == preset)) b.queue(std::string(command::WATERMARK_PREFIX) + std::string(preset));
  if (row_chosen(b.l, std::string(i18n::t("Picture Watermark…")), picture)) b.queue(command::WATERMARK_PICTURE);
  if (row_chosen(b.l, std::string(i18n::t("Custom Watermark…")), false)) b.queue(command::WATERMARK_DIALOG);
  if (row_chosen(b.l, std::string(i18n::t("Remove Watermark")), !text && !picture)) b.queue(command::WATERMARK_NONE);
  ImGui::EndPopup();
}

void page_colour_menu(Body& b, const look::Response& r) {
  if (!drop_down("page-colour-menu", r)) return;
  if (row_chosen(b.l, std::string(i18n::t("No Color")), !b.view.editor.doc.page_color)) b.queue(command::DESIGN_COLOR_NONE);
  if (const auto c = swatch_grid(page_colours(), 5)) {
    b.queue(colour_command(*c));
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace

void insert_tab(Body& b) {
  if (const look::Greyed greyed(b.off(command::INSERT_PAGE_BREAK)); big_shown(b, icons::page_break, std::string(i18n::t("Page Break")), commands::with_chord("Page Break", PAGE_BREAK_KEYS)).clicked) b.queue(command::INSERT_PAGE_BREAK);
  group_separator(b);
  table_menu(b, big(b, icons::table, "Table", "Insert Table"));
  if (const look::Greyed greyed(b.off(command::INSERT_PICTURE)); big(b, icons::picture, "Picture", "Insert a picture from a file").clicked) b.queue(command::INSERT_PICTURE);
  if (const look::Greyed greyed(b.off(command::INSERT_LINK)); big_keyed(b, icons::link, "Link", command::INSERT_LINK).clicked) b.queue(command::INSERT_LINK);
  group_separator(b);
  page_number_menu(b, big(b, icons::page_number, "Page Number", "Page numbers at the bottom of every page"));
  if (big(b, icons::story_header, "Header", "Edit the header (double-click the top of a page)").clicked)
    b.queue(command::STORY_HEADER);
  if (big(b, icons::story_footer, "Footer", "Edit the footer (double-click the bottom of a page)").clicked)
    b.queue(command::STORY_FOOTER);
  if (const look::Greyed greyed(b.off(command::INSERT_DATE)); big(b, icons::date, "Date", "Today's date").clicked) b.queue(command::INSERT_DATE);
  symbol_menu(b, big(b, icons::symbol, "Symbol", "Insert a symbol"));
}

void design_tab(Body& b) {
  watermark_menu(b, big(b, icons::watermark, "Watermark", "Text or a logo on every page"));
  page_colour_menu(b, big(b, icons::page_color, "Page Color", "Background colour of the pages"));
  if (const look::Greyed greyed(b.off(command::DESIGN_BORDER)); big(b, icons::page_border, "Page Borders", "A line around every page").clicked) b.queue(command::DESIGN_BORDER);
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
    if (row_chosen(b.l, std::string(i18n::t("Portrait")), !d.landscape())) b.queue(command::PAGE_PORTRAIT);
    if (row_chosen(b.l, std::string(i18n::t("Landscape")), d.landscape())) b.queue(command::PAGE_LANDSCAPE);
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
    b.queue(command::PARA_PAGE_BREAK_BEFORE);
}

void references_tab(Body& b) {
  const look::Response toc = big(b, icons::toc, "Table of Contents", "Table of contents from the headings");
  if (drop_down("toc-menu", toc)) {
    rows_menu(b, TOC, std::nullopt);
    ImGui::EndPopup();
  }
  if (const look::Greyed greyed(b.off(command::TOC_UPDATE)); big(b, icons::toc, "Update Table", "Update the page numbers of the table of contents").clicked) b.queue(command::TOC_UPDATE);
}

void review_tab(Body& b) { buttons(b, REVIEW_ROWS); }

void view_tab(Body& b) {
  if (const look::Greyed greyed(b.off(command::VIEW_RULER)); big(b, icons::ruler, "Ruler", "Show or hide the ruler").clicked) b.queue(command::VIEW_RULER);
  if (const look::Greyed greyed(b.off(command::VIEW_NAV)); big(b, icons::sidebar, "Navigation", "Headings of the document").clicked) b.queue(command::VIEW_NAV);
  if (const look::Greyed greyed(b.off(command::VIEW_MARKS)); big(b, icons::pilcrow, "Formatting Marks", "Show Formatting Marks").clicked) b.queue(command::VIEW_MARKS);
  group_separator(b);
  if (const look::Greyed greyed(b.off(command::VIEW_ONE_PAGE)); big(b, icons::one_page, "One Page", "Whole page in the window").clicked) b.queue(command::VIEW_ONE_PAGE);
  if (const look::Greyed greyed(b.off(command::VIEW_PAGE_WIDTH)); big(b, icons::page_width, "Page Width", "Page as wide as the window").clicked) b.queue(command::VIEW_PAGE_WIDTH);
  // The same text in every language.
  if (big(b, icons::search, "100 %", "Actual Size", true).clicked) b.queue(command::VIEW_ZOOM_100);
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
  for (int i = 0; i < 8; ++i) add(command::STYLE_PREFIX + std::to_string(i));
  for (const Button& r : REVIEW_ROWS) add(r.id);
  for (const Button& r : TABLE_ROWS) add(r.id);
  for (const Button& r : HEADER_FOOTER_ROWS) add(r.id);
  for (const MenuRow& r : MARGINS) add(r.id);
  for (const MenuRow& r : PAGE_NUMBERS) add(r.id);
  for (const MenuRow& r : TOC) add(r.id);
  for (const auto& a : APPEARANCES) add(a.id);
  for (const Paper& p : papers()) add(p.id);
  for (std::string_view w : watermark_presets()) add(std::string(command::WATERMARK_PREFIX) + std::string(w));
  for (const penmoro::doc::Rgb c : page_colours()) add(colour_command(c));
  return out;
}

}  // namespace ribbon
