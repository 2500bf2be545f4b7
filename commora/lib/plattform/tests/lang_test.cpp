#include "plattform/lang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace plattform {
namespace {

TEST(Lang, FromCode) {
  struct Case {
    std::string_view text;
    std::optional<Lang> want;
  };
  const Case cases[] = {
      {"de", Lang::De},         {"en_US", Lang::En},   {"tr-TR", Lang::Tr},
      {" PL ", Lang::Pl},       {"\xc2\xa0" "de\t", Lang::De}, {"deu", std::nullopt},
      {"d", std::nullopt},      {"", std::nullopt},    {"fr", std::nullopt},
      {"de1", Lang::De},        {"1de", std::nullopt}, {"p\xc5\x82", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lang_from_code(c.text), c.want) << c.text;
}

TEST(Lang, StoredOrderAndCodes) {
  EXPECT_EQ(static_cast<int>(Lang::En), 0);
  EXPECT_EQ(static_cast<int>(Lang::De), 1);
  EXPECT_EQ(static_cast<int>(Lang::Tr), 2);
  EXPECT_EQ(static_cast<int>(Lang::Pl), 3);
  for (Lang l : ALL_LANGS) EXPECT_EQ(lang_from_code(code(l)), l);
}

TEST(Lang, AskedOverrideThenPreferredInOrder) {
  struct Case {
    const char* override_code;
    std::vector<std::string> preferred;
    std::optional<Lang> want;
  };
  const Case cases[] = {
      {"pl", {"de-DE"}, Lang::Pl},
      {"xx", {"fr-FR", "tr-TR", "de-DE"}, Lang::Tr},
      {nullptr, {"fr-FR", "it-IT"}, std::nullopt},
      {nullptr, {}, std::nullopt},
      {"p\xff", {"en-GB"}, Lang::En},         // an override that is not UTF-8 is ignored
      {nullptr, {"fr", "", "de"}, std::nullopt},  // an empty tag ends the scan
      {nullptr, {"fr", "\xc3", "de"}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(asked_lang(c.override_code, c.preferred), c.want)
        << (c.override_code ? c.override_code : "-") << " " << c.preferred.size();
}

// Sets variables for one test and puts back what was there.
struct EnvGuard {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void set(const char* k, const char* v) {
    const char* old = std::getenv(k);
    saved.emplace_back(k, old ? std::optional<std::string>(old) : std::nullopt);
    if (v) ::setenv(k, v, 1);
    else ::unsetenv(k);
  }
  ~EnvGuard() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }
};

TEST(Lang, SystemFallsBackToGerman) {
  struct Case {
    const char *sprache, *language, *lang;
    Lang want;
  };
  const Case cases[] = {
      {"pl", "tr", "en_US.UTF-8", Lang::Pl},
      {"xx", "fr:tr_TR", "de_DE.UTF-8", Lang::Tr},
      {nullptr, nullptr, "fr_FR.UTF-8", Lang::De},
      {nullptr, nullptr, "C", Lang::De},
      {nullptr, nullptr, "en_GB.UTF-8", Lang::En},
  };
  for (const Case& c : cases) {
    EnvGuard e;
    e.set("ORBELA_SPRACHE", c.sprache);
    e.set("LANGUAGE", c.language);
    e.set("LC_ALL", nullptr);
    e.set("LC_MESSAGES", nullptr);
    e.set("LANG", c.lang);
    EXPECT_EQ(system_lang(), c.want) << (c.lang ? c.lang : "");
  }
}

TEST(Lang, InterfaceLanguageIsOneProcessValue) {
  const Lang before = interface_lang();
  for (Lang l : ALL_LANGS) {
    set_interface_lang(l);
    EXPECT_EQ(interface_lang(), l);
  }
  set_interface_lang(before);
}

}  // namespace
}  // namespace plattform
