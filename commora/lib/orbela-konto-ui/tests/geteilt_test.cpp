// The shared-with-me list: reading entries, their line and the load's error mapping.
#include <gtest/gtest.h>

#include "fake_netz.h"
#include "konto_ui/geteilt.h"

namespace konto_ui::teilen {
namespace {

TEST(Geteilt, FromJson) {
  auto g = Geteilt::from_json(Json::parse(R"({"id": "f1", "name": "Plan.xlsx", "version": 7,
    "geaendert_am": "2026-12-16T14:05:33Z", "besitzer": {"name": "Ada"}, "recht": "bearbeiten",
    "ueber": [{"titel": "Team"}, {"titel": ""}, {"titel": "Vertrieb"}, {}]})"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->version, 7u);
  EXPECT_EQ(g->geaendert_am, "2026-12-16 14:05");
  EXPECT_EQ(g->besitzer, "Ada");
  EXPECT_TRUE(g->bearbeiten);
  EXPECT_EQ(g->ueber, (std::vector<std::string>{"Team", "Vertrieb"}));
  EXPECT_EQ(g->zeile(Lang::En), "Shared by Ada · Edit · via Team, Vertrieb");
  EXPECT_EQ(g->zeile(Lang::Tr), "Paylaşan: Ada · Düzenle · Team, Vertrieb üzerinden");
  for (std::string_view v : {"-3", "1.5", "\"7\""}) {
    auto h = Geteilt::from_json(Json::parse(std::string(R"({"id": "a", "name": "b", "version": )") + std::string(v) + "}"));
    EXPECT_EQ(h->version, 1u) << v;
  }
  auto bare = Geteilt::from_json(Json::parse(R"({"id": "a", "name": "b", "geaendert_am": "ÄÖÜäöüßéèê-Morgen früh"})"));
  EXPECT_EQ(bare->geaendert_am, "ÄÖÜäöüßéèê-Morge");  // 16 characters, not bytes
  EXPECT_EQ(bare->zeile(Lang::De), "Geteilt von  · Ansehen");
  EXPECT_FALSE(Geteilt::from_json(Json::parse(R"({"id": 1, "name": "b"})")));
}

TEST(Geteilt, AnEntryOpensAsTheStoresRecordWithItsOwnerAndRight) {
  using konto::dateien::OrbelaFile;
  using konto::dateien::Right;
  auto edit = Geteilt::from_json(Json::parse(R"({"id": "f1", "name": "Plan.xlsx", "version": 7,
    "geaendert_am": "2026-12-16T14:05:33Z", "besitzer": {"name": "Ada"}, "recht": "bearbeiten"})"));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->file(), (OrbelaFile{"f1", "Plan.xlsx", "2026-12-16 14:05", 7, "Ada", Right::Edit}));
  EXPECT_TRUE(edit->file().writable());
  auto view = Geteilt::from_json(Json::parse(R"({"id": "f2", "name": "B", "besitzer": {"name": "Bo"}, "recht": "ansehen"})"));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->file().right, Right::View);
  EXPECT_FALSE(view->file().own());
  EXPECT_FALSE(view->file().writable());
}

TEST(Geteilt, Load) {
  testing::FakeNetz n;
  n.answer("GET", "/api/dateien/geteilt?app=cellaro",
            Json::parse(R"({"dateien": [{"id": "a", "name": "A"}, {"name": "no id"}, {"id": "b", "name": "B"}]})"));
  auto list = geteilt_laden(n, "cellaro");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  struct Case {
    plattform::Error f;
    bool leer;
  };
  using plattform::ErrorKind;
  for (const Case& c : {Case{{ErrorKind::NotFound, "x"}, true}, Case{{ErrorKind::Refused, "Gone"}, false},
                        Case{{ErrorKind::Offline, "No connection to Orbela."}, false}}) {
    testing::FakeNetz m;
    m.answer("GET", "/api/dateien/geteilt?app=slidora", tl::unexpected(c.f));
    auto r = geteilt_laden(m, "slidora");
    EXPECT_EQ(r.has_value(), c.leer) << c.f;
    if (r) {
      EXPECT_TRUE(r->empty());
    }
    else EXPECT_EQ(r.error(), c.f);
  }
}

}  // namespace
}  // namespace konto_ui::teilen
