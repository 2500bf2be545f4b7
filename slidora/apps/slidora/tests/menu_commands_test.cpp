// The menu bar and the keyboard reach the one command table: every menu id has its record,
// every menu shortcut gives the same record through the key path, and the window's shortcut
// rows each run their command. The whole table through the one dispatcher from a fresh window:
// every record runs, or is refused exactly while the window shows it disabled, and a disabled
// command runs from no surface (the dispatcher, the queue that menus, ribbon, search and panels
// fill, the keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <set>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "slidora/i18n/i18n.h"
#include "menu/menu_bar.h"
#include "menu/popup_menus.h"
#include "menu/shapes.h"
#include "menu/dropdowns.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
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
    const command::Command* record = command::kit().dispatch(c.id);
    ASSERT_NE(record, nullptr);
    // A labelled record is listed under its own id; families list their members.
    if (record->id != c.id) {
      EXPECT_TRUE(c.id.starts_with(record->id));
    }
  }
  for (const char* id : {command::APP_ABOUT, command::APP_SETTINGS, command::APP_QUIT}) {
    EXPECT_TRUE(menu::maps(id)) << id;
    EXPECT_NE(command::kit().find(id), nullptr) << id;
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
      const auto hit = command::kit().by_key(press);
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

// The window's kept bar shows what a bar built anew shows, frame after frame, while it is built
// again only for a change of language or of the recent files.
TEST_F(MenuCommands, TheKeptBarFollowsTheWindowAndIsBuiltOnlyWhenItsMakeUpChanges) {
  App a = make();
  struct Step {
    const char* what;
    std::function<void(App&)> change;
    std::size_t builds;  // of the kept bar after the change
  };
  const Step steps[] = {
      {"nothing", [](App&) {}, 1},
      {"one shape selected", [](App& w) { w.selection = {7}; }, 1},
      {"two shapes selected", [](App& w) { w.selection = {7, 8}; }, 1},
      {"dark appearance", [](App& w) { w.prefs.appearance = prefs::Appearance::Dark; }, 1},
      {"nothing selected", [](App& w) { w.selection.clear(); }, 1},
      {"English", [](App&) { slidora::i18n::set_lang(plattform::Lang::En); }, 2},
      {"a recent file", [](App& w) { w.prefs.recent.insert(w.prefs.recent.begin(), "/tmp/Quartal.pptx"); }, 3},
      {"the same recent file", [](App& w) { w.prefs.recent = {"/tmp/Quartal.pptx"}; }, 3},
      {"German", [](App&) { slidora::i18n::set_lang(plattform::Lang::De); }, 4},
  };
  for (const Step& s : steps) {
    s.change(a);
    for (int frame = 0; frame < 50; ++frame) a.menu();
    EXPECT_EQ(menue::hash(a.menu()), menue::hash(a.menu_model())) << s.what;
    EXPECT_EQ(a.menu_kept.builds(), s.builds) << s.what;
  }
  EXPECT_EQ(find(a.menu(), command::INSERT_LINK)->enabled, true);
  EXPECT_EQ(find(a.menu(), command::LOOK_DARK)->checked, true);
  const menue::Item* recent = find(a.menu(), "file.recent.0");
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->label, "Quartal.pptx");
  a.selection = {7, 8};
  EXPECT_TRUE(find(a.menu(), command::ARR_GROUP)->enabled);  // in the next frame
  EXPECT_EQ(a.menu_kept.builds(), 4u);
}

TEST_F(MenuCommands, EnglishRelabelsTheEntriesButNotOrbela) {
  App a = make();
  EXPECT_EQ(a.menu_model().menus[0].title, "Ablage");
  slidora::i18n::set_lang(plattform::Lang::En);
  const menue::Bar b = a.menu_model();
  EXPECT_EQ(b.menus[0].title, "File");
  EXPECT_EQ(b.menus.back().title, "Orbela");
  EXPECT_EQ(find(b, command::EDIT_UNDO)->label, "Undo");
  EXPECT_EQ(find(b, command::VIEW_FIT)->label, "Fit");
}

// Every English label of the eight menus' entries, their sub-menus and the help entry, as the menu
// model names them; "Link…" is offered with nothing selected too.
TEST_F(MenuCommands, EnglishMenuLabelsAndTitles) {
  App a = make();
  slidora::i18n::set_lang(plattform::Lang::En);
  const menue::Bar b = a.menu_model();
  const std::pair<const char*, const char*> items[] = {
      {"file.new", "New…"}, {"file.open", "Open…"}, {"file.orbelaopen", "Open from Orbela…"}, {"file.none", "None"},
      {"file.close", "Close"}, {"file.save", "Save"}, {"file.saveas", "Save As…"}, {"file.orbelasave", "Save to Orbela"},
      {"file.autosave", "AutoSave"}, {"file.print", "Print…"}, {"file.pdf", "PDF…"}, {"file.pdfnotes", "PDF with Notes…"},
      {"file.images", "Pictures (PNG, JPEG)…"}, {"file.pptx", "PowerPoint…"}, {"edit.duplicate", "Duplicate"},
      {"edit.delete", "Delete"}, {"edit.find", "Find…"}, {"edit.replace", "Replace…"}, {"edit.painter", "Format Painter"},
      {"insert.slide", "New Slide"}, {"slide.duplicate", "Duplicate Slide"}, {"slide.section", "Add Section"},
      {"insert.text", "Text Box"}, {"insert.table", "Table…"}, {"chart.column", "Column"}, {"chart.bar", "Bar"},
      {"chart.line", "Line"}, {"chart.area", "Area"}, {"chart.pie", "Pie"}, {"chart.doughnut", "Donut"},
      {"insert.picture", "Picture…"}, {"insert.number", "Slide Number"}, {"insert.date", "Date & Time"},
      {"insert.headerfooter", "Header & Footer…"}, {"insert.symbol", "Symbol…"}, {"review.access", "Check Accessibility…"},
      {"draw.0", "Pen"}, {"draw.1", "Red"}, {"draw.2", "Blue"}, {"draw.3", "Highlighter"}, {"insert.comment", "Comment"},
      {"insert.link", "Link…"}, {"fmt.bold", "Bold"}, {"fmt.italic", "Italic"}, {"fmt.underline", "Underline"},
      {"fmt.strike", "Strikethrough"}, {"fmt.case", "Change Case"}, {"fmt.clear", "Clear All Formatting"},
      {"fmt.indentmore", "Increase List Level"}, {"fmt.indentless", "Decrease List Level"}, {"fmt.bigger", "Bigger"},
      {"fmt.smaller", "Smaller"}, {"fmt.left", "Left"}, {"fmt.center", "Centre"}, {"fmt.right", "Right"},
      {"fmt.justify", "Justify"}, {"fmt.design", "Design…"}, {"arr.front", "Bring to Front"},
      {"arr.forward", "Bring Forward"}, {"arr.backward", "Send Backward"}, {"arr.back", "Send to Back"},
      {"arr.group", "Group"}, {"arr.ungroup", "Ungroup"}, {"view.navigator", "Navigator"}, {"view.slide", "Slide Only"},
      {"view.ribbon", "Ribbon like PowerPoint"}, {"view.grid", "Gridlines"}, {"view.snap", "Snap to Grid"},
      {"view.guides", "Guides While Moving"}, {"view.sorter", "Light Table"}, {"view.reading", "Reading View"},
      {"view.outline", "Outline"}, {"view.pane", "Selection Pane"}, {"view.notes", "Presenter Notes"},
      {"look.system", "System"}, {"look.light", "Light"}, {"look.dark", "Dark"}, {"view.zoomin", "Zoom In"},
      {"view.zoomout", "Zoom Out"}, {"view.fit", "Fit"}, {"view.actual", "Actual Size"}, {"view.format", "Format"},
      {"view.animate", "Animate"}, {"view.document", "Document"}, {"play.current", "Play Slide Show"},
      {"play.start", "Play from First Slide"}, {"play.rehearse", "Rehearse Timings"},
      {"play.presenter", "Presenter View in Its Own Window"}, {"play.setup", "Set Up Slide Show…"},
      {"slide.hide", "Skip Slide"}, {"ki.ask", "Ask Orbela AI"}, {"app.account", "Account…"},
      {"help.search", "Tell me what you want to do…"}, {"insert.shape.rect", "Rectangle"}, {"insert.shape.ellipse", "Oval"},
      {"insert.shape.homePlate", "Pentagon Arrow"}, {"insert.shape.flowChartMagneticDisk", "Magnetic Disk"}};
  for (const auto& [id, label] : items) {
    const menue::Item* i = find(b, id);
    ASSERT_NE(i, nullptr) << id;
    EXPECT_EQ(i->label, label) << id;
  }
  std::vector<std::string> subs;
  const std::function<void(const std::vector<menue::Entry>&)> walk = [&](const std::vector<menue::Entry>& entries) {
    for (const menue::Entry& e : entries)
      if (const auto* s = std::get_if<menue::Submenu>(&e.v)) {
        subs.push_back(s->title);
        walk(s->entries);
      }
  };
  for (const menue::Menu& m : b.menus) walk(m.entries);
  for (const char* title : {"Open Recent", "Export", "Shape", "Lines", "Basic Shapes", "Block Arrows", "Stars", "Callouts",
                            "Flowchart", "Chart", "Draw", "Alignment", "Appearance"})
    EXPECT_NE(std::ranges::find(subs, title), subs.end()) << title;
  ASSERT_TRUE(a.selection.empty());
  EXPECT_TRUE(find(b, command::INSERT_LINK)->enabled);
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
    const auto hit = command::kit().by_key(press);
    ASSERT_NE(hit.command, nullptr);
    EXPECT_STREQ(hit.command->id, r.id);
    // With a field focused only the global rows still run.
    const auto focused = command::kit().by_key(press, false);
    EXPECT_EQ(focused.command != nullptr, r.global);
  }
  // A key without Ctrl does not run a Ctrl row, nor F5 with Ctrl a row without it.
  EXPECT_EQ(command::kit().by_key(Event::key_event(Key::b, true)).command, nullptr);
  Mods ctrl;
  ctrl.ctrl = true;
  EXPECT_EQ(command::kit().by_key(Event::key_event(Key::f5, true, ctrl)).command, nullptr);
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
    std::vector<slidora::model::Slide> slides;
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

// What one record does from a fresh window: the check of the window afterwards, or none when
// the record is refused there; `member` is the family member run in place of the family's own
// id, `setup` what the window holds first.
struct Case {
  const char* id;
  std::function<void(const App&)> check;  // none: refused
  std::string member{};
  std::function<void(App&)> setup{};
};

// One new step of the deck: `slides` slides, `shapes` shapes on the current one.
std::function<void(const App&)> step(std::size_t slides, std::size_t shapes, std::size_t current = 0) {
  return [=](const App& a) {
    EXPECT_EQ(a.doc.undo.size(), 1u);
    EXPECT_TRUE(a.doc.dirty);
    ASSERT_EQ(a.doc.deck.slides.size(), slides);
    EXPECT_EQ(a.current, current);
    EXPECT_EQ(a.doc.deck.slides[a.current].shapes.size(), shapes);
  };
}
// A new shape on the slide, selected; `holds` checks its kind.
std::function<void(const App&)> placed(std::function<bool(const slidora::model::Shape&)> holds = nullptr) {
  return [=](const App& a) {
    step(1, 3)(a);
    ASSERT_EQ(a.selection.size(), 1u);
    const slidora::model::Shape& made = a.doc.deck.slides[0].shapes.back();
    EXPECT_EQ(made.id, a.selection.front());
    if (holds) {
      EXPECT_TRUE(holds(made));
    }
  };
}
std::function<void(const App&)> chart(slidora::model::ChartKind kind) {
  return placed([kind](const slidora::model::Shape& s) {
    const auto* c = std::get_if<slidora::model::Chart>(&s.kind.v);
    return c != nullptr && c->kind == kind;
  });
}
template <class Kind>
std::function<void(const App&)> dialog() {
  return [](const App& a) {
    ASSERT_TRUE(a.dialog.has_value());
    EXPECT_TRUE(std::holds_alternative<Kind>(*a.dialog)) << a.dialog->index();
    EXPECT_TRUE(a.doc.undo.empty());
  };
}
// The file dialog of the kind was asked (and answered Cancel); `ext` the offered name's ending.
std::function<void(const App&)> asked(plattform::gui::ScriptedDialogs::Request::Kind kind, std::string ext = {}) {
  return [=](const App& a) {
    const auto* d = dynamic_cast<const plattform::gui::ScriptedDialogs*>(a.dialogs.get());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->requests.size(), 1u);
    EXPECT_EQ(d->requests[0].kind, kind);
    EXPECT_TRUE(d->requests[0].options.file_name.ends_with(ext)) << d->requests[0].options.file_name;
    EXPECT_TRUE(a.doc.undo.empty());
    EXPECT_FALSE(a.dialog.has_value());
  };
}
std::function<void(const App&)> queued(const char* id) {
  return [=](const App& a) { EXPECT_EQ(a.commands, std::vector<std::string>{id}); };
}
std::function<void(const App&)> holds(std::function<bool(const App&)> test) {
  return [=](const App& a) { EXPECT_TRUE(test(a)); };
}
std::function<void(const App&)> drop(menus::Drop d) {
  return holds([d](const App& a) { return a.drop.open == d; });
}
// Nothing is selected, so there is nothing for the record to act on.
std::function<void(const App&)> nothing_to_act_on() {
  return [](const App& a) {
    EXPECT_TRUE(a.doc.undo.empty());
    EXPECT_FALSE(a.dialog.has_value());
    EXPECT_FALSE(a.notice.has_value());
  };
}

void select_first(App& a) { a.selection = {a.doc.deck.slides[0].shapes.front().id}; }
void second_slide(App& a) {
  a.doc.deck.slides.push_back(a.doc.deck.slides[0]);
  a.doc.deck.slides.back().id = 4242;
}
void a_section(App& a) {
  second_slide(a);
  a.doc.deck.sections.push_back({.name = "Teil", .first = 4242});
}

TEST_F(CommandWalk, EveryRecordDoesWhatItSaysOrIsRefusedFromAFreshWindow) {
  using namespace command;
  using K = plattform::gui::ScriptedDialogs::Request::Kind;
  using prefs::Appearance;
  using prefs::InspectorTab;
  const std::filesystem::path saved = tmp_.path / "Vortrag.slidora";
  ASSERT_TRUE(slidora::model::file::save_to(saved, slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")));
  const std::function<void(const App&)> refused;
  // The fresh deck's second layout, as the layout gallery and menu hand it on.
  const std::string layout = std::to_string(make().doc.deck.layouts.at(1).id);
  const std::vector<Case> cases = {
      // File
      {FILE_NEW, holds([](const App& a) { return a.start.has_value(); })},
      {FILE_OPEN, asked(K::open)},
      {FILE_ORBELA_OPEN, queued(APP_ACCOUNT)},
      {FILE_RECENT, holds([&](const App& a) { return a.doc.path == saved; }), "file.recent.0",
       [&](App& a) { a.prefs.recent = {saved.string()}; }},
      {FILE_CLOSE, holds([](const App& a) { return a.close_confirmed; })},
      {FILE_SAVE, asked(K::save, ".slidora")},
      {FILE_SAVE_AS, asked(K::save, ".slidora")},
      {FILE_ORBELA_SAVE, queued(APP_ACCOUNT)},
      {FILE_SHARE, holds([](const App& a) {
         return a.notice && a.notice->text == "Melden Sie sich bei Orbela an, um dieses Dokument zu teilen.";
       })},
      {FILE_AUTOSAVE, holds([](const App& a) { return !a.prefs.autosave; })},
      {FILE_PRINT, dialog<dialogs::Print>()},
      {FILE_PDF, asked(K::save, ".pdf")},
      {FILE_PDF_NOTES, asked(K::save, ".pdf")},
      {FILE_IMAGES, dialog<dialogs::ExportPictures>()},
      {FILE_PPTX, asked(K::save, ".pptx")},
      // Edit
      {EDIT_UNDO, refused},
      {EDIT_REDO, refused},
      {EDIT_CUT, step(1, 1), {}, select_first},
      {EDIT_COPY, nothing_to_act_on()},
      {EDIT_PASTE, placed(), {},
       [](App& a) {
         auto clip = std::make_unique<plattform::gui::MemoryClipboard>();
         clip->picture = plattform::gui::Image{.width = 2, .height = 2, .rgba = std::vector<std::uint8_t>(16, 200)};
         a.pasteboard = std::move(clip);
       }},
      {EDIT_DUPLICATE, step(2, 2, 1)},
      {EDIT_DELETE, refused},
      {EDIT_SELECT_ALL, holds([](const App& a) { return a.selection.size() == 2; })},
      {EDIT_FIND, holds([](const App& a) { return a.find && !a.find->replace; })},
      {EDIT_REPLACE, holds([](const App& a) { return a.find && a.find->replace; })},
      {EDIT_PAINTER, holds([](const App& a) { return a.painter == command::Painter::Once; })},
      {EDIT_PAINTER_STICKY, holds([](const App& a) { return a.painter == command::Painter::Sticky; })},
      // Insert
      {INSERT_SLIDE, step(2, 2, 1)},
      {SLIDE_DUPLICATE, step(2, 2, 1)},
      {SLIDE_SECTION, holds([](const App& a) {
         return a.doc.deck.sections.size() == 1 && a.dialog && std::holds_alternative<dialogs::RenameSection>(*a.dialog);
       })},
      {INSERT_TEXT, [](const App& a) {
         placed()(a);
         EXPECT_TRUE(a.edit.has_value());
       }},
      {INSERT_SHAPE, placed(), "insert.shape.hexagon"},
      {INSERT_TABLE, dialog<dialogs::TableSize>()},
      {TABLE_PICKER, holds([](const App& a) { return a.table_picker; })},
      {SHAPE_GALLERY, holds([](const App& a) { return a.shape_gallery; })},
      {CHART_COLUMN, chart(slidora::model::ChartKind::Column)},
      {CHART_BAR, chart(slidora::model::ChartKind::Bar)},
      {CHART_LINE, chart(slidora::model::ChartKind::Line)},
      {CHART_AREA, chart(slidora::model::ChartKind::Area)},
      {CHART_PIE, chart(slidora::model::ChartKind::Pie)},
      {CHART_DOUGHNUT, chart(slidora::model::ChartKind::Doughnut)},
      {CHART_SCATTER, chart(slidora::model::ChartKind::Scatter)},
      {INSERT_PICTURE, asked(K::open)},
      {INSERT_NUMBER, placed()},
      {INSERT_DATE, placed()},
      {INSERT_HEADER_FOOTER, dialog<dialogs::HeaderFooter>()},
      {INSERT_SYMBOL, dialog<dialogs::Symbol>()},
      {REVIEW_ACCESS, dialog<dialogs::Accessibility>()},
      {DRAW_PEN, holds([](const App& a) { return a.ink == 0; })},
      {DRAW_RED, holds([](const App& a) { return a.ink == 1; })},
      {DRAW_BLUE, holds([](const App& a) { return a.ink == 2; })},
      {DRAW_HIGHLIGHTER, holds([](const App& a) { return a.ink == 3; })},
      {INSERT_COMMENT, holds([](const App& a) {
         return a.doc.deck.slides[0].comments.size() == 1 && a.prefs.inspector == InspectorTab::Document;
       })},
      {INSERT_LINK, refused},
      // Format
      {FMT_CASE, refused},
      {FMT_DESIGN, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Document; }), {},
       [](App& a) { a.prefs.inspector.reset(); }},
      {FMT_BOLD, refused},
      {FMT_ITALIC, refused},
      {FMT_UNDERLINE, refused},
      {FMT_STRIKE, refused},
      {FMT_CLEAR, refused},
      {FMT_INDENT_MORE, refused},
      {FMT_INDENT_LESS, refused},
      {FMT_BIGGER, refused},
      {FMT_SMALLER, refused},
      {FMT_LEFT, refused},
      {FMT_CENTER, refused},
      {FMT_RIGHT, refused},
      {FMT_JUSTIFY, refused},
      {FMT_BULLETS, refused},
      {FMT_NUMBERING, refused},
      {PARA_LINE_SPACING, step(1, 2), "para.line_spacing:1.5", select_first},
      // Arrange
      {ARR_FRONT, refused},
      {ARR_FORWARD, refused},
      {ARR_BACKWARD, refused},
      {ARR_BACK, refused},
      {ARR_GROUP, refused},
      {ARR_UNGROUP, refused},
      {ARR_TURN_RIGHT, refused},
      {ARR_TURN_LEFT, refused},
      {ARR_FLIP_V, refused},
      {ARR_FLIP_H, refused},
      // View
      {VIEW_NAVIGATOR, holds([](const App& a) { return a.prefs.navigator && !a.sorter; }), {},
       [](App& a) { a.prefs.navigator = false, a.sorter = true; }},
      {VIEW_SLIDE, holds([](const App& a) { return !a.prefs.navigator && !a.sorter; })},
      {VIEW_RIBBON, holds([](const App& a) { return a.prefs.ribbon; })},
      {VIEW_GRID, holds([](const App& a) { return a.prefs.grid; })},
      {VIEW_SNAP, holds([](const App& a) { return a.prefs.snap_grid; })},
      {VIEW_GUIDES, holds([](const App& a) { return !a.prefs.guides; })},
      {VIEW_SORTER, holds([](const App& a) { return a.sorter; })},
      {VIEW_LIGHT_TABLE, holds([](const App& a) { return a.sorter; })},
      {VIEW_READING, holds([](const App& a) { return a.show && a.show->windowed; })},
      {VIEW_OUTLINE, holds([](const App& a) { return a.prefs.outline && a.prefs.navigator; })},
      {VIEW_PANE, holds([](const App& a) { return a.selection_pane; })},
      {VIEW_NOTES, holds([](const App& a) { return a.prefs.notes; })},
      {LOOK_SYSTEM, holds([](const App& a) { return a.prefs.appearance == Appearance::System; }), {},
       [](App& a) { a.prefs.appearance = Appearance::Dark; }},
      {LOOK_LIGHT, holds([](const App& a) { return a.prefs.appearance == Appearance::Light; })},
      {LOOK_DARK, holds([](const App& a) { return a.prefs.appearance == Appearance::Dark; })},
      {VIEW_ZOOM_IN, holds([](const App& a) { return a.zoom.fixed && *a.zoom.fixed > 1; })},
      {VIEW_ZOOM_OUT, holds([](const App& a) { return a.zoom.fixed && *a.zoom.fixed < 1; })},
      {VIEW_FIT, holds([](const App& a) { return !a.zoom.fixed; }), {}, [](App& a) { a.zoom.fixed = 2; }},
      {VIEW_ACTUAL, holds([](const App& a) { return a.zoom.fixed == 1.0f; })},
      {VIEW_ZOOM_TO, holds([](const App& a) { return a.zoom.fixed == 1.5f; }), "view.zoom_to:150"},
      {VIEW_FORMAT, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Format; }), {},
       [](App& a) { a.prefs.inspector.reset(); }},
      {VIEW_ANIMATE, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Animate; }), {},
       [](App& a) { a.prefs.inspector.reset(); }},
      {VIEW_DOCUMENT, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Document; }), {},
       [](App& a) { a.prefs.inspector.reset(); }},
      {VIEW_FORMAT_BACKGROUND,
       holds([](const App& a) { return a.selection.empty() && a.prefs.inspector == InspectorTab::Format; }), {},
       [](App& a) {
         select_first(a);
         a.prefs.inspector = InspectorTab::Document;
       }},
      {INSPECTOR_FORMAT, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Format; }), {},
       [](App& a) { a.prefs.inspector = InspectorTab::Document; }},
      {INSPECTOR_ANIMATE, holds([](const App& a) { return a.prefs.inspector == InspectorTab::Animate; })},
      // Tables
      {TABLE_MERGE, refused},
      {TABLE_SPLIT, refused},
      {TABLE_DISTRIBUTE_ROWS, refused},
      {TABLE_DISTRIBUTE_COLUMNS, refused},
      {TABLE_ROW_ABOVE, refused},
      {TABLE_ROW_BELOW, refused},
      {TABLE_COL_LEFT, refused},
      {TABLE_COL_RIGHT, refused},
      {TABLE_DELETE_ROWS, refused},
      {TABLE_DELETE_COLS, refused},
      {INSERT_TABLE_SIZED, placed([](const slidora::model::Shape& s) { return std::holds_alternative<slidora::model::Table>(s.kind.v); }),
       "insert.table.size:3,4"},
      {CHART_DATA, refused},
      // Slide show
      {PLAY_CURRENT, holds([](const App& a) { return a.show && !a.show->windowed && !a.show->times; })},
      {PLAY_START, holds([](const App& a) { return a.show && !a.show->windowed && !a.show->times; })},
      {PLAY_REHEARSE, holds([](const App& a) { return a.show && a.show->times; })},
      {PLAY_PRESENTER, holds([](const App& a) { return a.prefs.presenter_view; })},
      {PLAY_SETUP, dialog<dialogs::ShowSetup>()},
      // Slides and sections
      {SLIDE_HIDE, holds([](const App& a) { return a.doc.deck.slides[0].hidden && a.doc.undo.size() == 1; })},
      {SLIDE_DELETE, refused},
      {SLIDE_MOVE, holds([](const App& a) { return a.doc.deck.slides[0].id == 4242 && a.current == 0; }), "slide.move:1,0",
       second_slide},
      {SLIDE_RESET, holds([](const App& a) { return a.doc.undo.size() == 1; })},
      {SLIDE_GO_TO, holds([](const App& a) { return a.current == 1; }), "slide.goto:1", second_slide},
      {SLIDE_SIZE_WIDE, holds([](const App& a) { return a.doc.deck.width == 960 && a.doc.undo.size() == 1; }), {},
       [](App& a) { a.doc.deck.width = 720; }},
      {SLIDE_SIZE_STANDARD, holds([](const App& a) { return a.doc.deck.width == 720 && a.doc.undo.size() == 1; })},
      {SLIDE_SIZE_TO, holds([](const App& a) { return a.doc.deck.width == 842 && a.doc.deck.height == 595; }),
       "slide.size:842,595"},
      {SLIDE_LAYOUTS, holds([](const App& a) { return a.layout_gallery; })},
      {INSERT_SLIDE_LAYOUT,
       holds([&](const App& a) {
         return a.doc.deck.slides.size() == 2 && a.current == 1 && std::to_string(a.doc.deck.slides[1].layout) == layout;
       }),
       INSERT_SLIDE_LAYOUT + layout},
      {SLIDE_SET_LAYOUT,
       holds([&](const App& a) { return a.doc.undo.size() == 1 && std::to_string(a.doc.deck.slides[0].layout) == layout; }),
       SLIDE_SET_LAYOUT + layout},
      {SECTION_RENAME, dialog<dialogs::RenameSection>(), "section.rename:0", a_section},
      {SECTION_REMOVE, holds([](const App& a) { return a.doc.deck.sections.empty() && a.doc.deck.slides.size() == 2; }),
       "section.remove:0", a_section},
      {SECTION_REMOVE_SLIDES,
       holds([](const App& a) { return a.doc.deck.sections.empty() && a.doc.deck.slides.size() == 1; }),
       "section.remove_slides:0", a_section},
      // Orbela, application, help
      {KI_ASK, refused},
      {APP_ACCOUNT, holds([](const App& a) { return a.settings_open && a.settings_page == settings::Page::Account; })},
      {APP_ABOUT, holds([](const App& a) { return a.about.has_value(); })},
      {APP_SETTINGS, holds([](const App& a) { return a.settings_open; })},
      {APP_QUIT, holds([](const App& a) { return a.close_confirmed; })},
      {HELP_SEARCH, dialog<dialogs::CommandQuery>()},
      // Start-up, start screen, dropped files, the dialogs' answers
      {OPEN_FILE, holds([&](const App& a) { return a.doc.path == saved; }), OPEN_FILE + saved.string()},
      {NEW_PRESENTATION, holds([](const App& a) { return a.prefs.design == "Wald" && !(a.doc.deck.theme == slidora::model::templates::new_deck("Orbela", "", "").theme); }),
       std::string(NEW_PRESENTATION) + "Wald"},
      {INSERT_SYMBOL_CHAR, placed(), "insert.symbol.char:937"},
      // The drop-downs of the ribbon and the compact row
      {MENU_SLIDE_SIZE, drop(menus::Drop::SlideSize)},
      {MENU_CHART, drop(menus::Drop::Chart)},
      {MENU_CHART_ROW, drop(menus::Drop::ChartRow)},
      {MENU_ARRANGE, drop(menus::Drop::Arrange)},
      {MENU_MEDIA, drop(menus::Drop::Media)},
      {MENU_ZOOM, drop(menus::Drop::Zoom)},
      {MENU_VIEW, drop(menus::Drop::View)},
      {MENU_ROTATE, drop(menus::Drop::Rotate)},
      {MENU_LAYOUT, drop(menus::Drop::Layout)},
      {MENU_LINE_SPACING, drop(menus::Drop::LineSpacing)},
  };

  std::set<std::string_view> rows;
  for (const command::Command& c : command::kit().rows()) rows.insert(c.id);
  std::set<std::string_view> covered;
  for (const Case& c : cases) {
    EXPECT_TRUE(rows.contains(c.id)) << c.id << " has a case but no record";
    EXPECT_TRUE(covered.insert(c.id).second) << c.id << " twice";
  }
  // A new record without its case fails here.
  for (std::string_view id : rows) EXPECT_TRUE(covered.contains(id)) << id << " has no case in the walk";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.empty() ? std::string(c.id) : c.member);
    App a = make();
    if (c.setup) c.setup(a);
    const Seen before = seen(a);
    const std::string id = c.member.empty() ? std::string(c.id) : c.member;
    const Ran r = a.run(ctx_, id);
    if (!c.check) {
      EXPECT_EQ(r, Ran::refused);
      EXPECT_FALSE(command::kit().status(a, id).enabled);
      EXPECT_EQ(seen(a), before) << "changed the window though it was refused";
    } else {
      EXPECT_EQ(r, Ran::done);
      c.check(a);
    }
    // The window stays usable: a slide, and the current one among them.
    ASSERT_FALSE(a.doc.deck.slides.empty());
    EXPECT_LT(a.current, a.doc.deck.slides.size());
  }
}

// An id no record runs is refused in the notice with the kit's words, in the language of the
// moment, and changes nothing.
TEST_F(CommandWalk, AnUnknownIdIsRefusedInTheNotice) {
  App a = make();
  const Seen before = seen(a);
  testing::internal::CaptureStderr();
  EXPECT_EQ(a.run(ctx_, "fmt.bolder"), Ran::unknown);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(a.notice);
  EXPECT_EQ(a.doc.deck.slides, before.slides);
  EXPECT_EQ(a.doc.undo.size(), before.undo);
  for (auto [lang, words] : {std::pair{plattform::Lang::De, "Unbekannter Befehl: fmt.bolder"},
                             std::pair{plattform::Lang::En, "Unknown command: fmt.bolder"},
                             std::pair{plattform::Lang::Tr, "Bilinmeyen komut: fmt.bolder"},
                             std::pair{plattform::Lang::Pl, "Nieznane polecenie: fmt.bolder"}}) {
    testsupport::LangGuard guard(lang);
    EXPECT_EQ(app::notice_words(*a.notice), words);
  }
}

// The small menus of the canvas and the navigator grey out what the dispatcher refuses, and
// offer nothing it refuses: a deck of one slide, with nothing selected and with one shape.
TEST_F(CommandWalk, TheSmallMenusOfferNothingTheDispatcherRefuses) {
  for (bool one_shape : {false, true}) {
    SCOPED_TRACE(one_shape ? "one shape" : "nothing selected");
    App a = make();
    if (one_shape) {
      a.run(ctx_, std::string(command::INSERT_SHAPE) + "rect");
      ASSERT_EQ(a.selection.size(), 1u);
    }
    const menus::StatusOf status = [&a](std::string_view id) { return command::kit().status(a, id); };
    std::size_t greyed = 0;
    for (const std::vector<menus::Row>& rows :
         {menus::shown(menus::slide_rows(false), status), menus::shown(menus::shape_rows(a.selection.size()), status)})
      for (const menus::Row& r : rows) {
        if (r.separator()) continue;
        if (!status(r.command).enabled) {
          EXPECT_FALSE(r.enabled) << r.command;
        }
        greyed += !r.enabled;
      }
    EXPECT_GT(greyed, 0u);
    // One slide: the slide menu's Delete Slide is greyed, as the dispatcher refuses it.
    const std::vector<menus::Row> slide = menus::shown(menus::slide_rows(false), status);
    const auto del = std::find_if(slide.begin(), slide.end(), [](const menus::Row& r) { return r.command == command::SLIDE_DELETE; });
    ASSERT_NE(del, slide.end());
    EXPECT_FALSE(del->enabled);
    EXPECT_EQ(a.run(ctx_, command::SLIDE_DELETE), Ran::refused);
  }
}

// The shape and slide menus grey exactly what the dispatcher refuses, in each state of the
// selection: a row is greyed when, and only when, running its id from that state is refused.
// Duplicate alone is greyed with nothing selected, where its record duplicates the slide.
TEST_F(CommandWalk, TheSmallMenusGreyExactlyWhatRunRefuses) {
  const struct {
    const char* name;
    std::size_t slides, shapes;
    bool group;                      // the first two shapes grouped
    std::vector<std::size_t> chosen;  // indexes of the selected top-level shapes
  } states[] = {
      {"one slide, nothing selected", 1, 0, false, {}},
      {"two slides, nothing selected", 2, 0, false, {}},
      {"one shape", 1, 1, false, {0}},
      {"two shapes", 1, 2, false, {0, 1}},
      {"three shapes, two selected", 1, 3, false, {1, 2}},
      {"one group", 1, 2, true, {0}},
      {"a group and a shape", 1, 3, true, {0, 1}},
  };
  for (const auto& st : states) {
    SCOPED_TRACE(st.name);
    const auto build = [&] {
      App a = make();
      while (a.doc.deck.slides.size() < st.slides) a.run(ctx_, command::INSERT_SLIDE);
      a.current = 0;
      a.selection.clear();
      const std::size_t before = a.doc.deck.slides[0].shapes.size();
      for (std::size_t i = 0; i < st.shapes; ++i) a.run(ctx_, std::string(command::INSERT_SHAPE) + "rect");
      auto top = [&a] { return std::span(a.doc.deck.slides[0].shapes); };
      if (st.group) {
        a.selection = {top()[before].id, top()[before + 1].id};
        EXPECT_EQ(a.run(ctx_, command::ARR_GROUP), Ran::done);
      }
      a.selection.clear();
      a.edit.reset();
      for (std::size_t i : st.chosen) a.selection.push_back(top()[before + i].id);
      return a;
    };
    const App shownby = build();
    const menus::StatusOf status = [&shownby](std::string_view id) { return command::kit().status(shownby, id); };
    const bool hidden = shownby.doc.deck.slides[0].hidden;
    for (const std::vector<menus::Row>& rows : {menus::shown(menus::shape_rows(shownby.selection.size()), status),
                                                menus::shown(menus::slide_rows(hidden), status)})
      for (const menus::Row& r : rows) {
        if (r.separator()) continue;
        SCOPED_TRACE(r.command);
        App a = build();
        const Ran ran = a.run(ctx_, r.command);
        // Greyed by the shape menu alone: Duplicate duplicates the slide without a selection,
        // and the menu bar's Cut and Copy stay offered for a text field.
        const bool own_rule = r.command == command::EDIT_DUPLICATE || r.command == command::EDIT_CUT ||
                              r.command == command::EDIT_COPY;
        if (own_rule && st.chosen.empty()) {
          EXPECT_FALSE(r.enabled);
          EXPECT_NE(ran, Ran::refused);
          continue;
        }
        EXPECT_EQ(!r.enabled, ran == Ran::refused);
      }
  }
  // The rules the shape menu shows, as the records keep them.
  const auto enabled = [this](std::size_t shapes, std::size_t chosen, const char* id) {
    App a = make();
    a.selection.clear();
    for (std::size_t i = 0; i < shapes; ++i) a.run(ctx_, std::string(command::INSERT_SHAPE) + "rect");
    const auto& all = a.doc.deck.slides[0].shapes;
    a.selection.clear();
    for (std::size_t i = 0; i < chosen; ++i) a.selection.push_back(all[all.size() - 1 - i].id);
    return command::kit().status(a, id).enabled;
  };
  const struct {
    std::size_t chosen;
    const char* id;
    bool on;
  } rules[] = {
      {0, command::EDIT_CUT, true},    {0, command::EDIT_COPY, true},    {0, command::EDIT_PASTE, true},
      {1, command::EDIT_CUT, true},    {1, command::EDIT_COPY, true},    {0, command::EDIT_DELETE, false},
      {1, command::ARR_GROUP, false},  {2, command::ARR_GROUP, true},    {1, command::INSERT_LINK, true},
      {2, command::INSERT_LINK, false}, {1, command::ARR_UNGROUP, true}, {2, command::ARR_UNGROUP, true},
  };
  for (const auto& r : rules) EXPECT_EQ(enabled(2, r.chosen, r.id), r.on) << r.id << " with " << r.chosen;
}

// Every record with an enabled rule is disabled in a fresh window (one slide, nothing selected,
// nothing to undo; sharing: someone else's shared file); from there it runs from no surface.
TEST_F(CommandWalk, ADisabledCommandRunsFromNoSurface) {
  std::size_t guarded = 0;
  for (const command::Command& c : command::kit().rows()) {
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
            const auto hit = command::kit().by_key(plattform::gui::Event::key_event(k.key, true, m));
            if (hit.command != nullptr) a.key_commands.emplace_back(hit.command->id);
          }
          a.frame_logic(ctx_);
        },
    };
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      App a = make();
      if (c.id == std::string_view(command::FILE_SHARE)) {
        a.doc.cloud = slidora::doc::CloudFile{.id = "g-1", .name = "Geteilt.pptx", .owner = "Bea", .right = konto::dateien::Right::Edit};
      }
      ASSERT_FALSE(command::kit().status(a, c.id).enabled);
      const Seen before = seen(a);
      surfaces[i](a);
      EXPECT_EQ(seen(a), before) << "surface " << i;
    }
  }
  EXPECT_GT(guarded, 15u);
}

}  // namespace
