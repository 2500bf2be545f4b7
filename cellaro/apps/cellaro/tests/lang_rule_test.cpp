// The language of a start and of cellaro-dump's messages under the system's language
// variables: one rule for the program and the tool (Penmoro's side has the same table).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/process.h"
#include "settings/settings.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using cellaro::kern::Lang;

// The variables of one row set, every other language variable unset; all put back after.
struct LangEnv : testsupport::EnvGuard {
  LangEnv(const char* sprache, const char* language, const char* lang, const std::string& config) {
    set("ORBELA_SPRACHE", sprache);
    set("LANGUAGE", language);
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", lang);
    set("XDG_CONFIG_HOME", config.c_str());  // no stored choice
  }
};

// What the reader says about a file that is no workbook, in `lang`.
std::string damaged_message(Lang lang) {
  const testsupport::LangGuard guard(lang);
  auto wb = cellaro::kern::xlsx::read("no workbook");
  return wb ? std::string() : wb.error().message;
}

TEST(LangRule, StartAndDumpToolAgreeWithTheSystemLanguage) {
  struct Row {
    const char *sprache, *language, *lang;
    Lang want;
  };
  const Row rows[] = {
      {nullptr, nullptr, "C.UTF-8", Lang::En},
      {nullptr, nullptr, "de_DE.UTF-8", Lang::De},
      {nullptr, "pl:en", "de_DE.UTF-8", Lang::Pl},
      {nullptr, nullptr, "tr_TR.UTF-8", Lang::Tr},
      {nullptr, nullptr, "fr_FR.UTF-8", Lang::En},
      {"de", nullptr, "en_US.UTF-8", Lang::De},
      {nullptr, nullptr, "POSIX", Lang::En},
  };
  testsupport::TempDir dir("lang-rule");
  const auto broken = dir.path / "broken.xlsx";
  testsupport::spit(broken, "no workbook");
  ASSERT_NE(damaged_message(Lang::En), damaged_message(Lang::De));
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language ? r.language : "-") + " " + r.lang + " " + (r.sprache ? r.sprache : "-"));
    LangEnv env(r.sprache, r.language, r.lang, (dir.path / "config").string());
    EXPECT_EQ(app::start_lang(settings::lang()), r.want);
    auto out = plattform::run_process({CELLARO_DUMP, broken.string()});
    ASSERT_TRUE(out) << out.error().message;
    EXPECT_EQ(out->exit_code, 1);
    EXPECT_EQ(out->err, "cellaro-dump: " + broken.string() + ": " + damaged_message(r.want) + "\n");
  }
}

}  // namespace
