#include "plattform/catalogue.h"

#include <gtest/gtest.h>

namespace plattform {
namespace {

TEST(Catalogue, Placeholders) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(placeholders("Version {new}, you are working with {own}."), (V{"{new}", "{own}"}));
  EXPECT_EQ(placeholders("{} %"), (V{"{}"}));
  EXPECT_EQ(placeholders("{a} { } }{ {}{}"), (V{"{a}", "{}", "{}"}));
  EXPECT_EQ(placeholders("{A} {1} {"), V{});
}

TEST(Catalogue, SoundTableHasNoFaults) {
  const TextRow rows[] = {
      {"Version {new}, you are working with {own}.", "Fassung {new}, Sie arbeiten mit {own}.",
       "Version {new}, you are working with {own}.", "Sürüm {new}, sizde {own} yüklü.",
       "Wersja {new}, Państwo pracują z wersją {own}."},
      {"Einfügen#paste", "Einfügen", "Paste", "Yapıştır", "Wklej"},
      {"{} %", "{} %", "{}%", "%{}", "{}%"},
  };
  EXPECT_TRUE(catalogue_faults(rows).empty());
}

TEST(Catalogue, EachFaultIsReported) {
  struct Case {
    TextRow row;
    std::string fault;
  };
  const Case cases[] = {
      {{"Copy", "Kopieren", "Copy", "", "Kopiuj"}, "\"Copy\" in tr: empty"},
      {{"Funktion {} einfügen", "Funktion {} einfügen", "Insert Function", "{} İşlevini Ekle", "Wstaw funkcję {}"},
       "\"Funktion {} einfügen\" in en: placeholders differ from the key's"},
      {{"About {}", "Über {new}", "About {}", "{} Hakkında", "O programie {}"},
       "\"About {}\" in de: placeholders differ from the key's"},
      {{"Bad", "B\xc3", "Bad", "Bad", "Bad"}, "\"Bad\" in de: not UTF-8"},
  };
  for (const Case& c : cases) {
    auto faults = catalogue_faults(std::span<const TextRow>(&c.row, 1));
    ASSERT_EQ(faults.size(), 1u) << c.fault;
    EXPECT_EQ(faults[0], c.fault);
  }
  const TextRow twice[] = {{"OK", "OK", "OK", "Tamam", "OK"}, {"OK", "OK", "OK", "Tamam", "OK"}};
  EXPECT_EQ(catalogue_faults(twice), std::vector<std::string>{"\"OK\" twice"});
}

}  // namespace
}  // namespace plattform
