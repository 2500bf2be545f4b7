// Built-in templates: blank, letter, report and minutes with the user's font, size and
// author, translated texts and the date.
#include <gtest/gtest.h>

#include "../src/text_rows_internal.h"
#include "penmoro/doc/templates.h"
#include "penmoro/doc/text_rows.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testing::texts;
using V = std::vector<std::string>;

const templates::Date march7{2026, 3, 7};

TEST(Templates, BlankForAnyOtherNumber) {
  for (std::uint32_t n : {0u, 4u, 99u}) {
    const Doc d = templates::build(n, "Georgia", "Ada", 12.5f, plattform::Lang::En, march7);
    EXPECT_EQ(texts(d), (V{""}));
    EXPECT_EQ(*d.font, "Georgia");
    EXPECT_EQ(d.font_size, 12.5f);
    EXPECT_EQ(d.author, "Ada");
    EXPECT_FLOAT_EQ(d.page_width, Doc{}.page_width);
  }
}

TEST(Templates, Letter) {
  const Doc d = templates::build(templates::LETTER, "Arial", "Ada Muster", 11, plattform::Lang::De, march7);
  EXPECT_EQ(texts(d), (V{"Ada Muster · Straße 1 · 12345 Ort", "Firma", "Vorname Nachname", "Straße Hausnummer",
                         "PLZ Ort", "07.03.2026", "Betreff", "Sehr geehrte Damen und Herren,",
                         "Text des Briefes.", "Mit freundlichen Grüßen", "Ada Muster"}));
  EXPECT_EQ(d.body[0].runs[0].format.size, 8.0f);
  EXPECT_EQ(d.body[0].space_after, 6.0f);
  EXPECT_EQ(d.body[3].space_after, 0.0f);
  EXPECT_EQ(d.body[4].space_after, 36.0f);
  EXPECT_EQ(d.body[5].align, Align::Right);
  EXPECT_TRUE(d.body[6].runs[0].format.bold);
  EXPECT_EQ(d.body[6].space_before, 18.0f);
  EXPECT_EQ(d.body[6].space_after, 18.0f);
  EXPECT_EQ(d.body[10].space_before, 30.0f);
  const Doc anon = templates::build(templates::LETTER, "Arial", "", 11, plattform::Lang::En, march7);
  EXPECT_EQ(anon.body[0].text(), "Straße 1 · 12345 Ort");  // no separator before a missing name
}

TEST(Templates, ReportTranslated) {
  const Doc d = templates::build(templates::REPORT, "Arial", "A", 11, plattform::Lang::De, march7);
  EXPECT_EQ(texts(d), (V{"Bericht", "07.03.2026", "Einleitung", "Worum es in diesem Bericht geht.", "Ergebnisse",
                         "Erstes Ergebnis", "Zweites Ergebnis", "Drittes Ergebnis", "Nächste Schritte", ""}));
  EXPECT_EQ(d.body[0].style, Style::Title);
  EXPECT_EQ(d.body[1].style, Style::Subtitle);
  EXPECT_EQ(d.body[8].style, Style::Heading1);
  EXPECT_EQ(d.body[6].list, (List{ListKind::Bullet, 0}));
}

TEST(Templates, Minutes) {
  const Doc d = templates::build(templates::MINUTES, "Arial", "A", 11, plattform::Lang::De, march7);
  EXPECT_EQ(texts(d), (V{"Protokoll", "Datum", "07.03.2026", "Ort", "", "Teilnehmende", "", "Tagesordnung",
                         "Eröffnung", "Themen", "Verschiedenes", "Beschlüsse", ""}));
  ASSERT_EQ(d.tables.size(), 1u);
  for (std::size_t i = 1; i <= 6; ++i) {
    ASSERT_TRUE(d.body[i].cell);
    EXPECT_EQ(d.body[i].cell->col == 0, d.body[i].runs[0].format.bold) << i;
  }
  EXPECT_EQ(d.body[8].list, (List{ListKind::Numbered, 0}));
  EXPECT_EQ(d.body[7].style, Style::Heading1);
  EXPECT_FALSE(d.body.back().cell);
}

TEST(Templates, TextsAreACompleteTable) {
  EXPECT_EQ(plattform::catalogue_faults(text_rows()), std::vector<std::string>{});
  for (const plattform::TextRow& r : text_rows()) EXPECT_EQ(r.en, r.key);
  const Doc d = templates::build(templates::REPORT, "Arial", "A", 11, plattform::Lang::Pl, march7);
  EXPECT_EQ(d.body[0].text(), "Raport");
}

TEST(Templates, DateText) {
  EXPECT_EQ(templates::date_text({2026, 3, 7}), "07.03.2026");
  EXPECT_EQ(templates::date_text({2026, 12, 31}), "31.12.2026");
  const auto t = templates::today();
  EXPECT_GE(t.year, 2024);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12);
}

}  // namespace
}  // namespace penmoro::doc
