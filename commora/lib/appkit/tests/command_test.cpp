// The command record and its table: lookup, family dispatch, key presses and shortcut texts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "appkit/command.h"

namespace {

struct State {
  std::string ran;
};

using Command = appkit::Command<State>;
using plattform::Lang;
using plattform::gui::Event;
using plattform::gui::Key;

void record(State& s, plattform::gui::Context&, std::string_view id) { s.ran = id; }

constexpr Command ROWS[] = {
    {.id = "file.save", .label = "Save", .keys = appkit::global(appkit::ctrl(Key::s)), .run = record},
    {.id = "fmt.bold", .label = "Bold", .keys = {appkit::ctrl(Key::b), appkit::ctrl_shift(Key::f)}, .run = record},
    {.id = "chart.column", .label = "Column", .run = record},
    {.id = "chart.pie", .label = "Pie", .run = record},
    {.id = "view.zoom_in", .keys = {appkit::ctrl(Key::plus), appkit::ctrl(Key::equals)}, .run = record},
    {.id = "file.recent.1", .label = "Recent", .run = record},
    {.id = "file.recent.", .run = record},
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

TEST(CommandTable, AKeyPressFindsItsRecord) {
  EXPECT_EQ(table().by_key(press(Key::b, true)).command, &ROWS[1]);
  EXPECT_EQ(table().by_key(press(Key::f, true, true)).command, &ROWS[1]);
  EXPECT_EQ(table().by_key(press(Key::equals, true)).command, &ROWS[4]);
  EXPECT_EQ(table().by_key(press(Key::b, false)).command, nullptr);
  // Only global chords while another text field has the focus.
  EXPECT_EQ(table().by_key(press(Key::b, true), false).command, nullptr);
  EXPECT_EQ(table().by_key(press(Key::s, true), false).command, &ROWS[0]);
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
}

}  // namespace
