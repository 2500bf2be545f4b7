// The texts an open message keeps for its folded line and card header: written again when its
// sender, recipients or date, the language or the day changed, kept while nothing did.
#include <gtest/gtest.h>

#include <string>

#include "postiva/ui/reading/kept.h"

namespace reading_kept_test {
namespace {

namespace model = postiva::model;
namespace reading = postiva::ui::reading;
using plattform::Lang;

constexpr model::Time NOW = 1'781'092'800'000, DAY = 1'781'049'600'000;

model::Message message() {
  model::Message m;
  m.id = "m1";
  m.from = model::Person{"Ada Lindner", "ada@example.org"};
  m.to = {model::Person{"Ben", "ben@example.org"}};
  m.date = NOW - 3'600'000;
  m.preview = "Anbei das Angebot";
  return m;
}

// A mark no writing leaves: it stays only while the texts are kept.
void mark(reading::KeptTexts& t) {
  t.time = "kept";
  t.name.made = true;
}

bool kept(const reading::KeptTexts& t) { return t.time == "kept" && t.name.made; }

TEST(KeptTexts, TheSameMessageKeepsItsTextsAndAnyChangeWritesThemAgain) {
  reading::KeptTexts t;
  const model::Message m = message();
  reading::texts_of(t, m, Lang::De, NOW, DAY);
  EXPECT_TRUE(t.made);
  EXPECT_EQ(t.initials, "AL");
  EXPECT_EQ(t.sender, "Ada Lindner");
  EXPECT_FALSE(t.time.empty());
  EXPECT_FALSE(t.date_time.empty());
  EXPECT_NE(t.recipients.find("Ben"), std::string::npos) << t.recipients;
  mark(t);
  EXPECT_TRUE(kept(reading::texts_of(t, m, Lang::De, NOW + 60'000, DAY))) << "the clock ran on within the day";
  model::Message read = m;
  read.read = true;
  read.preview = "Another preview";
  EXPECT_TRUE(kept(reading::texts_of(t, read, Lang::De, NOW, DAY))) << "nothing the texts are written from";

  const auto again = [&](const model::Message& changed, Lang l, model::Time day, const char* what) {
    mark(reading::texts_of(t, m, Lang::De, NOW, DAY));
    EXPECT_FALSE(kept(reading::texts_of(t, changed, l, NOW, day))) << what;
  };
  model::Message other = m;
  other.from->name = "Ada L.";
  again(other, Lang::De, DAY, "another sender");
  other = m;
  other.cc = {model::Person{"Cem", "cem@example.org"}};
  again(other, Lang::De, DAY, "another copy recipient");
  other = m;
  other.bcc = {model::Person{"Dora", "dora@example.org"}};
  again(other, Lang::De, DAY, "another blind copy recipient");
  other = m;
  other.to.clear();
  again(other, Lang::De, DAY, "other recipients");
  other = m;
  other.date -= 60'000;
  again(other, Lang::De, DAY, "another date");
  again(m, Lang::En, DAY, "another language");
  again(m, Lang::De, DAY + 86'400'000, "another day");
}

}  // namespace
}  // namespace reading_kept_test
