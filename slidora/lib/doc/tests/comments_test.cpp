// Comments and replies: every operation as a table case with its effect and its undo steps,
// typing merged per gesture, and the date shown from a time stamp.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "slidora/doc/comments.h"

namespace {

using namespace std::chrono_literals;

slidora::model::Comment comment(std::string author, std::string text, std::vector<slidora::model::Reply> replies = {}, bool done = false) {
  return {.author = std::move(author), .text = std::move(text), .x = 5, .y = 6, .date = "2026-12-15T09:30:00Z",
          .replies = std::move(replies), .done = done};
}

struct CommentDeck {
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  slidora::doc::Doc d;
  CommentDeck() {
    d.deck.slides.resize(2);
    d.deck.slides[1].comments = {comment("Ana", "Zu lang", {{.author = "Ben", .text = "Stimmt", .date = "2026-12-16T10:00:00Z"}}),
                                 comment("Ben", "Logo fehlt")};
    d.clock = [n = now] { return *n; };
  }
  std::vector<slidora::model::Comment>& list() { return d.deck.slides[1].comments; }
  void wait(std::chrono::nanoseconds t) { *now += t; }
};

TEST(Comments, Operations) {
  const std::string stamp = "2026-12-17T18:00:00Z";
  struct Case {
    const char* what;
    std::function<void(slidora::doc::Doc&)> edit;
    std::function<void(std::vector<slidora::model::Comment>&)> expect;  // turns the list before into the one after
    std::size_t steps;
  };
  const Case cases[] = {
      {"add appends an empty open comment by the author, dated",
       [&](slidora::doc::Doc& d) { EXPECT_EQ(slidora::doc::add_comment(d, 1, "Cem", stamp), 2u); },
       [&](auto& l) {
         l.push_back({.author = "Cem", .text = {}, .x = slidora::doc::COMMENT_X, .y = slidora::doc::COMMENT_Y, .date = stamp, .replies = {}, .done = false});
       },
       1},
      {"add on a missing slide", [&](slidora::doc::Doc& d) { EXPECT_FALSE(slidora::doc::add_comment(d, 2, "Cem", stamp)); }, [](auto&) {}, 0},
      {"reply appends an empty reply", [&](slidora::doc::Doc& d) { slidora::doc::add_reply(d, 1, 1, "Ich", stamp); },
       [&](auto& l) { l[1].replies.push_back({.author = "Ich", .text = {}, .date = stamp}); }, 1},
      {"reply to a missing comment", [&](slidora::doc::Doc& d) { slidora::doc::add_reply(d, 1, 2, "Ich", stamp); }, [](auto&) {}, 0},
      {"typing sets the text", [](slidora::doc::Doc& d) { slidora::doc::set_comment_text(d, 1, 1, "Logo fehlt oben"); },
       [](auto& l) { l[1].text = "Logo fehlt oben"; }, 1},
      {"typing into a comment that went still takes its step", [](slidora::doc::Doc& d) { slidora::doc::set_comment_text(d, 1, 5, "x"); }, [](auto&) {}, 1},
      {"typing a reply sets its text", [](slidora::doc::Doc& d) { slidora::doc::set_reply_text(d, 1, 0, 0, "Stimmt nicht"); },
       [](auto& l) { l[0].replies[0].text = "Stimmt nicht"; }, 1},
      {"typing into a missing reply", [](slidora::doc::Doc& d) { slidora::doc::set_reply_text(d, 1, 1, 0, "x"); }, [](auto&) {}, 1},
      {"resolve", [](slidora::doc::Doc& d) { slidora::doc::toggle_resolved(d, 1, 0); }, [](auto& l) { l[0].done = true; }, 1},
      {"resolve and reopen", [](slidora::doc::Doc& d) { slidora::doc::toggle_resolved(d, 1, 1); slidora::doc::toggle_resolved(d, 1, 1); }, [](auto&) {}, 2},
      {"resolve a missing comment", [](slidora::doc::Doc& d) { slidora::doc::toggle_resolved(d, 0, 0); }, [](auto&) {}, 0},
      {"delete the first leaves the second at index 0",
       [](slidora::doc::Doc& d) { slidora::doc::delete_comment(d, 1, 0); }, [](auto& l) { l.erase(l.begin()); }, 1},
      {"delete the last with its replies", [](slidora::doc::Doc& d) { slidora::doc::delete_comment(d, 1, 1); }, [](auto& l) { l.pop_back(); }, 1},
      {"delete a missing comment", [](slidora::doc::Doc& d) { slidora::doc::delete_comment(d, 1, 2); }, [](auto&) {}, 0},
  };
  for (const Case& c : cases) {
    CommentDeck t;
    const slidora::model::Deck before = t.d.deck;
    std::vector<slidora::model::Comment> want = t.list();
    c.expect(want);
    c.edit(t.d);
    EXPECT_EQ(t.list(), want) << c.what;
    EXPECT_TRUE(t.d.deck.slides[0].comments.empty()) << c.what;
    EXPECT_EQ(t.d.undo.size(), c.steps) << c.what;
    // Undoing every step gives the deck back as it was.
    while (t.d.undo_step()) {
    }
    EXPECT_EQ(t.d.deck, before) << c.what;
  }
}

TEST(Comments, TypingWithShortPausesIsOneStep) {
  CommentDeck t;
  std::string typed;
  for (const char ch : std::string("Bitte kürzen")) {
    typed += ch;
    slidora::doc::set_comment_text(t.d, 1, 1, typed);
    t.wait(1400ms);
  }
  EXPECT_EQ(t.d.undo.size(), 1u);
  t.wait(200ms);  // 1.6 s since the last letter
  slidora::doc::set_comment_text(t.d, 1, 1, typed + "!");
  EXPECT_EQ(t.d.undo.size(), 2u);
  // A reply merges under its own key, and a click in between ends a run.
  slidora::doc::set_reply_text(t.d, 1, 0, 0, "J");
  slidora::doc::set_reply_text(t.d, 1, 0, 0, "Ja");
  EXPECT_EQ(t.d.undo.size(), 3u);
  slidora::doc::toggle_resolved(t.d, 1, 0);
  slidora::doc::set_reply_text(t.d, 1, 0, 0, "Ja!");
  EXPECT_EQ(t.d.undo.size(), 5u);
}

TEST(Comments, DateOfAStamp) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"2026-12-15T09:30", "2026-12-15"},
      {"2026-12-15T09:30:00Z", "2026-12-15"},
      {"2026-12-15", "2026-12-15"},
      {"2026-12-1", ""},
      {"", ""},
      {"2026-12-1\xC3\xA4x", ""},  // the tenth byte opens a two-byte character
      {"2026-12-1\xC3", "2026-12-1\xC3"},
  };
  for (const auto& [stamp, date] : cases) EXPECT_EQ(slidora::doc::stamp_date(stamp), date) << stamp;
}

}  // namespace
