// The reading pane's rules without a window: header lines, notices, invitations, which
// attachments get chips, when remote pictures load, badges and the link warning.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "postiva/html/dom.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/reading/rules.h"

namespace postiva::ui::reading_rules_test {
namespace {

using namespace postiva::ui::reading;
using plattform::Lang;

// A local clock time in milliseconds since 1970.
model::Time local_ms(int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_isdst = -1;
  return static_cast<model::Time>(std::mktime(&tm)) * 1000;
}

model::Person person(std::string name, std::string address) { return {std::move(name), std::move(address)}; }

struct LineCase {
  const char* name;
  std::vector<model::Person> to, cc, bcc;
  Lang lang;
  const char* line;
};

TEST(ReadingHeader, RecipientsLineNamesEachGroupThatHoldsSomeone) {
  const auto anna = person("Anna Berg", "anna@x.example");
  const auto blank = person("   ", "blank@x.example");
  const auto bare = person("", "bare@x.example");
  const std::vector<LineCase> cases = {
      {"several to", {anna, blank, bare}, {}, {}, Lang::En, "To: Anna Berg, blank@x.example, bare@x.example"},
      {"empty to, one cc", {}, {anna}, {}, Lang::En, "To:    Cc: Anna Berg"},
      {"all three", {anna}, {bare}, {blank}, Lang::De, "An: Anna Berg   Cc: bare@x.example   Bcc: blank@x.example"},
      {"nobody", {}, {}, {}, Lang::De, "An: "},
  };
  for (const LineCase& c : cases) {
    model::Message m;
    m.to = c.to;
    m.cc = c.cc;
    m.bcc = c.bcc;
    EXPECT_EQ(recipients_line(c.lang, m), c.line) << c.name;
  }
  model::Message m;
  m.to = {anna, blank};
  m.cc = {bare};
  EXPECT_EQ(recipients_tooltip(m), "Anna Berg <anna@x.example>\nblank@x.example\nbare@x.example");
  EXPECT_EQ(sender_text(blank), "blank@x.example");
  EXPECT_EQ(sender_text(std::nullopt), "");
  EXPECT_EQ(people({}), "");
}

TEST(ReadingHeader, ANameHoldingAnotherAddressComesWithTheRealOne) {
  struct Case {
    const char* name;
    const char* address;
    bool hides;
  };
  const Case cases[] = {
      {"Chef <chef@example.org>", "mallory@evil.example", true},
      {"chef@example.org", "mallory@evil.example", true},
      {"Chef (CHEF@Example.ORG)", "chef@example.org", false},
      {"Chef", "chef@example.org", false},
      {"Team @ Brandt", "team@brandt.example", false},
      {"a@b", "x@y.example", false},
      {"Anna via chef@example.org.", "anna@x.example", true},
  };
  for (const Case& c : cases) {
    const model::Person p{c.name, c.address};
    EXPECT_EQ(name_hides_sender(p), c.hides) << c.name;
    const std::string shown = sender_text(p);
    EXPECT_EQ(shown.find(c.address) != std::string::npos, c.hides) << shown;
  }
}

TEST(ReadingHeader, MarksImportanceAndReplyAllOnlyWithSeveralRecipients) {
  model::Message m;
  EXPECT_EQ(marks(m), Marks{});
  m.importance = model::Importance::High;
  m.answered = true;
  EXPECT_EQ(marks(m), (Marks{true, true, false}));
  m.importance = model::Importance::Low;
  EXPECT_FALSE(marks(m).important);
  m.to = {person("", "a@x")};
  EXPECT_FALSE(offers_reply_all(m));
  m.cc = {person("", "b@x")};
  EXPECT_TRUE(offers_reply_all(m));
  EXPECT_EQ(subject_text(Lang::En, " \t "), "(no subject)");
  EXPECT_EQ(subject_text(Lang::De, ""), "(kein Betreff)");
}

TEST(ReadingHeader, ToolbarTurnsToUnpinAndRemoveFlagAsSoonAsOneMessageHasIt) {
  std::vector<Shown> shown(2);
  auto tools = thread_tools(Lang::En, shown);
  EXPECT_EQ(tools[2].label, "Pin to top");
  EXPECT_EQ(tools[3].label, "Flag");
  EXPECT_EQ(tools[2].verb, model::Verb{model::verb::Pin{}});
  shown[1].message.pinned = true;
  shown[0].message.flagged = true;
  tools = thread_tools(Lang::En, shown);
  EXPECT_EQ(tools[2].label, "Unpin");
  EXPECT_EQ(tools[2].colour, theme::BLUE);
  EXPECT_EQ(tools[2].verb, model::Verb{model::verb::Unpin{}});
  EXPECT_EQ(tools[3].label, "Remove flag");
  EXPECT_EQ(tools[3].colour, theme::AMBER);
  EXPECT_EQ(tools[0].verb, model::Verb{model::verb::Delete{}});
  EXPECT_EQ(tools[1].verb, model::Verb{model::verb::Archive{}});
}

TEST(ReadingHeader, CategoriesOnceEachColouredByTheStartData) {
  std::vector<Shown> shown(2);
  shown[0].message.categories = {"Kunde", "Angebot"};
  shown[1].message.categories = {"Angebot", "Privat"};
  EXPECT_EQ(category_union(shown), (std::vector<std::string>{"Kunde", "Angebot", "Privat"}));
  model::Start start;
  start.categories = {{"Kunde", 11}, {"Kunde", 2}, {"Angebot", 0}};
  EXPECT_EQ(category_slot(start, "Kunde"), 3u);
  EXPECT_EQ(category_slot(start, "Angebot"), 0u);
  EXPECT_EQ(category_slot(start, "Privat"), 7u);
  EXPECT_EQ(category_slot(std::nullopt, "Kunde"), 7u);
}

TEST(ReadingHeader, HoverBlendRoundsEachChannel) {
  const Color rest = Color::rgb(0xee, 0xe9, 0xde), hover = Color::rgb(0x9e, 0xb6, 0xd3);
  EXPECT_EQ(blend(rest, hover, 0), rest);
  EXPECT_EQ(blend(rest, hover, 1.5f), hover);
  EXPECT_EQ(blend(rest, hover, 0.5f), Color::rgb(0xc6, 0xd0, 0xd9));
}

struct DeliveryCase {
  std::optional<model::DeliveryStatus> status;
  DeliveryNotice notice;
};

TEST(ReadingNotices, DeliveryAndFollowUp) {
  const std::vector<DeliveryCase> cases = {
      {std::nullopt, DeliveryNotice::None},
      {model::DeliveryStatus::Sent, DeliveryNotice::None},
      {model::DeliveryStatus::Pending, DeliveryNotice::Scheduled},
      {model::DeliveryStatus::Partial, DeliveryNotice::Undelivered},
      {model::DeliveryStatus::Failed, DeliveryNotice::Undelivered},
  };
  for (const DeliveryCase& c : cases) {
    model::Message m;
    if (c.status) m.delivery = model::Delivery{*c.status, {}};
    EXPECT_EQ(delivery_notice(m), c.notice);
  }
  EXPECT_EQ(undelivered_text(Lang::En, model::Delivery{model::DeliveryStatus::Failed, {}}), "Not delivered to: ");
  EXPECT_EQ(undelivered_text(Lang::De, model::Delivery{model::DeliveryStatus::Partial,
                                                        {{"a@x", "550 unknown"}, {"b@y", "full"}}}),
            "Nicht zugestellt an: a@x (550 unknown), b@y (full)");
  model::Message m;
  EXPECT_FALSE(follow_up_text(Lang::En, m));
  m.follow_up = model::FollowUp{std::nullopt, false};
  EXPECT_FALSE(follow_up_text(Lang::En, m));
  m.follow_up = model::FollowUp{1'767'225'600'000, true};
  EXPECT_FALSE(follow_up_text(Lang::En, m));
  m.follow_up->done = false;
  ASSERT_TRUE(follow_up_text(Lang::De, m));
  EXPECT_EQ(*follow_up_text(Lang::De, m), "Zur Nachverfolgung bis " + text::date(Lang::De, 1'767'225'600'000));
}

struct HeadingCase {
  model::InviteKind kind;
  model::Response response;
  Lang lang;
  const char* heading;
};

TEST(ReadingNotices, InvitationHeadingsNeverCallAnAnswerWithoutVerdictARefusal) {
  const std::vector<HeadingCase> cases = {
      {model::InviteKind::Request, model::Response::Open, Lang::De, "Einladung: Baubesprechung"},
      {model::InviteKind::Cancel, model::Response::Open, Lang::En, "Cancelled: Baubesprechung"},
      {model::InviteKind::Answered, model::Response::Accepted, Lang::De, "Zusage: Baubesprechung"},
      {model::InviteKind::Answered, model::Response::Tentative, Lang::De, "Zusage mit Vorbehalt: Baubesprechung"},
      {model::InviteKind::Answered, model::Response::Declined, Lang::En, "Declined: Baubesprechung"},
      {model::InviteKind::Answered, model::Response::Open, Lang::De, "Antwort: Baubesprechung"},
      {model::InviteKind::Answered, model::Response::Open, Lang::En, "Answer: Baubesprechung"},
  };
  for (const HeadingCase& c : cases) {
    model::Invite i;
    i.kind = c.kind;
    i.response = c.response;
    i.title = "Baubesprechung";
    EXPECT_EQ(invite_heading(c.lang, i), c.heading);
  }
}

TEST(ReadingNotices, InvitationLineWithTimesPlaceAndSeries) {
  model::Invite i;
  i.start = local_ms(2026, 3, 10, 14, 0);
  i.end = local_ms(2026, 3, 10, 15, 30);
  const std::string full = text::date_time(Lang::De, i.start);
  const std::string day = full.substr(0, full.rfind(", "));
  EXPECT_EQ(invite_line(Lang::De, i), day + ", 14:00 \u2013 15:30");
  const std::string tr = text::date_time(Lang::Tr, i.start);
  EXPECT_EQ(invite_line(Lang::Tr, i), tr.substr(0, tr.rfind(", ")) + ", 14:00 - 15:30");
  i.location = "Raum 1";
  i.series = true;
  EXPECT_EQ(invite_line(Lang::En, i), text::date_time(Lang::En, i.start).substr(0, text::date_time(Lang::En, i.start).rfind(", ")) +
                                          ", 14:00 \u2013 15:30  \u00b7  Raum 1  \u00b7  repeats");
  i.all_day = true;
  i.location.clear();
  i.series = false;
  EXPECT_EQ(invite_line(Lang::De, i), text::date(Lang::De, i.start));
}

TEST(ReadingNotices, AnswerButtonsOnlyForARequestWithAnEventMarkingTheOwnAnswer) {
  model::Invite i;
  EXPECT_TRUE(answer_buttons(Lang::En, i).empty());  // no event id
  i.event_id = "e1";
  i.response = model::Response::Accepted;
  const auto b = answer_buttons(Lang::De, i);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].label, "Zusagen");
  EXPECT_TRUE(b[0].current);
  EXPECT_FALSE(b[2].current);
  EXPECT_EQ(b[2].answer, model::Response::Declined);
  i.kind = model::InviteKind::Cancel;
  EXPECT_TRUE(answer_buttons(Lang::En, i).empty());
  i.kind = model::InviteKind::Answered;
  EXPECT_TRUE(answer_buttons(Lang::En, i).empty());
}

Shown with_body(std::string html) {
  Shown s;
  s.message.id = "m1";
  s.message.from = person("Shop", "news@shop.example");
  s.body = ShownBody{model::Body{html, "", {}}, html::dom::parse_html(html)};
  return s;
}

struct AllowCase {
  const char* name;
  bool explicit_show, global, listed, junk, unverified;
  bool allowed, notice, trust;
};

TEST(ReadingPictures, RemotePicturesLoadOnlyWhenAllowedAndNeverByThemselvesForJunkOrUnverified) {
  const std::vector<AllowCase> cases = {
      {"blocked by default", false, false, false, false, false, false, true, true},
      {"the switch", false, true, false, false, false, true, false, false},
      {"the sender list", false, false, true, false, false, true, false, false},
      {"shown for this message", true, false, false, false, false, true, false, false},
      {"junk ignores the switch", false, true, false, true, false, false, true, false},
      {"junk ignores the list", false, false, true, true, false, false, true, false},
      {"unverified ignores the list", false, false, true, false, true, false, true, false},
      {"unverified ignores the switch", false, true, false, false, true, false, true, false},
      {"junk after Show", true, false, false, true, false, true, false, false},
  };
  for (const AllowCase& c : cases) {
    Shown s = with_body("<p>Hallo</p><img src=\"https://cdn.shop.example/a.png\" alt=\"Angebot\">");
    s.pictures_allowed = c.explicit_show;
    s.message.spam = c.junk;
    s.message.unverified = c.unverified;
    Prefs prefs;
    prefs.remote_images = c.global;
    if (c.listed) prefs.image_senders = {"news@shop.example"};
    EXPECT_EQ(pictures_allowed(prefs, s), c.allowed) << c.name;
    const auto notice = blocked_notice(prefs, s);
    EXPECT_EQ(notice.has_value(), c.notice) << c.name;
    if (notice) {
      EXPECT_EQ(notice->trust, c.trust) << c.name;
    }
  }
  Shown none = with_body("<p>Nur Text</p>");
  EXPECT_FALSE(blocked_notice(Prefs{}, none));
  Shown nested = with_body("<table><tr><td><table><tr><td><img src=\"http://t.example/p.gif\"></td></tr></table></td></tr></table>");
  EXPECT_TRUE(blocked_notice(Prefs{}, nested));
  Shown anonymous = with_body("<img src=\"https://a.example/x.png\">");
  anonymous.message.from.reset();
  ASSERT_TRUE(blocked_notice(Prefs{}, anonymous));
  EXPECT_FALSE(blocked_notice(Prefs{}, anonymous)->trust);
}

model::Attachment part(std::string id, std::string name, bool inline_, std::optional<std::string> cid) {
  model::Attachment a;
  a.id = std::move(id);
  a.name = std::move(name);
  a.inline_ = inline_;
  a.content_id = std::move(cid);
  return a;
}

std::vector<std::string> chip_ids(const Shown& s) {
  std::vector<std::string> out;
  for (const auto& a : chips(s)) out.push_back(a.id);
  return out;
}

TEST(ReadingAttachments, AnInlinePartIsHiddenOnlyWhenTheBodyShowsItByItsContentId) {
  Shown s = with_body("<p>Logo</p><img src=\"cid:logo@shop\"><table><tr><td><img src=\"cid:&lt;bar@shop&gt;\"></td></tr></table>");
  s.body->body.attachments = {
      part("a1", "logo.png", true, "<logo@shop>"),   // shown by the body
      part("a2", "Rechnung.pdf", true, "<pdf@shop>"),  // inline-flagged, but no picture names it
      part("a3", "unused.png", true, std::nullopt),  // inline without content id
      part("a4", "bar.png", true, "bar@shop"),       // shown inside a table
      part("a5", "Plan.pdf", false, std::nullopt),
  };
  EXPECT_EQ(chip_ids(s), (std::vector<std::string>{"a2", "a3", "a5"}));
  EXPECT_EQ(content_ids(s.body->body.attachments),
            (std::vector<std::pair<std::string, std::string>>{{"logo@shop", "a1"}, {"pdf@shop", "a2"}, {"bar@shop", "a4"}}));
  // Without a body the message's own list shows, all of it.
  Shown unloaded;
  unloaded.message.attachments = {part("b1", "x.png", true, "x@y"), part("b2", "y.pdf", false, std::nullopt)};
  EXPECT_EQ(chip_ids(unloaded), (std::vector<std::string>{"b1", "b2"}));
}

struct BadgeCase {
  const char* name;
  const char* ext;
  const char* letters;
  std::int64_t slot;
};

TEST(ReadingAttachments, BadgesByExtension) {
  const std::vector<BadgeCase> cases = {
      {"Angebot.PDF", "pdf", "PDF", 3},  {"brief.docx", "docx", "DOC", 0}, {"liste.CSV", "csv", "CSV", 2},
      {"folien.pptx", "pptx", "PPT", 1}, {"foto.heic", "heic", "HEI", 4},  {"alles.7z", "7z", "7Z", 7},
      {"README", "readme", "REA", 5},    {"punkt.", "", "", 5},             {"daten.bin", "bin", "BIN", 5},
  };
  for (const BadgeCase& c : cases) {
    EXPECT_EQ(extension(c.name), c.ext) << c.name;
    EXPECT_EQ(badge_text(extension(c.name)), c.letters) << c.name;
    const theme::CategoryColour want = theme::category(c.slot);
    EXPECT_EQ(badge_colours(extension(c.name)), (BadgeColours{want.strong, want.soft})) << c.name;
  }
  EXPECT_EQ(badge_colours("pdf").strong, Color::rgb(0xa2, 0x44, 0x2c));
}

TEST(ReadingBody, HistoryFoldsOnlyWhenItStartsAfterTheFirstBlock) {
  const html::Document quoted_later = html::dom::parse_html(
      "<p>eins</p><p>zwei</p><p>drei</p><blockquote type=\"cite\"><p>alt</p><p>älter</p></blockquote>");
  ASSERT_GT(quoted_later.blocks.size(), 3u);
  EXPECT_EQ(visible_blocks(quoted_later, false), 3u);
  EXPECT_EQ(visible_blocks(quoted_later, true), quoted_later.blocks.size());
  EXPECT_TRUE(has_history(quoted_later));
  const html::Document all_quoted = html::dom::parse_html("<blockquote type=\"cite\"><p>alt</p></blockquote>");
  EXPECT_EQ(visible_blocks(all_quoted, false), all_quoted.blocks.size());
  EXPECT_FALSE(has_history(all_quoted));
}

TEST(ReadingLinks, MisleadingLinksAreCheckedWithTheTargetShortened) {
  EXPECT_FALSE(link_check(Lang::En, "https://bank.example/login", "https://bank.example/login"));
  EXPECT_FALSE(link_check(Lang::En, "https://bank.example/login", "Hier anmelden"));
  const auto check = link_check(Lang::En, "https://evil.example/bank", "www.bank.example");
  ASSERT_TRUE(check);
  EXPECT_EQ(check->title, "Check this link");
  EXPECT_EQ(check->confirm, "Open anyway");
  EXPECT_EQ(check->url, "https://evil.example/bank");
  EXPECT_NE(check->body.find("The link's text names bank.example. But it opens evil.example"), std::string::npos)
      << check->body;
  EXPECT_EQ(shorten(std::string(80, 'a'), 80), std::string(80, 'a'));
  EXPECT_EQ(shorten(std::string(81, 'a'), 80), std::string(79, 'a') + "\u2026");
  EXPECT_EQ(shorten(std::string(40, 'a') + std::string(41, 'e') + "\xc3\xa9", 80).size(), 79u + 3u);
}

}  // namespace
}  // namespace postiva::ui::reading_rules_test
