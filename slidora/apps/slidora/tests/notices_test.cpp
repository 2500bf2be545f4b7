// The notices over a document owned by someone else or imported with losses, in order, with
// the bar's colour, in each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/i18n/i18n.h"
#include "notices/notices.h"
#include "testsupport/lang.h"

namespace {

using notices::Standing;

const std::string VIEW_DE = "Diese Datei gehört Ada. Sie können sie ansehen, aber nicht ändern. Was Sie hier ändern, "
                            "speichern Sie als eigene Kopie.";
const std::string EDIT_DE = "Diese Datei gehört Ada. Speichern schreibt eine neue Fassung in diese Datei; automatisch "
                            "gespeichert wird hier nicht.";

TEST(Notices, OwnerAndLossesInOrder) {
  testsupport::LangGuard guard;
  slidora::i18n::set_lang(plattform::Lang::De);
  const std::string loss = notices::warning({"Videos (2)"});
  const struct {
    const char* what;
    Standing standing;
    std::vector<std::string> texts;
    bool informational;
  } cases[] = {
      {"view only with losses", {"Ada", false, notices::NO_REFUSAL, {"Videos (2)"}}, {VIEW_DE, loss}, false},
      {"editable with losses: only the warning", {"Ada", true, notices::NO_REFUSAL, {"Videos (2)"}}, {loss}, false},
      {"editable, nothing lost", {"Ada", true, notices::NO_REFUSAL, {}}, {EDIT_DE}, true},
      {"editable but refused", {"Ada", true, 3, {}}, {}, false},
      {"view only after the refusal", {"Ada", false, 3, {}}, {VIEW_DE}, false},
      {"a local document", {std::nullopt, false, notices::NO_REFUSAL, {}}, {}, false},
      {"a local import with losses", {std::nullopt, false, notices::NO_REFUSAL, {"Videos (2)"}}, {loss}, false},
  };
  for (const auto& c : cases) {
    const notices::Notices n = notices::notices(c.standing, 1);
    EXPECT_EQ(n.texts, c.texts) << c.what;
    EXPECT_EQ(n.informational, c.informational) << c.what;
  }
}

TEST(Notices, TheLanguageByteAndTheJoinedKinds) {
  testsupport::LangGuard guard;
  const Standing view{"Ada", false, notices::NO_REFUSAL, {}};
  EXPECT_EQ(notices::notices(view, 7).texts, std::vector<std::string>{VIEW_DE});
  EXPECT_EQ(notices::notices(view, 0).texts.at(0).rfind("This file belongs to Ada. You can view it", 0), 0u);
  EXPECT_EQ(notices::notices(view, 2).texts.at(0).rfind("Bu dosya Ada adlı kişiye ait.", 0), 0u);
  EXPECT_EQ(notices::notices(view, 3).texts.at(0).rfind("Ten plik należy do użytkownika Ada.", 0), 0u);
  const Standing edit{"Ada", true, notices::NO_REFUSAL, {}};
  EXPECT_EQ(notices::notices(edit, 0).texts.at(0),
            "This file belongs to Ada. Saving writes a new version into their file; AutoSave is off here.");
  // A name with braces is put in as it is.
  EXPECT_EQ(notices::notices(Standing{"{}x", false, notices::NO_REFUSAL, {}}, 1).texts.at(0).rfind("Diese Datei gehört {}x.", 0), 0u);

  slidora::i18n::set_lang(plattform::Lang::De);
  const std::string w = notices::warning({"A", "B"});
  EXPECT_NE(w.find(": A, B."), std::string::npos) << w;
}

TEST(Notices, StandingOfADocumentAndTheBarColours) {
  slidora::doc::Doc d;
  EXPECT_EQ(notices::notices(notices::standing_of(d), 1).texts.size(), 0u);
  d.cloud = slidora::doc::CloudFile{.id = "g-1", .name = "Plan.pptx", .owner = "Ada", .right = konto::dateien::Right::Edit};
  d.lost = {"Videos (1)"};
  const Standing s = notices::standing_of(d);
  EXPECT_EQ(s.owner, "Ada");
  EXPECT_TRUE(s.may_edit);
  EXPECT_EQ(s.lost, d.lost);
  EXPECT_EQ(s.refusal_kind, notices::NO_REFUSAL);

  const look::Palette light = look::Palette::of(false, false), dark = look::Palette::of(true, false);
  const notices::Notices blue{{"x"}, true}, yellow{{"x"}, false};
  EXPECT_EQ(notices::bar_colours(blue, light).fill, (look::Color::rgb(0xE8, 0xF0, 0xFB)));
  EXPECT_EQ(notices::bar_colours(blue, dark).fill, (look::Color::rgb(0x1E, 0x2A, 0x3C)));
  EXPECT_EQ(notices::bar_colours(blue, light).text, light.text);
  EXPECT_EQ(notices::bar_colours(yellow, light).fill, (look::Color::rgb(0xFF, 0xF4, 0xD6)));
  EXPECT_EQ(notices::bar_colours(yellow, light).text, (look::Color::rgb(0x5C, 0x43, 0x00)));
  EXPECT_EQ(notices::bar_colours(yellow, dark).fill, (look::Color::rgb(0x3A, 0x31, 0x18)));
  EXPECT_EQ(notices::bar_colours(yellow, dark).text, (look::Color::rgb(0xF2, 0xDE, 0xA8)));
}

}  // namespace
