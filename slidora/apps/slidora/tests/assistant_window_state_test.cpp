// The assistant on a window: a tool call moves the window's slide and selection and drops the
// picture cache after a design change; a batch runs at most its limit of calls, each one undo
// step; "ki.ask" opens the panel only over a connection.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/commands.h"
#include "slidora/assist/catalogue.h"
#include "slidora/assist/runner.h"
#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "orbela_fake/konto_world.h"
#include "testsupport/files.h"

namespace {

using app::App;
using konto_ui::ki::Aufruf;
using Json = nlohmann::json;

class AssistantWindow : public testing::Test {
 protected:
  testsupport::TempDir tmp_;
  plattform::gui::Context ctx_{[] {}};
  App make() { return App::with_args({}, tmp_.path / "Slidora"); }
};

TEST_F(AssistantWindow, ACallMovesTheWindowAndTidiesIt) {
  App a = make();
  a.selection = {a.current_slide().shapes.front().id};
  const konto_ui::ki::Ergebnis added = app::assistant_call(a, {"c1", "add_slide", Json{{"title", "Neu"}}});
  EXPECT_EQ(added.id, "c1");
  EXPECT_FALSE(added.fehler);
  EXPECT_EQ(added.text, "Folie 2 angelegt.");
  EXPECT_EQ(a.current, 1u);
  EXPECT_TRUE(a.selection.empty());
  EXPECT_EQ(a.doc.undo.size(), 1u);

  const konto_ui::ki::Ergebnis failed = app::assistant_call(a, {"c2", "delete_slide", Json{{"slide", 9}}});
  EXPECT_TRUE(failed.fehler);
  EXPECT_EQ(failed.text, "Folie 9 gibt es nicht (1 bis 2)");
  EXPECT_EQ(a.doc.undo.size(), 1u);

  // The untitled name in the interface language, inside the German sentence.
  EXPECT_TRUE(app::assistant_context(a).starts_with("Offen: „" + std::string(slidora::i18n::t("Untitled")) + "“, Design "))
      << app::assistant_context(a);
}

TEST_F(AssistantWindow, AskingOpensThePanelOnlyOverAConnection) {
  App a = make();
  a.run(ctx_, command::KI_ASK);
  EXPECT_FALSE(a.chat.offen);
  orbela_fake::KontoWorld world{{"slidora", "Slidora", "1.0.0"}};
  a.orbela = orbela::Orbela::with(world.signed_in(), &ctx_, a.lang);
  a.chat.zustand = konto_ui::ki::Verfuegbarkeit::Ja;
  ASSERT_TRUE(app::assistant_offered(a));
  a.run(ctx_, command::KI_ASK);
  EXPECT_TRUE(a.chat.offen);
}

TEST_F(AssistantWindow, ABatchRunsAtMostItsLimitOfCalls) {
  App a = make();
  orbela_fake::KontoWorld world{{"slidora", "Slidora", "1.0.0"}};
  a.orbela = orbela::Orbela::with(world.signed_in(), &ctx_, a.lang);
  const std::size_t calls = slidora::ki::MAX_BATCH + 3;
  Json tool_calls = Json::array();
  for (std::size_t i = 0; i < calls; ++i) {
    const std::string id = "n" + std::to_string(i);
    const Json args{{"slide", 1}, {"text", std::to_string(i)}};
    a.chat.aufrufe.push_back(Aufruf{id, "set_notes", args});
    tool_calls.push_back({{"id", id}, {"type", "function"}, {"function", {{"name", "set_notes"}, {"arguments", args.dump()}}}});
  }
  a.chat.verlauf.push_back({{"role", "assistant"}, {"content", ""}, {"tool_calls", tool_calls}});
  app::assistant_takt(a, ctx_);

  EXPECT_TRUE(a.chat.aufrufe.empty());
  EXPECT_EQ(a.doc.undo.size(), slidora::ki::MAX_BATCH);
  EXPECT_EQ(a.current_slide().notes, std::to_string(slidora::ki::MAX_BATCH - 1));
  // Every call has its answer; those beyond the limit say they did not run.
  std::size_t answers = 0, refused = 0;
  for (const Json& m : a.chat.verlauf)
    if (m.value("role", "") == "tool") {
      ++answers;
      if (m.value("content", "").find("höchstens 50") != std::string::npos) ++refused;
    }
  EXPECT_EQ(answers, calls);
  EXPECT_EQ(refused, 3u);
  a.chat.stopp();
}

TEST_F(AssistantWindow, ThePanelNamesEveryToolsStepInWords) {
  for (const Json& tool : slidora::ki::werkzeuge()) {
    const std::string name = tool["name"];
    for (plattform::Lang lang : {plattform::Lang::De, plattform::Lang::En, plattform::Lang::Tr, plattform::Lang::Pl})
      EXPECT_NE(konto_ui::ki::step_description(lang, name), name) << name;
  }
}

}  // namespace
