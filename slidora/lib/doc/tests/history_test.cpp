// The whole-deck history: step limit, merging of keyed edits by the clock, undo and redo,
// pictures kept across undo, and the document's names.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "slidora/doc/doc.h"
#include "slidora/model/layout.h"

namespace {

using namespace std::chrono_literals;

// A document whose clock the test moves.
struct Timed {
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  slidora::doc::Doc d{slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")};
  Timed() {
    d.clock = [n = now] { return *n; };
  }
  void wait(std::chrono::nanoseconds t) { *now += t; }
};

// A discrete edit: the deck's size counts the edits.
void edit(slidora::doc::Doc& d) {
  d.typing.reset();
  d.snapshot();
  d.deck.width += 1;
}

TEST(History, KeepsTheLast200Steps) {
  Timed t;
  const float start = t.d.deck.width;
  for (int i = 0; i < 201; ++i) edit(t.d);
  EXPECT_EQ(t.d.undo.size(), 200u);
  EXPECT_EQ(t.d.changes, 201u);
  while (t.d.undo_step()) {
  }
  // The first state went with the oldest step.
  EXPECT_EQ(t.d.deck.width, start + 1);
  EXPECT_EQ(t.d.redo.size(), 200u);
}

TEST(History, KeyedEditsMergeWithinTheWindow) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint64_t, std::chrono::milliseconds>> edits;  // key, pause before it
    std::size_t steps;
  };
  const Case cases[] = {
      {"one run with short pauses", {{7, 0ms}, {7, 1400ms}, {7, 1499ms}, {7, 1000ms}}, 1},
      {"a pause of 1.5 s starts a step", {{7, 0ms}, {7, 1500ms}}, 2},
      {"another key starts a step at once", {{7, 0ms}, {8, 10ms}, {7, 10ms}}, 3},
  };
  for (const Case& c : cases) {
    Timed t;
    for (const auto& [key, pause] : c.edits) {
      t.wait(pause);
      t.d.snapshot_typing(key);
      t.d.deck.height += 1;
    }
    EXPECT_EQ(t.d.undo.size(), c.steps) << c.what;
    EXPECT_EQ(t.d.changes, c.edits.size()) << c.what;
    EXPECT_TRUE(t.d.dirty) << c.what;
  }
}

TEST(History, AClockGoingBackCountsAsNoTime) {
  Timed t;
  t.d.snapshot_typing(1);
  t.wait(-5s);
  t.d.snapshot_typing(1);
  EXPECT_EQ(t.d.undo.size(), 1u);
}

TEST(History, UndoClosesTheRunAndANewEditDropsRedo) {
  Timed t;
  t.d.snapshot_typing(3);
  t.d.deck.width = 1;
  t.d.snapshot_typing(3);
  t.d.deck.width = 2;
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_FALSE(t.d.typing);
  EXPECT_EQ(t.d.redo.size(), 1u);
  t.d.snapshot_typing(3);  // same key, no pause: still a step of its own
  EXPECT_EQ(t.d.undo.size(), 1u);
  EXPECT_TRUE(t.d.redo.empty());
}

TEST(History, NothingToUndoChangesNothing) {
  Timed t;
  t.d.typing = std::pair{std::uint64_t{4}, *t.now};
  EXPECT_FALSE(t.d.undo_step());
  EXPECT_FALSE(t.d.redo_step());
  EXPECT_FALSE(t.d.typing);
  EXPECT_FALSE(t.d.dirty);
  EXPECT_EQ(t.d.changes, 0u);
}

TEST(History, UndoKeepsAPictureForRedo) {
  Timed t;
  edit(t.d);
  const std::string name = t.d.deck.add_media("PNGBYTES", "png");
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_TRUE(t.d.deck.media.contains(name));
  ASSERT_TRUE(t.d.redo_step());
  EXPECT_TRUE(t.d.deck.media.contains(name));
  EXPECT_EQ(t.d.changes, 3u);
}

TEST(History, TouchCountsWithoutAStep) {
  Timed t;
  t.d.touch();
  EXPECT_TRUE(t.d.dirty);
  EXPECT_EQ(t.d.changes, 1u);
  EXPECT_TRUE(t.d.undo.empty());
}

TEST(Names, DisplayNameAndSaveTarget) {
  slidora::doc::Doc d;
  EXPECT_EQ(d.name("Ohne Titel"), "Ohne Titel");
  d.path = "/tmp/Vortrag.final.pptx";
  EXPECT_EQ(d.name("x"), "Vortrag.final");
  d.path = "/tmp/.hidden";
  EXPECT_EQ(d.name("x"), ".hidden");
  d.cloud = slidora::doc::CloudFile{"id", "Bericht.slidora", {}, 1};
  EXPECT_EQ(d.name("x"), "Bericht");

  EXPECT_EQ(slidora::doc::local_target("/a/Vorlage.POTX"), (std::pair<std::filesystem::path, bool>{"/a/Vorlage.pptx", true}));
  EXPECT_EQ(slidora::doc::local_target("/a/B.pptx"), (std::pair<std::filesystem::path, bool>{"/a/B.pptx", true}));
  EXPECT_EQ(slidora::doc::local_target("/a/B.slidora"), (std::pair<std::filesystem::path, bool>{"/a/B.slidora", false}));
}

}  // namespace
