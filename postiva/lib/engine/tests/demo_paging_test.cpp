// The demonstration backend's folder pages and search hits over a mixed store, against a plain
// reading of their rules: every conversation looked up message by message, every row built,
// every hit ranked. Conversations spread over folders and mailboxes, pinned, snoozed, hidden
// in the trash, with categories, attachments and equal dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "postiva/engine/query.h"
#include "plattform/chars.h"
#include "print.h"

namespace postiva::demo::paging_test {
namespace {

using backend::ListQuery;
using backend::Sort;

constexpr model::Time hour = 3'600'000;

bool hidden_trash(std::string_view f) { return f == "papierkorb" || f == "spam"; }

bool listed_in(const model::Message& m, std::string_view folder) {
  if (folder == "markiert") return m.flagged && !hidden_trash(m.folder);
  return m.folder == folder;
}

// The rules of a folder page read plainly: for each listed conversation every message of the
// store is looked at, every row built, and the rows sorted in two stable steps.
backend::Page plain_page(State& s, std::string_view mailbox, std::string_view folder, const ListQuery& query,
                         model::Time now) {
  const auto own = s.own_addresses(mailbox);
  std::vector<std::string> ids;
  for (const auto& st : s.messages) {
    const auto& m = st.message;
    if (m.mailbox_id != mailbox || !listed_in(m, folder)) continue;
    if (st.snoozed_until && *st.snoozed_until > now) continue;
    if (std::find(ids.begin(), ids.end(), m.thread_id) == ids.end()) ids.push_back(m.thread_id);
  }
  const std::string mention = "@" + plattform::to_lower(s.me.name.substr(0, s.me.name.find(' ')));
  std::vector<model::Thread> rows;
  for (const auto& id : ids) {
    std::vector<const Stored*> conversation;
    model::Time in_folder = 0;
    bool mine = false;
    for (const auto& st : s.messages) {
      const auto& m = st.message;
      if (m.mailbox_id != mailbox || m.thread_id != id) continue;
      mine = mine || plattform::to_lower(m.text).find(mention) != std::string::npos ||
             (m.to.size() == 1 && m.cc.empty() && std::find(own.begin(), own.end(), m.to[0].address) != own.end());
      if (!hidden_trash(folder) && hidden_trash(m.folder)) continue;
      conversation.push_back(&st);
      if (listed_in(m, folder)) in_folder = std::max(in_folder, m.date);
    }
    model::Thread row = State::thread_row(id, conversation, own);
    row.date = in_folder;
    const bool kept = query.filter == model::Filter::All || (query.filter == model::Filter::UnreadOnly && row.unread > 0) ||
                      (query.filter == model::Filter::FlaggedOnly && row.flagged) ||
                      (query.filter == model::Filter::WithAttachment && row.attachment) ||
                      (query.filter == model::Filter::ToMe && mine);
    if (!kept) continue;
    if (query.category && std::find(row.categories.begin(), row.categories.end(), *query.category) == row.categories.end())
      continue;
    if (query.before && row.date >= *query.before) continue;
    rows.push_back(std::move(row));
  }
  const auto sender = [](const model::Thread& t) {
    return t.from ? plattform::to_lower(plattform::trim(t.from->name).empty() ? t.from->address : t.from->name)
                  : std::string();
  };
  const auto then_newest = [&](auto key) {
    std::stable_sort(rows.begin(), rows.end(), [&](const model::Thread& a, const model::Thread& b) {
      return key(a) != key(b) ? key(a) < key(b) : a.date > b.date;
    });
  };
  switch (query.sort) {
    case Sort::Newest: std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.date > b.date; }); break;
    case Sort::Oldest: std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.date < b.date; }); break;
    case Sort::Sender: then_newest(sender); break;
    case Sort::Subject: then_newest([](const model::Thread& t) { return normal_subject(t.subject); }); break;
  }
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.pinned && !b.pinned; });
  backend::Page page;
  if (query.sort == Sort::Newest && rows.size() > 40) {
    rows.resize(40);
    page.next = rows.back().date;
  }
  page.threads = std::move(rows);
  return page;
}

// A small deterministic generator, so that a failure can be replayed.
struct Dice {
  std::uint32_t state;
  std::uint32_t operator()(std::uint32_t n) {
    state = state * 1'664'525u + 1'013'904'223u;
    return (state >> 8) % n;
  }
};

// About 400 messages in 120 conversations of two mailboxes; dates repeat, so that ties count.
std::unique_ptr<Demo> mixed(const Wall& wall) {
  const model::Time now = wall.now();
  auto demo = Demo::empty(wall.clock());
  auto s = demo->open();
  s->mailboxes.push_back(mailbox("p2", "team@brandt-bau.example", "Team", true));
  Dice dice{7};
  const char* folders[] = {"eingang", "eingang", "eingang", "archiv", "gesendet", "papierkorb", "spam"};
  const char* subjects[] = {"Angebot Dach", "AW: Angebot Dach", "Rechnung März", "STRASSE gesperrt", "Ärger mit Lieferung"};
  const char* categories[] = {"Kunde", "Rechnung", "Dringend"};
  for (int i = 0; i < 400; ++i) {
    Stored st;
    model::Message& m = st.message;
    m.id = "m" + std::to_string(i);
    m.mailbox_id = dice(5) == 0 ? "p2" : "p1";
    m.thread_id = "t" + std::to_string(dice(120));
    m.folder = folders[dice(7)];
    m.subject = subjects[dice(5)];
    m.text = dice(6) == 0 ? "Hallo @Katrin, bitte prüfen." : "Die Unterlagen liegen bei.";
    m.from = model::Person{dice(2) == 0 ? "Jonas Weber" : "", "kontakt" + std::to_string(dice(9)) + "@firma.example"};
    if (dice(4) == 0) m.to = {model::Person{"", s->me.email}};
    m.date = now - static_cast<model::Time>(dice(90)) * hour;
    m.read = dice(3) != 0;
    m.own = m.folder == std::string("gesendet");
    m.flagged = dice(6) == 0;
    m.pinned = dice(15) == 0;
    if (dice(4) == 0) m.categories = {categories[dice(3)]};
    if (dice(5) == 0) {
      model::Attachment a;
      a.id = "a1";
      a.name = "Plan.pdf";
      a.inline_ = dice(2) == 0;
      m.attachments = {a};
    }
    if (dice(12) == 0) st.snoozed_until = now + (dice(2) == 0 ? hour : -hour);
    s->messages.push_back(std::move(st));
  }
  return demo;
}

std::vector<std::string> ids(const backend::Page& page) {
  std::vector<std::string> out;
  for (const auto& t : page.threads) out.push_back(t.id);
  return out;
}

TEST(DemoPaging, EveryFolderFilterAndOrderGivesThePagesOfAPlainReading) {
  const Wall wall;
  const model::Time now = wall.now();
  auto demo = mixed(wall);
  const model::Filter filters[] = {model::Filter::All, model::Filter::UnreadOnly, model::Filter::FlaggedOnly,
                                   model::Filter::WithAttachment, model::Filter::ToMe};
  int compared = 0;
  for (const char* mailbox : {"p1", "p2"}) {
    for (const char* folder : {"eingang", "archiv", "gesendet", "papierkorb", "markiert"}) {
      for (const model::Filter filter : filters) {
        for (const Sort sort : {Sort::Newest, Sort::Oldest, Sort::Sender, Sort::Subject}) {
          for (const std::optional<std::string>& category : {std::optional<std::string>(), std::optional<std::string>("Kunde")}) {
            ListQuery q;
            q.filter = filter;
            q.sort = sort;
            q.category = category;
            // Page after page, as the list asks for more, until there is no cursor.
            for (int page = 0; page < 10; ++page) {
              const auto got = demo->threads(mailbox, folder, q);
              ASSERT_TRUE(got);
              backend::Page want;
              {
                auto s = demo->open();
                want = plain_page(s.state, mailbox, folder, q, now);
              }
              const std::string where = std::string(mailbox) + "/" + folder + " filter " +
                                        std::to_string(static_cast<int>(filter)) + " sort " +
                                        std::to_string(static_cast<int>(sort)) + " page " + std::to_string(page);
              ASSERT_EQ(ids(*got), ids(want)) << where;
              ASSERT_EQ(got->threads, want.threads) << where;
              ASSERT_EQ(got->next, want.next) << where;
              ++compared;
              if (!got->next) break;
              q.before = got->next;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 400);
  // The store is large enough that the inbox has more than one page.
  const auto inbox = demo->threads("p1", "eingang", {});
  ASSERT_TRUE(inbox);
  EXPECT_TRUE(inbox->next.has_value());
}

TEST(DemoPaging, SearchHitsAreTheNewestSixtyOfAllMatchesEarlierStoredFirstAmongEqualDates) {
  const Wall wall;
  auto demo = mixed(wall);
  for (const char* text : {"angebot", "ANGEBOT dach", "strasse", "ärger", "von:jonas", "an:brandt", "kategorie:kunde",
                           "hat:anhang", "ist:ungelesen angebot", "plan.pdf", "@katrin", "nichtda"}) {
    for (const std::optional<std::string>& box : {std::optional<std::string>(), std::optional<std::string>("p2")}) {
      const auto got = demo->search(text, box);
      ASSERT_TRUE(got) << text;
      std::vector<const Stored*> all;
      const auto q = query::Query::parse(text);
      auto s = demo->open();
      for (const Stored& st : s->messages)
        if ((!box || st.message.mailbox_id == *box) && q.matches(st.message)) all.push_back(&st);
      std::stable_sort(all.begin(), all.end(),
                       [](const Stored* a, const Stored* b) { return a->message.date > b->message.date; });
      if (all.size() > 60) all.resize(60);
      std::vector<std::string> want, have;
      for (const Stored* st : all) want.push_back(st->message.id);
      for (const model::Hit& h : *got) have.push_back(h.id);
      EXPECT_EQ(have, want) << text;
    }
  }
  // Enough matches that the cut at 60 is tried.
  EXPECT_EQ(demo->search("die", std::nullopt)->size(), 60u);
}

}  // namespace
}  // namespace postiva::demo::paging_test
