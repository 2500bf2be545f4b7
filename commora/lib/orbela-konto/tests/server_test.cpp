// The canonical service address and the choice between environment, settings and default.
#include "konto/server.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support.h"

namespace konto {
namespace {

using konto::testing::LogCapture;
using konto::testing::TempDir;

const std::string JUST = "Enter just the Orbela address, e.g. https://app.orbela.cloud";
const std::string SCHEME = "Enter the Orbela address, e.g. https://app.orbela.cloud";
const std::string SECURE = "Orbela needs a secure (https) address";

TEST(NormalizeServer, Table) {
  struct Case { const char* typed; std::string want; };
  for (const auto& c : std::vector<Case>{
           {"  HTTPS://Orbela.Example.COM:8443/Team/Ab_c~1/// ", "https://orbela.example.com:8443/Team/Ab_c~1"},
           {"orbela.example.com", "https://orbela.example.com"},
           {"http://LocalHost:8080", "http://localhost:8080"},
           {"http://127.0.0.1:5", "http://127.0.0.1:5"},
           {"http://orbela.example.com", SECURE},
           {"http://127.0.0.2", SECURE},
           {"ftp://orbela.example.com", SCHEME},
           {"https://host:123456", JUST},
           {"https://host:", JUST},
           {"https://host:12a", JUST},
           {"https://user@host", JUST},
           {"https://host/a b", JUST},
           {"https://host/a/../b", JUST},
           {"https://host/./b", JUST},
           {"https://host/a//b", JUST},
           {"https://host?x=1", JUST},
           {"https://host/p#f", JUST},
           {"https://ho_st", JUST},
           {"https://", JUST},
           {"", JUST},
           {"https://host/a\\b", JUST},
           {"https://host/'a", JUST},
       }) {
    auto got = normalize_server(c.typed);
    EXPECT_EQ(got ? *got : got.error().message, c.want) << c.typed;
    if (!got) {
      EXPECT_EQ(got.error().kind, plattform::ErrorKind::Invalid) << c.typed;
    }
  }
}

struct SettingTest : ::testing::Test {
  TempDir dir;
  void TearDown() override { ::unsetenv("ORBELA_SERVER"); }
  void file(const std::string& json) { konto::testing::write(dir / "orbela.json", json); }
};

TEST_F(SettingTest, EmptyFolderGivesTheDefaultServiceWithoutOrigin) {
  EXPECT_EQ(setting(dir.path, std::nullopt), (Place{std::string(DEFAULT_SERVER), std::nullopt}));
}

TEST_F(SettingTest, FileWithCompanyAndCode) {
  file(R"({"server":"Orbela.Firma.de/","firma":"  Firma GmbH ","firmencode":"ab-12 cd","x":1})");
  EXPECT_EQ(setting(dir.path, std::nullopt),
            (Place{"https://orbela.firma.de", Origin{Origin::Kind::Company, "AB12CD", "Firma GmbH"}}));
}

TEST_F(SettingTest, CompanyWithoutCodeAndComputerWithout) {
  file(R"({"server":"https://a.de","firma":"F","firmencode":"zu-kur"})");
  EXPECT_EQ(setting(dir.path, std::nullopt).origin, (Origin{Origin::Kind::Company, "", "F"}));
  file(R"({"server":"https://a.de","firma":5})");
  EXPECT_EQ(setting(dir.path, std::nullopt).origin, (Origin{Origin::Kind::Computer, "", ""}));
}

TEST_F(SettingTest, EnvironmentBeatsTheFileAndInvalidCandidatesAreLoggedAndSkipped) {
  file(R"({"server":"https://datei.de","firma":"F","firmencode":"AB12CD"})");
  ::setenv("ORBELA_SERVER", "https://umgebung.de/", 1);
  EXPECT_EQ(setting(dir.path, std::nullopt), (Place{"https://umgebung.de", Origin{}}));
  LogCapture log;
  ::setenv("ORBELA_SERVER", "http://\"boese\".de", 1);
  EXPECT_EQ(setting(dir.path, std::nullopt),
            (Place{"https://datei.de", Origin{Origin::Kind::Company, "AB12CD", "F"}}));
  auto w = log.at(plattform::log::Level::Warn);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0], "orbela: ignoring the server \"http://\\\"boese\\\".de\": " + JUST);
}

TEST_F(SettingTest, FixedServerComesLastAndBrokenFilesCountAsEmpty) {
  file("{kaputt");
  EXPECT_EQ(setting(dir.path, std::string("https://fest.de")), (Place{"https://fest.de", Origin{}}));
  file(R"({"server":"   "})");
  EXPECT_EQ(setting(dir.path, std::nullopt).server, DEFAULT_SERVER);
}

// A service named on this computer gets the company lookup too; ORBELA_LEITSTAND beats it.
TEST(LookupAddress, FollowsTheConfiguredService) {
  struct Case { const char* leitstand; const char* server; std::optional<std::string> want; };
  const std::string PATH = "/api/app/firma-suchen";
  for (const auto& c : std::vector<Case>{
           {nullptr, nullptr, std::nullopt},
           {"", "  ", std::nullopt},
           {nullptr, "https://127.0.0.1:8443/", "https://127.0.0.1:8443" + PATH},
           {nullptr, "Orbela.Example.com", "https://orbela.example.com" + PATH},
           {nullptr, "http://orbela.example.com", std::nullopt},  // refused: the built-in one
           {"https://lookup.example.com", "https://orbela.example.com", "https://lookup.example.com" + PATH},
           {"https://lookup.example.com/api/app/firma-suchen", nullptr, "https://lookup.example.com" + PATH},
           {"ftp://x", "https://orbela.example.com", "https://orbela.example.com" + PATH},
       }) {
    EXPECT_EQ(lookup_address(c.leitstand, c.server), c.want)
        << (c.leitstand ? c.leitstand : "-") << " " << (c.server ? c.server : "-");
  }
}

}  // namespace
}  // namespace konto
