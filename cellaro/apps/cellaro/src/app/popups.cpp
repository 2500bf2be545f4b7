// What the cell popups and links asked for: choices, sorting and filtering through the
// filter arrows, and following links.
#include "app/app.h"
#include "app/start.h"
#include "cellui/cellui.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "cellaro/kern/edit.h"

namespace app {

void open_link(App& app, std::string_view link) {
  cellaro::doc::Doc& d = app.doc;
  auto to = cellui::target(d, link);
  if (const auto* jump = std::get_if<cellui::Jump>(&to)) {
    if (jump->sheet) d.sheet = *jump->sheet;
    if (jump->cell) {
      d.sel = {*jump->cell, *jump->cell};
      d.object = std::monostate{};
      app.grid.reveal = true;
    }
    return;
  }
  const std::string& address = std::get<std::string>(to);
  if (!cellui::safe_address(address)) {
    alert(i18n::t("Link not opened"), i18n::tf("Only web and e-mail addresses are opened: {}", address));
    return;
  }
  if (auto opened = cellui::launch(address); !opened) alert(i18n::t("Link not opened"), i18n::words(opened.error()));
}

void App::took(const cellui::Asked& asked) {
  if (asked.link) open_link(*this, *asked.link);
  if (const auto* choose = std::get_if<cellui::Choose>(&asked.change)) {
    doc.change(cellaro::doc::act::choose(choose->cell, choose->text, cellaro::doc::this_year()));
  } else if (const auto* sort = std::get_if<cellui::Sort>(&asked.change)) {
    if (!doc.current().filter || sort->col < doc.current().filter->area.c0) return;
    // The document's sort filters again, so the hidden rows still hold the values hidden.
    doc.change(cellaro::doc::act::sort_filter(sort->col - doc.current().filter->area.c0, sort->ascending, doc.calc));
  } else if (const auto* filter = std::get_if<cellui::FilterOut>(&asked.change)) {
    if (!doc.current().filter) return;
    doc.change(cellaro::doc::act::filter_choose(filter->col - doc.current().filter->area.c0, filter->hidden, doc.calc));
  }
}

}  // namespace app
