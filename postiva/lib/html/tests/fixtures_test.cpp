// The newsletter and reply fixtures as the reading pane gets them: where the history is
// folded, how many pictures wait for permission, and the shape of the blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "helpers.h"
#include "postiva/html/link.h"
#include "postiva/html/plain.h"
#include "postiva/html/quote.h"

namespace postiva::html {
namespace {

Document load(const std::string& name) {
  std::ifstream in(std::filesystem::path(TARVOLO_TEST_DIR) / "tests/data" / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return name.ends_with(".txt") ? plain::from_plain(s.str()) : dom::parse_html(s.str());
}

std::string shape(const Document& d) {
  std::string out;
  for (const Block& b : d.blocks) out += testing::kind(b) + std::to_string(b.quote()) + " ";
  return out;
}

TEST(Fixtures, ReadAsTheReadingPaneSeesThem) {
  struct Case {
    const char* file;
    std::size_t split;
    std::uint32_t remote;
    const char* shape;
  } cases[] = {
      {"forward_report.html", 1, 0, "p0 p0 p0 p0 table0 p0 p1 "},
      {"newsletter_layout.html", 12, 3, "img0 h0 p0 li0 li0 li0 p0 img0 p0 img0 p0 p0 "},
      {"newsletter_shop.html", 17, 2,
       "p0 img0 h0 p0 img0 p0 p0 img0 p0 p0 img0 p0 p0 p0 img0 p0 p0 "},
      {"order_table.html", 5, 0, "p0 p0 table0 p0 pre0 "},
      {"plain_reply.txt", 3, 0, "p0 p0 p0 p0 p1 p2 "},
      {"reply_gmail.html", 2, 0, "p0 p0 p1 p1 p1 p2 p1 "},
      {"reply_outlook.html", 3, 0, "p0 p0 p0 hr1 p1 p1 p1 p1 "},
      {"thunderbird_reply.html", 4, 0, "p0 li0 li0 li0 p1 p1 p1 p1 "},
  };
  for (const Case& c : cases) {
    const Document d = load(c.file);
    EXPECT_EQ(quote::quote_split(d), c.split) << c.file;
    EXPECT_EQ(d.remote_count, c.remote) << c.file;
    EXPECT_EQ(shape(d), c.shape) << c.file;
    EXPECT_FALSE(d.cut) << c.file;
  }
}

TEST(Fixtures, NewsletterDetails) {
  const Document d = load("newsletter_layout.html");
  // The hidden preview text and the tracking pixel are gone; the button keeps its link.
  for (const Block& b : d.blocks) EXPECT_EQ(b.plain_text().find("Vorschautext"), std::string::npos);
  EXPECT_EQ(d.blocks[6].plain_text(), "Alle Wintertipps lesen");
  EXPECT_EQ(testing::runs(d.blocks[6])[0].link, "https://www.gartenbrief.example/winter");
  // The settings link has a script target: its text stays, without a link.
  const auto& footer = testing::runs(d.blocks.back());
  for (const html::Run& r : footer) {
    if (r.text.find("Einstellungen") != std::string::npos) {
      EXPECT_FALSE(r.link);
    }
  }
}

TEST(Fixtures, TheForwardedReportWarnsOfItsLink) {
  const Document d = load("forward_report.html");
  const auto& runs = testing::runs(d.blocks.at(5));
  ASSERT_EQ(runs.size(), 2u);
  const auto warning = link::misleading_link(runs[1].text, *runs[1].link);
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->first, "firma.example");
  EXPECT_EQ(warning->second, "login.secure-docs.example");
}

}  // namespace
}  // namespace postiva::html
