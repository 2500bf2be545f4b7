// The menu bar and the keyboard reach the one command table: every menu id has its record,
// every menu shortcut gives the same record through the key path, and the window's shortcut
// rows each run their command. The whole table through the one dispatcher from a fresh window:
// every record runs, or is refused exactly while the window shows it disabled, and a disabled
// command runs from no surface (the dispatcher, the queue that menus, ribbon, search and panels
// fill, the keys).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "i18n/i18n.h"
#include "menu/menu.h"
#include "menu/shapes.h"
#include "plattform/gui/services.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;
using plattform::gui::Event;
using plattform::gui::Key;
using plattform::gui::Mods;

class MenuCommands : public testing::Test {
 protected:
  MenuCommands() { env_.set("ORBELA_SPRACHE", "de"); }
  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    a.start.reset();
    return a;
  }
  static std::vector<menue::Chosen> items(const menue::Bar& b) {
    std::vector<menue::Chosen> out;
    for (const menue::Menu& m : b.menus) menue::collect(m.entries, out);
    menue::collect(b.help, out);
    return out;
  }
  // The enabled state of an item of the bar.
  static const menue::Item* find(const std::vector<menue::Entry>& entries, std::string_view id) {
    for (const menue::Entry& e : entries) {
      if (const auto* i = std::get_if<menue::Item>(&e.v); i != nullptr && id == i->id) return i;
      if (const auto* s = std::get_if<menue::Submenu>(&e.v))
        if (const menue::Item* i = find(s->entries, id)) return i;
    }
    return nullptr;
  }
  static const menue::Item* find(const menue::Bar& b, std::string_view id) {
    for (const menue::Menu& m : b.menus)
      if (const menue::Item* i = find(m.entries, id)) return i;
    return find(b.help, id);
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-menu"};
};

TEST_F(MenuCommands, EveryMenuIdRunsARecordOfTheTable) {
  App a = make();
  a.prefs.recent = {"/tmp/a.slidora", "/tmp/b.slidora"};
  const std::vector<menue::Chosen> all = items(a.menu_model());
  ASSERT_GT(all.size(), 150u);  // eight menus with 52 shapes
  for (const menue::Chosen& c : all) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(menu::maps(c.id));
    const commands::Command* record = commands::kit().dispatch(c.id);
    ASSERT_NE(record, nullptr);
    // A labelled record is listed under its own id; families list their members.
    if (record->id != c.id) {
      EXPECT_TRUE(c.id.starts_with(record->id));
    }
  }
  for (const char* id : {command::APP_ABOUT, command::APP_SETTINGS, command::APP_QUIT}) {
    EXPECT_TRUE(menu::maps(id)) << id;
    EXPECT_NE(commands::kit().find(id), nullptr) << id;
  }
}

TEST_F(MenuCommands, FamiliesMapOnlyTheirMembers) {
  const struct {
    std::string id;
    bool maps;
  } cases[] = {
      {"insert.shape.rect", true},     {"insert.shape.flowChartMagneticDisk", true},
      {"insert.shape.nope", false},    {"insert.shape.", false},
      {"file.recent.0", true},         {"file.recent.9", true},
      {"file.recent.10", false},       {"draw.3", true},
      {"draw.4", false},               {"file.none", false},
      {"fmt.justify", true},           {"nothing.at.all", false},
  };
  for (const auto& c : cases) EXPECT_EQ(menu::maps(c.id), c.maps) << c.id;
  EXPECT_EQ(menu::shape_entries().size(), 52u);
  EXPECT_EQ(menu::shape_preset("insert.shape.rect"), "rect");
}

TEST_F(MenuCommands, RecentFilesShowTenByNameOrOneDisabledNone) {
  const auto none = menu::recent_entries({});
  ASSERT_EQ(none.size(), 1u);
  const auto& keine = std::get<menue::Item>(none[0].v);
  EXPECT_EQ(keine.label, "Keine");
  EXPECT_FALSE(keine.enabled);

  std::vector<std::string> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back("/home/a/Vortrag " + std::to_string(i) + ".slidora");
  eleven[3] = "/";
  const auto ten = menu::recent_entries(eleven);
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(std::get<menue::Item>(ten[0].v).label, "Vortrag 0.slidora");
  EXPECT_EQ(std::get<menue::Item>(ten[3].v).label, "");
  EXPECT_EQ(std::string(std::get<menue::Item>(ten[9].v).id), "file.recent.9");
}

TEST_F(MenuCommands, EveryMenuShortcutGivesTheSameCommandThroughTheKeyPath) {
  App a = make();
  const menue::Bar b = a.menu_model();
  std::size_t keyed = 0;
  std::vector<const menue::Item*> stack;
  std::function<void(const std::vector<menue::Entry>&)> walk = [&](const std::vector<menue::Entry>& entries) {
    for (const menue::Entry& e : entries) {
      if (const auto* s = std::get_if<menue::Submenu>(&e.v)) walk(s->entries);
      const auto* i = std::get_if<menue::Item>(&e.v);
      if (i == nullptr || !i->key) continue;
      SCOPED_TRACE(i->id);
      ++keyed;
      Mods m;
      m.ctrl = true;
      m.shift = i->key->shift;
      m.alt = i->key->option;
      const Event press = Event::key_event(i->key->key, true, m);
      if (i->clip != menue::Clip::None) continue;  // these come back as clipboard events
      EXPECT_TRUE(i->as_key);
      const auto hit = commands::kit().by_key(press);
      ASSERT_NE(hit.command, nullptr);
      EXPECT_STREQ(hit.command->id, i->id);
    }
  };
  for (const menue::Menu& m : b.menus) walk(m.entries);
  walk(b.help);
  EXPECT_EQ(keyed, 44u);
}

TEST_F(MenuCommands, EntriesFollowTheStateOfTheWindow) {
  App a = make();
  menue::Bar b = a.menu_model();
  for (const char* id : {command::EDIT_DELETE, command::ARR_FRONT, command::ARR_FORWARD, command::ARR_BACKWARD,
                         command::ARR_BACK, command::ARR_GROUP})
    EXPECT_FALSE(find(b, id)->enabled) << id;
  a.selection = {7};
  b = a.menu_model();
  EXPECT_TRUE(find(b, command::ARR_FRONT)->enabled);
  EXPECT_FALSE(find(b, command::ARR_GROUP)->enabled);
  a.selection = {7, 8};
  EXPECT_TRUE(find(a.menu_model(), command::ARR_GROUP)->enabled);

  a.prefs.appearance = prefs::Appearance::Dark;
  b = a.menu_model();
  EXPECT_EQ(find(b, command::LOOK_DARK)->checked, true);
  EXPECT_EQ(find(b, command::LOOK_LIGHT)->checked, false);
  EXPECT_EQ(find(b, command::VIEW_ZOOM_IN)->checked, std::nullopt);
}

TEST_F(MenuCommands, EnglishRelabelsTheEntriesButNotOrbela) {
  App a = make();
  EXPECT_EQ(a.menu_model().menus[0].title, "Ablage");
  i18n::set_lang(plattform::Lang::En);
  const menue::Bar b = a.menu_model();
  EXPECT_EQ(b.menus[0].title, "File");
  EXPECT_EQ(b.menus.back().title, "Orbela");
  EXPECT_EQ(find(b, command::EDIT_UNDO)->label, "Undo");
  EXPECT_EQ(find(b, command::VIEW_FIT)->label, "Fit");
}

// The window's shortcut rows: the chord, the command, and whether it still runs while a field
// of a panel has the keyboard.
struct ShortcutRow {
  Key key;
  bool ctrl, shift, alt;
  const char* id;
  bool global;
};

TEST_F(MenuCommands, TheFiftyThreeShortcutRows) {
  using namespace command;
  const ShortcutRow rows[] = {
      {Key::g, true, true, true, ARR_UNGROUP, false},        {Key::s, true, true, false, FILE_SAVE_AS, true},
      {Key::z, true, true, false, EDIT_REDO, false},          {Key::n, true, true, false, INSERT_SLIDE, true},
      {Key::p, true, false, true, PLAY_CURRENT, true},        {Key::enter, true, true, false, PLAY_START, true},
      {Key::f5, false, true, false, PLAY_CURRENT, true},      {Key::x, true, true, false, FMT_STRIKE, false},
      {Key::period, true, true, false, FMT_BIGGER, false},    {Key::comma, true, true, false, FMT_SMALLER, false},
      {Key::right_bracket, true, true, false, ARR_FRONT, false}, {Key::left_bracket, true, true, false, ARR_BACK, false},
      {Key::g, true, false, true, ARR_GROUP, false},          {Key::g, true, true, false, ARR_UNGROUP, false},
      {Key::m, true, false, true, INSERT_COMMENT, false},     {Key::j, true, false, true, KI_ASK, true},
      {Key::c, true, true, false, EDIT_PAINTER, false},       {Key::f3, false, true, false, FMT_CASE, false},
      {Key::h, true, true, false, EDIT_REPLACE, false},       {Key::p, true, true, false, HELP_SEARCH, true},
      {Key::q, false, false, true, HELP_SEARCH, true},        {Key::num2, true, false, true, VIEW_OUTLINE, true},
      {Key::m, true, false, false, INSERT_SLIDE, true},       {Key::n, true, false, false, FILE_NEW, true},
      {Key::o, true, false, false, FILE_OPEN, true},          {Key::s, true, false, false, FILE_SAVE, true},
      {Key::w, true, false, false, FILE_CLOSE, true},         {Key::y, true, false, false, EDIT_REDO, false},
      {Key::z, true, false, false, EDIT_UNDO, false},         {Key::d, true, false, false, EDIT_DUPLICATE, false},
      {Key::a, true, false, false, EDIT_SELECT_ALL, false},   {Key::enter, true, false, false, PLAY_CURRENT, true},
      {Key::f5, false, false, false, PLAY_START, true},       {Key::comma, true, false, false, APP_SETTINGS, true},
      {Key::plus, true, false, false, VIEW_ZOOM_IN, true},    {Key::equals, true, false, false, VIEW_ZOOM_IN, true},
      {Key::minus, true, false, false, VIEW_ZOOM_OUT, true},  {Key::num0, true, false, false, VIEW_FIT, true},
      {Key::b, true, false, false, FMT_BOLD, false},          {Key::i, true, false, false, FMT_ITALIC, false},
      {Key::u, true, false, false, FMT_UNDERLINE, false},     {Key::l, true, false, false, FMT_LEFT, false},
      {Key::e, true, false, false, FMT_CENTER, false},        {Key::r, true, false, false, FMT_RIGHT, false},
      {Key::j, true, false, false, FMT_JUSTIFY, false},       {Key::right_bracket, true, false, false, ARR_FORWARD, false},
      {Key::left_bracket, true, false, false, ARR_BACKWARD, false}, {Key::g, true, false, false, ARR_GROUP, false},
      {Key::k, true, false, false, INSERT_LINK, false},       {Key::space, true, false, false, FMT_CLEAR, false},
      {Key::f, true, false, false, EDIT_FIND, false},         {Key::h, true, false, false, EDIT_REPLACE, false},
      {Key::p, true, false, false, FILE_PRINT, true},
  };
  ASSERT_EQ(std::size(rows), 53u);
  for (const ShortcutRow& r : rows) {
    Mods m;
    m.ctrl = r.ctrl;
    m.shift = r.shift;
    m.alt = r.alt;
    const Event press = Event::key_event(r.key, true, m);
    SCOPED_TRACE(std::string(r.id) + " " + std::string(plattform::gui::key_name(r.key)));
    const auto hit = commands::kit().by_key(press);
    ASSERT_NE(hit.command, nullptr);
    EXPECT_STREQ(hit.command->id, r.id);
    // With a field focused only the global rows still run.
    const auto focused = commands::kit().by_key(press, false);
    EXPECT_EQ(focused.command != nullptr, r.global);
  }
  // A key without Ctrl does not run a Ctrl row, nor F5 with Ctrl a row without it.
  EXPECT_EQ(commands::kit().by_key(Event::key_event(Key::b, true)).command, nullptr);
  Mods ctrl;
  ctrl.ctrl = true;
  EXPECT_EQ(commands::kit().by_key(Event::key_event(Key::f5, true, ctrl)).command, nullptr);
}

using appkit::Ran;

class CommandWalk : public testing::Test {
 protected:
  CommandWalk() { env_.set("ORBELA_SPRACHE", "de"); }
  // A window on a new deck, its file dialogs answering Cancel.
  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    a.dialogs = std::make_unique<plattform::gui::ScriptedDialogs>();
    a.start.reset();
    return a;
  }
  // What a command that ran would have changed of the deck and the window.
  struct Seen {
    std::vector<model::Slide> slides;
    std::size_t undo = 0, current = 0;
    std::vector<std::uint64_t> selection;
    bool dialog = false;
    std::string notice;
    bool operator==(const Seen&) const = default;
  };
  static Seen seen(const App& a) {
    return {a.doc.deck.slides, a.doc.undo.size(), a.current, a.selection, a.dialog.has_value(),
            a.notice ? a.notice->text : ""};
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-command-walk"};
  plattform::gui::Context ctx_{[] {}};
};

TEST_F(CommandWalk, EveryRecordRunsOrIsRefusedFromAFreshWindow) {
  std::size_t ran = 0, refused = 0;
  for (const commands::Command& c : commands::kit().rows()) {
    SCOPED_TRACE(c.id);
    App a = make();
    const Seen before = seen(a);
    const bool enabled = commands::kit().status(a, c.id).enabled;
    const Ran r = a.run(ctx_, c.id);
    if (c.run == nullptr)
      EXPECT_EQ(r, enabled ? Ran::waiting : Ran::refused);
    else
      EXPECT_EQ(r, enabled ? Ran::done : Ran::refused);
    if (r != Ran::done) {
      EXPECT_EQ(seen(a), before) << "changed the window though it did not run";
    }
    ran += r == Ran::done;
    refused += r == Ran::refused;
    // The window stays usable: a slide, and the current one among them.
    ASSERT_FALSE(a.doc.deck.slides.empty());
    EXPECT_LT(a.current, a.doc.deck.slides.size());
  }
  EXPECT_GT(ran, 100u);
  EXPECT_GT(refused, 10u);  // undo, redo, the shape and table commands without a selection, ...
}

// Every record with an enabled rule is disabled in a fresh window (one slide, nothing selected,
// nothing to undo; sharing: someone else's shared file); from there it runs from no surface.
TEST_F(CommandWalk, ADisabledCommandRunsFromNoSurface) {
  std::size_t guarded = 0;
  for (const commands::Command& c : commands::kit().rows()) {
    if (c.enabled == nullptr) continue;
    ++guarded;
    SCOPED_TRACE(c.id);
    const std::vector<std::function<void(App&)>> surfaces = {
        [&](App& a) { EXPECT_EQ(a.run(ctx_, c.id), Ran::refused); },
        // Menus, ribbon, search, inspector and dialogs queue ids for the next frame.
        [&](App& a) {
          a.commands.emplace_back(c.id);
          a.frame_logic(ctx_);
        },
        // The keys: each chord of the record through the key lookup the window uses.
        [&](App& a) {
          for (const appkit::Chord& k : c.keys) {
            plattform::gui::Mods m;
            m.ctrl = m.command = k.ctrl;
            m.shift = k.shift;
            m.alt = k.alt;
            const auto hit = commands::kit().by_key(plattform::gui::Event::key_event(k.key, true, m));
            if (hit.command != nullptr) a.key_commands.emplace_back(hit.command->id);
          }
          a.frame_logic(ctx_);
        },
    };
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      App a = make();
      if (c.id == std::string_view(command::FILE_SHARE)) {
        a.doc.cloud = doc::CloudFile{.id = "g-1", .name = "Geteilt.pptx", .owner = "Bea", .right = konto::dateien::Right::Edit};
      }
      ASSERT_FALSE(commands::kit().status(a, c.id).enabled);
      const Seen before = seen(a);
      surfaces[i](a);
      EXPECT_EQ(seen(a), before) << "surface " << i;
    }
  }
  EXPECT_GT(guarded, 15u);
}

}  // namespace
