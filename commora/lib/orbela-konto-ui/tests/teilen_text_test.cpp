// The sharing texts and the sentences with names and counts, in four languages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "konto_ui/teilen_text.h"

namespace konto_ui::teilen_text {
namespace {

TEST(SharingText, TableIsCompleteAndKeysUnique) {
  EXPECT_EQ(plattform::catalogue_faults(rows()), std::vector<std::string>{});
  std::set<std::string_view> keys;
  for (const plattform::TextRow& r : rows()) {
    EXPECT_TRUE(keys.insert(r.key).second) << r.key;
    for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) {
      std::string_view t = r.in(l);
      EXPECT_FALSE(t.empty());
      if (t.find("…") != std::string_view::npos) {
        EXPECT_EQ(l == Lang::De, t.find(" …") != std::string_view::npos) << t;
      }
    }
  }
  EXPECT_EQ(rows().size(), 46u + 2u);  // and the two refusals made before any request
}

TEST(SharingText, Lookup) {
  EXPECT_EQ(t(Lang::De, "Share…"), "Teilen …");
  EXPECT_EQ(t(Lang::De, "Share..."), "Share...");
  EXPECT_EQ(t(Lang::Tr, "Shared with me"), "Benimle paylaşılanlar");
  EXPECT_EQ(t(Lang::Pl, "No connection to Orbela."), "Brak połączenia z Orbela.");
  EXPECT_EQ(t(Lang::En, "Remove"), "Remove");
  EXPECT_EQ(t(Lang::De, "A server message"), "A server message");
}

struct Count {
  Lang lang;
  std::uint64_t n;
  std::string_view want;
};

TEST(SharingText, PersonenPluralForms) {
  const Count cases[] = {
      {Lang::En, 1, "1 person"},   {Lang::En, 0, "0 people"},   {Lang::En, 2, "2 people"},
      {Lang::De, 1, "1 Person"},   {Lang::De, 7, "7 Personen"}, {Lang::Tr, 1, "1 kişi"},
      {Lang::Tr, 9, "9 kişi"},     {Lang::Pl, 1, "1 osoba"},    {Lang::Pl, 2, "2 osoby"},
      {Lang::Pl, 3, "3 osoby"},    {Lang::Pl, 4, "4 osoby"},    {Lang::Pl, 22, "22 osoby"},
      {Lang::Pl, 104, "104 osoby"}, {Lang::Pl, 5, "5 osób"},    {Lang::Pl, 11, "11 osób"},
      {Lang::Pl, 12, "12 osób"},   {Lang::Pl, 13, "13 osób"},   {Lang::Pl, 14, "14 osób"},
      {Lang::Pl, 112, "112 osób"}, {Lang::Pl, 0, "0 osób"},     {Lang::Pl, 21, "21 osób"},
  };
  for (const Count& c : cases) EXPECT_EQ(personen(c.lang, c.n), c.want) << static_cast<int>(c.lang) << " " << c.n;
}

struct Who {
  Lang lang;
  bool direkt;
  std::uint64_t andere;
  std::string_view want;
};

TEST(SharingText, WerBekommt) {
  const Who cases[] = {
      {Lang::En, true, 0, "Nobody but you is in this chat."},
      {Lang::De, true, 0, "Außer Ihnen ist niemand in diesem Chat."},
      {Lang::En, false, 0, "Nobody but you is in Team."},
      {Lang::Tr, false, 0, "Team içinde sizden başka kimse yok."},
      {Lang::En, true, 5, "Team gets access to this document."},
      {Lang::Pl, true, 5, "Team otrzyma dostęp do tego dokumentu."},
      {Lang::En, false, 1, "1 other person in Team gets access to this document."},
      {Lang::De, false, 1, "1 weitere Person in Team bekommt Zugriff auf dieses Dokument."},
      {Lang::En, false, 4, "All 4 other people in Team get access to this document."},
      {Lang::De, false, 4, "Alle 4 weiteren Personen in Team bekommen Zugriff auf dieses Dokument."},
      {Lang::Tr, false, 4, "Team içindeki diğer 4 kişinin tümü bu belgeye erişim kazanır."},
      {Lang::Pl, false, 3, "3 inne osoby w Team otrzymają dostęp do tego dokumentu."},
      {Lang::Pl, false, 12, "12 innych osób w Team otrzyma dostęp do tego dokumentu."},
      {Lang::Pl, false, 25, "25 innych osób w Team otrzyma dostęp do tego dokumentu."},
  };
  for (const Who& c : cases) EXPECT_EQ(wer_bekommt(c.lang, "Team", c.direkt, c.andere), c.want);
}

TEST(SharingText, SentencesWithNames) {
  EXPECT_EQ(alle_duerfen(Lang::De, "Team", "Plan.xlsx"), "Alle in Team dürfen dann Änderungen in „Plan.xlsx“ speichern.");
  EXPECT_EQ(alle_duerfen(Lang::Pl, "Team", "Plan"), "Wszyscy w Team będą mogli zapisywać zmiany w pliku „Plan”.");
  EXPECT_EQ(alle_duerfen(Lang::En, "Team", "Plan"), "Everyone in Team will then be able to save changes to “Plan”.");
  EXPECT_EQ(mit_chat_teilen(Lang::En, "Team", 1), "Share with Team?");
  EXPECT_EQ(mit_chat_teilen(Lang::En, "Team", 0), "Share with 0 chats?");
  EXPECT_EQ(mit_chat_teilen(Lang::Tr, "Team", 3), "3 sohbetle paylaşılsın mı?");
  EXPECT_EQ(mit_chat_teilen(Lang::Pl, "Team", 1), "Udostępnić w Team?");
  EXPECT_EQ(verliert(Lang::En, "Ada", false, "Plan"), "Ada loses access to “Plan”.");
  EXPECT_EQ(verliert(Lang::De, "Team", true, "Plan"), "Alle in Team verlieren den Zugriff auf „Plan“.");
  EXPECT_EQ(verliert(Lang::Tr, "Ada", false, "Plan"), "Ada, “Plan” dosyasına erişimini kaybeder.");
  EXPECT_EQ(verliert(Lang::Pl, "Team", true, "Plan"), "Wszyscy w Team stracą dostęp do pliku „Plan”.");
}

TEST(SharingText, BracesInNamesAreNotPatterns) {
  EXPECT_EQ(verliert(Lang::En, "{}", false, "{0}"), "{} loses access to “{0}”.");
}

}  // namespace
}  // namespace konto_ui::teilen_text
