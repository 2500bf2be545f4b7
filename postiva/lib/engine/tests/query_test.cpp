// The search text: tokens and quotes, German and English keys, dates as local midnights, and
// which messages a query keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postiva/engine/query.h"
#include "postiva/engine/recur.h"
#include "testsupport/env.h"

namespace postiva::query {
namespace {

using model::Time;
using Words = std::vector<std::string>;

class Search : public testing::Test {
 protected:
  void SetUp() override { env.set("TZ", "Europe/Berlin"); }
  static Time midnight(int y, unsigned m, unsigned d) {
    return recur::from_local(recur::LocalTime{date::local_days{date::year{y} / m / d}});
  }
  testsupport::EnvGuard env;
};

TEST_F(Search, NothingToLookForIsTheEmptyQuery) {
  for (const char* text : {"", "   \t\n", "\"\"", "\"\"\"\"", "\u201E\u201C", "\xE3\x80\x80"}) {
    const Query q = Query::parse(text);
    EXPECT_EQ(q, Query{}) << text;
    EXPECT_TRUE(q.is_empty()) << text;
  }
  Query flag_only;
  flag_only.flagged = true;
  EXPECT_FALSE(flag_only.is_empty());
  Query date_only;
  date_only.before = 0;
  EXPECT_FALSE(date_only.is_empty());
}

TEST_F(Search, Tokens) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"Hallo  Welt", {"hallo", "welt"}},
      {"\"Hallo Welt\" x", {"hallo welt", "x"}},
      {"ab\"c d\"e", {"abc de"}},
      {"\u201EGuten Tag\u201C", {"guten tag"}},
      {"\"offen bis zum Ende", {"offen bis zum ende"}},
      {"a\xC2\xA0" "b", {"a", "b"}},  // no-break space separates
      {"von:", {"von:"}},
      {":anna", {":anna"}},
      {"https://example.org/x", {"https://example.org/x"}},
      {"ist:gelesen", {"ist:gelesen"}},
      {"hat:an", {"hat:an"}},
      {"nach:gestern", {"nach:gestern"}},
      {"vor:2024-02-30", {"vor:2024-02-30"}},
      {"ÄRGER", {"ärger"}},
      {"\" \"", {" "}},  // a quoted space is a word of its own
  };
  for (const auto& c : cases) EXPECT_EQ(Query::parse(c.text).words, c.words) << c.text;
}

TEST_F(Search, KeysInGermanOrEnglishAndAnyCase) {
  const Query q = Query::parse(
      "Von:Anna from:BERG an:team TO:x Betreff:\"Angebot März\" subject:a:b kategorie:rot category:Blau"
      " IST:Ungelesen is:flag hat:Anhang");
  EXPECT_EQ(q.from, (Words{"anna", "berg"}));
  EXPECT_EQ(q.to, (Words{"team", "x"}));
  EXPECT_EQ(q.subject, (Words{"angebot märz", "a:b"}));
  EXPECT_EQ(q.category, (Words{"rot", "blau"}));
  EXPECT_TRUE(q.unread);
  EXPECT_TRUE(q.flagged);
  EXPECT_TRUE(q.attachment);
  EXPECT_TRUE(q.words.empty());

  const struct {
    const char* text;
    bool unread, flagged, attachment;
  } flags[] = {
      {"ist:markiert", false, true, false}, {"is:flagged", false, true, false}, {"ist:mark", false, true, false},
      {"ist:ungelesen", true, false, false}, {"is:unread", true, false, false}, {"ist:ungel", true, false, false},
      {"ist:unge", false, false, false}, {"ist:fla", false, false, false}, {"is:read", false, false, false},
      {"has:attachment", false, false, true}, {"hat:anh", false, false, true}, {"hat:att", false, false, true},
  };
  for (const auto& f : flags) {
    const Query q2 = Query::parse(f.text);
    EXPECT_EQ(q2.unread, f.unread) << f.text;
    EXPECT_EQ(q2.flagged, f.flagged) << f.text;
    EXPECT_EQ(q2.attachment, f.attachment) << f.text;
  }
}

TEST_F(Search, DatesAreLocalMidnights) {
  const struct {
    const char* text;
    std::optional<Time> after;
  } cases[] = {
      {"nach:01.02.24", midnight(2024, 2, 1)},
      {"seit:2024-02-01", midnight(2024, 2, 1)},
      {"after:1.2.2024", midnight(2024, 2, 1)},
      {"since:31.12.70", midnight(1970, 12, 31)},
      {"nach:01.01.69", midnight(2069, 1, 1)},
      {"nach:01.01.00", midnight(2000, 1, 1)},
      {"nach:2024-7-4", midnight(2024, 7, 4)},
      {"nach:29.02.23", std::nullopt},
      {"nach:24-02-01", std::nullopt},
      {"nach:01.02.2024x", std::nullopt},
      {"nach:1.2.024", std::nullopt},
      {"nach:2024/02/01", std::nullopt},
  };
  for (const auto& c : cases) {
    const Query q = Query::parse(c.text);
    EXPECT_EQ(q.after, c.after) << c.text;
    EXPECT_EQ(q.words.empty(), c.after.has_value()) << c.text;
  }
  EXPECT_EQ(midnight(2024, 2, 1), 1706742000000);  // 2024-01-31 23:00 UTC
  const Query last = Query::parse("vor:01.01.24 before:2024-03-01");
  EXPECT_EQ(last.before, midnight(2024, 3, 1));
}

model::Message message() {
  model::Message m;
  m.subject = "Angebot für März";
  m.text = "Anbei das Angebot. Viele Grüße";
  m.preview = "vorschau";
  m.from = model::Person{"Anna Berg", "anna@example.org"};
  m.to = {{"Team Nord", "nord@example.org"}};
  m.cc = {{"", "chef@example.org"}};
  m.bcc = {{"Geheim", "geheim@example.org"}};
  m.categories = {"Rot", "Kunden"};
  m.folder = "archiv";
  m.attachments = {{"a1", "Preise.PDF", "application/pdf", 10, false, std::nullopt},
                   {"a2", "logo.png", "image/png", 10, true, std::string("logo")}};
  m.date = 1706781600000;  // 2024-02-01 11:00 local
  m.read = true;
  return m;
}

TEST_F(Search, WhatAQueryKeeps) {
  const model::Message m = message();
  const struct {
    const char* text;
    bool keeps;
  } cases[] = {
      {"", true},
      {"angebot", true},
      {"ANGEBOT märz", true},
      {"grüße", true},
      {"anna", true},
      {"example.org", true},
      {"team", true},
      {"chef", true},
      {"preise.pdf", true},
      {"logo", true},
      {"vorschau", false},       // the preview is not searched
      {"geheim", false},         // nor Bcc
      {"kunden", false},         // nor the categories
      {"archiv", false},         // nor the folder
      {"angebot fehlt", false},  // every word must be found
      {"\"das angebot\"", true},
      {"\"angebot das\"", false},
      {"https://example.org", false},
      {"von:anna von:berg", true},
      {"von:anna von:nord", false},
      {"from:ANNA@", true},
      {"an:nord", true},
      {"an:chef", true},
      {"an:anna", false},
      {"an:geheim", false},
      {"betreff:märz", true},
      {"betreff:grüße", false},
      {"kategorie:ro", true},
      {"kategorie:kunden kategorie:rot", true},
      {"kategorie:blau", false},
      {"hat:anhang", true},
      {"ist:ungelesen", false},
      {"ist:markiert", false},
      {"nach:01.02.24", true},
      {"vor:01.02.24", false},
      {"vor:02.02.24", true},
      {"nach:02.02.24", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Query::parse(c.text).matches(m), c.keeps) << c.text;
}

TEST_F(Search, MissingPartsFailTheirConditions) {
  model::Message m = message();
  m.from.reset();
  m.categories.clear();
  m.attachments[0].inline_ = true;  // only inline pictures left
  m.read = false;
  m.flagged = true;
  EXPECT_FALSE(Query::parse("von:a").matches(m));
  EXPECT_FALSE(Query::parse("kategorie:r").matches(m));
  EXPECT_FALSE(Query::parse("hat:anhang").matches(m));
  EXPECT_TRUE(Query::parse("ist:ungelesen ist:markiert").matches(m));
  m.date = midnight(2024, 2, 1);  // the very first instant of the day
  EXPECT_TRUE(Query::parse("nach:01.02.24").matches(m));
  EXPECT_FALSE(Query::parse("vor:01.02.24").matches(m));
  m.date -= 1;
  EXPECT_FALSE(Query::parse("nach:01.02.24").matches(m));
  EXPECT_TRUE(Query::parse("vor:01.02.24").matches(m));
  EXPECT_TRUE(Query::parse("anna").matches(message()));
  EXPECT_FALSE(Query::parse("anna").matches(m));
}

TEST_F(Search, CaseIsFoldedByTheFullMappingOutsideAscii) {
  model::Message m = message();
  m.subject = "\u212AELVIN-SKALA \u00C4RGER";  // the Kelvin sign folds to a plain k
  m.text = "STRASSE \u00DCBER DIE BR\u00DCCKE";
  for (const char* text : {"kelvin", "\u00E4rger", "\u00C4RGER", "\u00FCber", "br\u00FCcke", "strasse"})
    EXPECT_TRUE(Query::parse(text).matches(m)) << text;
  for (const char* text : {"kelvin-skala\u00E4", "ueber", "stra\u00DFe"}) EXPECT_FALSE(Query::parse(text).matches(m)) << text;
}

TEST_F(Search, EveryAsciiLetterFoldsAndNothingElse) {
  model::Message m = message();
  // Long enough to be folded several bytes at a time, with the neighbours of both letter ranges.
  m.subject = "?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~0189";
  m.text = "@[`{";
  for (const char* text : {"?@abcdefghijklmnopqrstuvwxyz[\\]^_`", "`abcdefghijklmnopqrstuvwxyz{|}~0189", "@[`{"})
    EXPECT_TRUE(Query::parse(text).matches(m)) << text;
  for (const char* text : {"`abcdefghijklmnopqrstuvwxyz[", "?`a", "z{\\", "@{`{", "\x7f"})
    EXPECT_FALSE(Query::parse(text).matches(m)) << text;
}

// A search hands one folded record from message to message: nothing of a message may stay
// behind for the next one, whose sender, recipients, attachments or categories are fewer.
TEST_F(Search, AFoldedRecordLeavesNothingOfTheMessageBefore) {
  const model::Message full = message();
  model::Message bare;
  bare.subject = "Kurz";
  bare.to = {{"", "eins@example.org"}};
  bare.date = full.date;
  bare.read = true;
  for (const char* text : {"anna", "von:anna", "an:nord", "an:chef", "preise", "kategorie:rot", "angebot", "grüße",
                           "betreff:märz", "eins", "an:eins", "kurz"}) {
    const Query q = Query::parse(text);
    Query::Folded folded;
    EXPECT_EQ(q.matches(full, folded), q.matches(full)) << text;
    EXPECT_EQ(q.matches(bare, folded), q.matches(bare)) << text;
    EXPECT_EQ(q.matches(full, folded), q.matches(full)) << text;
  }
  const Query anna = Query::parse("anna");
  Query::Folded folded;
  EXPECT_TRUE(anna.matches(full, folded));
  EXPECT_FALSE(anna.matches(bare, folded));
}

}  // namespace
}  // namespace postiva::query
