// The message list's rows and selection without a window: clicks with Ctrl and Shift, arrow
// keys, drag and menu targets, headings, name lines, marks, quick actions and colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <chrono>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/list/rows.h"
#include "list/rows_internal.h"

namespace list_rows_test {
namespace {

using plattform::Lang;
using postiva::model::Thread;
namespace list = postiva::ui::list;
namespace model = postiva::model;
using Ids = std::set<std::string>;

Thread row(std::string id, std::string subject = {}) {
  Thread t;
  t.id = std::move(id);
  t.subject = std::move(subject);
  return t;
}

std::vector<Thread> rows(std::initializer_list<const char*> ids) {
  std::vector<Thread> out;
  for (const char* id : ids) out.push_back(row(id));
  return out;
}

struct Step {
  const char* id;
  list::Mods mods;
  Ids selected;
  std::optional<std::string> focus;
  bool opens;
};

TEST(ListSelection, ClicksWithCtrlAndShift) {
  const std::vector<Thread> list_rows = rows({"A", "B", "C", "D"});
  const list::Mods plain{}, ctrl{.command = true}, shift{.shift = true}, both{.command = true, .shift = true};
  const std::vector<Step> steps = {
      {"B", plain, {"B"}, "B", true},
      {"D", shift, {"B", "C", "D"}, "B", false},
      {"C", ctrl, {"B", "D"}, "C", false},
      {"C", ctrl, {"B", "C", "D"}, "C", false},
      {"A", shift, {"A", "B", "C"}, "C", false},
      // Ctrl wins over Shift.
      {"D", both, {"A", "B", "C", "D"}, "D", false},
      {"A", plain, {"A"}, "A", true},
  };
  Ids selected;
  std::optional<std::string> focus;
  for (const Step& s : steps) {
    EXPECT_EQ(list::click(list_rows, selected, focus, s.id, s.mods), s.opens) << s.id;
    EXPECT_EQ(selected, s.selected) << s.id;
    EXPECT_EQ(focus, s.focus) << s.id;
  }
}

TEST(ListSelection, ShiftWithoutAnchorOrWithAnAnchorThatLeft) {
  const std::vector<Thread> list_rows = rows({"A", "B", "C", "D"});
  Ids selected;
  std::optional<std::string> focus;
  // Without an anchor Shift is a plain click.
  EXPECT_TRUE(list::click(list_rows, selected, focus, "C", {.shift = true}));
  EXPECT_EQ(selected, (Ids{"C"}));
  // An anchor no longer among the rows counts as the first row.
  focus = "gone";
  EXPECT_FALSE(list::click(list_rows, selected, focus, "C", {.shift = true}));
  EXPECT_EQ(selected, (Ids{"A", "B", "C"}));
  EXPECT_EQ(focus, "gone");
}

struct Move {
  bool down, extend;
  Ids selected;
  std::optional<std::string> opened;
};

TEST(ListSelection, ArrowKeys) {
  const std::vector<Thread> list_rows = rows({"A", "B", "C"});
  Ids selected;
  std::optional<std::string> focus;
  const std::vector<Move> moves = {
      {true, false, {"A"}, "A"},       // no anchor: the first row
      {true, false, {"B"}, "B"},
      {true, true, {"B", "C"}, "C"},   // Shift extends
      {true, false, {"C"}, "C"},       // the last row stays
      {false, true, {"B", "C"}, "B"},
      {false, false, {"A"}, "A"},
      {false, false, {"A"}, "A"},      // the first row stays
  };
  for (const Move& m : moves) {
    EXPECT_EQ(list::key_move(list_rows, selected, focus, m.down, m.extend), m.opened);
    EXPECT_EQ(selected, m.selected);
    EXPECT_EQ(focus, m.opened);
  }
  focus = "gone";
  EXPECT_EQ(list::key_move(list_rows, selected, focus, true, false), "A");
  EXPECT_EQ(list::key_move({}, selected, focus, true, false), std::nullopt);
  EXPECT_EQ(focus, "A");
}

TEST(ListSelection, DragAndMenuTargets) {
  const Ids three{"A", "B", "C"}, one{"B"};
  EXPECT_EQ(list::drag_ids(three, "B"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(list::drag_ids(three, "D"), (std::vector<std::string>{"D"}));
  EXPECT_EQ(list::drag_ids(one, "B"), (std::vector<std::string>{"B"}));
  EXPECT_EQ(list::menu_ids(three, "C"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(list::menu_ids(three, "D"), (std::vector<std::string>{"D"}));
  EXPECT_EQ(list::menu_ids(one, "B"), (std::vector<std::string>{"B"}));
}

class ListRows : public ::testing::Test {
 protected:
  void SetUp() override { env.set("TZ", "Europe/Berlin"); }
  testsupport::EnvGuard env;
};

TEST_F(ListRows, HeadingsOnlyNewestFirstAndPinnedAgainWhenApart) {
  const model::Time now = 1'768'384'800'000;  // Wednesday 14 January 2026, 11:00 in Berlin
  std::vector<Thread> r(4);
  r[0].pinned = true;
  r[0].date = now - 40 * std::int64_t{86'400'000};
  r[1].date = now - 60'000;
  r[2].pinned = true;
  r[2].date = now - 120'000;
  r[3].date = now - 180'000;
  using H = std::vector<std::optional<std::string>>;
  EXPECT_EQ(list::headings(Lang::De, r, postiva::backend::Sort::Newest, now),
            (H{"Angeheftet", "Heute", "Angeheftet", "Heute"}));
  r[2].pinned = false;
  EXPECT_EQ(list::headings(Lang::En, r, postiva::backend::Sort::Newest, now), (H{"Pinned", "Today", {}, {}}));
  EXPECT_EQ(list::headings(Lang::De, r, postiva::backend::Sort::Oldest, now), (H{{}, {}, {}, {}}));
}

TEST_F(ListRows, NameLinesTimesAndSubjects) {
  const model::Person anna{"Anna Berger", "anna@firma.example"}, blank{"  ", "bo@firma.example"},
      cem{"Cem", "cem@x.example"}, dora{"Dora", "d@x.example"};
  Thread received = row("r", " ");
  received.from = anna;
  received.participants = {cem};
  Thread own = row("o", "Plan");
  own.own = true;
  own.from = anna;
  own.participants = {blank, cem, dora, anna};
  Thread nobody = row("n");
  const struct {
    const Thread& row;
    const char* folder;
    Lang lang;
    const char* name;
  } cases[] = {
      {received, "eingang", Lang::De, "Anna Berger"},
      {received, "gesendet", Lang::De, "Cem"},
      {own, "eingang", Lang::De, "bo@firma.example, Cem, Dora"},
      {nobody, "eingang", Lang::En, ""},
      {nobody, "gesendet", Lang::De, "(kein Empfänger)"},
      {nobody, "entwuerfe", Lang::En, "(no recipient)"},
  };
  for (const auto& c : cases) EXPECT_EQ(list::name_line(c.lang, c.row, c.folder), c.name) << c.folder;
  EXPECT_EQ(list::subject_text(Lang::De, received), "(kein Betreff)");
  EXPECT_EQ(list::subject_text(Lang::En, own), "Plan");
  EXPECT_EQ(list::time_text(Lang::De, own, "entwuerfe", 0), "Entwurf");
  EXPECT_EQ(list::time_text(Lang::En, own, "entwuerfe", 0), "Draft");
  EXPECT_EQ(list::avatar_person(own), blank);
  EXPECT_EQ(list::avatar_person(received), anna);
  EXPECT_EQ(list::avatar_person(nobody), model::Person{});
}

TEST(ListRowMarks, MarksInOrderFromTheRight) {
  Thread all = row("x");
  all.pinned = all.flagged = all.attachment = all.invite = all.error = true;
  all.importance = model::Importance::High;
  using postiva::ui::Icon;
  std::vector<Icon> icons;
  for (const list::Mark& m : list::marks(all)) icons.push_back(m.icon);
  EXPECT_EQ(icons, (std::vector<Icon>{Icon::Pin, Icon::Flag, Icon::Paperclip, Icon::Calendar, Icon::Important, Icon::Warning}));
  Thread some = row("y");
  some.attachment = true;
  some.importance = model::Importance::Low;
  ASSERT_EQ(list::marks(some).size(), 1u);
  EXPECT_EQ(list::marks(some)[0].icon, Icon::Paperclip);
}

TEST(ListRowMarks, QuickActionsToggleFlagAndPin) {
  Thread t = row("x");
  auto q = list::quick_actions(t);
  EXPECT_EQ(q[2].verb, model::Verb{model::verb::Flag{}});
  EXPECT_EQ(q[3].verb, model::Verb{model::verb::Pin{}});
  EXPECT_FALSE(q[2].active || q[3].active);
  t.flagged = t.pinned = true;
  q = list::quick_actions(t);
  EXPECT_EQ(q[0].verb, model::Verb{model::verb::Archive{}});
  EXPECT_EQ(q[1].verb, model::Verb{model::verb::Delete{}});
  EXPECT_EQ(q[2].verb, model::Verb{model::verb::Unflag{}});
  EXPECT_EQ(q[3].verb, model::Verb{model::verb::Unpin{}});
  EXPECT_TRUE(q[2].active && q[3].active);
  EXPECT_FALSE(list::row_actions("entwuerfe"));
  EXPECT_TRUE(list::row_actions("eingang"));
}

TEST(ListRowColours, FillsDividersAndCategories) {
  using Color = list::Color;
  EXPECT_EQ(list::row_fill(0, 0), std::nullopt);
  EXPECT_EQ(list::row_fill(0, 1), Color::rgb(248, 244, 236));
  // Faded colours keep their alpha in step with the channels: half hovered is the hover colour
  // at half opacity, never a dark grey.
  EXPECT_EQ(list::row_fill(0, 0.5f), Color::premultiplied(124, 122, 118, 128));
  EXPECT_EQ(list::row_fill(1, 0.3f), Color::rgb(0xdc, 0xe7, 0xf3));
  // Half lit, not hovered: the highlight at half opacity.
  EXPECT_EQ(list::row_fill(0.5f, 0), Color::premultiplied(110, 116, 122, 128));
  EXPECT_EQ(list::divider_colour(0), Color::rgb(238, 233, 222));
  EXPECT_EQ(list::divider_colour(1), Color::transparent()) << "a hovered row's divider fades out, not to black";
  const bool lit[] = {false, false, true, false};
  EXPECT_TRUE(list::divider(lit, 0));
  EXPECT_FALSE(list::divider(lit, 1));
  EXPECT_FALSE(list::divider(lit, 2));
  EXPECT_TRUE(list::divider(lit, 3));

  model::Start start;
  start.categories = {{"Projekt", 2}, {"Projekt", 4}, {"Rot", 11}};
  EXPECT_EQ(list::category_colour(start, "Projekt").strong, postiva::ui::theme::category(2).strong);
  EXPECT_EQ(list::category_colour(start, "Rot").strong, postiva::ui::theme::category(3).strong);
  EXPECT_EQ(list::category_colour(start, "projekt").strong, postiva::ui::theme::category(7).strong);
  EXPECT_EQ(list::category_colour(std::nullopt, "Projekt").soft, postiva::ui::theme::category(7).soft);
}

TEST(ListEmpty, SentenceByFilterAndFolder) {
  EXPECT_EQ(list::empty_text(Lang::De, model::Filter::All, "eingang"), "Alles erledigt. Hier ist nichts mehr.");
  EXPECT_EQ(list::empty_text(Lang::De, model::Filter::UnreadOnly, "eingang"), "Keine E-Mails für diesen Filter.");
  EXPECT_EQ(list::empty_text(Lang::En, model::Filter::All, "archiv"), "This folder is empty.");
}

}  // namespace
}  // namespace list_rows_test

namespace list_rows_test {
namespace {

// Berlin's wall clock.
model::Time berlin(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
  const auto day = date::local_days{date::year{y} / date::month{m} / date::day{d}};
  return postiva::recur::from_local(postiva::recur::LocalTime{day + std::chrono::hours{h} + std::chrono::minutes{min}});
}

TEST_F(ListRows, GroupsByBoundariesAgreeWithTheDateGroups) {
  // Weeks around both changes, a month's first days, the turn of the year.
  const model::Time nows[] = {berlin(2026, 3, 31, 12), berlin(2026, 3, 29, 0, 30), berlin(2026, 10, 27, 9),
                              berlin(2026, 4, 1, 8),   berlin(2026, 1, 2, 23, 59), berlin(2026, 11, 2, 0)};
  for (const model::Time now : nows) {
    const list::Groups g = list::Groups::at(Lang::De, now);
    for (model::Time t = now - 45 * std::int64_t{86'400'000}; t < now + 86'400'000; t += 1'800'000) {
      Thread r = row("x");
      r.date = t;
      ASSERT_EQ(g.of(r), postiva::ui::text::group(Lang::De, t, now)) << now << " " << t;
    }
    Thread pinned = row("p");
    pinned.pinned = true;
    EXPECT_EQ(g.of(pinned), "Angeheftet");
  }
}

TEST_F(ListRows, LayoutPlacesRowsBelowTheirHeadings) {
  const model::Time now = berlin(2026, 1, 14, 11);
  std::vector<Thread> r;
  for (const model::Time t : {now, now - 1, berlin(2026, 1, 13, 9), berlin(2026, 1, 13, 8), berlin(2025, 5, 1)}) {
    r.push_back(row("x"));
    r.back().date = t;
  }
  const list::Layout l = list::Layout::of(r, list::Groups::at(Lang::En, now), postiva::backend::Sort::Newest);
  EXPECT_EQ(l.headed, (std::vector<std::size_t>{0, 2, 4}));
  EXPECT_EQ(l.row_top(0), 30);
  EXPECT_EQ(l.block_top(1), 110);
  EXPECT_EQ(l.row_top(1), 110);
  EXPECT_EQ(l.block_top(2), 190);
  EXPECT_EQ(l.row_top(2), 220);
  EXPECT_EQ(l.row_top(4), 30 * 3 + 80 * 4);
  EXPECT_EQ(l.height(), 30 * 3 + 80 * 5);
  EXPECT_EQ(l.first_below(0), 0u);
  EXPECT_EQ(l.first_below(109), 0u);
  EXPECT_EQ(l.first_below(110), 1u);
  EXPECT_EQ(l.first_below(300), 3u);
  EXPECT_EQ(l.first_below(10'000), 5u);
  const list::Layout flat = list::Layout::of(r, list::Groups::at(Lang::En, now), postiva::backend::Sort::Subject);
  EXPECT_TRUE(flat.headed.empty());
  EXPECT_EQ(flat.height(), 400);
  EXPECT_EQ(flat.first_below(80), 1u);
}

}  // namespace
}  // namespace list_rows_test
