// Start-up decisions: the interface language, the first document from the arguments and
// the file-store request among them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/start.h"
#include "i18n/i18n.h"
#include "menue/model.h"
#include "recorders.h"
#include "testsupport/env.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using cellaro::kern::Lang;

TEST(AppStartLang, StoredChoiceWinsOverTheEnvironment) {
  testsupport::EnvGuard env;
  env.set("ORBELA_SPRACHE", "de");
  for (Lang l : plattform::ALL_LANGS) EXPECT_EQ(start_lang(l), l);
  EXPECT_EQ(start_lang(std::nullopt), Lang::De);
}

TEST(AppStartLang, SetsInterfaceEngineAndMenuTogether) {
  apply_lang(Lang::En);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::En);
  EXPECT_EQ(cellaro::kern::lang(), Lang::En);
  EXPECT_EQ(i18n::t("File"), "File");
  EXPECT_EQ(menue::word("Copy", plattform::interface_lang()), "Copy");
  apply_lang(Lang::Tr);
  EXPECT_EQ(cellaro::kern::lang(), Lang::Tr);
  EXPECT_EQ(menue::word("Copy", plattform::interface_lang()), "Kopyala");
  apply_lang(Lang::De);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::De);
  EXPECT_EQ(cellaro::kern::lang(), Lang::De);
  EXPECT_EQ(i18n::t("File"), "Datei");
}

class StartDoc : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("app_start_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override {
    set_alert(nullptr);
    apply_lang(Lang::De);
    fs::remove_all(dir_);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
  std::vector<std::string> alerts_;
};

TEST_F(StartDoc, NoArgumentsOrUnknownOptionsGiveABlankWorkbook) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--irgendwas"}, {"--orbela", "a", "1", "B"}}) {
    cellaro::doc::Doc d = start_doc(args);
    EXPECT_FALSE(d.path);
    ASSERT_EQ(d.book.sheets.size(), 1u);
    EXPECT_TRUE(d.book.sheets[0].cells.empty());
  }
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(StartDoc, AMissingFileOrAFolderAlertsLikeFileOpenAndGivesABlankWorkbook) {
  for (const std::string& path : {(dir_ / "fehlt.xlsx").string(), dir_.string(), (dir_ / "").string()}) {
    alerts_.clear();
    cellaro::doc::Doc d = start_doc({path});
    EXPECT_FALSE(d.path) << path;
    ASSERT_EQ(d.book.sheets.size(), 1u);
    EXPECT_TRUE(d.book.sheets[0].cells.empty());
    ASSERT_EQ(alerts_.size(), 1u) << path;
    EXPECT_EQ(alerts_[0].rfind("Die Datei lässt sich nicht öffnen. | ", 0), 0u) << alerts_[0];
    const std::string name = path.ends_with(".xlsx") ? "fehlt.xlsx" : dir_.filename().string();
    EXPECT_NE(alerts_[0].find("„" + name + "“"), std::string::npos) << "names the file: " << alerts_[0];
  }
}

TEST_F(StartDoc, ACsvFileIsOpenedAndOnlyTheFirstArgumentCounts) {
  fs::path csv = write("Daten.csv", "a;1\nb;2\n");
  cellaro::doc::Doc d = start_doc({csv.string(), "--beispiel", "noch.csv"});
  ASSERT_TRUE(d.path);
  EXPECT_EQ(*d.path, csv);
  EXPECT_EQ(d.title(), "Daten.csv");
  EXPECT_FALSE(d.book.sheets[0].cells.empty());
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(StartDoc, AnUnreadableWorkbookAlertsOnceAndGivesABlankWorkbook) {
  fs::path bad = write("kaputt.xlsx", "this is not a zip archive");
  cellaro::doc::Doc d = start_doc({bad.string()});
  EXPECT_FALSE(d.path);
  EXPECT_TRUE(d.book.sheets[0].cells.empty());
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].rfind("Die Datei lässt sich nicht öffnen. | ", 0), 0u) << alerts_[0];
}

// "--beispiel" opens the German sample whatever the interface speaks.
TEST_F(StartDoc, TheSampleIsGermanWhateverTheInterfaceLanguage) {
  for (Lang lang : {Lang::En, Lang::De, Lang::Tr, Lang::Pl}) {
    apply_lang(lang);
    cellaro::doc::Doc sample = start_doc({"--beispiel"});
    EXPECT_FALSE(sample.path);
    ASSERT_EQ(sample.book.sheets.size(), 2u);
    EXPECT_EQ(sample.book.sheets[0].name.view(), "Umsatz") << static_cast<int>(lang);
    EXPECT_EQ(sample.book.sheets[1].name.view(), "Kosten") << static_cast<int>(lang);
    sample.finish_recalc();
    EXPECT_EQ(cellaro::kern::Calc::value(sample.calc, sample.book, 0, 0, 0).as_text().view(), "Monat")
        << static_cast<int>(lang);
    EXPECT_EQ(cellaro::kern::Calc::value(sample.calc, sample.book, 0, 7, 4).num(), 216770) << static_cast<int>(lang);
    EXPECT_EQ(cellaro::kern::HERE, cellaro::kern::HERE_UNSET);  // the override is put back
  }
}

TEST_F(StartDoc, AFileNamedLikeTheSampleFlagIsReadAsAFile) {
  fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  write("--beispiel", "no workbook");
  cellaro::doc::Doc d = start_doc({"--beispiel"});
  fs::current_path(cwd);
  // Read as a workbook (and refused), not replaced by the sample.
  EXPECT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(d.book.sheets.size(), 1u);
  EXPECT_TRUE(d.book.sheets[0].cells.empty());
}

TEST(AppArgs, UnsignedNumbers) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> want;
  };
  const Case cases[] = {
      {"7", 7},
      {"+7", 7},
      {"007", 7},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-1", std::nullopt},
      {"x", std::nullopt},
      {"1 ", std::nullopt},
      {"++1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_unsigned(c.text), c.want) << c.text;
}

TEST(AppArgs, CloudFileRequests) {
  using V = std::vector<std::string>;
  auto own = cloud_args(V{"--orbela", "abc", "7", "Budget"});
  ASSERT_TRUE(own);
  using konto::dateien::Right;
  EXPECT_EQ(*own, (cellaro::doc::Remote{"abc", "Budget", "", 7}));
  EXPECT_TRUE(own->own());

  auto five = cloud_args(V{"--orbela", "abc", "7", "Budget", "bearbeiten"});
  ASSERT_TRUE(five);
  EXPECT_TRUE(five->own());  // a right without an owner is ignored

  auto edit = cloud_args(V{"--orbela", "abc", "7", "Budget", "bearbeiten", "Eva"});
  ASSERT_TRUE(edit);
  EXPECT_EQ(*edit, (cellaro::doc::Remote{"abc", "Budget", "", 7, "Eva", Right::Edit}));

  for (const char* right : {"ansehen", "Bearbeiten", ""}) {
    auto view = cloud_args(V{"--orbela", "abc", "7", "Budget", right, "Eva"});
    ASSERT_TRUE(view && !view->own());
    EXPECT_EQ(view->right, Right::View) << right;
    EXPECT_EQ(view->owner, "Eva") << right;
  }

  for (const V& refused : {V{"--orbela", "abc", "x", "Budget"}, V{"--orbela", "", "7", "Budget"},
                           V{"--orbela", "abc", "7"}, V{"--Orbela", "abc", "7", "Budget"},
                           V{"Budget.xlsx", "--orbela", "abc", "7", "Budget"}})
    EXPECT_FALSE(cloud_args(refused));
}

TEST(AppArgs, InvalidUtf8ArgumentsAreDroppedInOrder) {
  std::vector<std::string> raw{"--orbela", "a\xff", "ok", "Gr\xc3\xbc\xc3\x9f" "e", "\xc0\xaf", "\xed\xa0\x80", "\xf0\x9f\x98\x80", "\xe2\x82"};
  EXPECT_EQ(utf8_only(raw), (std::vector<std::string>{"--orbela", "ok", "Grüße", "\xf0\x9f\x98\x80"}));
  // With the id dropped the rest no longer forms a request.
  EXPECT_FALSE(cloud_args(utf8_only({"--orbela", "\xff", "7", "B"})));
}

TEST(AppArgs, OnlyAnExistingFileIsHandedToARunningInstance) {
  fs::path f = fs::path(testing::TempDir()) / ("hand_" + std::to_string(::getpid()) + ".csv");
  std::ofstream(f) << "1\n";
  EXPECT_TRUE(hands_over({f.string()}));
  EXPECT_FALSE(hands_over({}));
  EXPECT_FALSE(hands_over({"--beispiel"}));
  EXPECT_FALSE(hands_over({f.parent_path().string()}));
  EXPECT_FALSE(hands_over({"--beispiel", f.string()}));
  fs::remove(f);
}

}  // namespace
}  // namespace app
