// The shape record of the inspection tools and the context text of every exchange.
#include "slidora/assist/context.h"
#include "slidora/assist/summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "slidora/model/layout.h"

namespace {

using Json = nlohmann::json;

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

slidora::model::Shape box(std::string text) {
  slidora::model::Shape s = slidora::model::Shape::geom(7, "Rechteck 7", {10.5f, -10.5f, 100.4f, 49.5f}, "rect");
  s.text = slidora::model::TextBody::plain_text(text, {});
  return s;
}

TEST(Summary, ShortAndDetailedRecords) {
  slidora::model::Shape s = box("Hallo\nWelt");
  EXPECT_EQ(slidora::ki::form_json(s, false).dump(), R"({"id":7,"kind":"rect","name":"Rechteck 7","text":"Hallo\nWelt"})");
  EXPECT_EQ(slidora::ki::form_json(s, true).dump(),
            R"({"h":50.0,"id":7,"kind":"rect","name":"Rechteck 7","text":"Hallo\nWelt","w":100.0,"x":11.0,"y":-11.0})");
  s.rot = 12.5f;
  EXPECT_EQ(slidora::ki::form_json(s, true)["rotation"], 12.5);
  EXPECT_FALSE(slidora::ki::form_json(s, false).contains("rotation"));
  s.rot = std::numeric_limits<float>::quiet_NaN();
  s.frame.x = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(slidora::ki::form_json(s, true)["rotation"].is_null());
  EXPECT_TRUE(slidora::ki::form_json(s, true)["x"].is_null());
}

TEST(Summary, KindWordsPlaceholdersAndTables) {
  struct Case {
    slidora::model::Kind kind;
    std::string word;
  };
  slidora::model::Table t;
  t.rows.resize(2);
  for (auto& r : t.rows) r.cells.resize(2);
  t.rows[0].cells[0].text = slidora::model::TextBody::plain_text("A", {});
  t.rows[0].cells[1].text = slidora::model::TextBody::plain_text("B", {});
  t.rows[1].cells[0].text = slidora::model::TextBody::plain_text("1", {});
  const Case cases[] = {
      {slidora::model::Kind{slidora::model::Kind::Geom{"", {}}}, ""},       {slidora::model::Kind{slidora::model::Kind::Geom{"ellipse", {}}}, "ellipse"},
      {slidora::model::Kind{slidora::model::Kind::Path{}}, "freeform"},     {slidora::model::Kind{slidora::model::Kind::Picture{}}, "picture"},
      {slidora::model::Kind{t}, "table"},                          {slidora::model::Kind{slidora::model::Chart{}}, "chart"},
      {slidora::model::Kind{slidora::model::Kind::Group{}}, "group"},       {slidora::model::Kind{slidora::model::Kind::Media{}}, "media"},
  };
  for (const Case& c : cases) {
    slidora::model::Shape s = box("body text");
    s.kind = c.kind;
    const Json j = slidora::ki::form_json(s, false);
    ASSERT_TRUE(j.contains("kind"));
    EXPECT_EQ(j["kind"], c.word);
    if (c.word == "table") {
      EXPECT_EQ(j["text"], "A | B\n1 | ");
    }
    EXPECT_FALSE(j.contains("placeholder"));
  }
  slidora::model::Shape p = box("");
  p.placeholder = slidora::model::Placeholder{slidora::model::PhKind::CenterTitle, 3};
  EXPECT_EQ(slidora::ki::form_json(p, false)["placeholder"], "centertitle");
  p.text.reset();
  EXPECT_EQ(slidora::ki::form_json(p, false)["text"], "");
}

TEST(Summary, ShortFormCutsTheTextByCharacters) {
  const std::string long_text = repeat("ü", 200);
  EXPECT_EQ(slidora::ki::form_json(box(long_text), false)["text"], repeat("ü", 160));
  EXPECT_EQ(slidora::ki::form_json(box(long_text), true)["text"], long_text);
}

void set_title(slidora::model::Slide& s, std::string_view text) {
  for (slidora::model::Shape& sh : s.shapes)
    if (sh.placeholder && (sh.placeholder->kind == slidora::model::PhKind::Title || sh.placeholder->kind == slidora::model::PhKind::CenterTitle)) {
      sh.text = slidora::model::TextBody::plain_text(text, {});
      return;
    }
}

slidora::doc::Doc deck_of(std::initializer_list<std::string_view> titles) {
  slidora::model::Deck d = slidora::model::templates::new_deck("Klar", "", "2026-12-17 10:00:00");
  d.slides.clear();
  for (std::string_view t : titles) {
    const std::size_t i = slidora::model::templates::add_slide(d, d.layouts[1].id, d.slides.size());
    set_title(d.slides[i], t);
  }
  return slidora::doc::Doc(std::move(d));
}

TEST(Context, HeadAndOneEntryPerSlide) {
  slidora::doc::Doc d = deck_of({"Ergebnis", "", "Ausblick"});
  d.path = "/tmp/Quartal.sldr";
  EXPECT_EQ(slidora::ki::kontext(d, 1, "Unbenannt"),
            "Offen: „Quartal“, Design Klar, 3 Folien, Folie 2 ist ausgewählt. 1: Ergebnis. 2: (ohne Titel). 3: Ausblick. ");
  slidora::doc::Doc empty = deck_of({});
  EXPECT_EQ(slidora::ki::kontext(empty, 0, "Untitled"), "Offen: „Untitled“, Design Klar, 0 Folien, Folie 1 ist ausgewählt. ");
  slidora::doc::Doc lines = deck_of({"a\nb"});
  EXPECT_EQ(slidora::ki::kontext(lines, 0, "U"), "Offen: „U“, Design Klar, 1 Folien, Folie 1 ist ausgewählt. 1: a\nb. ");
}

TEST(Context, TitlesCutByCharactersAndTheListByBytes) {
  slidora::doc::Doc d = deck_of({repeat("ü", 70)});
  EXPECT_NE(slidora::ki::kontext(d, 0, "U").find("1: " + repeat("ü", 60) + ". "), std::string::npos);
  EXPECT_EQ(slidora::ki::kontext(d, 0, "U").find(repeat("ü", 61)), std::string::npos);

  // Entries of 66 bytes ("NN: " + 60 + ". ") after the head; the list stops at the first entry
  // that takes the text past the limit.
  std::vector<std::string> titles(100, repeat("x", 60));
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 10:00:00");
  deck.slides.clear();
  for (const std::string& t : titles) set_title(deck.slides[slidora::model::templates::add_slide(deck, deck.layouts[1].id, deck.slides.size())], t);
  const std::string text = slidora::ki::kontext(slidora::doc::Doc(std::move(deck)), 0, "U");
  ASSERT_TRUE(text.ends_with(". …"));
  const std::string without = text.substr(0, text.size() - std::string("…").size());
  EXPECT_GT(without.size(), slidora::ki::CONTEXT_BYTES);
  const std::size_t last = without.rfind(": ");
  const std::size_t before_last = without.rfind(". ", last);
  EXPECT_LE(before_last + 2, slidora::ki::CONTEXT_BYTES);  // the entry before stayed within the limit
}

TEST(Context, ATextEndingExactlyAtTheLimitGoesOn) {
  // Head of "U" with one slide of a title sized so that the first entry ends at the limit.
  const std::string head = "Offen: „U“, Design Klar, 2 Folien, Folie 1 ist ausgewählt. ";
  const std::size_t title = slidora::ki::CONTEXT_BYTES - head.size() - std::string("1: . ").size();
  slidora::doc::Doc d = deck_of({repeat("a", 10), "Zwei"});
  // Titles are cut at 60 characters, so the limit is reached with a long name instead.
  d.path = "/tmp/" + repeat("n", title - 10 + 1) + ".sldr";
  const std::string text = slidora::ki::kontext(d, 0, "U");
  const std::string first = "Offen: „" + repeat("n", title - 10 + 1) + "“, Design Klar, 2 Folien, Folie 1 ist ausgewählt. 1: aaaaaaaaaa. ";
  ASSERT_EQ(first.size(), slidora::ki::CONTEXT_BYTES);
  EXPECT_EQ(text, first + "2: Zwei. …");
}

}  // namespace
