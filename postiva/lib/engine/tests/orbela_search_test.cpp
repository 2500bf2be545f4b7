// Search and address completion against the fake.
#include <gtest/gtest.h>

#include "orbela_connection_world.h"
#include "print.h"

namespace postiva_test {
namespace {

namespace model = postiva::model;
using json = nlohmann::json;

TEST(OrbelaSearch, QueryTexts) {
  const std::vector<std::tuple<std::string, std::optional<std::string>, std::string>> cases = {
      {"zwei Worte", std::nullopt, "/api/mail/suche?q=zwei%20Worte"},
      {"\xc3\xa4-1", std::nullopt, "/api/mail/suche?q=%C3%A4%2D1"},
      {" ", "p.1", "/api/mail/suche?q=%20&postfach=p%2E1"},
      {"", std::nullopt, "/api/mail/suche?q="},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& [text, mailbox, want] : cases) {
    world.fake.clear();
    auto hits = client.search(text, mailbox);
    ASSERT_TRUE(hits.has_value()) << hits.error().message;
    EXPECT_EQ(world.fake.requests().back()["target"], want);
  }
  world.fake.clear();
  ASSERT_TRUE(client.contacts("M\xc3\xbc ller").has_value());
  EXPECT_EQ(world.fake.requests().back()["target"], "/api/mail/kontakte?q=M%C3%BC%20ller");
}

TEST(OrbelaSearch, Hits) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.set_state({{"mail_treffer",
                         {json::object(),
                          {{"id", "h"}},
                          {{"fundstelle", ""}, {"richtung", "Aus"}},
                          {{"fundstelle", "ab"}, {"richtung", "aus"}, {"von", {{"adresse", "v@x"}}},
                           {"an", {{{"name", "kein"}}, {{"adresse", "a@x"}}}},
                           {"marken", {{3, 4}, {0}, {"1", 2}, {0, 2, 9}, {-1, 2}, 5}}}}}});
  auto hits = client.search("x", std::nullopt);
  ASSERT_TRUE(hits.has_value()) << hits.error().message;
  ASSERT_EQ(hits->size(), 4u);
  EXPECT_EQ((*hits)[0], model::Hit{});
  EXPECT_EQ((*hits)[1].id, "h");
  EXPECT_FALSE((*hits)[2].snippet.has_value());
  EXPECT_FALSE((*hits)[2].outgoing);
  const auto& h = (*hits)[3];
  EXPECT_EQ(h.snippet, std::optional<std::string>("ab"));
  EXPECT_TRUE(h.outgoing);
  EXPECT_EQ(h.from, (model::Person{"", "v@x"}));
  EXPECT_EQ(h.to, (std::vector<model::Person>{{"", "a@x"}}));
  EXPECT_EQ(h.marks, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{3, 4}, {0, 2}}));

  world.fake.script({{"path", "/api/mail/suche"}, {"json", {{"anders", 1}}}});
  hits = client.search("x", std::nullopt);
  ASSERT_TRUE(hits.has_value());
  EXPECT_TRUE(hits->empty());
  world.fake.script({{"path", "/api/mail/suche"}, {"status", 503}, {"body", "weg"}});
  hits = client.search("x", std::nullopt);
  ASSERT_FALSE(hits.has_value());
  EXPECT_EQ(hits.error().kind, postiva::backend::ErrorKind::Unavailable);
}

TEST(OrbelaSearch, Contacts) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.set_state({{"mail_kontakte",
                         {{{"name", "Team"}, {"art", "gemeinsam"}},
                          {{"adresse", "team@x"}, {"name", "Team"}, {"art", "gemeinsam"}},
                          {{"adresse", "k@x"}, {"art", "Kontakt"}},
                          {{"adresse", "t@x"}, {"art", "kontakt"}}}}});
  auto found = client.contacts("");
  ASSERT_TRUE(found.has_value()) << found.error().message;
  EXPECT_EQ(*found, (std::vector<model::Contact>{{{"Team", "team@x"}, model::ContactKind::Shared},
                                                 {{"", "k@x"}, model::ContactKind::Other},
                                                 {{"", "t@x"}, model::ContactKind::Contact}}));
  found = client.contacts("TEAM");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->size(), 1u);
}

}  // namespace
}  // namespace postiva_test
