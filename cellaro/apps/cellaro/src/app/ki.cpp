// The assistant on the window's document: one tool call at a time through the document's
// history (one undo step per edit), the context text, the per-frame step and the side panel.
//
// [SECTION] Frame  [SECTION] Reading and writing  [SECTION] Formatting  [SECTION] Structure
// [SECTION] Rules, lists, names  [SECTION] Dispatch  [SECTION] Chat
#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "app/app.h"
#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "cellaro/doc/changes.h"
#include "grid/grid.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "konto_ui/fonts.h"
#include "ki/args.h"
#include "ki/cells.h"
#include "ki/tools.h"
#include "theme/theme.h"

namespace app {

namespace gui = plattform::gui;
namespace act = cellaro::doc::act;
using Json = nlohmann::json;
using Outcome = std::pair<bool, std::string>;

namespace {

// [SECTION] Frame

Outcome ok(std::string text) { return {false, std::move(text)}; }
Outcome failed(std::string text) { return {true, std::move(text)}; }

// What every tool gets: the window, its arguments, the sheet "blatt" names and the values of
// the last recalculation as they stood when the call began.
struct Call {
  App& app;
  const Json& args;
  std::size_t sheet;
  const cellaro::kern::Calc& calc;

  const Json& operator[](std::string_view key) const { return ki::arg(args, key); }
  cellaro::doc::Doc& doc() const { return app.doc; }
  const cellaro::kern::Sheet& on() const { return app.doc.book.sheets[sheet]; }
};

std::string in_quotes(std::string_view s) { return "„" + std::string(s) + "“"; }

// Runs a command of the table; without a toolkit context (never in a window) `fallback`.
template <class Fallback>
void run_command(App& app, std::string_view id, Fallback fallback) {
  if (app.ctx != nullptr) app.run(*app.ctx, id);
  else fallback();
}

// [SECTION] Reading and writing

Outcome read_workbook(Call& c) { return ok(c.app.ki_context()); }

Outcome read_area(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  return ok(ki::read_area(c.doc().book, c.calc, c.sheet, *area));
}

Outcome write_cells(Call& c) {
  auto written = ki::write_cells(c.doc().book, c.sheet, c.args, cellaro::doc::this_year());
  if (!written) return failed(written.error().message);
  std::size_t n = written->count;
  c.doc().change(act::replace_book(std::move(written->book)));
  return ok(fmt::format("{} Zellen geschrieben.", n));
}

// [SECTION] Formatting

// The largest and smallest font sizes the style commands offer, and the widest column.
constexpr float MIN_SIZE = 6, MAX_SIZE = 96;
constexpr double MAX_WIDTH = 2000;
constexpr std::uint32_t MAX_FITS = 61;

std::optional<cellaro::kern::Text> number_format(std::string_view word) {
  if (word == "zahl") return cellaro::kern::Text("#,##0.00");
  if (word == "datum") return cellaro::kern::Text("DD.MM.YYYY");
  if (word == "prozent") return cellaro::kern::Text("0%");
  if (word == "waehrung") return cellaro::kern::Text("#,##0.00 €");
  if (word == "standard" || word.empty()) return std::nullopt;
  return cellaro::kern::Text(cellaro::kern::numfmt::convert(word, cellaro::kern::numfmt::Direction::ToEnglish));
}

std::uint8_t alignment(std::string_view word) {
  if (word == "links") return 1;
  if (word == "mitte") return 2;
  if (word == "rechts") return 3;
  return 0;
}

// The style changes the arguments ask for; an absent argument leaves its attribute alone.
cellaro::kern::Workbook::Change style_change(const Call& c) {
  std::optional<std::optional<cellaro::kern::Text>> format;
  if (c["zahlenformat"].is_string()) format = number_format(ki::text(c["zahlenformat"]));
  auto fill = ki::colour(c["fuellfarbe"]);
  auto color = ki::colour(c["schriftfarbe"]);
  auto bold = ki::flag(c["fett"]), italic = ki::flag(c["kursiv"]);
  auto underline = ki::flag(c["unterstrichen"]), wrap = ki::flag(c["umbruch"]);
  std::optional<float> size;
  if (auto n = ki::number(c["groesse"])) size = static_cast<float>(std::clamp<double>(*n, MIN_SIZE, MAX_SIZE));
  std::optional<std::uint8_t> align;
  if (c["ausrichtung"].is_string()) align = alignment(ki::text(c["ausrichtung"]));
  return [=](cellaro::kern::Style& s) {
    if (format) s.format = *format;
    if (fill) s.fill = fill->rgb;
    if (color) s.color = color->rgb;
    if (bold) s.bold = *bold;
    if (italic) s.italic = *italic;
    if (underline) s.underline = *underline;
    if (wrap) s.wrap = *wrap;
    if (size) s.size = *size;
    if (align) s.align = *align;
  };
}

std::string border_word(std::string_view word) {
  if (word == "alle") return "all";
  if (word == "aussen") return "outside";
  if (word == "unten") return "bottom";
  return "none";
}

Outcome format(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  auto width = ki::number(c["spaltenbreite"]);
  std::optional<std::string> fixed;
  if (width && *width > 0) fixed = fmt::format("{}", std::min(*width, MAX_WIDTH));
  c.doc().change(act::format_tool(c.sheet, *area, style_change(c), fixed));

  if (width && *width == 0 && c.on().used()) {
    // Each column measured on the tool's sheet and fitted as its own step.
    const std::uint32_t last = std::min(area->c1, area->c0 + (MAX_FITS - 1));
    for (std::uint32_t col = area->c0;; ++col) {
      const std::size_t shown = std::exchange(c.doc().sheet, c.sheet);
      const float w = grid::fit_width(c.doc(), col);
      c.doc().sheet = shown;
      const std::size_t sheet = c.sheet;
      c.doc().change([sheet, col, w](cellaro::doc::Doc& d) { d.book.sheets[sheet].widths.set(col, w); });
      if (col == last) break;
    }
  }

  if (c["rahmen"].is_string()) {
    const std::string id = "border." + border_word(ki::text(c["rahmen"]));
    const std::size_t shown = std::exchange(c.doc().sheet, c.sheet);
    const cellaro::doc::Sel sel = std::exchange(c.doc().sel, cellaro::doc::Sel{{area->r0, area->c0}, {area->r1, area->c1}});
    run_command(c.app, id, [&] { c.app.borders(id.substr(7)); });
    c.doc().sheet = shown;
    c.doc().sel = sel;
  }
  return ok(area->a1() + " formatiert.");
}

// [SECTION] Structure

Outcome make_table(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  const auto style = static_cast<std::uint8_t>(std::min<std::uint64_t>(ki::count(c["stil"]).value_or(1), 255));
  const auto footer = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(ki::count(c["fusszeilen"]).value_or(0), cellaro::kern::addr::ROWS));
  std::optional<std::string> name;
  if (std::string n = ki::text(c["name"]); !n.empty()) {
    // Table names are unique in the workbook: a name in use keeps the free one instead.
    bool taken = false;
    for (const cellaro::kern::Sheet& sh : c.doc().book.sheets)
      for (const cellaro::kern::Table& t : sh.tables) taken = taken || cellaro::kern::text::ascii_iequal(t.name.view(), n);
    if (!taken) name = std::move(n);
  }
  const cellaro::kern::Area over = act::limited(c.on(), *area);
  c.doc().change(act::table_tool(c.sheet, over, style, footer, std::move(name)));
  return ok("Tabelle über " + area->a1() + " angelegt.");
}

cellaro::kern::ChartKind chart_kind_of_word(std::string_view word) {
  constexpr std::array<std::string_view, 8> WORDS = {"saeulen", "gestapelt", "balken", "linie",
                                                     "flaeche", "kreis",     "ring",   "punkte"};
  for (std::size_t i = 0; i < WORDS.size(); ++i)
    if (word == WORDS[i]) return static_cast<cellaro::kern::ChartKind>(i);
  return cellaro::kern::ChartKind::Column;
}

Outcome make_chart(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  const cellaro::kern::Area data = act::limited(c.on(), *area);
  c.doc().change(act::chart_tool(c.sheet, chart_kind_of_word(ki::text(c["art"])), data, ki::text(c["titel"])));
  return ok("Diagramm angelegt.");
}

Outcome sheet(Call& c) {
  const std::string action = ki::text(c["aktion"]);
  cellaro::doc::Doc& d = c.doc();
  if (action == "umbenennen") {
    cellaro::kern::Workbook copy = d.book;
    if (auto renamed = copy.rename_sheet(c.sheet, ki::text(c["name"])); !renamed)
      return failed(renamed.error().message);
    d.change(act::replace_book(std::move(copy)));
    return ok("Umbenannt.");
  }
  if (action == "anlegen") {
    std::optional<std::string> name;
    if (std::string n = ki::text(c["name"]); !n.empty()) name = std::move(n);
    d.change([add = act::sheet_tool(std::move(name))](cellaro::doc::Doc& doc) {
      add(doc);
      doc.sheet = doc.sheet + 1;
      doc.sel = {};
      doc.object = {};
    });
    return ok("Blatt " + in_quotes(d.current().name.view()) + " angelegt.");
  }
  d.sheet = c.sheet;
  d.object = {};
  return ok("Blatt " + in_quotes(d.current().name.view()) + " gewählt.");
}

Outcome rows_cols(Call& c) {
  bool rows = true;
  auto span = ki::row_span(c["zeilen"]);
  if (!span) {
    rows = false;
    span = ki::col_span(c["spalten"]);
  }
  if (!span) return failed("Bitte 'zeilen' (z. B. 5:7) oder 'spalten' (z. B. C:E) angeben.");
  // Inside the sheet, and a span written backwards counts as its first line.
  const std::uint32_t last_index = rows ? cellaro::kern::addr::LAST_ROW : cellaro::kern::addr::LAST_COL;
  const std::uint32_t first = std::min(span->first, last_index);
  std::uint32_t last = std::clamp(span->last, first, last_index);
  const std::string action = ki::text(c["aktion"]);
  cellaro::doc::Doc& d = c.doc();
  if (action == "einfuegen" || action == "loeschen") {
    std::int64_t by = std::int64_t{last} - first + 1;
    if (action == "einfuegen") by = std::min<std::int64_t>(by, rows ? act::MAX_INSERT_ROWS : act::MAX_INSERT_COLS);
    else by = -by;
    // Tried on a copy: an insertion that would push cells off the sheet changes nothing.
    cellaro::kern::Workbook copy = d.book;
    if (auto shifted = copy.shift(c.sheet, rows, first, by); !shifted) return failed(shifted.error().message);
    d.change(act::replace_book(std::move(copy)));
  } else {
    d.change(act::rows_cols_tool(c.sheet, rows, first, last, action == "ausblenden" ? action : "einblenden"));
  }
  return ok("Erledigt.");
}

Outcome sort(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  std::optional<std::uint32_t> col;
  if (c["spalte"].is_string()) col = cellaro::kern::addr::parse_col(plattform::trim(ki::text(c["spalte"])));
  if (!col) return failed("Die Spalte fehlt (z. B. C).");
  const bool descending = ki::flag(c["absteigend"]).value_or(false);
  const bool header = ki::flag(c["kopfzeile"]).value_or(true);
  c.doc().change(act::sort_tool(c.sheet, *area, *col, descending ? "absteigend" : "", header, c.calc));
  return ok("Sortiert.");
}

Outcome filter(Call& c) {
  const bool on = ki::flag(c["an"]).value_or(true);
  c.doc().change(act::filter_tool(c.sheet, on, ki::area(c["bereich"])));
  return ok(on ? "Filter eingeschaltet." : "Filter ausgeschaltet.");
}

Outcome freeze(Call& c) {
  const auto rows = std::min<std::uint64_t>(ki::count(c["zeilen"]).value_or(0), cellaro::kern::addr::ROWS);
  const auto cols = std::min<std::uint64_t>(ki::count(c["spalten"]).value_or(0), cellaro::kern::addr::COLS);
  c.doc().change(act::freeze_tool(c.sheet, static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(cols)));
  return ok("Fixiert.");
}

Outcome view(Call& c) {
  const bool canvas = ki::text(c["art"]) == "blatt";
  run_command(c.app, canvas ? command::VIEW_SHEET : command::VIEW_GRID,
              [&] { c.app.view = canvas ? View::Canvas : View::Grid; });
  return ok("Ansicht gewechselt.");
}

// [SECTION] Rules, lists, names

cellaro::kern::Look highlight(std::string_view word) {
  if (word == "gruen") return {cellaro::kern::Rgb{0xD5, 0xEE, 0xDC}, cellaro::kern::Rgb{0x1E, 0x5E, 0x34}, false};
  if (word == "gelb") return {cellaro::kern::Rgb{0xFC, 0xEF, 0xB5}, cellaro::kern::Rgb{0x7A, 0x5B, 0x00}, false};
  return {cellaro::kern::Rgb{0xF9, 0xD7, 0xD5}, cellaro::kern::Rgb{0x9C, 0x1C, 0x14}, false};
}

Outcome rule(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  const cellaro::kern::Look look = highlight(ki::text(c["farbe"]));
  const std::string word = ki::text(c["regel"]);
  std::optional<cellaro::kern::RuleKind> kind;
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> COMPARE = {
      {{"groesser", ">"}, {"kleiner", "<"}, {"gleich", "="}, {"zwischen", "between"}}};
  for (auto [w, op] : COMPARE) {
    if (word != w) continue;
    auto value = ki::number_or_text(c["wert"]);
    if (!value) return failed("Der Wert fehlt.");
    const double value2 = ki::number_or_text(c["wert2"]).value_or(*value);
    kind = cellaro::kern::rule::Compare{cellaro::kern::Text(op), *value, value2, look};
  }
  if (word == "enthaelt") kind = cellaro::kern::rule::Contains{cellaro::kern::Text(ki::text(c["wert"])), look};
  if (word == "doppelte") kind = cellaro::kern::rule::Duplicates{look};
  if (word == "obere" || word == "untere") {
    double n = ki::number_or_text(c["wert"]).value_or(10);
    n = std::isnan(n) ? 10 : std::trunc(std::clamp(n, 0.0, 4294967295.0));
    kind = cellaro::kern::rule::Top{static_cast<std::uint32_t>(n), look, word == "untere"};
  }
  if (word == "farbskala")
    kind = cellaro::kern::rule::ColorScale{cellaro::kern::Rgb{0xF8, 0x69, 0x6B}, cellaro::kern::Rgb{0xFF, 0xEB, 0x84}, cellaro::kern::Rgb{0x63, 0xBE, 0x7B}};
  if (word == "datenbalken") kind = cellaro::kern::rule::DataBar{cellaro::kern::Rgb{0x63, 0x8E, 0xC6}};
  // Without a rule the call removes the rules over the area.
  cellaro::kern::Rule r{kind.value_or(cellaro::kern::RuleKind{}), *area};
  c.doc().change(act::rule_tool(c.sheet, kind ? "" : "loeschen", std::move(r)));
  return ok("Bedingte Formatierung gesetzt.");
}

// The list field of a validation holds at most 255 characters, the commas included.
constexpr std::size_t LIST_FIELD = 256;

Outcome list(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  std::vector<cellaro::kern::Text> values;
  std::size_t length = 0;
  bool comma = false;
  if (const Json& werte = c["werte"]; werte.is_array()) {
    for (const Json& v : werte) {
      if (!v.is_string()) continue;
      const std::string& s = v.get_ref<const std::string&>();
      comma = comma || s.find(',') != std::string::npos;
      length += cellaro::kern::text::count_chars(s) + 1;
      values.emplace_back(s);
    }
  }
  if (comma || length > LIST_FIELD)
    return failed(
        "Die Werte einer Auswahlliste dürfen kein Komma enthalten und zusammen höchstens 255 Zeichen lang sein. "
        "Bitte die Werte in Zellen schreiben und die Liste auf diesen Bereich legen.");
  c.doc().change(act::list_tool(c.sheet, *area, std::move(values)));
  return ok("Auswahlliste gesetzt.");
}

Outcome note(Call& c) {
  auto at = ki::cell(c["zelle"]);
  if (!at) return failed("Die Zelle fehlt.");
  c.doc().change(act::note(c.sheet, *at, ki::text(c["text"])));
  return ok("Notiz gesetzt.");
}

Outcome define_name(Call& c) {
  auto area = ki::area(c["bereich"]);
  if (!area) return failed(std::string(ki::NO_AREA));
  const std::string name = ki::text(c["name"]);
  // The names dialog's rules: a name the formulas could not use is refused here too.
  if (!dialogs::valid_name(name))
    return failed(
        "Der Name darf nur Buchstaben, Ziffern, _ und . enthalten und kein Zellbezug sein; der Bezug muss gültig "
        "sein.");
  const std::string ref = cellaro::kern::formula::quote_sheet(c.on().name.view()) + "!" + ki::absolute(*area);
  auto formula = cellaro::kern::Formula::parse(ref, cellaro::kern::Notation::english());
  if (!formula) return failed(formula.error().message);
  c.doc().change(act::define_name(name, std::move(*formula)));
  return ok("Name definiert.");
}

// [SECTION] Dispatch

struct Tool {
  std::string_view name;
  Outcome (*run)(Call&);
};

// In the catalogue's order.
constexpr Tool TOOLS[] = {
    {"arbeitsmappe_lesen", read_workbook}, {"bereich_lesen", read_area},
    {"zellen_schreiben", write_cells},     {"formatieren", format},
    {"tabelle_erstellen", make_table},     {"diagramm_erstellen", make_chart},
    {"blatt", sheet},                      {"zeilen_spalten", rows_cols},
    {"sortieren", sort},                   {"bedingte_formatierung", rule},
    {"dropdown_liste", list},              {"filter", filter},
    {"fixieren", freeze},                  {"notiz", note},
    {"name_definieren", define_name},      {"ansicht", view},
};

}  // namespace

std::pair<bool, std::string> App::ki_call(std::string_view name, const Json& args) {
  // Typed input, formulas read back and the model's messages in German, whatever the
  // interface speaks; the scope puts the previous language back on every way out.
  cellaro::kern::LangScope german(cellaro::kern::Lang::De);
  std::size_t sheet = doc.sheet;
  if (const Json& blatt = ki::arg(args, "blatt"); blatt.is_string() && !blatt.get_ref<const std::string&>().empty()) {
    const std::string& wanted = blatt.get_ref<const std::string&>();
    auto found = doc.book.sheet_index(wanted);
    if (!found) return failed("Es gibt kein Blatt " + in_quotes(wanted) + ".");
    sheet = *found;
  }
  doc.finish_recalc();  // the tools read and sort by current values
  const cellaro::kern::Calc calc = doc.calc;
  const Tool* tool = nullptr;
  for (const Tool& t : TOOLS)
    if (t.name == name) tool = &t;
  if (tool == nullptr) return failed("Unbekanntes Werkzeug " + std::string(name) + ".");
  Call call{*this, args, sheet, calc};
  Outcome out = tool->run(call);
  if (out.first) return out;
  const cellaro::kern::Pos cursor = doc.sel.cursor;
  const cellaro::kern::Input& input = doc.current().input(cursor.row, cursor.col);
  const auto* value = std::get_if<cellaro::kern::Value>(&input);
  if (value != nullptr && value->is_empty()) grid.reveal = true;
  return out;
}

std::string App::ki_context() const { return ki::context(doc, view == View::Canvas); }

// [SECTION] Chat

namespace {

// The chat's threads ask for repaints through a shared handle: the loop's own, or for a
// context the loop does not own (tests) one that does not own it either.
konto_ui::ki::ContextPtr shared(gui::Context& ctx) {
  std::shared_ptr<gui::Context> s = shared_ui();
  if (s.get() == &ctx) return s;
  return {std::shared_ptr<void>(), &ctx};
}

constexpr float BUTTON_HEIGHT = 24;

constexpr float PANEL_WIDTH = 340;
constexpr float PANEL_MARGIN = 12;

}  // namespace

void App::ki_frame(gui::Context& ctx, bool signed_in) {
  chat.sprache = plattform::interface_lang();
  konto_ui::ki::ContextPtr k = shared(ctx);
  chat.angemeldet(k, signed_in);
  if (chat.aufrufe.empty()) return;
  // Every tool works on this window's document alone and is one undo step, and a name outside
  // the catalogue only answers that there is no such tool: every call runs at once.
  konto_ui::ki::Toolbox toolbox;
  for (const konto_ui::ki::Aufruf& a : chat.aufrufe) toolbox.trusted.emplace(a.name);
  toolbox.ausfuehren = [this](const konto_ui::ki::Aufruf& a) {
    auto [error, text] = ki_call(a.name, a.args);
    return konto_ui::ki::Ergebnis{a.id, std::move(text), error, false};
  };
  toolbox.kontext = [this] { return ki_context(); };
  chat.ausfuehren(k, toolbox);
}

float App::ki_button_width() const {
  if (chat.zustand != konto_ui::ki::Verfuegbarkeit::Ja) return 0;
  // As the chat lays its button out: the spark, the name and a margin.
  const konto_ui::fonts::FontId id = konto_ui::fonts::semibold(12.5f);
  ImFont* font = konto_ui::fonts::im_font(id);
  const std::string_view name = "Orbela AI";
  const float text = font != nullptr ? font->CalcTextSizeA(id.size, FLT_MAX, 0, name.data(), name.data() + name.size()).x
                                     : 0;
  return text + BUTTON_HEIGHT + 8;
}

void App::ki_button(gui::Rect r) {
  ImGui::SetCursorScreenPos({r.min.x, r.min.y});
  chat.knopf(theme::palette(look, std::nullopt), BUTTON_HEIGHT);
}

void App::ki_panel(gui::Context& ctx, gui::Rect area, float& right) {
  if (!chat.offen || chat.zustand != konto_ui::ki::Verfuegbarkeit::Ja) return;
  const look::Palette& p = theme::palette(look, std::nullopt);
  const std::array<std::string, 3> suggestions = {
      std::string(i18n::t("Put a total below the selected numbers")),
      std::string(i18n::t("Make a column chart from the table")),
      std::string(i18n::t("Create a 12-month sales overview"))};

  const float x = std::max(area.min.x, right - PANEL_WIDTH);
  right = x;
  ImGui::SetNextWindowPos({x, area.min.y});
  ImGui::SetNextWindowSize({PANEL_WIDTH, area.height()});
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse |
                           ImGuiWindowFlags_NoScrollbar;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {PANEL_MARGIN, PANEL_MARGIN});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, p.panel.to_im());
  std::optional<std::string> asked;
  if (ImGui::Begin("orbela-ki", nullptr, flags)) asked = chat.panel(p, suggestions);
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  if (asked) chat.senden(shared(ctx), *asked, ki_context());
}

}  // namespace app
