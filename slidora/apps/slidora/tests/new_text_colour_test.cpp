// New text takes the colour the slide's design shows text in: light on the dark designs, dark
// on the light ones, for text boxes, dates, symbols, slide numbers and pasted text alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/model/layout.h"
#include "slidora/doc/dialog_inserts.h"
#include "slidora/doc/paste_plain.h"
#include "testsupport/env.h"
#include "testsupport/lang.h"

namespace {

namespace gui = plattform::gui;

// Every colour the body's text carries, runs and paragraph ends.
std::vector<std::optional<slidora::model::Color>> colours_of(const slidora::model::TextBody& body) {
  std::vector<std::optional<slidora::model::Color>> out;
  for (const slidora::model::Para& p : body.paras) {
    for (const slidora::model::Run& r : p.runs) out.push_back(r.style->color);
    out.push_back(p.end->color);
  }
  return out;
}

TEST(NewTextColour, NewTextReadsOnTheDesignsBackground) {
  testsupport::EnvGuard env;
  env.set("ORBELA_SPRACHE", "de");
  testsupport::LangGuard lang;
  gui::Context ctx([] {});
  const struct {
    const char* design;
    slidora::model::Slot slot;
  } designs[] = {{"Nacht", slidora::model::Slot::Lt1}, {"Schiefer", slidora::model::Slot::Lt1}, {"Klar", slidora::model::Slot::Dk1}};
  for (const auto& d : designs) {
    const std::optional<slidora::model::Color> want = slidora::model::Color(slidora::model::Color::Theme{d.slot, 0, 255});
    app::App a;
    a.doc = slidora::doc::Doc(slidora::model::templates::new_deck(d.design, "", "2026-12-17 09:00:00"));
    a.start.reset();
    ASSERT_EQ(a.doc.deck.text_slot(a.doc.deck.slides[0]), d.slot) << d.design;
    std::vector<std::pair<std::string, std::uint64_t>> made;
    for (const char* id : {command::INSERT_TEXT, command::INSERT_DATE, command::INSERT_NUMBER}) {
      a.edit.reset();
      a.run(ctx, id);
      ASSERT_EQ(a.selection.size(), 1u) << d.design << " " << id;
      made.emplace_back(id, a.selection[0]);
    }
    const auto symbol = slidora::doc::insert_text_box(a.doc, 0, "★", 60, 40);
    ASSERT_EQ(symbol.size(), 1u);
    made.emplace_back("symbol", symbol[0]);
    const auto pasted = slidora::doc::paste_text_box(a.doc, 0, "Erste Zeile\nZweite Zeile");
    ASSERT_EQ(pasted.size(), 1u);
    made.emplace_back("pasted", pasted[0]);
    for (const auto& [what, id] : made) {
      const slidora::model::Shape* shape = a.current_slide().shape(id);
      ASSERT_NE(shape, nullptr) << what;
      ASSERT_TRUE(shape->text) << what;
      for (const auto& c : colours_of(*shape->text)) EXPECT_EQ(c, want) << d.design << " " << what;
    }
  }
}

}  // namespace
