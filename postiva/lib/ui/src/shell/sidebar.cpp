// The sidebar: rules of its rows (tested without a window) and their drawing in the dark
// column. Rows note what was asked; `apply` carries it out after the tree.
#include "postiva/ui/shell/sidebar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <imgui/imgui.h>

#include "look/anim.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/paint.h"
#include "plattform/gui/painter.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/shell/cards.h"
#include "postiva/ui/shell/faces.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::shell {

namespace {

using plattform::gui::Color;
using text::t;

constexpr Color SIDEBAR = theme::INK;
constexpr Color ICON_IDLE = Color::rgb(0x9e, 0xb6, 0xd3);
constexpr Color BADGE = Color::rgb(0xe8, 0xb8, 0x62);
constexpr Color SEPARATOR = Color::rgb(0x22, 0x3a, 0x5e);


bool has(const std::vector<Favorite>& list, const Favorite& f) { return std::find(list.begin(), list.end(), f) != list.end(); }

bool collapsed(const Prefs& prefs, const std::string& id) {
  return std::find(prefs.collapsed.begin(), prefs.collapsed.end(), id) != prefs.collapsed.end();
}

const model::Mailbox* mailbox_of(const MailApp& app, std::string_view id) {
  if (!app.start) return nullptr;
  for (const model::Mailbox& m : app.start->mailboxes)
    if (m.id == id) return &m;
  return nullptr;
}

// One line of text cut to `width`, in a cut of the theme.
std::string fit(theme::Cut cut, float size, std::string_view s, float width) {
  return look::fit_line(look::Face{theme::face(cut, size), size, false}, s, width);
}

void space(float h) { ImGui::Dummy({0, h}); }

}  // namespace

// [SECTION] Rules

Icon role_icon(model::Role role) { return static_cast<Icon>(static_cast<std::uint8_t>(role) + 2); }

std::string count_text(std::uint64_t count) {
  if (count == 0) return {};
  if (count >= 1000) return "999+";
  return std::to_string(count);
}

std::uint64_t folder_count(const model::Folder& folder, bool favourite) {
  if (!favourite && folder.role == model::Role::Drafts) return folder.total;
  return folder.unread;
}

std::string favourite_text(Lang l, const model::Folder& folder, const model::Mailbox& mailbox, std::size_t mailboxes) {
  const std::string name = text::folder(l, folder);
  if (mailboxes == 1) return name;
  const std::size_t at = mailbox.address.find('@');
  return name + " \u00b7 " + mailbox.address.substr(0, at);
}

std::string mailbox_label(Lang l, const model::Mailbox& mailbox) {
  if (!mailbox.shared) return mailbox.address;
  return mailbox.address + " (" + std::string(t(l, "gemeinsam", "shared")) + ")";
}

bool row_selected(const MailApp& app, std::string_view mailbox, std::string_view folder) {
  return !app.hits && app.mailbox == mailbox && app.folder == folder;
}

std::optional<model::Verb> drop_verb(const model::Folder& folder) {
  switch (folder.role) {
    case model::Role::Archive: return model::verb::Archive{};
    case model::Role::Junk: return model::verb::Spam{};
    case model::Role::Trash: return model::verb::Delete{};
    case model::Role::Drafts:
    case model::Role::Flagged: return std::nullopt;
    default: return model::verb::Move{folder.key};
  }
}

Person account_person(MailApp& app) {
  if (app.services.account_host) {
    const Account now = app.services.account_host->status();
    if (const auto* in = std::get_if<account::SignedIn>(&now); in && !in->email.empty()) return {in->name, in->email};
  }
  if (app.start) return {app.start->me.name, app.start->me.email};
  return {};
}

std::vector<MenuEntry> folder_menu(Lang l, const model::Folder& folder, bool favourite, bool dialogs) {
  using Does = MenuEntry::Does;
  std::vector<MenuEntry> out;
  out.push_back({Does::ToggleFavourite, Icon::Pin,
                 std::string(favourite ? t(l, "Aus Favoriten entfernen", "Remove from favourites")
                                       : t(l, "Zu Favoriten hinzufügen", "Add to favourites")),
                 false});
  if (folder.unread != 0)
    out.push_back({Does::MarkAllRead, Icon::Check, std::string(t(l, "Alle als gelesen markieren", "Mark all as read")), false});
  if (!dialogs) return out;
  out.push_back({Does::Create, Icon::NewFolder, std::string(t(l, "Neuer Ordner", "New folder")), false});
  if (folder.role == model::Role::Junk || folder.role == model::Role::Trash)
    out.push_back({Does::Empty, Icon::Trash, std::string(t(l, "Ordner leeren", "Empty folder")), true});
  if (folder.role == model::Role::Custom) {
    out.push_back({Does::Rename, Icon::Edit, std::string(t(l, "Umbenennen", "Rename")), false});
    out.push_back({Does::Delete, Icon::Trash, std::string(t(l, "Ordner löschen", "Delete folder")), true});
  }
  return out;
}

void apply(MailApp& app, const Views& views, Asked asked) {
  if (asked.collapse) {
    std::vector<std::string>& c = app.prefs.collapsed;
    if (collapsed(app.prefs, *asked.collapse)) std::erase(c, *asked.collapse);
    else c.push_back(*asked.collapse);
  }
  if (asked.select) app.select_folder(asked.select->mailbox, asked.select->folder);
  if (asked.favourite) {
    std::vector<Favorite>& f = app.prefs.favorites;
    if (has(f, *asked.favourite)) std::erase(f, *asked.favourite);
    else f.push_back(*asked.favourite);
  }
  if (asked.dialog && views.folder_request) views.folder_request(app, *asked.dialog);
  if (asked.mark_all_read) {
    std::vector<std::string> unread;
    if (asked.mark_all_read->mailbox == app.mailbox && asked.mark_all_read->folder == app.folder)
      for (const model::Thread& th : app.threads)
        if (th.unread > 0) unread.push_back(th.id);
    if (!unread.empty()) app.act(std::move(unread), model::verb::MarkRead{});
    else app.select_folder(asked.mark_all_read->mailbox, asked.mark_all_read->folder);
  }
  if (asked.drop_on && !asked.dropped.empty()) {
    const std::optional<model::Verb> verb = drop_verb(*asked.drop_on);
    if (!verb) return;
    // Dropped from the trash on the trash, they would go for good: only through the
    // confirmation.
    if (std::holds_alternative<model::verb::Delete>(*verb) && app.folder == trash_folder) {
      if (views.confirm_purge) views.confirm_purge(app, std::move(asked.dropped));
      return;
    }
    app.act(std::move(asked.dropped), *verb);
  }
}

// [SECTION] Rows

look::Response nav_row(std::string_view key, Icon icon, std::string_view label, std::uint64_t count, bool selected) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  ImGui::PushID(key.data(), key.data() + key.size());
  const bool pressed = ImGui::InvisibleButton("##row", {w, 32});
  look::Response r = look::last_response(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  r.clicked = pressed;
  r.secondary_clicked = ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const float v = look::eased_flag(r.id, "lit", selected);
  const float hw = look::eased_flag(r.id, "warm", r.hovered && !selected);
  ImGui::PopID();
  look::note_item(key, {{at.x, at.y}, {at.x + w, at.y + 32}});

  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 lo{at.x + 10, at.y + 1}, hi{at.x + w - 10, at.y + 31};
  if (v > 0 || hw > 0) dl->AddRectFilled(lo, hi, look::mix(look::fade(theme::SIDE_HOVER, hw), theme::SIDE_LIT, v).to_im(), 8);
  const float cy = at.y + 16;
  plattform::gui::Painter painter(dl);
  paint(icon, painter, {{at.x + 20, cy - 7.5f}, {at.x + 35, cy + 7.5f}}, look::mix(ICON_IDLE, WHITE, v));
  const std::string shown = count_text(count);
  const theme::Cut cut = selected || count > 0 ? theme::Cut::semibold : theme::Cut::regular;
  const float room = (hi.x - (shown.empty() ? 6 : 34)) - (at.x + 45);
  const std::string line = fit(cut, 13.5f, label, std::max(room, 8.0f));
  const ImVec2 ts = text_size(cut, 13.5f, line);
  text_at(dl, cut, 13.5f, {at.x + 45, cy - ts.y / 2}, look::mix(theme::SIDE_TEXT, WHITE, std::max(v, hw)), line);
  if (!shown.empty()) {
    const ImVec2 cs = text_size(theme::Cut::bold, 12, shown);
    text_at(dl, theme::Cut::bold, 12, {hi.x - 10 - cs.x, cy - cs.y / 2}, selected ? WHITE : BADGE, shown);
  }
  return r;
}

look::Response nav_label(std::string_view key, std::string_view label) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  ImGui::PushID(key.data(), key.data() + key.size());
  const bool pressed = ImGui::InvisibleButton("##label", {w, 26});
  look::Response r = look::last_response();
  r.clicked = pressed;
  r.secondary_clicked = ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  ImGui::PopID();
  look::note_item(key, {{at.x, at.y}, {at.x + w, at.y + 26}});
  const std::string line = fit(theme::Cut::semibold, 11.5f, label, std::max(w - 54, 8.0f));
  const ImVec2 ts = text_size(theme::Cut::semibold, 11.5f, line);
  text_at(ImGui::GetWindowDrawList(), theme::Cut::semibold, 11.5f, {at.x + 20, at.y + 26 - 7 - ts.y}, theme::SIDE_MUTED, line);
  return r;
}

// [SECTION] The tree

namespace {

// Draws the rows of a menu and notes the entry chosen.
void menu(const look::Palette& p, const char* popup, const std::vector<MenuEntry>& entries,
          std::optional<MenuEntry::Does>& chosen) {
  // Wide enough for its longest entry beside the icon.
  float widest = 0;
  for (const MenuEntry& e : entries) widest = std::max(widest, text_size(theme::Cut::regular, 14, e.text).x);
  ImGui::SetNextWindowSizeConstraints({std::max(widest + 76, 190.0f), 0}, {std::max(widest + 76, 190.0f), 1e6f});
  if (!ImGui::BeginPopup(popup)) return;
  const look::ItemScope scope(popup);
  for (const MenuEntry& e : entries) {
    const look::MenuRow row{painter(e.icon), e.text, false, e.danger ? theme::DANGER : theme::INK};
    if (look::menu_row(p, row).clicked) {
      chosen = e.does;
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndPopup();
}

// A folder row as a target for dragged threads.
void drop_target(MailApp& app, const model::Mailbox& box, const model::Folder& f, Asked& asked) {
  const ImGuiPayload* dragging = ImGui::GetDragDropPayload();
  if (dragging == nullptr || !dragging->IsDataType(list::THREADS_DRAG)) return;
  const bool here = box.id == app.mailbox;
  if (here && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect({lo.x + 10, lo.y + 1}, {hi.x - 10, hi.y - 1}, theme::AMBER.to_im(), 8, 0, 1.5f);
  }
  if (!ImGui::BeginDragDropTarget()) return;
  if (const ImGuiPayload* got = ImGui::AcceptDragDropPayload(list::THREADS_DRAG, ImGuiDragDropFlags_AcceptNoDrawDefaultRect)) {
    // Taken whatever happens: a drop that is not allowed ends the drag without a word.
    if (here && drop_verb(f)) {
      asked.dropped = list::dragged_threads({static_cast<const char*>(got->Data), static_cast<std::size_t>(got->DataSize)});
      asked.drop_on = f;
    }
  }
  ImGui::EndDragDropTarget();
}

}  // namespace

void folders(MailApp& app, const Views& views, Asked& asked) {
  const Lang l = app.prefs.lang;
  const look::Palette p = theme::baked_palette();
  if (views.new_mail) {
    ImGui::Dummy({14, 34});
    ImGui::SameLine(0, 0);
    const std::string label = std::string(t(l, "Neue E-Mail", "New mail")) + "##new-mail";
    if (look::button(p, look::ButtonKind::highlight, label, painter(Icon::Edit), 34).clicked) views.new_mail(app);
  }
  space(12);
  if (!app.start) return;
  const std::vector<model::Mailbox>& boxes = app.start->mailboxes;

  if (!app.prefs.favorites.empty()) {
    nav_label("favourites", t(l, "Favoriten", "Favourites"));
    for (std::size_t i = 0; i < app.prefs.favorites.size(); ++i) {
      const Favorite fav = app.prefs.favorites[i];
      const model::Mailbox* box = mailbox_of(app, fav.mailbox);
      const model::Folder* f = box ? box->folder(fav.folder) : nullptr;
      if (f == nullptr) continue;
      const std::string key = "favourite/" + fav.mailbox + "/" + fav.folder;
      const look::Response r = nav_row(key, role_icon(f->role), favourite_text(l, *f, *box, boxes.size()),
                                       folder_count(*f, true), row_selected(app, fav.mailbox, fav.folder));
      const std::string popup = "favourite-menu/" + std::to_string(i);
      if (r.clicked) asked.select = fav;
      if (r.secondary_clicked) ImGui::OpenPopup(popup.c_str());
      std::optional<MenuEntry::Does> chosen;
      menu(p, popup.c_str(), {{MenuEntry::Does::ToggleFavourite, Icon::Close,
                               std::string(t(l, "Aus Favoriten entfernen", "Remove from favourites")), false}},
           chosen);
      if (chosen) asked.favourite = fav;
    }
    space(8);
  }

  for (const model::Mailbox& box : boxes) {
    const std::string head = "mailbox/" + box.id;
    const look::Response r = nav_label(head, mailbox_label(l, box));
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const bool shut = collapsed(app.prefs, box.id);
    {
      const ImVec2 hi = ImGui::GetItemRectMax();
      plattform::gui::Painter painter(ImGui::GetWindowDrawList());
      const ImVec2 c{hi.x - 22, hi.y - 13};
      paint(shut ? Icon::ChevronRight : Icon::ChevronDown, painter, {{c.x - 5.5f, c.y - 5.5f}, {c.x + 5.5f, c.y + 5.5f}}, theme::SIDE_MUTED);
    }
    if (r.clicked) asked.collapse = box.id;
    const std::string box_popup = "mailbox-menu/" + box.id;
    if (r.secondary_clicked && views.folder_request) ImGui::OpenPopup(box_popup.c_str());
    std::optional<MenuEntry::Does> box_chosen;
    menu(p, box_popup.c_str(), {{MenuEntry::Does::Create, Icon::NewFolder, std::string(t(l, "Neuer Ordner", "New folder")), false}},
         box_chosen);
    if (box_chosen) asked.dialog = FolderRequest{FolderRequest::Kind::Create, box.id, "", ""};
    if (shut) continue;
    if (box.suspended) {
      ImGui::Dummy({20, 0});
      ImGui::SameLine(0, 0);
      const std::string_view s = t(l, "Dieses Postfach ist gesperrt.", "This mailbox is suspended.");
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const ImVec2 ts = text_size(theme::Cut::regular, 12.5f, s);
      text_at(ImGui::GetWindowDrawList(), theme::Cut::regular, 12.5f, at, theme::SIDE_MUTED, s);
      ImGui::Dummy({ts.x, ts.y + 4});
    }
    for (const model::Folder& f : box.folders) {
      const Favorite pair{box.id, f.key};
      const std::string key = "folder/" + box.id + "/" + f.key;
      const look::Response row = nav_row(key, role_icon(f.role), text::folder(l, f), folder_count(f, false),
                                         row_selected(app, box.id, f.key));
      drop_target(app, box, f, asked);
      const std::string popup = "folder-menu/" + box.id + "/" + f.key;
      if (row.clicked) asked.select = pair;
      if (row.secondary_clicked) ImGui::OpenPopup(popup.c_str());
      std::optional<MenuEntry::Does> chosen;
      menu(p, popup.c_str(), folder_menu(l, f, has(app.prefs.favorites, pair), static_cast<bool>(views.folder_request)),
           chosen);
      if (!chosen) continue;
      switch (*chosen) {
        case MenuEntry::Does::ToggleFavourite: asked.favourite = pair; break;
        case MenuEntry::Does::MarkAllRead: asked.mark_all_read = pair; break;
        case MenuEntry::Does::Create: asked.dialog = FolderRequest{FolderRequest::Kind::Create, box.id, "", ""}; break;
        case MenuEntry::Does::Empty: asked.dialog = FolderRequest{FolderRequest::Kind::Empty, box.id, f.key, f.name}; break;
        case MenuEntry::Does::Rename: asked.dialog = FolderRequest{FolderRequest::Kind::Rename, box.id, f.key, f.name}; break;
        case MenuEntry::Does::Delete: asked.dialog = FolderRequest{FolderRequest::Kind::Delete, box.id, f.key, f.name}; break;
      }
    }
    space(8);
  }
}

namespace {

void head_row() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  mark({{at.x + 18, at.y}, {at.x + 48, at.y + 30}}, true);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float x = at.x + 52;
  const ImVec2 name = text_size(theme::Cut::extrabold, 15.5f, "Postiva");
  text_at(dl, theme::Cut::extrabold, 15.5f, {x, at.y + 1}, WHITE, "Postiva");
  text_at(dl, theme::Cut::regular, 11.5f, {x, at.y + 1 + name.y}, theme::SIDE_MUTED, "Zelmar Orbela");
  ImGui::Dummy({1, 32});
}

void account_area(MailApp& app, const Views& views) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddLine({at.x + 14, at.y}, {at.x + w - 14, at.y}, SEPARATOR.to_im(), 1.0f);
  const float cy = at.y + 29;
  const Person who = account_person(app);
  const look::Palette p = theme::baked_palette();
  look::avatar(dl, p, app.account_initials.of(who.name, who.address), who.address, {at.x + 32, cy}, 30);
  const float room = std::max(w - 100, 8.0f);
  const std::string first = fit(theme::Cut::semibold, 13, who.name.empty() ? who.address : who.name, room);
  if (!first.empty()) text_at(dl, theme::Cut::semibold, 13, {at.x + 56, cy - 15}, WHITE, first);
  const std::string second = fit(theme::Cut::regular, 11.5f, who.address, room);
  if (!second.empty()) text_at(dl, theme::Cut::regular, 11.5f, {at.x + 56, cy + 1}, theme::SIDE_MUTED, second);
  if (views.open_settings) {
    const ImVec2 lo{at.x + w - 26 - 14, cy - 14};
    ImGui::SetCursorScreenPos(lo);
    const bool clicked = ImGui::InvisibleButton("settings", {28, 28});
    const bool hovered = ImGui::IsItemHovered();
    look::note_item("settings", {{lo.x, lo.y}, {lo.x + 28, lo.y + 28}});
    const float tt = look::eased_flag(look::last_response().id, "hover", hovered);
    if (tt > 0) dl->AddRectFilled(lo, {lo.x + 28, lo.y + 28}, look::fade(theme::SIDE_HOVER, tt).to_im(), 8);
    plattform::gui::Painter painter(dl);
    paint(Icon::Settings, painter, {{lo.x + 6.5f, lo.y + 6.5f}, {lo.x + 21.5f, lo.y + 21.5f}}, look::mix(ICON_IDLE, WHITE, tt));
    if (hovered) {
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      look::tooltip(t(app.prefs.lang, "Einstellungen", "Settings"));
    }
    if (clicked) views.open_settings(app);
  }
  ImGui::SetCursorScreenPos({at.x, at.y + 58});
  ImGui::Dummy({w, 0});
}

}  // namespace

void column(MailApp& app, const Views& views, plattform::gui::Context&) {
  const Lang l = app.prefs.lang;
  const look::ItemScope scope("sidebar");
  ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetWindowPos(),
                                            {ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                             ImGui::GetWindowPos().y + ImGui::GetWindowSize().y},
                                            SIDEBAR.to_im());
  space(std::round(std::max(app.services.top_inset, 14.0f) * 32) / 32);
  head_row();
  space(16);
  if (nav_row("mail", Icon::Mail, t(l, "E-Mail", "Mail"), 0, app.prefs.page == Page::Mail).clicked) app.prefs.page = Page::Mail;
  if (nav_row("calendar", Icon::Calendar, t(l, "Kalender", "Calendar"), 0, app.prefs.page == Page::Calendar).clicked) {
    app.prefs.page = Page::Calendar;
    if (views.calendar_reload) views.calendar_reload(app);
  }
  space(12);
  const float rh = ImGui::GetContentRegionAvail().y;
  Asked asked;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
  if (ImGui::BeginChild("middle", {0, std::max(rh - 58, 60.0f)}, false)) {
    if (app.prefs.page == Page::Calendar) {
      if (views.calendar_column) views.calendar_column(app);
    } else {
      folders(app, views, asked);
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  account_area(app, views);
  apply(app, views, std::move(asked));
}

}  // namespace postiva::ui::shell
