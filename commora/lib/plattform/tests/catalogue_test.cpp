#include "plattform/catalogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "plattform/files.h"
#include "plattform/read_budget.h"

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
      {{" (edited)", " (bearbeitet)", "(edited)", " (düzenlendi)", " (edytowano)"},
       "\" (edited)\" in en: blanks at its ends differ from the key's"},
      {{"Spacing: ", "Abstand: ", "Spacing: ", "Aralık:", "Odstępy: "},
       "\"Spacing: \" in tr: blanks at its ends differ from the key's"},
      {{"Spacing:", "Abstand:", "Spacing:", "Aralık:", "Odstępy: "},
       "\"Spacing:\" in pl: blanks at its ends differ from the key's"},
  };
  for (const Case& c : cases) {
    auto faults = catalogue_faults(std::span<const TextRow>(&c.row, 1));
    ASSERT_EQ(faults.size(), 1u) << c.fault;
    EXPECT_EQ(faults[0], c.fault);
  }
  const TextRow twice[] = {{"OK", "OK", "OK", "Tamam", "OK"}, {"OK", "OK", "OK", "Tamam", "OK"}};
  EXPECT_EQ(catalogue_faults(twice), std::vector<std::string>{"\"OK\" twice"});
}

// A key's "#context" is no part of the blanks its texts must keep: "Spacing: #shadow" is a
// text joined to another like "Spacing: " is.
TEST(Catalogue, ContextIsNoPartOfTheBlanks) {
  constexpr TextRow rows[] = {
      {"Spacing: #shadow", "Abstand: ", "Distance: ", "Uzaklık: ", "Odległość: "},
      {"Spacing: ", "Abstand: ", "Spacing: ", "Aralık: ", "Odstępy: "},
      {"Spacing", "Abstand", "Spacing", "Aralık", "Odstępy"},
  };
  EXPECT_EQ(without_context("a#b#c"), "a#b");
  EXPECT_EQ(without_context("Unknown error value after #."), "Unknown error value after #.");
  EXPECT_EQ(without_context("#NAME?"), "#NAME?");
  EXPECT_TRUE(catalogue_faults(rows).empty());
  const TextRow lost[] = {{"Spacing: #shadow", "Abstand", "Distance", "Uzaklık", "Odległość"}};
  EXPECT_EQ(catalogue_faults(lost).size(), 4u);
}

// A counted text picks its form by the language's rule; a text of one form serves every count.
TEST(Catalogue, CountedTextsTakeTheFormOfTheirLanguage) {
  const TextRow rows[] = {
      {"{} matches", "{} Treffer", "{} match|{} matches", "{} eşleşme", "{} wynik|{} wyniki|{} wyników"},
  };
  EXPECT_TRUE(catalogue_faults(rows).empty());
  const Catalogue c{rows};
  struct Case {
    Lang lang;
    std::uint64_t n;
    std::string want;
  };
  const Case cases[] = {
      {Lang::En, 0, "0 matches"},   {Lang::En, 1, "1 match"},      {Lang::En, 2, "2 matches"},
      {Lang::En, 5, "5 matches"},   {Lang::En, 12, "12 matches"},  {Lang::En, 22, "22 matches"},
      {Lang::En, 25, "25 matches"}, {Lang::En, 101, "101 matches"},
      {Lang::De, 0, "0 Treffer"},   {Lang::De, 1, "1 Treffer"},    {Lang::De, 2, "2 Treffer"},
      {Lang::De, 5, "5 Treffer"},   {Lang::De, 12, "12 Treffer"},  {Lang::De, 22, "22 Treffer"},
      {Lang::De, 25, "25 Treffer"}, {Lang::De, 101, "101 Treffer"},
      {Lang::Tr, 0, "0 eşleşme"},   {Lang::Tr, 1, "1 eşleşme"},    {Lang::Tr, 2, "2 eşleşme"},
      {Lang::Tr, 5, "5 eşleşme"},   {Lang::Tr, 12, "12 eşleşme"},  {Lang::Tr, 22, "22 eşleşme"},
      {Lang::Tr, 25, "25 eşleşme"}, {Lang::Tr, 101, "101 eşleşme"},
      {Lang::Pl, 0, "0 wyników"},   {Lang::Pl, 1, "1 wynik"},      {Lang::Pl, 2, "2 wyniki"},
      {Lang::Pl, 5, "5 wyników"},   {Lang::Pl, 12, "12 wyników"},  {Lang::Pl, 22, "22 wyniki"},
      {Lang::Pl, 25, "25 wyników"}, {Lang::Pl, 101, "101 wyników"},
  };
  for (const Case& k : cases) {
    const std::vector<std::string> args{std::to_string(k.n)};
    EXPECT_EQ(c.counted("{} matches", k.n, args, k.lang), k.want) << code(k.lang) << " " << k.n;
  }
  // Two forms in a Turkish row are one and other, as the row says.
  EXPECT_EQ(form_for("a|b", Lang::Tr, 1), "a");
  EXPECT_EQ(form_for("a|b", Lang::Tr, 3), "b");
  // Polish with only two forms uses the last for few and many.
  EXPECT_EQ(form_for("a|b", Lang::Pl, 3), "b");
}

// The program's rows come before a library's; a missing key shows itself; a context row is
// found through its word, else the word's own row serves.
TEST(Catalogue, LooksUpByKeyInTheAskedLanguage) {
  const TextRow own[] = {
      {"Insert", "Einfügen", "Insert", "Ekle", "Wstaw"},
      {"Insert#paste", "Einfügen", "Paste", "Yapıştır", "Wklej"},
      {"Sheet", "Blatt", "Sheet", "Sayfa", "Arkusz"},
      {"Version {new}, you have {own}.", "Fassung {new}, Sie haben {own}.", "Version {new}, you have {own}.",
       "Sürüm {new}, sizde {own}.", "Wersja {new}, masz {own}."},
  };
  const TextRow library[] = {
      {"Sheet", "Tabelle", "Sheet", "Sayfa", "Arkusz"},
      {"The formula is empty.", "Die Formel ist leer.", "The formula is empty.", "Formül boş.", "Formuła jest pusta."},
      {"Row {} of {}", "Zeile {} von {}", "Row {} of {}", "Satır {} / {}", "Wiersz {} z {}"},
  };
  const Catalogue c{own, library};
  EXPECT_EQ(c.text("Sheet", Lang::De), "Blatt");
  EXPECT_EQ(c.text("The formula is empty.", Lang::Pl), "Formuła jest pusta.");
  const std::string_view missing = "no such key";
  EXPECT_EQ(c.text(missing, Lang::Tr).data(), missing.data());
  EXPECT_EQ(c.text("Insert", "paste", Lang::Tr), "Yapıştır");
  EXPECT_EQ(c.text("Insert", "tab", Lang::De), "Einfügen");
  const std::vector<std::string> two{"3", "9"};
  EXPECT_EQ(c.filled("Row {} of {}", two, Lang::De), "Zeile 3 von 9");
  const Named named[] = {{"own", "2.0"}, {"new", "2.1"}};
  EXPECT_EQ(plattform::fill(c.text("Version {new}, you have {own}.", Lang::De), {}, named), "Fassung 2.1, Sie haben 2.0.");
  EXPECT_EQ(c.words(Error{ErrorKind::Invalid, "Zeile 1 von 2", "Row {} of {}", {"1", "2"}}, Lang::En), "Row 1 of 2");
  EXPECT_EQ(c.words(Error{ErrorKind::Invalid, "as it was"}, Lang::En), "as it was");
}

// A failure is worded where it is shown: made while the interface spoke German, shown after a
// switch to Polish, it reads Polish; a key no table has keeps the words it was made with.
TEST(Catalogue, WordsAFailureInTheLanguageInForceWhenShown) {
  const TextRow rows[] = {
      {"The file {} can't be read.", "Die Datei {} lässt sich nicht lesen.", "The file {} can't be read.",
       "{} dosyası okunamıyor.", "Nie można odczytać pliku {}."},
  };
  const Catalogue c{rows};
  const Lang before = interface_lang();
  set_interface_lang(Lang::De);
  const auto made = [&](std::string key) {
    return Error{ErrorKind::Io, fill(c.text(key, interface_lang()), std::vector<std::string>{"a.txt"}), key, {"a.txt"}};
  };
  const Error known = made("The file {} can't be read.");
  const Error unknown{ErrorKind::Io, "Ein Schlüssel einer anderen Tabelle a.txt", "A key of another table {}", {"a.txt"}};
  ASSERT_EQ(known.message, "Die Datei a.txt lässt sich nicht lesen.");
  struct Case {
    Lang shown_in;
    const Error& error;
    std::string words;
  };
  const Case cases[] = {
      {Lang::De, known, "Die Datei a.txt lässt sich nicht lesen."},
      {Lang::Pl, known, "Nie można odczytać pliku a.txt."},
      {Lang::Tr, known, "a.txt dosyası okunamıyor."},
      {Lang::En, known, "The file a.txt can't be read."},
      {Lang::Pl, unknown, "Ein Schlüssel einer anderen Tabelle a.txt"},
      {Lang::Pl, Error{ErrorKind::Io, "", "A key of another table {}", {"b"}}, "A key of another table b"},
      {Lang::Pl, Error{ErrorKind::Io, "as it was"}, "as it was"},
  };
  for (const Case& k : cases) {
    set_interface_lang(k.shown_in);
    EXPECT_EQ(c.words(k.error), k.words) << code(k.shown_in) << " " << k.error;
  }
  set_interface_lang(before);
}

// A program's catalogue words the kit's own failures too, though it names only its own rows: a
// file that could not be opened, a file too large to read, each in the language shown in, the
// program's row first where it has the key.
TEST(Catalogue, EveryCatalogueWordsTheKitsFailures) {
  const TextRow own[] = {
      {"file too large: {}", "Viel zu groß: {}", "file too large: {}", "Çok büyük: {}", "Za duży: {}"},
  };
  const Catalogue c{own};
  const std::filesystem::path missing = std::filesystem::path(testing::TempDir()) / "no-such-file-here.txt";
  const auto unread = read_file(missing);
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error().key, "cannot open {}: {}");
  EXPECT_EQ(unread.error().message, "cannot open " + missing.string() + ": " + std::strerror(ENOENT));
  EXPECT_EQ(c.words(unread.error(), Lang::De), missing.string() + " lässt sich nicht öffnen: " + std::strerror(ENOENT));
  EXPECT_EQ(c.words(unread.error(), Lang::En), unread.error().message);
  const Error large = keyed_error(ErrorKind::TooLarge, "file too large: {}", {"a.bin"});
  EXPECT_EQ(c.words(large, Lang::De), "Viel zu groß: a.bin");
  EXPECT_EQ(c.words(too_large_to_open_memory(), Lang::En), "The file is too large to open (not enough memory).");
  EXPECT_TRUE(catalogue_faults(failure_texts()).empty());
  for (const TextRow& r : failure_texts()) EXPECT_EQ(r.en, r.key);  // English is the key
}

// Each form of a counted text keeps the key's placeholders.
TEST(Catalogue, EachFormKeepsThePlaceholders) {
  const TextRow row{"{} matches", "{} Treffer", "{} match|matches", "{} eşleşme", "{} wynik|{} wyniki|{} wyników"};
  EXPECT_EQ(catalogue_faults(std::span<const TextRow>(&row, 1)),
            std::vector<std::string>{"\"{} matches\" in en: placeholders differ from the key's"});
}

}  // namespace
}  // namespace plattform
