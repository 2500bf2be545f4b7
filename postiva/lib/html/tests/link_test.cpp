#include "postiva/html/link.h"

#include <gtest/gtest.h>

namespace postiva::html::link {
namespace {

// The covered texts and urls of the found links.
std::vector<std::pair<std::string, std::string>> found(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Found& f : find_links(text, true))
    out.emplace_back(std::string(text.substr(f.start, f.end - f.start)), f.url);
  return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(Links, WebAddressesEndWhereProseBegins) {
  EXPECT_EQ(found("See https://a.example/x."), (Pairs{{"https://a.example/x", "https://a.example/x"}}));
  EXPECT_EQ(found("https://en.example/Foo_(bar)"),
            (Pairs{{"https://en.example/Foo_(bar)", "https://en.example/Foo_(bar)"}}));
  EXPECT_EQ(found("(see https://a.example/x)"), (Pairs{{"https://a.example/x", "https://a.example/x"}}));
  EXPECT_EQ(found("www.example"), Pairs{});
  EXPECT_EQ(found("go to www.example.com, now"),
            (Pairs{{"www.example.com", "https://www.example.com"}}));
  EXPECT_EQ(found("xhttps://a.example"), Pairs{});
  EXPECT_EQ(found("1https://a.example"), Pairs{});
  EXPECT_EQ(found("link:https://a.example"), (Pairs{{"https://a.example", "https://a.example"}}));
  EXPECT_EQ(found("HTTPS://A.EXAMPLE/X"), (Pairs{{"HTTPS://A.EXAMPLE/X", "HTTPS://A.EXAMPLE/X"}}));
  EXPECT_EQ(found("https://a.example/x y"), (Pairs{{"https://a.example/x", "https://a.example/x"}}));
  EXPECT_EQ(found("https://"), Pairs{});
  EXPECT_EQ(found("https://-x"), Pairs{});
}

TEST(Links, MailAddresses) {
  EXPECT_EQ(found("mail .anna@example.org."), (Pairs{{"anna@example.org", "mailto:anna@example.org"}}));
  EXPECT_EQ(found("a@b.c"), Pairs{});
  EXPECT_EQ(found("a@b.c1"), Pairs{});
  EXPECT_EQ(found("a@b..com"), Pairs{});
  EXPECT_EQ(found("a@.b.com"), Pairs{});
  EXPECT_EQ(found("müller@bücher.de"), (Pairs{{"müller@bücher.de", "mailto:müller@bücher.de"}}));
  EXPECT_TRUE(find_links("anna@example.org", false).empty());
  // Found links never overlap: the second address may not reach back into the first.
  EXPECT_EQ(found("a@b.de@c.de"), (Pairs{{"a@b.de", "mailto:a@b.de"}}));
  // Text, link, text, link, rest.
  const std::string t = "Web https://a.example/x and b@c.de ok";
  const auto f = find_links(t, true);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].url, "mailto:b@c.de");
}

TEST(Links, LongTextWithoutSpacesStaysLinear) {
  const std::string t(2'000'000, '@');
  EXPECT_TRUE(find_links(t, true).empty());
  const std::string local = std::string(1'000'000, 'a') + "@";
  EXPECT_TRUE(find_links(local, true).empty());
}

TEST(Links, AWordOfManyRefusedCandidatesIsReadALimitedNumberOfTimes) {
  // Every "https://a(" starts a candidate that reads to the end of the word and is refused
  // as too long; read again for each, 200 KB would take minutes.
  std::string t;
  for (int i = 0; i < 20'000; ++i) t += "https://a(";
  EXPECT_TRUE(find_links(t, true).empty());
  // Before the reading runs out, addresses are found as ever.
  EXPECT_EQ(found("x https://a.example/(b) y").size(), 1u);
  EXPECT_EQ(found("x https://a.example/(b) y")[0].first, "https://a.example/(b)");
}

TEST(Links, Sanitize) {
  EXPECT_EQ(sanitize_link("  https://a.example/a b \n"), "https://a.example/a%20b");
  EXPECT_EQ(sanitize_link("https://a.exa\tmple"), "https://a.example");
  EXPECT_EQ(sanitize_link("TEL:+49 30"), "TEL:+49%2030");
  EXPECT_EQ(sanitize_link("mailto:x@y.de"), "mailto:x@y.de");
  for (const char* bad : {"javascript:alert(1)", "data:text/html,x", "file:///etc/passwd",
                          "cid:x", "/relative", "https://", "http:///x", "mailto:", "tel:", "",
                          " \t "})
    EXPECT_EQ(sanitize_link(bad), std::nullopt) << bad;
  EXPECT_EQ(sanitize_link("https://" + std::string(8200, 'a')), std::nullopt);
}

TEST(Links, Hosts) {
  EXPECT_EQ(host_of("user:pw@WWW.Example.COM:8080/path"), "example.com");
  EXPECT_EQ(host_of("example.com./x"), "example.com");
  EXPECT_EQ(host_of("xn--bcher-kva.xn--p1ai"), "xn--bcher-kva.xn--p1ai");
  for (const char* bad : {"localhost", "192.168.0.1", "a.b", "a_b.com", "a..com", ""})
    EXPECT_EQ(host_of(bad), std::nullopt) << bad;
}

TEST(Links, MisleadingLinks) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(misleading_link("www.bank.example", "https://evil.example/login"),
            (P{"bank.example", "evil.example"}));
  EXPECT_EQ(misleading_link("https://bank.example", "https://login.bank.example/"), std::nullopt);
  EXPECT_EQ(misleading_link("login.bank.example", "https://bank.example/"), std::nullopt);
  EXPECT_EQ(misleading_link("bank.example", "https://BANK.example"), std::nullopt);
  EXPECT_EQ(misleading_link("Report.pdf", "https://files.example/x"), std::nullopt);
  EXPECT_EQ(misleading_link("www.report.pdf", "https://files.example/x"),
            (P{"report.pdf", "files.example"}));
  EXPECT_EQ(misleading_link("bank.example", " mailto:X@Y.de "), (P{"bank.example", "mailto:X@Y.de"}));
  EXPECT_EQ(misleading_link("Click here", "https://evil.example"), std::nullopt);
  EXPECT_EQ(misleading_link("anna@bank.example", "https://evil.example"), std::nullopt);
  EXPECT_EQ(misleading_link("(bank.example).", "https://evil.example"),
            (P{"bank.example", "evil.example"}));
  // What stands before "@" reads like the host but is not: asked about, whatever the text.
  const char* tricked = "https://www.bank.example@evil.example/login";
  EXPECT_EQ(misleading_link(tricked, tricked), (P{"www.bank.example", "evil.example"}));
  EXPECT_EQ(misleading_link("Hier anmelden", "HTTP://bank.example:x@evil.example"), (P{"bank.example:x", "evil.example"}));
  EXPECT_EQ(misleading_link("evil.example", "https://@evil.example/"), (P{"https://@evil.example/", "evil.example"}));
  EXPECT_EQ(misleading_link("Hier anmelden", "https://evil.example/a@b"), std::nullopt);
}

}  // namespace
}  // namespace postiva::html::link
