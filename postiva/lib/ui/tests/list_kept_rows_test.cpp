// The texts the list keeps of its rows in view: made again when anything they come from
// changed, kept while nothing did, and only for the rows the latest frame drew.
#include <gtest/gtest.h>

#include <string>

#include "postiva/ui/list/kept_rows.h"

namespace list_kept_rows_test {
namespace {

namespace list = postiva::ui::list;
namespace model = postiva::model;
using plattform::Lang;

model::Thread row(std::string id) {
  model::Thread t;
  t.id = std::move(id);
  t.subject = "Angebot";
  t.preview = "Anbei das Angebot";
  t.date = 1'700'000'000'000;
  return t;
}

// Texts as a row's drawing leaves them.
void made(list::RowTexts& t) {
  t.time = "10:30";
  t.names.made = true;
  t.names.text = "Ada";
}

TEST(KeptRows, TheSameRowKeepsItsTextsAndAnyChangeMakesThemAgain) {
  list::KeptRows kept;
  const model::Thread a = row("a");
  made(kept.of(a, Lang::De, "inbox", 5));
  kept.sweep();
  EXPECT_EQ(kept.of(a, Lang::De, "inbox", 5).time, "10:30");
  EXPECT_TRUE(kept.of(a, Lang::De, "inbox", 5).names.made);

  model::Thread read = a;
  read.unread = 1;
  EXPECT_TRUE(kept.of(read, Lang::De, "inbox", 5).time.empty()) << "the row changed";
  made(kept.of(read, Lang::De, "inbox", 5));
  EXPECT_FALSE(kept.of(read, Lang::En, "inbox", 5).names.made) << "another language";
  made(kept.of(read, Lang::En, "inbox", 5));
  EXPECT_TRUE(kept.of(read, Lang::En, "sent", 5).time.empty()) << "another folder";
  made(kept.of(read, Lang::En, "sent", 5));
  EXPECT_TRUE(kept.of(read, Lang::En, "sent", 6).time.empty()) << "another day";
  made(kept.of(read, Lang::En, "sent", 6));
  EXPECT_TRUE(kept.of(read, Lang::En, "sent", 6, {nullptr, 120, 0}).time.empty()) << "the faces baked again";
  made(kept.of(read, Lang::En, "sent", 6, {nullptr, 120, 0}));
  EXPECT_TRUE(kept.of(read, Lang::En, "sent", 6, {nullptr, 120, 2}).time.empty()) << "baked at another size";
  EXPECT_EQ(kept.rows.size(), 1u) << "one entry per row";
}

TEST(KeptRows, OnlyTheRowsTheLatestFrameDrewAreKept) {
  list::KeptRows kept;
  for (const char* id : {"a", "b", "c"}) made(kept.of(row(id), Lang::De, "inbox", 5));
  kept.sweep();
  EXPECT_EQ(kept.rows.size(), 3u);
  // The list moved on by one row.
  for (const char* id : {"b", "c", "d"}) kept.of(row(id), Lang::De, "inbox", 5);
  kept.sweep();
  ASSERT_EQ(kept.rows.size(), 3u);
  for (const list::RowTexts& t : kept.rows) EXPECT_NE(t.thread.id, "a");
  EXPECT_EQ(kept.of(row("b"), Lang::De, "inbox", 5).time, "10:30") << "a row still in view keeps its texts";
  kept.sweep();
  EXPECT_EQ(kept.rows.size(), 1u);
  kept.shown.push_back(row("b"));
  kept.clear();
  EXPECT_TRUE(kept.rows.empty());
  EXPECT_TRUE(kept.shown.empty());
}

}  // namespace
}  // namespace list_kept_rows_test
