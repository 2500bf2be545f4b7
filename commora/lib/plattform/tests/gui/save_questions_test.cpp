// The save questions: their rows are whole in four languages, they are asked in the
// interface language, and every answer, a dismissed alert included, maps to one choice.
#include "plattform/gui/save_questions.h"
#include "../../src/gui/save_questions_internal.h"

#include <gtest/gtest.h>

#include "testsupport/lang.h"

namespace plattform::gui {
namespace {

TEST(SaveQuestions, RowsAreWholeInFourLanguages) {
  EXPECT_EQ(catalogue_faults(save_question_texts()), std::vector<std::string>{});
  for (const TextRow& r : save_question_texts()) EXPECT_EQ(r.en, r.key);
}

TEST(SaveQuestions, ChangedOnDiskMapsEveryAnswer) {
  struct Case {
    std::optional<std::size_t> button;
    OnDisk answer;
  };
  const Case cases[] = {{0, OnDisk::Copy}, {1, OnDisk::Replace}, {2, OnDisk::Cancel}, {std::nullopt, OnDisk::Cancel}};
  testsupport::LangGuard de(Lang::De);
  for (const Case& c : cases) {
    ScriptedDialogs d;
    d.alert_answers = {c.button};
    EXPECT_EQ(ask_changed_on_disk(d, "Vortrag", "Slidora"), c.answer);
    ASSERT_EQ(d.requests.size(), 1u);
    EXPECT_EQ(d.requests[0].options.title, "„Vortrag“ wurde seit dem Öffnen auf der Festplatte geändert.");
    EXPECT_NE(d.requests[0].message.find("ein anderes Slidora"), std::string::npos) << d.requests[0].message;
  }
}

TEST(SaveQuestions, SaveElsewhereNamesTheFileOrTheFolder) {
  testsupport::LangGuard en(Lang::En);
  for (const auto block : {SaveBlock::ReadOnlyFile, SaveBlock::ReadOnlyFolder}) {
    for (const std::optional<std::size_t> button : {std::optional<std::size_t>(0), std::optional<std::size_t>(1),
                                                    std::optional<std::size_t>()}) {
      ScriptedDialogs d;
      d.alert_answers = {button};
      EXPECT_EQ(ask_save_elsewhere(d, "Bericht", block), button == std::optional<std::size_t>(0));
      ASSERT_EQ(d.requests.size(), 1u);
      EXPECT_EQ(d.requests[0].options.title,
                block == SaveBlock::ReadOnlyFile ? "“Bericht” is read-only." : "“Bericht” can't be saved in its folder.");
    }
  }
  testsupport::LangGuard pl(Lang::Pl);
  EXPECT_EQ(read_only_notice("Bericht"), "Plik „Bericht” jest tylko do odczytu: przy zapisie pojawi się pytanie o inną nazwę.");
}

}  // namespace
}  // namespace plattform::gui
