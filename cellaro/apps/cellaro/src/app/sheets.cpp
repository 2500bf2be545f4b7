// The window's sheet operations: adding, copying, deleting, moving, choosing and renaming
// sheets (each change one undo step), and the notice and status texts of the window.
#include "app/sheets.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "app/app.h"
#include "chrome/chrome.h"
#include "cellaro/doc/changes.h"
#include "files/files.h"
#include "i18n/i18n.h"

namespace app {

namespace {

// Runs an action that puts a sheet right after the current one, and shows that sheet.
void insert_sheet(App& app, cellaro::doc::Action insert) {
  if (app.edit) app.commit(0, 0);
  app.rename.reset();
  app.doc.change([insert = std::move(insert)](cellaro::doc::Doc& d) {
    insert(d);
    d.sheet = d.sheet + 1;
  });
}

}  // namespace

void add_sheet(App& app) { insert_sheet(app, cellaro::doc::act::add_sheet()); }

void duplicate_sheet(App& app) { insert_sheet(app, cellaro::doc::act::duplicate_sheet()); }

bool delete_sheet(App& app) {
  cellaro::doc::Doc& d = app.doc;
  if (d.book.sheets.size() <= 1) return false;
  if (app.edit) app.commit(0, 0);
  std::string question = i18n::tf("Do you want to delete the sheet “{}”?", d.current().name.view());
  if (!files::confirm(question, i18n::t("Delete"))) return false;
  app.rename.reset();
  auto remove = cellaro::doc::act::delete_sheet();
  d.change([remove](cellaro::doc::Doc& doc) {
    std::size_t was = doc.sheet;
    remove(doc);
    doc.sheet = was > 0 ? was - 1 : 0;
  });
  return true;
}

bool move_sheet(App& app, std::size_t from, std::size_t to) {
  std::size_t n = app.doc.book.sheets.size();
  if (n == 0 || from >= n) return false;
  to = std::min(to, n - 1);
  if (to == from) return false;
  auto move = cellaro::doc::act::move_sheet(from, to);
  app.doc.change([move, to](cellaro::doc::Doc& d) {
    move(d);
    d.sheet = to;
  });
  return true;
}

void click_sheet(App& app, std::size_t index) {
  if (index >= app.doc.book.sheets.size()) return;
  if (app.edit && chrome::pointing(*app.edit)) {
    app.doc.sheet = index;  // the formula takes its reference from there
    return;
  }
  if (app.edit) app.commit(0, 0);
  app.doc.sheet = index;
  app.doc.object = std::monostate{};
}

void start_rename(App& app, std::size_t index) {
  if (index >= app.doc.book.sheets.size()) return;
  app.doc.sheet = index;
  app.rename = std::make_pair(index, std::optional<std::string>(app.doc.book.sheets[index].name.str()));
}

void end_rename(App& app, bool cancelled) {
  if (!app.rename) return;
  auto [index, typed] = *std::exchange(app.rename, std::nullopt);
  if (cancelled || index >= app.doc.book.sheets.size()) return;
  std::string name = typed ? *typed : app.doc.book.sheets[index].name.str();
  if (name == app.doc.book.sheets[index].name.view()) return;  // unchanged: no undo step
  cellaro::kern::Workbook copy = app.doc.book;
  if (auto renamed = copy.rename_sheet(index, name); !renamed) {
    files::alert(i18n::words(renamed.error()), i18n::t("That name can't be used."));
    return;
  }
  app.doc.change(cellaro::doc::act::replace_book(std::move(copy)));
}

void tabs_asked(App& app, const std::vector<chrome::TabAsk>& asked) {
  for (const chrome::TabAsk& ask : asked) {
    std::visit(
        [&app](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          namespace tab = chrome::tab_ask;
          if constexpr (std::is_same_v<A, tab::Add>) add_sheet(app);
          else if constexpr (std::is_same_v<A, tab::Duplicate>) duplicate_sheet(app);
          else if constexpr (std::is_same_v<A, tab::Delete>) delete_sheet(app);
          else if constexpr (std::is_same_v<A, tab::Move>) move_sheet(app, a.from, a.to);
          else if constexpr (std::is_same_v<A, tab::Click>) click_sheet(app, a.index);
          else if constexpr (std::is_same_v<A, tab::Show>) {
            if (a.index < app.doc.book.sheets.size()) app.doc.sheet = a.index;
          } else if constexpr (std::is_same_v<A, tab::StartRename>) start_rename(app, a.index);
          else if constexpr (std::is_same_v<A, tab::EndRename>) end_rename(app, a.cancelled);
        },
        ask);
  }
}

std::string save_failure_notice(const std::string& name, const plattform::Error& error) {
  return i18n::tf("“{}” couldn't be saved to Orbela.", name) + " " + i18n::sentence(i18n::words(error)) + " " +
         std::string(i18n::t("Cellaro will try again shortly."));
}

std::optional<chrome::Notice> choose_notice(const App& app) {
  // A failed save in the band is worded as it is drawn, not as it was when the save failed.
  if (app.orbela && app.notice && app.orbela->failure_error && app.notice == app.orbela->failure_notice)
    return chrome::choose_notice(app.doc, save_failure_notice(app.orbela->failure_name, *app.orbela->failure_error),
                                 app.notice_closed);
  return chrome::choose_notice(app.doc, app.notice, app.notice_closed);
}

std::optional<std::string> notice_text(const App& app) {
  if (auto n = choose_notice(app)) return std::move(n->text);
  return std::nullopt;
}

void close_notice(App& app) {
  if (app.notice)
    app.notice.reset();
  else
    app.notice_closed = true;
}

std::string status_left(const App& app) { return chrome::status_left(app.doc, app.view == View::Canvas); }

}  // namespace app
