// The status bar's texts and the zoom its slider stores.
#include "status/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "i18n/i18n.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

TEST(StatusBar, TheLanguageLabelNamesTheDocumentsLanguage) {
  LangGuard g(plattform::Lang::En);
  EXPECT_EQ(status::language_label("de-DE"), "German (Germany)");
  EXPECT_EQ(status::language_label("en_us"), "English (United States)");
  // Languages without a row of their own are named too, in the interface language.
  EXPECT_EQ(status::language_label("fr-FR"), "French (France)");
  EXPECT_EQ(status::language_label("ru-RU"), "Russian (Russia)");
  EXPECT_EQ(status::language_label("x-unknown"), "x-unknown");
  EXPECT_EQ(status::language_label(""), "");
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(status::language_label("tr-TR"), "Türkisch (Türkei)");
  EXPECT_EQ(status::language_label("ru-RU"), "Russisch (Russland)");
  EXPECT_EQ(status::languages().size(), 5u);
}

TEST(StatusBar, ZoomLabelHoldsTheZoomWithinItsRange) {
  struct Case {
    float zoom;
    const char* shown;
  } cases[] = {
      {1.0f, "100 %"}, {1.234f, "123 %"}, {7.0f, "500 %"}, {0.1f, "25 %"}, {0.255f, "26 %"}, {5.0f, "500 %"},
      {std::numeric_limits<float>::quiet_NaN(), "100 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(status::zoom_label(c.zoom), c.shown) << c.zoom;
}

TEST(StatusBar, SliderStoresAWholePercentWithinRange) {
  struct Case {
    float value, stored;
  } cases[] = {{1.237f, 1.24f}, {0.25f, 0.25f}, {0.1f, 0.25f}, {3.0f, 3.0f}, {9.0f, 5.0f}, {1.0049f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(status::slider_zoom(c.value), c.stored) << c.value;
  // What the slider is handed: an old file's zoom of 7 is held at 500 %.
  EXPECT_FLOAT_EQ(status::slider_value(7), 5);
  EXPECT_FLOAT_EQ(status::slider_value(0.1f), 0.25f);
}

TEST(StatusBar, NoticeShowsForFourSeconds) {
  const std::optional<std::string> n = "Gespeichert";
  EXPECT_TRUE(status::notice_shown(n, 10, 10));
  EXPECT_TRUE(status::notice_shown(n, 10, 13.99));
  EXPECT_FALSE(status::notice_shown(n, 10, 14));
  EXPECT_FALSE(status::notice_shown(std::nullopt, 10, 11));
}

TEST(StatusBar, PageAndLinkLabelsAreTranslated) {
  LangGuard en(plattform::Lang::En);
  EXPECT_EQ(status::page_label(0, 1), "Page 1 of 1");
  EXPECT_EQ(status::page_label(2, 12), "Page 3 of 12");
  EXPECT_EQ(status::link_label("https://a.example"), "https://a.example  (Ctrl+click to open)");
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(status::page_label(2, 12), "Seite 3 von 12");
  EXPECT_EQ(status::link_label("https://a.example"), "https://a.example  (Strg+Klick zum Öffnen)");
}

}  // namespace
