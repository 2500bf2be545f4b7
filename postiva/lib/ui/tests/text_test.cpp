// The lookup of Postiva's pairs: every row in four languages with its placeholders, the
// overrides, contexts, counted phrases, locale codes, the engine's sentences and the start
// language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plattform/catalogue.h"
#include "postiva/engine/backend.h"
#include "testsupport/env.h"
#include "postiva/ui/text.h"

namespace text_test {
namespace {

using plattform::Lang;
namespace text = postiva::ui::text;

TEST(Rows, EveryKeyInFourLanguagesWithItsPlaceholders) {
  const auto rows = text::rows();
  ASSERT_EQ(rows.size(), 408u);
  ASSERT_EQ(text::overrides().size(), 11u);
  ASSERT_EQ(text::override_rows().size(), 11u);
  std::vector<plattform::TextRow> all(rows.begin(), rows.end());
  all.insert(all.end(), text::override_rows().begin(), text::override_rows().end());
  EXPECT_EQ(plattform::catalogue_faults(all), std::vector<std::string>{});
  std::set<std::string_view> keys;
  for (const plattform::TextRow& r : rows) {
    EXPECT_TRUE(keys.insert(r.key).second) << r.key;
    EXPECT_EQ(r.en, r.key);
    // Every row is reached by its pair, in every language.
    EXPECT_EQ(text::t(Lang::De, r.de, r.key), r.de);
    EXPECT_EQ(text::t(Lang::En, r.de, r.key), r.key);
    EXPECT_EQ(text::t(Lang::Tr, r.de, r.key), r.tr) << r.key;
    EXPECT_EQ(text::t(Lang::Pl, r.de, r.key), r.pl) << r.key;
  }
  // The overrides' English texts have no plain row.
  for (std::string_view en : {"Archive", "Forward", "Accepted", "Declined", "Tentative"}) EXPECT_FALSE(keys.contains(en));
}

TEST(Rows, TheViewsGroupsInOrder) {
  const auto rows = text::rows();
  const std::pair<std::size_t, std::string_view> marks[] = {
      {0, "Inbox"}, {11, "Older"}, {12, "Search"}, {40, "hits"}, {41, "Later today"}, {66, "Conversation archived"},
      {77, "Undo"}, {78, "Favourites"}, {100, "Settings"}, {124, "The list is too large. Only the conversations that fit are shown."},
      {125, "conversations selected"}, {162, "Saved:"}, {163, "New mail"}, {214, "Mail sent"},
      {215, "You have no calendar in Orbela yet."}, {294, "All events of the series"}, {295, "General"},
      {362, "of"}, {363, "Connect a mailbox"}, {369, "Mailbox connected. Its mail is being fetched now."}};
  for (const auto& [at, key] : marks) EXPECT_EQ(rows[at].key, key) << at;
}

struct Case {
  Lang lang;
  std::string_view de, en, want;
};

TEST(Lookup, PairsOverridesAndFallbacks) {
  const Case cases[] = {
      {Lang::Tr, "Archiv", "Archive", "Arşiv"},
      {Lang::Tr, "Archivieren", "Archive", "Arşivle"},
      {Lang::Pl, "Weiter", "Forward", "Dalej"},
      {Lang::Pl, "Weiterleiten", "Forward", "Przekaż dalej"},
      {Lang::Pl, "Zusage mit Vorbehalt", "Tentative", "Wstępnie zaakceptowano"},
      {Lang::Pl, "Mit Vorbehalt", "Tentative", "Wstępnie"},
      {Lang::Pl, "Posteingang", "Inbox", "Skrzynka odbiorcza"},
      {Lang::Pl, "Eingang", "Inbox", "Skrzynka odbiorcza"},
      {Lang::Tr, "Zusage", "Accepted", "Kabul edildi"},
      {Lang::Tr, "Angenommen", "Accepted", "Accepted"},
      {Lang::Tr, "Archiv", "Archive#folder", "Archive#folder"},
      {Lang::Tr, "Von", "From", "Kimden"},
      // The search field's hint names the operators the search understands.
      {Lang::Tr, "Suchen (von:, betreff:, hat:anhang …)", "Search (from:, subject:, has:attachment …)",
       "Ara (von:, betreff:, hat:anhang…)"},
      {Lang::Pl, "Suchen (von:, betreff:, hat:anhang …)", "Search (from:, subject:, has:attachment …)",
       "Szukaj (von:, betreff:, hat:anhang…)"},
      {Lang::Pl, "Posteingang", "inbox", "inbox"},
      {Lang::Pl, "Posteingang", "Inbox ", "Inbox "},
      {Lang::Tr, "Unbekannt", "Unknown text", "Unknown text"},
      {Lang::De, "Archivieren", "Archive", "Archivieren"},
      {Lang::En, "Archivieren", "Archive", "Archive"},
      {Lang::Tr, "Ordner „{}“ löschen?", "Delete folder „{}“?", "“{}” klasörü silinsin mi?"},
      {Lang::Pl, "Kalender „{}“ löschen?", "Delete calendar „{}“?", "Usunąć kalendarz „{}”?"},
      {Lang::Tr, "Bitte", "Orbela answers with {}.", "Orbela {} koduyla yanıt veriyor."},
  };
  for (const Case& c : cases) EXPECT_EQ(text::t(c.lang, c.de, c.en), c.want) << c.de << " / " << c.en;
}

// What the mail editor says about a send or a close still open, and what the start says about
// drafts it rescued: each pair as written where it is shown has its Turkish and Polish row.
TEST(Lookup, TheEditorsAndTheRescuedDraftsWordsInEveryLanguage) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"Vielleicht nicht gesendet: {}", "May not have been sent: {}"},
      {"Das Fenster bleibt offen: Der Entwurf ist weder auf diesem Gerät noch beim Dienst gespeichert. {}",
       "The editor stays open: the draft is neither on this computer nor saved by the service. {}"},
      {"Das Fenster schließt, sobald der Dienst den Entwurf gespeichert hat.",
       "The editor closes once the service has saved the draft."},
      {"Ein Entwurf wurde auf diesem Gerät gerettet und wird unter „Entwürfe“ gespeichert.",
       "A draft was rescued on this computer and is being saved to Drafts."},
      {"{} Entwürfe wurden auf diesem Gerät gerettet und werden unter „Entwürfe“ gespeichert.",
       "{} drafts were rescued on this computer and are being saved to Drafts."},
      {"Entwürfe gerettet: {}. Nicht lesbar: {}. Die Datei liegt unter {}",
       "Drafts rescued: {}. Could not be read: {}. The file is at {}"},
  };
  for (const auto& [de, en] : pairs) {
    for (Lang l : {Lang::Tr, Lang::Pl}) EXPECT_NE(text::t(l, de, en), en) << en;
  }
  // A send cut off by the end of the program is a failure worded again wherever it is shown.
  const plattform::Error ended =
      text::failure(plattform::ErrorKind::Failed, Lang::De, "Postiva wurde beendet, während die E-Mail gesendet wurde.",
                    "Postiva ended while the mail was being sent.");
  EXPECT_EQ(text::error_text(Lang::De, ended), "Postiva wurde beendet, während die E-Mail gesendet wurde.");
  EXPECT_EQ(text::error_text(Lang::Tr, ended), "Postiva, e-posta gönderilirken kapandı.");
  EXPECT_EQ(text::error_text(Lang::Pl, ended), "Postiva zakończyła działanie podczas wysyłania wiadomości.");
}

TEST(Lookup, ContextComesBeforeTheGermanText) {
  EXPECT_EQ(text::t_in(Lang::Tr, "absence", "Von", "From"), "Başlangıç");
  EXPECT_EQ(text::t_in(Lang::Pl, "absence", "Von", "From"), "Od");
  EXPECT_EQ(text::t(Lang::Tr, "Von", "From"), "Kimden");
  EXPECT_EQ(text::t_in(Lang::De, "absence", "Von", "From"), "Von");
  EXPECT_EQ(text::t_in(Lang::En, "absence", "Von", "From"), "From");
  EXPECT_EQ(text::t_in(Lang::Tr, "elsewhere", "Von", "From"), "Kimden");
  EXPECT_EQ(text::t_in(Lang::Tr, "elsewhere", "Weiter", "Forward"), "İleri");
}

TEST(Lookup, ReturnsTheStaticTextItself) {
  constexpr std::string_view de = "Posteingang", en = "Inbox";
  EXPECT_EQ(text::t(Lang::De, de, en).data(), de.data());
  EXPECT_EQ(text::t(Lang::En, de, en).data(), en.data());
  EXPECT_EQ(text::t(Lang::Tr, de, en).data(), text::t(Lang::Tr, "x", en).data());
}

TEST(Count, NumberFirstButInPolish) {
  EXPECT_EQ(text::count(Lang::Pl, 3, "Unterhaltungen archiviert", "conversations archived"), "Zarchiwizowane konwersacje: 3");
  EXPECT_EQ(text::count(Lang::Tr, 3, "Unterhaltungen archiviert", "conversations archived"), "3 konuşma arşivlendi");
  EXPECT_EQ(text::count(Lang::De, 12, "Treffer", "hits"), "12 Treffer");
  EXPECT_EQ(text::count(Lang::En, 12, "Treffer", "hits"), "12 hits");
  EXPECT_EQ(text::count(Lang::Pl, 25000, "Treffer", "hits"), "Wyniki: 25000");
  EXPECT_EQ(text::count(Lang::De, 12345, "Unterhaltungen ausgewählt", "conversations selected"),
            "12345 Unterhaltungen ausgewählt");
  EXPECT_EQ(text::count(Lang::Tr, 4, "Absender dürfen immer Bilder laden.", "senders may always load pictures."),
            "4 gönderenin görselleri her zaman yüklenir.");
  EXPECT_EQ(text::count(Lang::Tr, 2, "Dinge", "things"), "2 things");
}

TEST(Codes, TwoLettersAndNothingAfterThem) {
  const std::pair<std::string_view, std::optional<Lang>> cases[] = {
      {" pl ", Lang::Pl}, {"tr_TR", Lang::Tr}, {"EN", Lang::En}, {"de-AT", Lang::De}, {"en-US", Lang::En},
      {"de", Lang::De},   {"english", {}},     {"d", {}},        {"", {}},           {"fr", {}},
      {"deu", {}},        {"e", {}},           {"pl_PL.UTF-8", Lang::Pl}};
  for (const auto& [code, want] : cases) EXPECT_EQ(text::from_code(code), want) << code;
}

TEST(Engine, FixedSentencesAndStatusNumbers) {
  struct Row {
    Lang lang;
    std::string_view in, want;
  };
  const Row rows[] = {
      {Lang::En, "Orbela antwortet mit 503.", "Orbela answers with 503."},
      {Lang::Tr, "Orbela antwortet mit 503.", "Orbela 503 koduyla yanıt veriyor."},
      {Lang::Pl, "Orbela antwortet mit 503.", "Orbela odpowiada kodem 503."},
      {Lang::De, "Orbela antwortet mit 503.", "Orbela antwortet mit 503."},
      {Lang::En, "Orbela antwortet mit 50x.", "Orbela antwortet mit 50x."},
      {Lang::Pl, "Orbela antwortet mit 50x.", "Orbela antwortet mit 50x."},
      {Lang::En, "Orbela antwortet mit .", "Orbela answers with ."},
      {Lang::En, "Orbela antwortet mit ", "Orbela antwortet mit "},
      {Lang::En, "Orbela antwortet mit 503", "Orbela antwortet mit 503"},
      {Lang::En, "Orbela hat nicht rechtzeitig geantwortet.", "Orbela did not answer in time."},
      {Lang::Tr, "Orbela ist gerade nicht erreichbar.", "Orbela'ya şu anda ulaşılamıyor."},
      {Lang::Pl, "Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut.",
       "Tym razem się nie udało. Spróbuj ponownie później."},
      {Lang::Tr, "Der Server ist kaputt.", "Der Server ist kaputt."},
      {Lang::En, "", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(text::engine_text(r.lang, r.in), r.want) << r.in;
}

TEST(Engine, EveryFixedSentenceIsTranslated) {
  for (std::string_view de : {"Orbela hat nicht rechtzeitig geantwortet.", "Orbela ist gerade nicht erreichbar.",
                              "Orbela ist gerade nicht verfügbar.", "Orbela hat unerwartet geantwortet.",
                              "Orbela hat die Anmeldung nicht angenommen. Bitte versuchen Sie es erneut.",
                              "Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut."}) {
    EXPECT_EQ(text::engine_text(Lang::De, de), de);
    for (Lang l : {Lang::En, Lang::Tr, Lang::Pl}) EXPECT_NE(text::engine_text(l, de), de) << de;
  }
}

TEST(Language, NamesInTheFileAndTheStartRule) {
  for (Lang l : plattform::ALL_LANGS) EXPECT_EQ(text::lang_from_name(text::lang_name(l)), l);
  EXPECT_EQ(text::lang_name(Lang::De), "De");
  EXPECT_EQ(text::lang_name(Lang::Pl), "Pl");
  for (std::string_view bad : {"de", "DE", "German", "", "Pl "}) EXPECT_EQ(text::lang_from_name(bad), std::nullopt) << bad;

  testsupport::EnvGuard env;
  env.set("ORBELA_SPRACHE", "pl");
  using Kind = text::UiFile::Kind;
  EXPECT_EQ(text::start_lang({Kind::read, Lang::Tr}), Lang::Tr);
  EXPECT_EQ(text::start_lang({Kind::read, std::nullopt}), Lang::De);
  EXPECT_EQ(text::start_lang({Kind::invalid, std::nullopt}), Lang::De);
  EXPECT_EQ(text::start_lang({Kind::missing, std::nullopt}), Lang::Pl);
  env.set("ORBELA_SPRACHE", nullptr);
  env.set("LANGUAGE", nullptr);
  env.set("LC_ALL", "en_GB.UTF-8");
  EXPECT_EQ(text::start_lang({Kind::missing, std::nullopt}), Lang::En);
}

TEST(Engine, FailuresWordedInTheLanguageShown) {
  const plattform::Error e = postiva::backend::unavailable("Orbela ist gerade nicht erreichbar.");
  EXPECT_EQ(text::words(Lang::Tr, e), "Orbela'ya şu anda ulaşılamıyor.");
  EXPECT_EQ(text::words(Lang::De, e), "Orbela ist gerade nicht erreichbar.");
}

}  // namespace
// One of the window's own failures is worded again in the language it is shown in: German as
// its point of use writes it (its row may word it otherwise), the others from the pair's row.
TEST(Words, AnOwnFailureIsWordedInTheLanguageItIsShownIn) {
  constexpr std::string_view de = "Diese Art von Anhang öffnet Postiva nicht direkt. Sie können ihn sichern.";
  constexpr std::string_view en = "Postiva does not open this kind of attachment directly. You can save it.";
  const plattform::Error e = text::failure(plattform::ErrorKind::Refused, Lang::De, de, en);
  EXPECT_EQ(e.message, de);
  EXPECT_EQ(e.key, en);
  EXPECT_EQ(text::error_text(Lang::De, e), de);
  EXPECT_EQ(text::error_text(Lang::En, e), en);
  EXPECT_EQ(text::error_text(Lang::Tr, e), "Postiva bu tür ekleri doğrudan açmaz. Eki kaydedebilirsiniz.");
}

}  // namespace text_test
