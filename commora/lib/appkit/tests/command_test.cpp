// The command record and its table: lookup, family dispatch, the dispatcher with its enabled
// check and hook, key presses and shortcut texts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "appkit/command.h"
#include "appkit/entry.h"
#include "plattform/gui/context.h"

namespace {

struct State {
  std::string ran{};
  bool open = false;          // what "file.save" and the chart family need
  std::string hooked{};       // what the hook saw, in order
  bool hook_takes = false;
};

using Command = appkit::Command<State>;
using plattform::Lang;
using plattform::gui::Event;
using plattform::gui::Key;

void record(State& s, plattform::gui::Context&, std::string_view id) { s.ran = id; }
bool is_open(const State& s) { return s.open; }

constexpr Command ROWS[] = {
    {.id = "file.save", .label = "Save", .keys = appkit::global(appkit::ctrl(Key::s)), .run = record, .enabled = is_open},
    {.id = "fmt.bold", .label = "Bold", .keys = {appkit::ctrl(Key::b), appkit::ctrl_shift(Key::f)}, .run = record},
    {.id = "chart.column", .label = "Column", .run = record, .enabled = is_open, .checked = is_open},
    {.id = "chart.pie", .label = "Pie", .run = record},
    {.id = "view.zoom_in", .keys = {appkit::ctrl(Key::plus), appkit::ctrl(Key::equals)}, .run = record},
    {.id = "file.recent.1", .label = "Recent", .run = record},
    {.id = "file.recent.", .run = record},
    {.id = "insert.later", .label = "Later"},
};
constexpr std::string_view FAMILIES[] = {"chart.", "file.recent."};

const appkit::Table<Command>& table() {
  static const appkit::Table<Command> t(ROWS, FAMILIES);
  return t;
}

Event press(Key k, bool ctrl, bool shift = false) {
  plattform::gui::Mods m;
  m.ctrl = m.command = ctrl;
  m.shift = shift;
  return Event::key_event(k, true, m);
}

TEST(CommandTable, FindsRecordsByIdAndFamilies) {
  EXPECT_EQ(table().find("fmt.bold"), &ROWS[1]);
  EXPECT_EQ(table().find("fmt.italic"), nullptr);
  EXPECT_EQ(table().find("chart.donut"), nullptr);
  EXPECT_EQ(table().dispatch("chart.pie"), &ROWS[3]);
  EXPECT_EQ(table().dispatch("chart.donut"), &ROWS[2]);  // the family's first
  EXPECT_EQ(table().dispatch("chart."), nullptr);        // a family needs a member
  EXPECT_EQ(table().dispatch("fmt.bolder"), nullptr);
  // A family with a record of its own runs that one, wherever its members stand.
  EXPECT_EQ(table().dispatch("file.recent.7"), &ROWS[6]);
  EXPECT_EQ(table().dispatch("file.recent.1"), &ROWS[5]);
}

// Every outcome of the dispatcher, with and without a hook: a disabled record (its own or its
// family's) runs neither itself nor the hook.
TEST(Dispatcher, RunsOnlyEnabledRecordsAndSaysWhy) {
  static const appkit::Table<Command> hooked(
      ROWS, FAMILIES,
      {.before = [](State& s, plattform::gui::Context&, std::string_view id) {
         s.hooked += "before " + std::string(id) + ";";
         return !s.hook_takes;
       },
       .after = [](State& s, plattform::gui::Context&, std::string_view id) { s.hooked += "after " + std::string(id) + ";"; }});
  plattform::gui::Context ctx{[] {}};
  struct Case {
    const char* id;
    bool open, takes;
    appkit::Ran ran;
    const char* effect;  // the id that ran, "" none
    const char* hooked;
  };
  using appkit::Ran;
  const Case cases[] = {
      {"fmt.bold", false, false, Ran::done, "fmt.bold", "before fmt.bold;after fmt.bold;"},
      {"file.save", false, false, Ran::refused, "", ""},
      {"file.save", true, false, Ran::done, "file.save", "before file.save;after file.save;"},
      {"chart.donut", false, false, Ran::refused, "", ""},  // its family's record is disabled
      {"chart.donut", true, false, Ran::done, "chart.donut", "before chart.donut;after chart.donut;"},
      {"chart.pie", false, false, Ran::done, "chart.pie", "before chart.pie;after chart.pie;"},
      {"fmt.italic", true, false, Ran::unknown, "", ""},
      {"insert.later", true, false, Ran::waiting, "", ""},
      {"fmt.bold", false, true, Ran::taken, "", "before fmt.bold;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Without a hook nothing takes the id.
    State plain{.open = c.open};
    EXPECT_EQ(table().run(plain, ctx, c.id), c.takes ? Ran::done : c.ran);
    EXPECT_EQ(plain.ran, c.takes ? std::string(c.id) : std::string(c.effect));
    State s{.open = c.open, .hook_takes = c.takes};
    EXPECT_EQ(hooked.run(s, ctx, c.id), c.ran);
    EXPECT_EQ(s.ran, c.effect);
    EXPECT_EQ(s.hooked, c.hooked);
  }
}

// Surfaces grey out exactly what the dispatcher refuses.
TEST(Dispatcher, StatusMatchesWhatRunRefuses) {
  plattform::gui::Context ctx{[] {}};
  for (bool open : {false, true})
    for (const char* id : {"file.save", "fmt.bold", "chart.pie", "chart.donut", "chart.column", "file.recent.4", "nothing"}) {
      State s{.open = open};
      const appkit::Status shown = table().status(s, id);
      const appkit::Ran ran = table().run(s, ctx, id);
      EXPECT_EQ(shown.enabled, ran != appkit::Ran::refused) << id << " " << open;
    }
  const State closed{};
  EXPECT_EQ(table().status(closed, "chart.column"), (appkit::Status{.enabled = false, .checked = false}));
  EXPECT_EQ(table().status(closed, "fmt.bold"), appkit::Status{});
}

TEST(CommandTable, AKeyPressFindsItsRecord) {
  EXPECT_EQ(table().by_key(press(Key::b, true)).command, &ROWS[1]);
  EXPECT_EQ(table().by_key(press(Key::f, true, true)).command, &ROWS[1]);
  EXPECT_EQ(table().by_key(press(Key::equals, true)).command, &ROWS[4]);
  EXPECT_EQ(table().by_key(press(Key::b, false)).command, nullptr);
  // Only global chords while another text field has the focus.
  EXPECT_EQ(table().by_key(press(Key::b, true), false).command, nullptr);
  EXPECT_EQ(table().by_key(press(Key::s, true), false).command, &ROWS[0]);
}

// The one lookup of a press, by layer, for the table and for its entries alike.
TEST(CommandTable, APressIsLookedUpInItsLayer) {
  const appkit::Entries<> entries{std::span<const Command>(ROWS)};
  using appkit::Layer;
  struct Case {
    Event press;
    Layer layer;
    const Command* found;
  };
  const Case cases[] = {
      {press(Key::s, true), Layer::all, &ROWS[0]},
      {press(Key::s, true), Layer::global, &ROWS[0]},
      {press(Key::s, true), Layer::keyboard, nullptr},  // a menu chord, not the keyboard layer's
      {press(Key::b, true), Layer::all, &ROWS[1]},
      {press(Key::b, true), Layer::global, nullptr},
      {press(Key::b, true), Layer::keyboard, &ROWS[1]},
      {press(Key::f, true, true), Layer::keyboard, &ROWS[1]},
      {press(Key::equals, true), Layer::keyboard, &ROWS[4]},
      {press(Key::b, false), Layer::all, nullptr},
  };
  for (const Case& c : cases) {
    const auto hit = table().by_key(c.press, c.layer);
    EXPECT_EQ(hit.command, c.found);
    EXPECT_EQ(hit.chord != nullptr, c.found != nullptr);
    const appkit::Entry<>* entry = entries.by_key(c.press, c.layer);
    EXPECT_EQ(entry != nullptr ? std::string_view(entry->id) : "", c.found != nullptr ? c.found->id : "");
  }
  // A chord that only shows a glyph is never pressed.
  constexpr Command GLYPH[] = {{.id = "fmt.grow", .keys = appkit::Chord{.ctrl = true, .glyph = "]"}, .run = record}};
  EXPECT_EQ(appkit::press_of(std::span<const Command>(GLYPH), press(Key::unknown, true), Layer::all).row, nullptr);
}

// An id no record runs is refused with the kit's words, in the language where it is shown.
TEST(Dispatcher, AnUnknownIdIsWordedInTheLanguageOfTheMoment) {
  EXPECT_EQ(plattform::catalogue_faults(appkit::command_texts()), std::vector<std::string>{});
  const plattform::Catalogue catalogue{appkit::command_texts()};
  const plattform::Error e = appkit::unknown_command("fmt.bolder");
  EXPECT_EQ(e.kind, plattform::ErrorKind::Invalid);
  EXPECT_EQ(e.args, std::vector<std::string>{"fmt.bolder"});
  EXPECT_EQ(catalogue.words(e, Lang::De), "Unbekannter Befehl: fmt.bolder");
  EXPECT_EQ(catalogue.words(e, Lang::En), "Unknown command: fmt.bolder");
  EXPECT_EQ(catalogue.words(e, Lang::Tr), "Bilinmeyen komut: fmt.bolder");
  EXPECT_EQ(catalogue.words(e, Lang::Pl), "Nieznane polecenie: fmt.bolder");
}

TEST(CommandTable, ShowsTheFirstChordInTheLanguage) {
  EXPECT_EQ(table().shortcut("fmt.bold", Lang::De), "Strg+B");
  EXPECT_EQ(table().shortcut("view.zoom_in", Lang::En), "Ctrl++");
  EXPECT_EQ(table().shortcut("chart.pie", Lang::En), std::nullopt);
  EXPECT_EQ(table().shortcut("nothing", Lang::En), std::nullopt);
}

TEST(CommandWords, EachLanguageHasItsOwnAndGermanServesTheRest) {
  constexpr appkit::Words w{.de = "fett", .en = "bold", .tr = "kalın", .pl = "pogrubienie"};
  EXPECT_EQ(w.in(Lang::De), "fett");
  EXPECT_EQ(w.in(Lang::En), "bold");
  EXPECT_EQ(w.in(Lang::Tr), "kalın");
  EXPECT_EQ(w.in(Lang::Pl), "pogrubienie");
  // A search reads `de` in every language and a language's own words beside it.
  EXPECT_EQ(w.own(Lang::De), "");
  EXPECT_EQ(w.own(Lang::Tr), "kalın");
  EXPECT_EQ(w.own(Lang::Pl), "pogrubienie");
  EXPECT_EQ((appkit::Words{.de = "fett"}).own(Lang::En), "");
}

// A family whose members name choices that come and go: the member check is part of the one
// enabled rule, so a surface never offers what the dispatcher refuses.
struct Styles {
  int count = 0;
  bool open = true;
  std::string ran{};
};
using StyleCommand = appkit::Command<Styles>;
bool styles_open(const Styles& s) { return s.open; }
bool style_there(const Styles& s, std::string_view id) {
  const std::string_view n = id.substr(std::string_view("style.").size());
  return n.size() == 1 && n[0] >= '0' && n[0] < '0' + s.count;
}
void style_ran(Styles& s, plattform::gui::Context&, std::string_view id) { s.ran = id; }
constexpr StyleCommand STYLE_ROWS[] = {
    {.id = "style.", .label = "Style", .run = style_ran, .enabled = styles_open, .member = style_there},
    {.id = "style.clear", .label = "Clear", .keys = appkit::plain(Key::u), .run = style_ran, .enabled = styles_open},
    {.id = "style.keep", .label = "Keep", .keys = appkit::plain(Key::u), .run = style_ran},
};
constexpr std::string_view STYLE_FAMILIES[] = {"style."};

TEST(Dispatcher, AFamilysMemberCheckIsPartOfTheEnabledRule) {
  static const appkit::Table<StyleCommand> styles(STYLE_ROWS, STYLE_FAMILIES);
  plattform::gui::Context ctx{[] {}};
  const struct {
    const char* id;
    int count;
    bool open;
    appkit::Ran ran;
  } cases[] = {
      {"style.1", 2, true, appkit::Ran::done},    {"style.2", 2, true, appkit::Ran::refused},
      {"style.x", 2, true, appkit::Ran::refused}, {"style.0", 2, false, appkit::Ran::refused},
      {"style.", 0, true, appkit::Ran::done},     {"style.clear", 0, true, appkit::Ran::done},
  };
  for (const auto& c : cases) {
    Styles s{.count = c.count, .open = c.open};
    EXPECT_EQ(styles.status(s, c.id).enabled, c.ran != appkit::Ran::refused) << c.id;
    EXPECT_EQ(styles.run(s, ctx, c.id), c.ran) << c.id;
    EXPECT_EQ(s.ran, c.ran == appkit::Ran::done ? c.id : "") << c.id;
  }
}

// Two records on one chord: the press runs the first that is enabled now.
TEST(CommandTable, AKeyPressForTheStateNowSkipsDisabledRecords) {
  static const appkit::Table<StyleCommand> styles(STYLE_ROWS, STYLE_FAMILIES);
  const Styles open{}, closed{.open = false};
  EXPECT_EQ(styles.by_key(open, press(Key::u, false)).command, &STYLE_ROWS[1]);
  EXPECT_EQ(styles.by_key(closed, press(Key::u, false)).command, &STYLE_ROWS[2]);
  EXPECT_EQ(styles.by_key(closed, press(Key::u, false), false).command, nullptr) << "no global chord";
  EXPECT_EQ(styles.by_key(closed, press(Key::u, true)).command, nullptr);
}

}  // namespace
