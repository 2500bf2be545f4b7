// The commands that open a dialog (link, command search, the document settings, insert, output
// and check dialogs), what their buttons do to the window's state, and the commands they hand on.
#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <variant>

#include "app/commands.h"
#include "app/dialog_kinds.h"
#include "command/ids.h"
#include "dialogs/bodies.h"
#include "dialogs/accessibility.h"
#include "dialogs/chart_grid.h"
#include "dialogs/dialogs.h"
#include "slidora/doc/dialog_inserts.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/header_footer.h"
#include "slidora/doc/utils.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/shape.h"
#include "plattform/utf8.h"

namespace app {

namespace gui = plattform::gui;
using dialogs::Choice;

void run_link(App& a, plattform::gui::Context&, std::string_view) {
  if (a.selection.empty()) return;
  const slidora::model::Shape* shape = nullptr;
  for (const slidora::model::Shape& s : a.current_slide().shapes) slidora::model::find_shape(s, a.selection.front(), shape);
  if (shape == nullptr) return;
  a.dialog = dialogs::Link{.address = shape->link.value_or(""), .shape = shape->id};
}

// A link belongs to one shape: with several selected it would name none of them.
bool has_selection_for_link(const App& a) { return a.selection.size() == 1; }

void run_command_search(App& a, plattform::gui::Context&, std::string_view) { a.dialog = dialogs::CommandQuery{}; }

namespace {

// A whole unsigned number, nothing after it.
std::optional<std::size_t> count_of(std::string_view text) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

const slidora::model::Shape* first_selected(const App& a) {
  if (a.selection.empty() || a.doc.deck.slides.empty()) return nullptr;
  const slidora::model::Shape* found = nullptr;
  for (const slidora::model::Shape& s : a.current_slide().shapes) slidora::model::find_shape(s, a.selection.front(), found);
  return found;
}

const slidora::model::Chart* chart_of(const slidora::model::Shape* s) {
  return s != nullptr ? std::get_if<slidora::model::Chart>(&s->kind.v) : nullptr;
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

// [SECTION] Openers and the commands the dialogs hand on

void run_table_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::TableSize{}; }

void run_insert_table(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = command::arg_of(id, command::INSERT_TABLE_SIZED);
  const auto comma = arg.find(',');
  if (comma == std::string_view::npos) return;
  const auto rows = count_of(arg.substr(0, comma));
  const auto columns = count_of(arg.substr(comma + 1));
  if (!rows || !columns || a.doc.deck.slides.empty()) return;
  dialogs::TableSize size{*rows, *columns};
  dialogs::clamp(size);
  a.edit.reset();
  const std::size_t slide = std::min(a.current, a.doc.deck.slides.size() - 1);
  a.selection = slidora::doc::insert_table(a.doc, slide, size.rows, size.columns);
  // Typing goes into its first cell, as into a new text box.
  if (a.selection.size() == 1)
    a.edit = slidora::doc::start_edit(a.doc.deck.slides[slide], a.selection, a.selection.front(), slidora::doc::CellTarget{},
                                      true, a.clock);
}

void run_symbol_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::Symbol{}; }

// Typed at the caret while a text is edited, else a small text box of its own.
void run_insert_symbol(App& a, gui::Context&, std::string_view id) {
  const auto code = count_of(command::arg_of(id, command::INSERT_SYMBOL_CHAR));
  if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF) || *code < 0x20 || a.doc.deck.slides.empty())
    return;
  std::string text;
  plattform::append_utf8(text, static_cast<char32_t>(*code));
  if (a.edit) {
    slidora::doc::type_text(a.doc, a.doc.deck.slides[a.current], *a.edit, text, a.clock);
    return;
  }
  a.selection = slidora::doc::insert_text_box(a.doc, std::min(a.current, a.doc.deck.slides.size() - 1), text);
}

// A box of 40 % of the slide's width holding "Text", edited with its text selected, so that what
// is typed replaces it.
void run_insert_text_box(App& a, gui::Context&, std::string_view) {
  if (a.doc.deck.slides.empty()) return;
  const std::size_t slide = std::min(a.current, a.doc.deck.slides.size() - 1);
  a.edit.reset();
  a.selection = slidora::doc::insert_text_box(a.doc, slide, slidora::i18n::t("Text"), 0.4f * a.doc.deck.width, 40, true);
  if (a.selection.size() != 1) return;
  a.edit = slidora::doc::start_edit(a.doc.deck.slides[slide], a.selection, a.selection.front(), slidora::doc::BodyTarget{}, false, a.clock);
}

// Today in the interface language: typed at the caret while a text is edited, else a text box
// of its own.
void run_insert_date(App& a, gui::Context&, std::string_view) {
  if (a.doc.deck.slides.empty()) return;
  const std::string date = slidora::doc::day_text(slidora::doc::local_today(), a.lang);
  if (a.edit) {
    slidora::doc::type_text(a.doc, a.doc.deck.slides[a.current], *a.edit, date, a.clock);
    return;
  }
  a.selection = slidora::doc::insert_text_box(a.doc, std::min(a.current, a.doc.deck.slides.size() - 1), date, 200, 30);
}

bool chart_selected(const App& a) { return chart_of(first_selected(a)) != nullptr; }

void run_chart_data(App& a, gui::Context&, std::string_view) {
  const slidora::model::Shape* shape = first_selected(a);
  const slidora::model::Chart* chart = chart_of(shape);
  if (chart == nullptr) return;
  a.dialog = dialogs::ChartData{.grid = dialogs::grid_of(*chart, a.lang), .shape = shape->id};
}

void run_header_footer_dialog(App& a, gui::Context&, std::string_view) { a.dialog = header_footer_of(a.doc.deck); }

void run_show_setup_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::ShowSetup{}; }

void run_rename_section(App& a, gui::Context&, std::string_view id) {
  const auto index = count_of(command::arg_of(id, command::SECTION_RENAME));
  if (!index || *index >= a.doc.deck.sections.size()) return;
  a.dialog = dialogs::RenameSection{.name = a.doc.deck.sections[*index].name, .section = *index};
}

void run_check_accessibility(App& a, gui::Context&, std::string_view) {
  dialogs::Accessibility d;
  for (dialogs::Finding& f : dialogs::accessibility(a.doc.deck, a.lang)) {
    dialogs::Problem p{.slide = f.slide, .text = std::move(f.message)};
    if (f.target == dialogs::Finding::Target::Shape) p.shape = f.shape;
    d.problems.push_back(std::move(p));
  }
  a.dialog = std::move(d);
}

void run_print_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::Print{}; }

void run_pictures_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::ExportPictures{}; }

// [SECTION] What the buttons do

dialogs::HeaderFooter header_footer_of(const slidora::model::Deck& deck) {
  dialogs::HeaderFooter d;
  bool text_found = false;
  for (const slidora::model::Slide& slide : deck.slides)
    for (const slidora::model::Shape& s : slide.shapes) {
      if (!s.placeholder) continue;
      switch (s.placeholder->kind) {
        case slidora::model::PhKind::Date:
          d.date = true;
          break;
        case slidora::model::PhKind::Number:
          d.number = true;
          break;
        case slidora::model::PhKind::Footer:
          d.footer = true;
          if (!text_found && s.text) {
            d.footer_text = s.text->plain();
            text_found = true;
          }
          break;
        default:
          break;
      }
    }
  return d;
}

void set_show(App& a, const slidora::model::ShowSetup& show) {
  if (a.doc.deck.show == show) return;
  a.doc.typing.reset();
  a.doc.snapshot();
  a.doc.deck.show = show;
}

bool closes_on_backdrop(const dialogs::DialogState& d) { return !std::holds_alternative<dialogs::ChartData>(d); }

Step answer(App&, const dialogs::TableSize& d, Choice c) {
  if (c != Choice::confirm) return {.open = false};
  dialogs::TableSize size = d;
  dialogs::clamp(size);
  return {.open = false,
          .then = std::string(command::INSERT_TABLE_SIZED) + std::to_string(size.rows) + "," + std::to_string(size.columns)};
}

Step answer(App&, const dialogs::Symbol& d, Choice c) {
  if (c != Choice::confirm || !d.chosen) return {.open = false};
  return {.open = false, .then = std::string(command::INSERT_SYMBOL_CHAR) + std::to_string(static_cast<std::uint32_t>(*d.chosen))};
}

// One undo step; a shape deleted meanwhile, or no longer a chart, keeps nothing. A value that
// is no number keeps the dialog open and the chart as it was (Apply is refused then anyway).
Step answer(App& a, const dialogs::ChartData& d, Choice c) {
  if (c != Choice::confirm || a.doc.deck.slides.empty()) return {.open = false};
  slidora::model::Shape* shape = slidora::model::find_shape_mut(a.doc.deck.slides[a.current].shapes, d.shape);
  slidora::model::Chart* chart = shape != nullptr ? std::get_if<slidora::model::Chart>(&shape->kind.v) : nullptr;
  std::optional<slidora::model::Chart> edited;
  if (chart != nullptr) {
    auto made = dialogs::applied(d.grid, *chart, a.lang);
    if (!made) return {};
    edited = std::move(*made);
  }
  a.doc.typing.reset();
  a.doc.snapshot();
  // The snapshot kept the deck as it was; the shape is still the one in the deck.
  if (edited) {
    chart = std::get_if<slidora::model::Chart>(&slidora::model::find_shape_mut(a.doc.deck.slides[a.current].shapes, d.shape)->kind.v);
    chart->categories = std::move(edited->categories);
    chart->series = std::move(edited->series);
  }
  return {.open = false};
}

Step answer(App& a, const dialogs::Print& d, Choice c) {
  if (c == Choice::confirm) a.print_deck(d.notes, d.hidden);
  return {.open = false};
}

Step answer(App& a, const dialogs::ExportPictures& d, Choice c) {
  if (c == Choice::confirm) a.export_pictures(d);
  return {.open = false};
}

Step answer(App&, const dialogs::ShowSetup&, Choice) { return {.open = false}; }

// A blank name, or a section gone meanwhile, changes nothing; the dialog closes either way.
Step answer(App& a, const dialogs::RenameSection& d, Choice c) {
  if (c != Choice::confirm) return {.open = false};
  std::string name = trimmed(d.name);
  if (name.empty() || d.section >= a.doc.deck.sections.size()) return {.open = false};
  a.doc.typing.reset();
  a.doc.snapshot();
  a.doc.deck.sections[d.section].name = std::move(name);
  return {.open = false};
}

Step answer(App& a, const dialogs::HeaderFooter& d, Choice c) {
  if (c != Choice::confirm) return {.open = false};
  a.doc.typing.reset();
  a.doc.snapshot();
  slidora::doc::header_footer(a.doc.deck,
                     {.date = d.date, .number = d.number, .footer = d.footer, .footer_text = d.footer_text,
                      .not_on_title = d.not_on_title},
                     slidora::doc::local_today(), a.lang);
  return {.open = false};
}

// "Gehe zu": the problem's slide and shape (none: nothing selected), shown in the Format tab.
Step answer(App& a, const dialogs::Accessibility& d, Choice c) {
  if (c != Choice::confirm || !d.go || *d.go >= d.problems.size() || a.doc.deck.slides.empty()) return {.open = false};
  const dialogs::Problem& p = d.problems[*d.go];
  a.current = std::min(p.slide, a.doc.deck.slides.size() - 1);
  a.edit.reset();
  a.selection.clear();
  if (p.shape && slidora::model::find_shape_mut(a.doc.deck.slides[a.current].shapes, *p.shape) != nullptr)
    a.selection = {*p.shape};
  a.prefs.inspector = prefs::InspectorTab::Format;
  a.save_prefs();
  return {.open = false};
}

// "Auf diesem Computer …" saves under a name the user chooses; "In Orbela" into the file store.
Step answer(App&, const dialogs::SaveWhere&, Choice c) {
  switch (c) {
    case Choice::other:
      return {.open = false, .then = command::FILE_SAVE_AS};
    case Choice::confirm:
      return {.open = false, .then = command::FILE_ORBELA_SAVE};
    case Choice::cancel:
      break;
  }
  return {.open = false};
}

// [SECTION] Bodies: the fields are the dialog's own; the deck's show settings are edited here

std::optional<Choice> body(App&, const look::Palette& l, dialogs::TableSize& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::Symbol& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App& a, const look::Palette& l, dialogs::ChartData& d) { return dialogs::draw(l, d, a.lang); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::Print& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::ExportPictures& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::RenameSection& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::HeaderFooter& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App&, const look::Palette& l, dialogs::Accessibility& d) { return dialogs::draw(l, d); }
std::optional<Choice> body(App& a, const look::Palette& l, dialogs::SaveWhere& d) {
  return dialogs::draw(l, d, a.doc.name(slidora::i18n::t("Untitled")));
}

// Each click is one undo step of its own; a click that changes nothing takes none.
std::optional<Choice> body(App& a, const look::Palette& l, dialogs::ShowSetup& d) {
  slidora::model::ShowSetup show = a.doc.deck.show;
  const std::optional<Choice> choice = dialogs::draw(l, d, show);
  set_show(a, show);
  return choice;
}

}  // namespace app
