// Search hits without a window: the header's count, first lines, folder badges and the marked
// sections of snippets (overlapping, out of range, past the end, with line breaks, non-ASCII).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "postiva/ui/list/hits.h"

namespace list_hits_test {
namespace {

using plattform::Lang;
namespace list = postiva::ui::list;
namespace model = postiva::model;
using Marks = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
using Sections = std::vector<list::Section>;

TEST(ListHits, HeaderCounts) {
  const struct {
    std::size_t n;
    Lang lang;
    const char* want;
  } cases[] = {
      {0, Lang::De, "Nichts gefunden"}, {0, Lang::En, "Nothing found"},       {1, Lang::De, "1 Treffer"},
      {1, Lang::En, "1 hits"},          {59, Lang::De, "59 Treffer"},         {59, Lang::En, "59 hits"},
      {59, Lang::Pl, "Wyniki: 59"},     {60, Lang::De, "Die 60 neuesten Treffer"}, {61, Lang::En, "The 60 newest hits"},
  };
  for (const auto& c : cases) EXPECT_EQ(list::hits_header(c.lang, c.n), c.want) << c.n;
}

TEST(ListHits, SnippetSections) {
  const struct {
    const char* what;
    const char* snippet;
    Marks marks;
    Sections want;
  } cases[] = {
      {"overlapping second mark ignored", "0123456789", {{4, 3}, {2, 5}}, {{"01", false}, {"23456", true}, {"789", false}}},
      {"a mark past the end is cut", "0123456789", {{8, 5}}, {{"01234567", false}, {"89", true}}},
      {"a mark starting at the end is skipped", "0123456789", {{10, 2}}, {{"0123456789", false}}},
      {"a line break shows as a space", "Hallo\r\nWelt", {{7, 4}}, {{"Hallo  ", false}, {"Welt", true}}},
      {"counted in characters, not bytes", "Grüße aus Köln", {{10, 4}}, {{"Grüße aus ", false}, {"Köln", true}}},
      {"adjacent marks", "abcdef", {{0, 2}, {2, 2}}, {{"ab", true}, {"cd", true}, {"ef", false}}},
      {"no marks", "abc", {}, {{"abc", false}}},
      {"a huge length does not overflow", "abc", {{1, UINT64_MAX}}, {{"a", false}, {"bc", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(list::snippet_sections(c.snippet, c.marks), c.want) << c.what;
}

TEST(ListHits, FirstLineAndFolderBadge) {
  model::Hit sent;
  sent.outgoing = true;
  sent.to = {{"", "cem@x.example"}, {"Dora", "d@x.example"}};
  sent.from = model::Person{"Anna", "anna@x.example"};
  EXPECT_EQ(list::hit_first_line(Lang::De, sent), "An cem@x.example");
  EXPECT_EQ(list::hit_first_line(Lang::En, sent), "To cem@x.example");
  sent.to.clear();
  EXPECT_EQ(list::hit_first_line(Lang::De, sent), "");
  model::Hit got;
  got.from = model::Person{"Anna", "anna@x.example"};
  EXPECT_EQ(list::hit_first_line(Lang::De, got), "Anna");
  got.from.reset();
  EXPECT_EQ(list::hit_first_line(Lang::De, got), "");

  model::Start start;
  model::Mailbox box;
  box.id = "m1";
  box.folders = {{"eingang", model::Role::Inbox, "Inbox", 0, 0}, {"projekte", model::Role::Custom, "Projekte", 0, 0}};
  start.mailboxes = {box};
  got.mailbox_id = "m1";
  got.folder = "projekte";
  EXPECT_EQ(list::folder_badge(Lang::De, start, got), "Projekte");
  got.folder = "eingang";
  EXPECT_EQ(list::folder_badge(Lang::En, start, got), "Inbox");
  EXPECT_EQ(list::folder_badge(Lang::De, start, got), "Posteingang");
  got.folder = "unbekannt";
  EXPECT_EQ(list::folder_badge(Lang::De, start, got), "");
  got.mailbox_id = "m2";
  got.folder = "eingang";
  EXPECT_EQ(list::folder_badge(Lang::De, start, got), "");
  EXPECT_EQ(list::folder_badge(Lang::De, std::nullopt, got), "");
}

}  // namespace
}  // namespace list_hits_test
