// What the dialogs ask of the window: their first values per command, their confirmations
// and the steps of find and replace. Every workbook edit is one Doc::change, so one undo step.
//
// [SECTION] Opening
// [SECTION] Find and replace
// [SECTION] Confirmations
// [SECTION] The frame
#include "app/dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/app.h"
#include "app/start.h"
#include "command/ids.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "plattform/chars.h"

namespace app {

using namespace dialogs;
namespace act = cellaro::doc::act;


// [SECTION] Opening

std::optional<Dialog> dialog_for(const App& app, std::string_view id) {
  const cellaro::kern::Sheet& sheet = app.doc.current();
  const cellaro::kern::Pos cell = app.doc.sel.cursor;
  if (id == command::EDIT_FIND || id == command::EDIT_REPLACE) return Find{};
  if (id == command::DATA_GOAL) return Goal{.target = cell.a1()};
  if (id == command::FORMULA_NAMES)
    return Names{.refers_to = absolute(app.doc.current().name.view(), app.sel_used())};
  if (id == command::INSERT_LINK) {
    const cellaro::kern::Text* link = sheet.links.get(cell);
    return Link{.address = link ? link->str() : std::string()};
  }
  if (id == command::INSERT_NOTE) {
    const cellaro::kern::Text* note = sheet.notes.get(cell);
    return Note{.text = note ? note->str() : std::string()};
  }
  if (id == command::DATA_LIST) {
    List list;
    for (const cellaro::kern::Validation& v : sheet.validations) {
      const cellaro::kern::Area& a = v.area;
      if (cell.row < a.r0 || cell.row > a.r1 || cell.col < a.c0 || cell.col > a.c1) continue;
      if (v.source) {
        list.values = v.source->str();
      } else {
        for (std::size_t i = 0; i < v.values.size(); ++i) {
          if (i > 0) list.values += "; ";
          list.values += v.values[i].view();
        }
      }
      break;
    }
    return list;
  }
  if (id.starts_with("rule.dialog.")) {
    std::optional<std::uint64_t> n = parse_unsigned(id.substr(12));
    if (n && *n > 6) return std::nullopt;  // the menus send only 0 to 6
    return Rule{.kind = static_cast<std::uint8_t>(n.value_or(0))};
  }
  if (id == command::DATA_SPLIT) return Split{};
  if (id == command::INSERT_FUNCTION) return Function{};
  return std::nullopt;
}

bool show_dialog(App& app, std::string_view id) {
  std::optional<Dialog> d = dialog_for(app, id);
  if (!d) return false;
  app.dialog = std::move(d);
  return true;
}

// [SECTION] Find and replace

namespace {

std::vector<cellaro::kern::tools::Hit> as_hits(const Find& f) {
  std::vector<cellaro::kern::tools::Hit> out;
  out.reserve(f.hits.size());
  for (const auto& [sheet, row, col] : f.hits) out.push_back({sheet, {row, col}});
  return out;
}

// Replaces in the given cells on a copy first, so that a replacement that changes nothing
// leaves no empty undo step behind.
std::size_t replace_in(App& app, const Find& f, const std::vector<cellaro::kern::tools::Hit>& cells) {
  cellaro::kern::Workbook copy = app.doc.book;
  std::size_t changed =
      cellaro::kern::tools::replace(copy, cells, f.find, f.replace, f.match_case, cellaro::doc::this_year());
  if (changed > 0) app.doc.change(act::replace_book(std::move(copy)));
  return changed;
}

}  // namespace

void find_step(App& app, Find& f) {
  if (f.hits.empty()) return;
  auto [sheet, row, col] = f.hits[f.next % f.hits.size()];
  ++f.next;
  if (sheet < app.doc.book.sheets.size()) app.doc.sheet = sheet;
  cellaro::kern::Pos p{std::min(row, cellaro::kern::addr::LAST_ROW), std::min(col, cellaro::kern::addr::LAST_COL)};
  app.doc.sel = cellaro::doc::Sel{p, p};
  app.doc.object = std::monostate{};
  app.grid.reveal = true;
}

void find_replace_one(App& app, Find& f) {
  if (!f.hits.empty()) {
    const cellaro::kern::Pos cell = app.doc.sel.cursor;
    auto it = std::find_if(f.hits.begin(), f.hits.end(), [&](const auto& h) {
      return std::get<0>(h) == app.doc.sheet && std::get<1>(h) == cell.row && std::get<2>(h) == cell.col;
    });
    if (it != f.hits.end()) {
      std::size_t i = static_cast<std::size_t>(it - f.hits.begin());
      std::size_t changed = replace_in(app, f, {{app.doc.sheet, cell}});
      f.status = i18n::tf("{} cells replaced.", changed);
      find_refresh(app.doc, f);
      f.next = i;
    }
  }
  find_step(app, f);
}

void find_replace_all(App& app, Find& f) {
  if (f.hits.empty()) return;
  std::size_t changed = replace_in(app, f, as_hits(f));
  f.status = i18n::tf("{} cells replaced.", changed);
  find_refresh(app.doc, f);
}

// [SECTION] Confirmations

namespace {

bool run_goal(App& app, Goal& g, std::string_view& field) {
  std::optional<cellaro::kern::addr::Ref> target = cellaro::kern::addr::parse_ref(plattform::trim(g.target));
  std::optional<cellaro::kern::addr::Ref> changing = cellaro::kern::addr::parse_ref(plattform::trim(g.changing));
  if (!target || !changing) {
    g.message = std::string(i18n::t("Please enter cells such as B7."));
    field = !target ? "Set cell" : "By changing cell";
    return true;
  }
  std::optional<cellaro::kern::input::Number> value = cellaro::kern::input::number(g.value);
  if (!value) {
    g.message = std::string(i18n::t("The target value is not a number."));
    field = "To value";
    return true;
  }
  cellaro::kern::Pos changing_cell{changing->row, changing->col};
  std::optional<double> x =
      cellaro::kern::tools::goal_seek(app.doc.book, app.doc.sheet, {target->row, target->col}, value->value,
                             changing_cell, cellaro::kern::Clock{cellaro::doc::now(), 0});
  if (!x) {
    g.message = std::string(i18n::t("No solution was found."));
    return true;
  }
  app.doc.change(act::goal_seek(changing_cell, *x));
  return false;
}

std::vector<std::string> pieces(std::string_view v) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t semi = v.find(';', start);
    out.push_back(std::string(plattform::trim(v.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start))));
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return out;
}

bool run_list(App& app, List& l, std::string_view& field) {
  field = "Values";
  std::string v = std::string(plattform::trim(l.values));
  cellaro::kern::Validation val;
  if (v.starts_with('=')) {
    val.source = cellaro::kern::Text(v);
  } else {
    if (v.find(',') != std::string::npos) {
      l.message = std::string(i18n::t(
          "A list value must not contain a comma. Put the values in cells and enter their range (=$A$1:$A$9)."));
      return true;
    }
    std::vector<std::string> parts = pieces(v);
    std::size_t length = 0;
    for (const std::string& p : parts) length += cellaro::kern::text::count_chars(p) + 1;
    if (length > 256) {
      l.message = std::string(i18n::t(
          "The list is too long (at most 255 characters). Put the values in cells and enter their range (=$A$1:$A$9)."));
      return true;
    }
    for (const std::string& p : parts)
      if (!p.empty()) val.values.emplace_back(p);
  }
  app.doc.change(act::validate(app.doc.sel.area(), std::move(val)));
  return false;
}

struct Format {
  cellaro::kern::Rgb fill, text;
};
constexpr Format FORMATS[] = {{{249, 215, 213}, {156, 28, 20}},
                              {{252, 239, 181}, {122, 91, 0}},
                              {{213, 238, 220}, {30, 94, 52}}};

bool run_rule(App& app, Rule& r, std::string_view& field) {
  const Format& fmt = FORMATS[std::min<std::size_t>(r.format, 2)];
  cellaro::kern::Look look{fmt.fill, fmt.text, false};
  field = r.kind >= 5 ? "Count" : "Value";
  auto refuse = [] {
    alert(i18n::t("Conditional Formatting"), i18n::t("Please enter a number."));
    return true;
  };
  cellaro::kern::Rule rule;
  std::uint8_t kind = std::min<std::uint8_t>(r.kind, 6);
  if (kind <= 3) {
    std::optional<cellaro::kern::input::Number> first = cellaro::kern::input::number(r.value);
    if (!first) return refuse();
    std::optional<cellaro::kern::input::Number> second = cellaro::kern::input::number(r.value2);
    static constexpr std::string_view OPS[] = {">", "<", "between", "="};
    rule.kind = cellaro::kern::rule::Compare{cellaro::kern::Text(OPS[kind]), first->value,
                                    second ? second->value : first->value, look};
  } else if (kind == 4) {
    rule.kind = cellaro::kern::rule::Contains{cellaro::kern::Text(r.value), look};
  } else {
    std::optional<cellaro::kern::input::Number> n = cellaro::kern::input::number(r.value);
    if (!n) return refuse();
    double count = std::trunc(std::clamp(n->value, 1.0, 4294967295.0));
    if (std::isnan(n->value)) count = 1;
    rule.kind = cellaro::kern::rule::Top{static_cast<std::uint32_t>(count), look, kind == 6};
  }
  rule.area = app.sel_used();
  app.doc.change(act::add_rule(std::move(rule)));
  return false;
}

bool run_split(App& app, Split& s) {
  cellaro::kern::Area area = app.doc.sel.area();
  std::uint64_t cells = (std::uint64_t{area.r1} - area.r0 + 1) * (std::uint64_t{area.c1} - area.c0 + 1);
  if (cells >= act::BIG_SELECTION) {
    std::optional<cellaro::kern::Area> used = app.doc.current().used();
    area.r1 = std::min(area.r1, used ? used->r1 : 0);
    area.c1 = std::min(area.c1, used ? used->c1 : 0);
    if (area.r1 < area.r0 || area.c1 < area.c0) area = cellaro::kern::Area::cell({area.r0, area.c0});
  }
  // Tried on a copy: a refused split changes nothing and leaves no undo step.
  cellaro::kern::Workbook copy = app.doc.book;
  auto split = cellaro::kern::tools::text_to_columns(copy, app.doc.sheet, area, separator_char(s), cellaro::doc::this_year());
  if (!split) {
    alert(i18n::t("Text to Columns"), i18n::words(split.error()));
    return true;
  }
  app.doc.change(act::replace_book(std::move(copy)));
  return false;
}

// [SECTION] Link, note, names, function

bool run_link(App& app, Link& l) {
  app.doc.change(act::link(app.doc.sel.cursor, std::string(plattform::trim(l.address))));
  return false;
}

bool run_note(App& app, Note& n) {
  app.doc.change(act::note(app.doc.sheet, app.doc.sel.cursor, std::string(plattform::trim(n.text))));
  return false;
}

bool run_names(App& app, Names& n, std::string_view& field) {
  std::string name = std::string(plattform::trim(n.name));
  std::string_view r = plattform::trim(n.refers_to);
  if (r.starts_with('=')) r.remove_prefix(1);
  auto expr = cellaro::kern::formula::parse(r, cellaro::kern::Notation{cellaro::kern::Lang::En, plattform::interface_lang() != plattform::Lang::En});
  if (!valid_name(name) || !expr) {
    field = !valid_name(name) ? "Name" : "Refers to";
    alert(i18n::t("Define Name"),
               i18n::t("The name may contain only letters, digits, _ and . and must not be a cell reference; the reference must be valid."));
    return true;
  }
  // A name is read from any sheet: a reference typed without one means the current sheet.
  cellaro::kern::Expr on_sheet = expr->qualified(app.doc.current().name.view());
  app.doc.change(act::define_name(name, cellaro::kern::Formula::from_expr(std::move(on_sheet))));
  return false;
}

}  // namespace

bool confirm_dialog(App& app, Dialog& d, std::string_view* about) {
  std::string_view field;
  struct Visit {
    App& app;
    std::string_view& field;
    bool operator()(Find&) const { return true; }  // its own buttons do the work
    bool operator()(Goal& g) const { return run_goal(app, g, field); }
    bool operator()(Names& n) const { return run_names(app, n, field); }
    bool operator()(Link& l) const { return run_link(app, l); }
    bool operator()(Note& n) const { return run_note(app, n); }
    bool operator()(List& l) const { return run_list(app, l, field); }
    bool operator()(Rule& r) const { return run_rule(app, r, field); }
    bool operator()(Split& s) const { return run_split(app, s); }
    bool operator()(Function& f) const {
      if (f.selected) app.insert_function(*f.selected);
      return false;
    }
    bool operator()(Open&) const { return true; }
    bool operator()(CloudName& n) const {
      std::string name(plattform::trim(n.name));
      if (name.empty()) {
        n.message = std::string(i18n::t("Please enter a name."));
        field = "Name";
        return true;
      }
      app.save_to_orbela(std::move(name));
      return false;
    }
    bool operator()(Print& p) const {
      if (p.choices.printers.empty()) return false;
      auto pages = print::chosen_pages(p.choices);
      if (!pages) {
        // Pages that cannot be printed keep the dialog open with the reason.
        p.choices.error = plattform::fill(i18n::t(pages.error().key), pages.error().args);
        field = "##pages";
        return true;
      }
      app.start_print(p.choices, std::move(*pages));
      return false;
    }
  };
  const bool stays = std::visit(Visit{app, field}, d);
  if (about != nullptr) *about = stays ? field : std::string_view();
  return stays;
}

// [SECTION] The frame

void dialog_frame(App& app, plattform::gui::Context& ctx) {
  const orbela::Orbela* account = app.orbela ? &*app.orbela : nullptr;
  dialogs::Asked asked = dialogs::show(ctx, {app.doc, app.look, account, std::exchange(app.dialog_focus, {})},
                                       app.dialog, app.dialog_seen, app.dialog_seen_kind);
  if (app.dialog) {
    if (auto* f = std::get_if<Find>(&*app.dialog)) {
      switch (asked.find) {
        case dialogs::FindStep::None: break;
        case dialogs::FindStep::Next: find_step(app, *f); break;
        case dialogs::FindStep::ReplaceOne: find_replace_one(app, *f); break;
      }
      if (asked.replace_all) find_replace_all(app, *f);
    }
  }
  if (asked.delete_name) app.doc.change(act::delete_name(*asked.delete_name));
  if (asked.confirm && app.dialog) {
    std::string_view about;
    if (!confirm_dialog(app, *app.dialog, &about)) {
      app.dialog.reset();
    } else {
      // Refused: the next frame is drawn as the first, and the focus goes to the field the
      // message is about (the first field when it names none) instead of staying nowhere.
      app.dialog_seen = false;
      app.dialog_focus = about;
    }
  }
  if (asked.preview) {
    app.close_dialog = true;
    app.print_preview();
  }
  if (asked.cloud_choice) {
    app.cloud_choice = std::move(asked.cloud_choice);
    app.close_dialog = true;
  }
  if (std::exchange(app.close_dialog, false)) app.dialog.reset();
}

}  // namespace app
