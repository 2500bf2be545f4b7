// The assistant's reading tools and its cell writing.
#include "ki/cells.h"

#include <algorithm>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "ki/args.h"

namespace ki {

namespace {

std::string in_quotes(std::string_view s) { return "„" + std::string(s) + "“"; }

}  // namespace

std::string context(const cellaro::doc::Doc& d, bool canvas) {
  // The service always gets German: an unsaved document is "Ohne Titel" in every language.
  std::string title = d.remote || d.path ? d.title() : std::string("Ohne Titel");
  const cellaro::kern::Sheet& current = d.book.sheets[std::min(d.sheet, d.book.sheets.size() - 1)];
  std::string out = "Cellaro, Arbeitsmappe " + in_quotes(title) + ". Aktives Blatt " + in_quotes(current.name.view()) +
                    ", Auswahl " + d.sel.area().a1() + ". Ansicht " + (canvas ? "Blatt" : "Raster") + ".\n";
  for (const cellaro::kern::Sheet& sh : d.book.sheets) {
    auto used = sh.used();
    out += "Blatt " + in_quotes(sh.name.view()) + ": benutzt " + (used ? used->a1() : std::string("nichts"));
    for (const cellaro::kern::Table& t : sh.tables) out += ", Tabelle " + in_quotes(t.name.view()) + " " + t.area.a1();
    if (!sh.charts.empty()) out += ", " + std::to_string(sh.charts.size()) + " Diagramm(e)";
    out += "\n";
  }
  out += ADVICE;
  return out;
}

std::string read_area(const cellaro::kern::Workbook& wb, const cellaro::kern::Calc& calc, std::size_t sheet, cellaro::kern::Area a) {
  const std::uint64_t cols = std::uint64_t{a.c1} - a.c0 + 1;
  const std::uint32_t c_last = std::min<std::uint32_t>(a.c1, a.c0 + (READ_COLS - 1));
  const std::uint64_t r_last = std::min<std::uint64_t>({std::uint64_t{a.r0} + READ_CELLS / cols, a.r1,
                                                        cellaro::kern::addr::LAST_ROW});
  std::string out;
  for (std::uint64_t r = a.r0; r <= r_last; ++r) {
    const auto row = static_cast<std::uint32_t>(r);
    for (std::uint32_t c = a.c0; c <= c_last; ++c) {
      std::string shown = cellaro::kern::tools::shown(wb, calc, sheet, row, c);
      std::string typed = cellaro::kern::tools::typed(wb, sheet, row, c);
      if (!shown.empty() || !typed.empty()) {
        out += cellaro::kern::addr::col_name(c) + std::to_string(r + 1) + ": " + shown;
        if (typed.starts_with('=')) out += "  (" + typed + ")";
        out += "\n";
      }
      if (c == c_last) break;
    }
  }
  return out.empty() ? std::string("Der Bereich ist leer.") : out;
}

plattform::Result<void> write_cell(cellaro::kern::Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                                   const Json& value, std::int32_t year) {
  if (sheet >= wb.sheets.size()) return {};
  cellaro::kern::Sheet& sh = wb.sheets[sheet];
  if (value.is_string()) return cellaro::kern::edit::enter(wb, sheet, row, col, value.get_ref<const std::string&>(), year);
  if (value.is_boolean()) {
    sh.set_input(row, col, cellaro::kern::Value::boolean(value.get<bool>()));
  } else if (value.is_number()) {
    sh.set_input(row, col, cellaro::kern::Value::number(value.get<double>()));
  } else if (value.is_null()) {
    sh.set_input(row, col, cellaro::kern::Value());
  } else {
    return cellaro::kern::edit::enter(wb, sheet, row, col, value.dump(-1, ' ', false, Json::error_handler_t::replace), year);
  }
  return {};
}

plattform::Result<Written> write_cells(const cellaro::kern::Workbook& wb, std::size_t sheet, const Json& args,
                                       std::int32_t year) {
  std::vector<std::pair<cellaro::kern::Pos, const Json*>> entries;
  static const Json none;
  if (const Json& list = arg(args, "zellen"); list.is_array()) {
    for (const Json& e : list) {
      auto at = cell(arg(e, "zelle"));
      if (!at) return plattform::fail(plattform::ErrorKind::Invalid, "Eine Zelle fehlt oder ist ungültig.", "A cell is missing or invalid.");
      const Json& inhalt = arg(e, "inhalt");
      entries.emplace_back(*at, &inhalt);
    }
  }
  const auto start = cell(arg(args, "start"));
  if (const Json& rows = arg(args, "zeilen"); start && rows.is_array()) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Json& items = rows[i];
      const std::uint64_t r = std::uint64_t{start->row} + i;
      if (!items.is_array() || r > cellaro::kern::addr::LAST_ROW) continue;
      for (std::size_t j = 0; j < items.size(); ++j) {
        const std::uint64_t c = std::uint64_t{start->col} + j;
        if (c > cellaro::kern::addr::LAST_COL) break;
        entries.emplace_back(cellaro::kern::Pos{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)}, &items[j]);
      }
    }
  }
  Written out{wb, entries.size()};
  for (const auto& [at, value] : entries) {
    auto done = write_cell(out.book, sheet, at.row, at.col, value ? *value : none, year);
    if (!done)
      return plattform::fail(plattform::ErrorKind::Invalid, at.a1() + ": " + done.error().message, "{}: {}",
                             {at.a1(), done.error().message});
  }
  return out;
}

}  // namespace ki
