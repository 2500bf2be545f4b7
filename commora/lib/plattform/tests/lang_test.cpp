#include "plattform/lang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/env.h"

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
      {"EN-us", Lang::En},      {" pl\n", Lang::Pl},  {"zh-Hans", std::nullopt},
      {"pt-BR", std::nullopt},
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

using EnvGuard = testsupport::EnvGuard;

TEST(Lang, ChosenBySettingThenEnvironmentElseEnglish) {
  struct Case {
    std::optional<Lang> saved;
    const char *sprache, *language, *lc_all, *lc_messages, *lang;
    Lang want;
  };
  const std::optional<Lang> none;
  const Case cases[] = {
      {Lang::Tr, "pl", "de", nullptr, nullptr, "de_DE.UTF-8", Lang::Tr},  // the setting first
      {none, "pl", "tr", nullptr, nullptr, "en_US.UTF-8", Lang::Pl},
      {none, " EN ", nullptr, nullptr, nullptr, "de_DE.UTF-8", Lang::En},
      {none, "xx", "fr:tr_TR", nullptr, nullptr, "de_DE.UTF-8", Lang::Tr},
      {none, "p\xff", nullptr, nullptr, nullptr, "en_GB.UTF-8", Lang::En},  // not UTF-8: ignored
      {none, nullptr, "pl:en", nullptr, nullptr, "de_DE.UTF-8", Lang::Pl},
      {none, nullptr, "fr::de", nullptr, nullptr, "en_US.UTF-8", Lang::De},
      {none, nullptr, "fr", nullptr, nullptr, "de_DE.UTF-8", Lang::De},
      {none, nullptr, "", nullptr, nullptr, "de_DE.UTF-8", Lang::De},
      {none, nullptr, nullptr, "C", nullptr, "de_DE.UTF-8", Lang::En},  // LC_ALL decides
      {none, nullptr, nullptr, nullptr, "pl_PL.UTF-8@euro", "de_DE", Lang::Pl},
      {none, nullptr, nullptr, "", "", "tr_TR.UTF-8", Lang::Tr},
      {none, nullptr, nullptr, nullptr, nullptr, "fr_FR.UTF-8", Lang::En},
      {none, nullptr, nullptr, nullptr, nullptr, "C.UTF-8", Lang::En},
      {none, nullptr, nullptr, nullptr, nullptr, "C", Lang::En},
      {none, nullptr, nullptr, nullptr, nullptr, "POSIX", Lang::En},
      {none, nullptr, nullptr, nullptr, nullptr, "", Lang::En},
      {none, nullptr, nullptr, nullptr, nullptr, nullptr, Lang::En},
  };
  for (const Case& c : cases) {
    EnvGuard e;
    e.set("ORBELA_SPRACHE", c.sprache);
    e.set("LANGUAGE", c.language);
    e.set("LC_ALL", c.lc_all);
    e.set("LC_MESSAGES", c.lc_messages);
    e.set("LANG", c.lang);
    EXPECT_EQ(chosen_lang(c.saved), c.want)
        << (c.sprache ? c.sprache : "-") << " " << (c.language ? c.language : "-") << " "
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lang ? c.lang : "-");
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
