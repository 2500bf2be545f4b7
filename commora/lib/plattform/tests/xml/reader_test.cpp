// The XML tokenizer: events of each kind, every error class, line ends, UTF-8 and
// references, in both profiles, written as tables of input and event stream.
#include "plattform/xml/reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace plattform::xml {
namespace {

// One line per event stream: <a x='1'> </a> T"text" C"cdata" R(amp='&') ERR; <a/> shows as
// <a/> followed by </a/>.
std::string events(Reader& r) {
  std::string out;
  for (int guard = 0; guard < 10000; ++guard) {
    const Event& e = r.next();
    if (!out.empty() && e.kind != Kind::Eof) out += ' ';
    switch (e.kind) {
      case Kind::Start:
        out += "<" + std::string(e.name);
        for (const Attr& a : e.attrs) out += " " + std::string(a.name) + "='" + std::string(a.value) + "'";
        out += e.empty ? "/>" : ">";
        break;
      case Kind::End:
        out += "</" + std::string(e.name) + (e.empty ? "/>" : ">");
        break;
      case Kind::Text: out += "T\"" + std::string(e.text) + "\""; break;
      case Kind::CData: out += "C\"" + std::string(e.text) + "\""; break;
      case Kind::Ref: out += "R(" + std::string(e.name) + "='" + std::string(e.text) + "')"; break;
      case Kind::Error: out += "ERR"; return out;
      case Kind::Eof: return out;
    }
  }
  return out + " LOOP";
}

std::string events(std::string_view in, Profile p = Profile::Strict) {
  Reader r(in, p);
  return events(r);
}

// A pull giving `in` in pieces of at most `piece` bytes.
Pull pieces(std::string_view in, std::size_t piece) {
  return [in, piece, at = std::size_t{0}](std::span<char> into) mutable -> Result<std::size_t> {
    std::size_t n = std::min({piece, into.size(), in.size() - at});
    std::copy_n(in.data() + at, n, into.data());
    at += n;
    return n;
  };
}

// Reading `in` as it comes in pieces of every size gives the events of reading it whole,
// the same error message included; after a UTF-8 error only the message is compared,
// since the stream reports it when it gets there.
void same_streamed(std::string_view in, std::initializer_list<std::size_t> sizes = {1, 2, 3, 7, 64, 4096}) {
  Reader whole(in);
  std::string want = events(whole);
  for (std::size_t piece : sizes) {
    for (std::size_t ask : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
      Reader r(pieces(in, piece), ask);
      std::string got = events(r);
      bool utf8 = want.ends_with("ERR") && (whole.error().message.ends_with("invalid UTF-8") ||
                                             whole.error().message.ends_with("does not allow"));
      if (!utf8) {
        EXPECT_EQ(got, want) << in << " in pieces of " << piece << ", " << ask;
      }
      if (want.ends_with("ERR")) {
        EXPECT_TRUE(got.ends_with("ERR"));
        EXPECT_EQ(r.error().message, whole.error().message) << in << " in pieces of " << piece;
      }
    }
  }
}

struct Case {
  const char* in;
  const char* want;
};

TEST(XmlReader, StrictEvents) {
  const Case cases[] = {
      {"<a/>", "<a/> </a/>"},
      {"<a></a>", "<a> </a>"},
      {"<a>hi</a>", "<a> T\"hi\" </a>"},
      {"<p:a q:x=\"1\" y='2'/>", "<p:a q:x='1' y='2'/> </p:a/>"},
      {"<a x = \"it's\" y='say \"no\"'/>", "<a x='it's' y='say \"no\"'/> </a/>"},
      {"<a x=\"a&amp;b&#65;&#x42;\"/>", "<a x='a&bAB'/> </a/>"},
      {"<a x=\"1\r\n2\t3\n4\"/>", "<a x='1 2 3 4'/> </a/>"},
      {"<a x=\"&#10;\"/>", "<a x='\n'/> </a/>"},
      {"<a>1&amp;2&#65;</a>", "<a> T\"1\" R(amp='&') T\"2\" R(#65='A') </a>"},
      {"<a>&lt;&gt;&apos;&quot;&#x263A;</a>",
       "<a> R(lt='<') R(gt='>') R(apos=''') R(quot='\"') R(#x263A='\xE2\x98\xBA') </a>"},
      {"<a><![CDATA[x<&]]>y]]></a>", "<a> C\"x<&\" T\"y]]>\" </a>"},
      {"<a>l1\r\nl2\rl3\n</a>", "<a> T\"l1\nl2\nl3\n\" </a>"},
      {"<a><![CDATA[1\r\n2]]></a>", "<a> C\"1\n2\" </a>"},
      {"<?xml version=\"1.0\"?>\n<!-- c --><a><?pi x?><!--x--></a>", "T\"\n\" <a> </a>"},
      {"<!DOCTYPE a [<!ENTITY e \"x]>\"> <!-- ] --> ]><a/>", "<a/> </a/>"},
      {"\xEF\xBB\xBF<a/>", "<a/> </a/>"},
      {"<a  >x</a  >", "<a> T\"x\" </a>"},
      {"<a> <b/> </a>", "<a> T\" \" <b/> </b/> T\" \" </a>"},
      {"<a/><b/>", "<a/> </a/> <b/> </b/>"},
      {"<\xC3\xA4 \xC3\xB6=\"\xC3\xBC\"/>", "<\xC3\xA4 \xC3\xB6='\xC3\xBC'/> </\xC3\xA4/>"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(events(c.in), c.want) << c.in;
  for (const Case& c : cases) same_streamed(c.in);
}

TEST(XmlReader, StrictErrors) {
  const char* bad[] = {
      "<a>",                       // not closed
      "<a></b>",                   // mismatch
      "</a>",                      // end without start
      "<a><b></a></b>",            // crossed
      "<a x=\"1\" x=\"2\"/>",      // repeated attribute
      "<a x=1/>",                  // unquoted
      "<a x/>",                    // no value
      "<a x=\"1\"y=\"2\"/>",       // no space between attributes
      "<a x=\"<\"/>",              // '<' in a value
      "<a x=\"1/>",                // value not closed
      "<a>&nbsp;</a>",             // unknown entity
      "<a>&amp</a>",               // no ';'
      "<a>& b</a>",                // bare '&'
      "<a>&#0;</a>",               // not an XML character
      "<a>&#xD800;</a>",           // surrogate
      "<a>&#x110000;</a>",         // beyond Unicode
      "<a>&#99999999999999999999;</a>",
      "<a>&#;</a>",
      "<a x=\"&bogus;\"/>",
      "<a>\xC3</a>",               // truncated sequence
      "<a>\xC0\xAF</a>",           // overlong
      "<a>\xED\xA0\x80</a>",       // encoded surrogate
      "<a>\xF4\x90\x80\x80</a>",   // beyond U+10FFFF
      "<a>\xEF\xBF\xBF</a>",       // U+FFFF
      "<a>\x01</a>",               // control character
      "< a/>",
      "<1a/>",
      "<a",
      "<a><!-- x</a>",
      "<a><![CDATA[x</a>",
      "<!DOCTYPE a [",
      "<a><?pi</a>",
      "<a></>",
      "<a><!ELEMENT b></a>",
      "<",
  };
  for (const char* in : bad) {
    std::string got = events(in);
    EXPECT_TRUE(got.ends_with("ERR")) << in << " gave " << got;
    same_streamed(in);
  }
  // NUL inside text needs an explicit length.
  EXPECT_EQ(events(std::string_view("<a>\0</a>", 8)), "ERR");  // checked before any event
}

TEST(XmlReader, StreamedDocumentsGiveTheWholeReadingsEvents) {
  // Tokens of every kind, long and short, across every border of small pieces.
  std::string doc = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!DOCTYPE w [<!ENTITY e \"x>\">]>\n<w:sheet xmlns:w=\"u\">";
  for (int i = 0; i < 300; ++i) {
    std::string n = std::to_string(i);
    doc += "<row r=\"" + n + "\" spans='1:3' t=\"a&amp;b&#x42;\r\n" + std::string(i % 40, 'x') + "\">";
    doc += "<c r=\"A" + n + "\"><v>" + n + ".5</v></c><c t=\"s\"><is><t>\xC3\xA4\xE2\x98\xBA\xF0\x9F\x98\x80 " +
           std::string(i % 70, 'y') + "&lt;\r\n&#" + std::to_string(65 + i % 20) + ";</t></is></c>";
    if (i % 17 == 0) doc += "<!-- note " + std::string(i, '-') + "x --><![CDATA[a<b]]>c\r]]>";
    if (i % 23 == 0) doc += "<?pi " + n + "?><e a=\"'\" b='\"'/>";
    doc += "</row>\n";
  }
  doc += "</w:sheet>";
  ASSERT_FALSE(events(doc).ends_with("ERR"));
  same_streamed(doc, {1, 3, 4096});
  // Cut anywhere: the same failure as reading the cut input whole.
  for (std::size_t cut = 0; cut < doc.size(); cut += 2999)
    same_streamed(std::string_view(doc).substr(0, cut), {1, 7});
  // A fault late in a long stream is placed by line and column of the whole input.
  std::string late = doc;
  late.insert(late.rfind("</row>"), "</c>");
  same_streamed(late);
}

TEST(XmlReader, LongTextEndsAtItsFirstMarkupWhereverThatFalls) {
  // Runs of text around and well past the lengths the tokenizer looks ahead at a time, each
  // ended by every kind of stop: an element, a reference, a line end to normalise.
  for (std::size_t k : {0u, 1u, 15u, 16u, 17u, 255u, 256u, 257u, 511u, 512u, 700u, 2000u}) {
    const std::string x(k, 'x'), y(k + 300, 'y');
    const std::string tx = k ? "T\"" + x + "\" " : "";
    const std::pair<std::string, std::string> cases[] = {
        {"<a>" + x + "<b/>" + y + "</a>", "<a> " + tx + "<b/> </b/> T\"" + y + "\" </a>"},
        {"<a>" + x + "&amp;" + y + "</a>", "<a> " + tx + "R(amp='&') T\"" + y + "\" </a>"},
        {"<a>" + x + "\r\n" + y + "\r" + x + "</a>", "<a> T\"" + x + "\n" + y + "\n" + x + "\" </a>"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(events(in), want) << k;
  }
}

TEST(XmlReader, NamesAndValuesEndAtTheirFirstStopWhereverThatFalls) {
  // Names and values around the sixteen bytes the tokenizer classes at a time, of every kind
  // of name character, each ended by every kind of stop.
  const std::string fillers[] = {"a", "Z", "9", "-", ".", ":", "_", "\xC3\xA9"};
  for (std::size_t k = 0; k <= 40; ++k) {
    for (const std::string& f : fillers) {
      std::string run;
      for (std::size_t i = 0; i < k; ++i) run += f;
      const std::string name = "n" + run;
      const std::string value(k, 'v');
      const std::pair<std::string, std::string> cases[] = {
          {"<" + name + "/>", "<" + name + "/> </" + name + "/>"},
          {"<" + name + "></" + name + ">", "<" + name + "> </" + name + ">"},
          {"<" + name + "\t></" + name + "\n>", "<" + name + "> </" + name + ">"},
          {"<" + name + "\r\n/>", "<" + name + "/> </" + name + "/>"},
          {"<e " + name + "=\"" + value + "\"/>", "<e " + name + "='" + value + "'/> </e/>"},
          {"<e " + name + " = '" + value + "'></e>", "<e " + name + "='" + value + "'> </e>"},
          {"<e a=\"" + value + "&amp;" + value + "\"/>", "<e a='" + value + "&" + value + "'/> </e/>"},
          {"<e a=\"" + value + "'" + value + "\" b='" + value + "\"'/>",
           "<e a='" + value + "'" + value + "' b='" + value + "\"'/> </e/>"},
          {"<e a=\"" + value + "\t" + value + "\n" + value + "\r\n.\"/>",
           "<e a='" + value + " " + value + " " + value + " .'/> </e/>"},
          {"<e a=\"" + value + "\xC3\xA9" + run + "\"/>", "<e a='" + value + "\xC3\xA9" + run + "'/> </e/>"},
          {"<" + name + "><x/></" + name + "a></" + name + ">", "ERR"},
          {"<e a=\"" + value + "<\"/>", "ERR"},
      };
      for (const auto& [in, want] : cases) {
        const std::string got = events(in);
        if (want == "ERR") EXPECT_TRUE(got.ends_with("ERR")) << in << " gave " << got;
        else EXPECT_EQ(got, want) << in;
      }
      // Lenient: an end tag that names more than the open element matches nothing and is
      // dropped, or closes the element further out that it names.
      EXPECT_EQ(events("<" + name + "></" + name + "x></" + name + ">", Profile::Lenient),
                "<" + name + "> </" + name + ">")
          << name;
      EXPECT_EQ(events("<" + name + "x><" + name + "></" + name + "x><b/>", Profile::Lenient),
                "<" + name + "x> <" + name + "> </" + name + "> </" + name + "x> <b/> </b/>")
          << name;
      EXPECT_EQ(events("<e a=\"" + value + "<\"/>", Profile::Lenient), "<e a='" + value + "<'/> </e/>") << k;
    }
  }
}

TEST(XmlReader, StreamedReadingEndsWithThePullsFailure) {
  int calls = 0;
  Reader r([&](std::span<char> into) -> Result<std::size_t> {
    if (++calls > 1) return fail(ErrorKind::TooLarge, "archive entry x is too large");
    std::string_view start = "<a><b>text";
    std::copy(start.begin(), start.end(), into.data());
    return start.size();
  }, 4096);
  EXPECT_EQ(events(r), "<a> ERR");  // <b> waits for what follows it
  EXPECT_EQ(r.error().kind, ErrorKind::TooLarge);
  EXPECT_EQ(r.error().message, "archive entry x is too large");
  EXPECT_EQ(r.next().kind, Kind::Error);
}

TEST(XmlReader, ErrorsAreStickyAndPositioned) {
  Reader r("<a>\n  <b></c>");
  EXPECT_EQ(r.next().kind, Kind::Start);
  EXPECT_EQ(r.next().kind, Kind::Text);
  EXPECT_EQ(r.next().kind, Kind::Start);
  const Event& e = r.next();
  EXPECT_EQ(e.kind, Kind::Error);
  EXPECT_EQ(r.error().kind, ErrorKind::Invalid);
  EXPECT_EQ(r.error().message, "XML error in line 2, column 6: end tag </c> does not match <b>");
  EXPECT_EQ(r.next().kind, Kind::Error);
}

TEST(XmlReader, LenientRepairs) {
  const Case cases[] = {
      {"<a><b></a>", "<a> <b> </b> </a>"},
      {"<a><b><c></a>x", "<a> <b> <c> </c> </b> </a> T\"x\""},
      {"<a></z></a>", "<a> </a>"},
      {"<a>&nbsp;&amp;& x</a>", "<a> T\"&nbsp;\" R(amp='&') T\"&\" T\" x\" </a>"},
      {"<a x=\"&bad;\" y=1 z/>", "<a x='&bad;' y='1' z=''/> </a/>"},
      {"<a x=\"1\" x=\"2\"/>", "<a x='1' x='2'/> </a/>"},
      {"<a>\xC3(</a>", "<a> T\"\xEF\xBF\xBD(\" </a>"},
      {"<a><b>", "<a> <b> </b> </a>"},
      {"a < b", "T\"a \" T\"<\" T\" b\""},
      {"<a><!-- open", "<a> </a>"},
  };
  for (const Case& c : cases) EXPECT_EQ(events(c.in, Profile::Lenient), c.want) << c.in;
}

// Input the caller has checked is not checked again by the lenient profile: the same events as
// unchecked input. The strict profile checks regardless, as it also refuses characters XML
// forbids.
TEST(XmlReader, InputKnownValidIsCheckedOnlyWhereStrict) {
  struct Valid {
    std::string_view in;
    Profile profile;
    const char* want;
  };
  const Valid cases[] = {
      {"<a x=\"\xC3\xA4\">\xE2\x82\xAC</a>", Profile::Lenient, "<a x='\xC3\xA4'> T\"\xE2\x82\xAC\" </a>"},
      {"\xEF\xBB\xBF<a/>", Profile::Lenient, "<a/> </a/>"},
      {"<a>\xFF</a>", Profile::Strict, "ERR"},
      {"<a>\x01</a>", Profile::Strict, "ERR"},
  };
  for (const Valid& c : cases) {
    Reader r(c.in, c.profile, Utf8::Valid);
    EXPECT_EQ(events(r), c.want) << c.in;
    if (c.profile == Profile::Lenient) {
      EXPECT_EQ(events(c.in, c.profile), c.want) << c.in;
    }
  }
}

// An end tag whose name is the innermost open element's whole closes it at once; one that only
// begins like it, or that it only begins like, is looked up as any other name.
TEST(XmlReader, EndTagsCloseTheInnermostElementOnlyByItsWholeName) {
  struct Tagged {
    std::string_view in;
    Profile profile;
    const char* want;
  };
  const Tagged cases[] = {
      {"<a><b></b></a>", Profile::Strict, "<a> <b> </b> </a>"},
      {"<p:sp><a:t>x</a:t ></p:sp\t>", Profile::Strict, "<p:sp> <a:t> T\"x\" </a:t> </p:sp>"},
      {"<a><ab></a>", Profile::Strict, "<a> <ab> ERR"},
      {"<a><ab></a>", Profile::Lenient, "<a> <ab> </ab> </a>"},
      {"<ab><a></ab>", Profile::Lenient, "<ab> <a> </a> </ab>"},
      {"<a></ab></a>", Profile::Strict, "<a> ERR"},
      {"<a></ab></a>", Profile::Lenient, "<a> </a>"},
      {"<a><a></a>x</a>", Profile::Lenient, "<a> <a> </a> T\"x\" </a>"},
      {"<a><b/></a><c></c>", Profile::Lenient, "<a> <b/> </b/> </a> <c> </c>"},
      {"<a></a", Profile::Lenient, "<a> </a>"},
  };
  for (const Tagged& c : cases) {
    EXPECT_EQ(events(c.in, c.profile), c.want) << c.in;
    if (c.profile == Profile::Strict) same_streamed(c.in);
  }
}

// Deep stacks take the counted path for end tags that match nothing near the top; what they
// close must stay what the plain scan closes.
TEST(XmlReader, LenientEndTagsUnderADeepStack) {
  auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string opens = "<r>" + repeat("<a>", 70);
  const std::string seen = "<r> " + repeat("<a> ", 70);
  struct Built {
    std::string in, want;
  };
  const Built cases[] = {
      {opens + "</z><b></a></r>x", seen + "<b> </b> </a> " + repeat("</a> ", 69) + "</r> T\"x\""},
      {opens + "</z>" + repeat("</a>", 70) + "</z></a></r>", seen + repeat("</a> ", 70) + "</r>"},
      {opens + "</z>" + repeat("<c>", 80) + "</y></a></r>",
       seen + repeat("<c> ", 80) + repeat("</c> ", 80) + "</a> " + repeat("</a> ", 69) + "</r>"},
  };
  for (const Built& c : cases) EXPECT_EQ(events(c.in, Profile::Lenient), c.want) << c.in.substr(0, 40);
}

TEST(XmlReader, LenientTagReportsAtMostTheCapOfAttributes) {
  std::string in = "<a";
  for (std::size_t i = 0; i < kMaxLenientAttrs + 3; ++i) in += " x=\"&amp;\"";
  in += "/><b y=\"&lt;\"/>";
  Reader r(in, Profile::Lenient);
  const Event& a = r.next();
  ASSERT_EQ(a.kind, Kind::Start);
  ASSERT_EQ(a.attrs.size(), kMaxLenientAttrs);
  EXPECT_EQ(a.attrs.back().value, "&");
  EXPECT_EQ(r.next().kind, Kind::End);
  const Event& b = r.next();
  ASSERT_EQ(b.attrs.size(), 1u);
  EXPECT_EQ(b.attrs[0].value, "<");
}

TEST(XmlReader, ViewsPointIntoTheInputWhenNothingChanges) {
  std::string in = "<row r=\"1\"><c r=\"A1\"><v>42</v></c></row>";
  Reader r(in);
  const Event& s = r.next();
  ASSERT_EQ(s.kind, Kind::Start);
  EXPECT_GE(s.attrs[0].value.data(), in.data());
  EXPECT_LT(s.attrs[0].value.data(), in.data() + in.size());
  r.next();
  r.next();
  const Event& t = r.next();
  ASSERT_EQ(t.kind, Kind::Text);
  EXPECT_EQ(t.text.data(), in.data() + in.find("42"));
  EXPECT_EQ(local_name("x:y:z"), "y:z");
  EXPECT_EQ(local_name("xmlns"), "xmlns");
}

TEST(XmlReader, ManyAttributesAndDeepNestingStayFast) {
  std::string in = "<a";
  for (int i = 0; i < 20000; ++i) in += " a" + std::to_string(i) + "=\"1\"";
  in += " a7=\"x\"/>";
  EXPECT_EQ(events(in), "ERR");

  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<d>";
  for (int i = 0; i < 200000; ++i) deep += "</d>";
  Reader r(deep);
  std::size_t starts = 0;
  for (;;) {
    const Event& e = r.next();
    if (e.kind == Kind::Eof || e.kind == Kind::Error) {
      EXPECT_EQ(e.kind, Kind::Eof);
      break;
    }
    starts += e.kind == Kind::Start;
  }
  EXPECT_EQ(starts, 200000u);
}

TEST(XmlReader, BillionLaughsIsNeverExpanded) {
  std::string in = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  in += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
  for (int i = 2; i <= 9; ++i) {
    in += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) in += "&lol" + std::to_string(i - 1) + ";";
    in += "\">";
  }
  in += "]><lolz>&lol9;</lolz>";
  EXPECT_EQ(events(in), "<lolz> ERR");
  EXPECT_EQ(events(in, Profile::Lenient), "<lolz> T\"&lol9;\" </lolz>");
}

}  // namespace
}  // namespace plattform::xml
