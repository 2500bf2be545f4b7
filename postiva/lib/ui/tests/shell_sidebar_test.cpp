// The sidebar's rules without a window: counts, names, roles and their icons, drops, menus,
// and what the rows' requests do to the mail state.
#include "postiva/ui/shell/sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell_demo.h"
#include "postiva/ui/list/list.h"

namespace postiva::ui::shell {
namespace {

using model::Role;

model::Folder folder(Role role, std::uint32_t unread, std::uint32_t total, std::string key = "k", std::string name = "Projekte") {
  model::Folder f;
  f.key = std::move(key);
  f.role = role;
  f.name = std::move(name);
  f.unread = unread;
  f.total = total;
  return f;
}

TEST(SidebarRules, EachRoleHasItsIconAndCount) {
  struct Row {
    Role role;
    Icon icon;
    std::uint64_t in_mailbox, as_favourite;  // with 3 unread of 12
  };
  const Row rows[] = {
      {Role::Inbox, Icon::Inbox, 3, 3},     {Role::Drafts, Icon::Draft, 12, 3},   {Role::Sent, Icon::Sent, 3, 3},
      {Role::Archive, Icon::Archive, 3, 3}, {Role::Junk, Icon::Junk, 3, 3},      {Role::Trash, Icon::Trash, 3, 3},
      {Role::Flagged, Icon::Flag, 3, 3},    {Role::Custom, Icon::Move, 3, 3},
  };
  for (const Row& r : rows) {
    const model::Folder f = folder(r.role, 3, 12);
    EXPECT_EQ(role_icon(r.role), r.icon) << name(r.icon);
    EXPECT_EQ(folder_count(f, false), r.in_mailbox) << name(r.icon);
    EXPECT_EQ(folder_count(f, true), r.as_favourite) << name(r.icon);
  }
}

TEST(SidebarRules, CountsShowUpTo999AndNothingForNone) {
  const std::pair<std::uint64_t, const char*> rows[] = {{0, ""}, {1, "1"}, {999, "999"}, {1000, "999+"}, {123456, "999+"}};
  for (const auto& [n, shown] : rows) EXPECT_EQ(count_text(n), shown) << n;
}

TEST(SidebarRules, FavouritesNameTheirMailboxOnlyWhenThereAreSeveral) {
  model::Mailbox box;
  box.address = "katrin.brandt@brandt-bau.example";
  model::Mailbox bare;
  bare.address = "postfach";
  const model::Folder inbox = folder(Role::Inbox, 0, 0, "eingang");
  const model::Folder own = folder(Role::Custom, 0, 0, "p1", "Projekte");
  EXPECT_EQ(favourite_text(Lang::De, inbox, box, 1), "Posteingang");
  EXPECT_EQ(favourite_text(Lang::De, inbox, box, 2), "Posteingang \u00b7 katrin.brandt");
  EXPECT_EQ(favourite_text(Lang::En, inbox, box, 3), "Inbox \u00b7 katrin.brandt");
  EXPECT_EQ(favourite_text(Lang::De, own, bare, 2), "Projekte \u00b7 postfach");
}

TEST(SidebarRules, ASharedMailboxSaysSo) {
  model::Mailbox box;
  box.address = "info@brandt-bau.example";
  EXPECT_EQ(mailbox_label(Lang::De, box), "info@brandt-bau.example");
  box.shared = true;
  EXPECT_EQ(mailbox_label(Lang::De, box), "info@brandt-bau.example (gemeinsam)");
  EXPECT_EQ(mailbox_label(Lang::En, box), "info@brandt-bau.example (shared)");
}

TEST(SidebarRules, DropsByRole) {
  const std::pair<Role, std::optional<model::Verb>> rows[] = {
      {Role::Archive, model::verb::Archive{}},    {Role::Junk, model::verb::Spam{}},
      {Role::Trash, model::verb::Delete{}},       {Role::Inbox, model::verb::Move{"k"}},
      {Role::Sent, model::verb::Move{"k"}},       {Role::Custom, model::verb::Move{"k"}},
      {Role::Drafts, std::nullopt},               {Role::Flagged, std::nullopt},
  };
  for (const auto& [role, verb] : rows) EXPECT_EQ(drop_verb(folder(role, 0, 0)), verb) << name(role_icon(role));
}

std::vector<MenuEntry::Does> does(const std::vector<MenuEntry>& entries) {
  std::vector<MenuEntry::Does> out;
  for (const MenuEntry& e : entries) out.push_back(e.does);
  return out;
}

TEST(SidebarRules, FolderMenusOfferWhatTheRoleAllows) {
  using D = MenuEntry::Does;
  struct Row {
    Role role;
    std::uint32_t unread;
    std::vector<D> entries;
  };
  const Row rows[] = {
      {Role::Inbox, 2, {D::ToggleFavourite, D::MarkAllRead, D::Create}},
      {Role::Inbox, 0, {D::ToggleFavourite, D::Create}},
      {Role::Junk, 0, {D::ToggleFavourite, D::Create, D::Empty}},
      {Role::Trash, 1, {D::ToggleFavourite, D::MarkAllRead, D::Create, D::Empty}},
      {Role::Custom, 0, {D::ToggleFavourite, D::Create, D::Rename, D::Delete}},
      {Role::Drafts, 0, {D::ToggleFavourite, D::Create}},
  };
  for (const Row& r : rows) EXPECT_EQ(does(folder_menu(Lang::De, folder(r.role, r.unread, 5), false, true)), r.entries);
  // Without the dialogs nothing is offered that would need them.
  EXPECT_EQ(does(folder_menu(Lang::De, folder(Role::Custom, 1, 5), false, false)), (std::vector<D>{D::ToggleFavourite, D::MarkAllRead}));
  EXPECT_EQ(folder_menu(Lang::De, folder(Role::Inbox, 0, 0), true, true).front().text, "Aus Favoriten entfernen");
  EXPECT_EQ(folder_menu(Lang::En, folder(Role::Inbox, 0, 0), false, true).front().text, "Add to favourites");
  const std::vector<MenuEntry> trash = folder_menu(Lang::De, folder(Role::Trash, 0, 0), false, true);
  EXPECT_TRUE(trash.back().danger);
}

class SidebarState : public testing::Test {
 protected:
  void SetUp() override {
    app = shell_demo::loaded();
    ASSERT_NE(app, nullptr);
  }
  std::unique_ptr<MailApp> app;
  Views views;
};

TEST_F(SidebarState, RowsAreSelectedOnlyForTheListsFolderOutsideASearch) {
  EXPECT_TRUE(row_selected(*app, app->mailbox, app->folder));
  EXPECT_FALSE(row_selected(*app, app->mailbox, "archiv"));
  EXPECT_FALSE(row_selected(*app, "another", app->folder));
  app->hits = std::vector<model::Hit>{};
  EXPECT_FALSE(row_selected(*app, app->mailbox, app->folder));
}

TEST_F(SidebarState, CollapsingAndFavouritesToggle) {
  Asked a;
  a.collapse = "pf-x";
  apply(*app, views, a);
  EXPECT_EQ(app->prefs.collapsed, std::vector<std::string>{"pf-x"});
  app->prefs.collapsed.push_back("pf-x");
  apply(*app, views, a);
  EXPECT_TRUE(app->prefs.collapsed.empty()) << "every occurrence goes";

  const Favorite f{app->mailbox, "archiv"};
  Asked fav;
  fav.favourite = f;
  apply(*app, views, fav);
  EXPECT_EQ(app->prefs.favorites, std::vector<Favorite>{f});
  app->prefs.favorites.push_back(f);
  apply(*app, views, fav);
  EXPECT_TRUE(app->prefs.favorites.empty());
}

TEST_F(SidebarState, MarkAllAsReadMarksTheLoadedUnreadRowsOfTheShownFolderOnly) {
  ASSERT_TRUE(std::any_of(app->threads.begin(), app->threads.end(), [](const model::Thread& t) { return t.unread > 0; }));
  Asked other;
  other.mark_all_read = Favorite{app->mailbox, "archiv"};
  apply(*app, views, other);
  EXPECT_EQ(app->folder, "archiv") << "another folder is opened, nothing marked";
  ASSERT_TRUE(shell_demo::settle(*app, [&] { return !app->list_loading; }));

  Asked back;
  back.select = Favorite{app->mailbox, std::string(inbox)};
  apply(*app, views, back);
  ASSERT_TRUE(shell_demo::settle(*app, [&] { return !app->list_loading && !app->threads.empty(); }));
  Asked here;
  here.mark_all_read = Favorite{app->mailbox, std::string(inbox)};
  apply(*app, views, here);
  EXPECT_EQ(app->folder, inbox);
  EXPECT_TRUE(std::none_of(app->threads.begin(), app->threads.end(), [](const model::Thread& t) { return t.unread > 0; }));
}

TEST_F(SidebarState, DropsActOnTheDraggedThreadsAndTheTrashAsksFirstFromTheTrash) {
  std::vector<std::vector<std::string>> confirmations;
  views.confirm_purge = [&](MailApp&, std::vector<std::string> ids) { confirmations.push_back(std::move(ids)); };
  const std::string first = app->threads.front().id;
  const std::size_t listed = app->threads.size();

  Asked drafts;
  drafts.dropped = {first};
  drafts.drop_on = folder(Role::Drafts, 0, 0, "entwuerfe");
  apply(*app, views, drafts);
  EXPECT_EQ(app->threads.size(), listed) << "a drop on the drafts does nothing";

  Asked archive;
  archive.dropped = {first};
  archive.drop_on = folder(Role::Archive, 0, 0, "archiv");
  apply(*app, views, archive);
  EXPECT_EQ(app->threads.size(), listed - 1);
  EXPECT_TRUE(confirmations.empty());

  // Shown from the trash, a drop on the trash would delete for good: only the confirmation.
  app->folder = std::string(trash_folder);
  app->threads = {model::Thread{.id = "t-trash"}};
  Asked trash;
  trash.dropped = {"t-trash"};
  trash.drop_on = folder(Role::Trash, 0, 0, std::string(trash_folder));
  apply(*app, views, trash);
  EXPECT_EQ(app->threads.size(), 1u) << "nothing deleted before the confirmation";
  EXPECT_EQ(confirmations, std::vector<std::vector<std::string>>{{"t-trash"}});
}

TEST_F(SidebarState, TheAccountAreaFallsBackToTheStartDatasPerson) {
  const Person p = account_person(*app);
  EXPECT_EQ(p.address, app->start->me.email);
  EXPECT_EQ(p.name, app->start->me.name);
  EXPECT_FALSE(p.address.empty());
}

TEST(SidebarDrag, ThePayloadCarriesTheIds) {
  const std::vector<std::string> ids{"t1", "t-2", "ä3"};
  EXPECT_EQ(list::dragged_threads(list::drag_payload(ids)), ids);
  EXPECT_TRUE(list::dragged_threads("").empty());
  EXPECT_EQ(list::dragged_threads("a\n\nb"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace postiva::ui::shell

namespace postiva::ui::shell {
namespace {

class Host final : public AccountHost {
 public:
  Account state;
  Account status() override { return state; }
  std::optional<plattform::Error> problem() override { return std::nullopt; }
  void send(AccountCommand) override {}
};

TEST_F(SidebarState, TheAccountAreaTakesTheSignedInAccountUnlessItsAddressIsEmpty) {
  auto host = std::make_shared<Host>();
  app->services.account_host = host;
  host->state = account::SignedIn{"Anna Berger", "anna@firma.example", "Firma"};
  EXPECT_EQ(account_person(*app), (Person{"Anna Berger", "anna@firma.example"}));
  host->state = account::SignedIn{"Anna Berger", "", "Firma"};
  EXPECT_EQ(account_person(*app), (Person{app->start->me.name, app->start->me.email}));
  app->services.account_host.reset();
}

}  // namespace
}  // namespace postiva::ui::shell
