// The language of a start and of penmoro-dump's messages under the system's language
// variables: one rule for the program and the tool (Cellaro's side has the same table).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_support.h"
#include "penmoro/doc/files.h"
#include "i18n/i18n.h"
#include "plattform/process.h"
#include "testsupport/env.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;

// The variables of one row set, every other language variable unset; all put back after.
struct LangEnv : testsupport::EnvGuard {
  LangEnv(const char* sprache, const char* language, const char* lang) {
    set("ORBELA_SPRACHE", sprache);
    set("LANGUAGE", language);
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", lang);
  }
};

// What the reader says about `path`, in `lang`.
std::string open_message(const std::filesystem::path& path, Lang lang) {
  LangGuard guard(lang);
  auto d = penmoro::doc::open(path);
  return d ? std::string() : d.error().message;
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
  AppFixture f;
  const std::string broken = f.write("broken.docx", "no document");
  ASSERT_NE(open_message(broken, Lang::En), open_message(broken, Lang::De));
  LangGuard keep(plattform::interface_lang());
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language ? r.language : "-") + " " + r.lang + " " + (r.sprache ? r.sprache : "-"));
    LangEnv env(r.sprache, r.language, r.lang);
    penmoro::settings::Settings s = f.settings();
    s.language.clear();  // no stored choice
    app::App a = f.make(app::Launch{app::Launch::Blank{}}, s);
    EXPECT_EQ(i18n::lang(), r.want);
    auto out = plattform::run_process({PENMORO_DUMP, broken});
    ASSERT_TRUE(out) << out.error().message;
    EXPECT_EQ(out->exit_code, 1);
    EXPECT_EQ(out->err, broken + ": " + open_message(broken, r.want) + "\n");
  }
}

}  // namespace
