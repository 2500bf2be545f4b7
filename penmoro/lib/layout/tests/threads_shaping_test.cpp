// Paragraphs shaped on several threads, each with its own font library: the flow gets the
// texts it would have made itself, and the PDF is the file of one thread byte for byte.
#include <gtest/gtest.h>

#include <random>

#include "ahead.h"
#include "fixture.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/pdf.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

const char* const kWords[] = {"lorem",  "ipsum",  "dolor",  "sit",     "amet",        "consectetur", "adipiscing",
                              "elit",   "sed",    "tempor", "magna",   "aliqua",      "Überprüfung", "Straße",
                              "Grüße",  "çalışma", "źdźbło", "Ελλάδα", "Привет",      "ภาษาไทย",     "→",
                              "½",      "ﬁnal",   "e\u0301t\u0301e", "minim", "veniam", "ქართული", "नमस्ते"};

std::string sentence(std::mt19937& rnd, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += kWords[rnd() % std::size(kWords)];
  }
  return s + ".";
}

// A long report of the kind people write: chapters and sections, paragraphs of runs in bold,
// italic and other sizes and fonts, bulleted and numbered lists, tab stops, tables, a header
// and a footer, empty paragraphs; characters from several scripts, so that fallback faces are
// needed.
penmoro::doc::Doc long_report(int sections) {
  std::mt19937 rnd(7);
  penmoro::doc::Doc d;
  d.body.clear();
  for (int s = 0; s < sections; ++s) {
    if (s % 10 == 0) {
      penmoro::doc::Para h = para("Kapitel " + std::to_string(s / 10 + 1));
      h.style = penmoro::doc::Style::Heading1;
      d.body.push_back(h);
    }
    penmoro::doc::Para h = para("Abschnitt " + std::to_string(s + 1));
    h.style = penmoro::doc::Style::Heading2;
    d.body.push_back(h);
    for (int k = 0; k < 3; ++k) {
      penmoro::doc::Para p = para(sentence(rnd, 8) + " ");
      for (int r = 0; r < 5; ++r) {
        penmoro::doc::Run run;
        run.text = sentence(rnd, 6 + static_cast<int>(rnd() % 9)) + " ";
        run.format.bold = r == 1;
        run.format.italic = r == 3;
        if (r == 4) run.format.size = 12;
        if (r == 2 && s % 3 == 0) run.format.font = penmoro::doc::share("Times New Roman");
        p.runs.push_back(run);
      }
      if (k == 1) p.align = penmoro::doc::Align::Justify;
      if (k == 2) p.indent_first = 18;
      d.body.push_back(p);
    }
    d.body.push_back(penmoro::doc::Para{});  // empty
    for (int k = 0; k < 3; ++k) {
      penmoro::doc::Para item = para(sentence(rnd, 8));
      item.list = penmoro::doc::List{s % 2 ? penmoro::doc::ListKind::Bullet : penmoro::doc::ListKind::Numbered, 0};
      d.body.push_back(item);
    }
    penmoro::doc::Para tabbed = para("Posten\t" + std::to_string(s * 7) + "\tEnde");
    tabbed.tabs = {penmoro::doc::TabStop{200, penmoro::doc::TabAlign::Right, true}};
    d.body.push_back(tabbed);
    if (s % 5 == 2) {
      for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t c = 0; c < 3; ++c) {
          penmoro::doc::Para cell = para(sentence(rnd, 3));
          cell.cell = penmoro::doc::CellRef{static_cast<std::uint32_t>(s), r, c};
          d.body.push_back(cell);
        }
    }
  }
  d.header = {para("Langer Bericht\tEntwurf")};
  d.footer = {para("Vertraulich")};
  return d;
}

// Taken in body order as the flow takes them, every text made on another thread is the one
// the flow's own library makes, glyph for glyph, faces included; and most are made there.
TEST(ShapingThreads, TextsMadeAheadAreTheFlowsOwn) {
  const penmoro::doc::Doc d = long_report(40);
  const auto& [top, right, bottom, left] = d.margins;
  const float content = d.page_width - left - right;
  ShapeAhead ahead(fonts().context, fonts().set, d, content, 1, 3);
  std::size_t eligible = 0;
  for (const penmoro::doc::Para& p : d.body) {
    const float indent = drawn_indents(p, false).left;
    std::optional<Galley> made = ahead.take(p, content - indent, indent);
    if (p.cell) {
      EXPECT_FALSE(made);
      continue;
    }
    ++eligible;
    Galley own = galley(fonts().context, fonts().set, d, p, std::nullopt, content - indent, indent, 1);
    if (!made) continue;
    ASSERT_EQ(made->text->glyphs.size(), own.text->glyphs.size()) << p.text();
    EXPECT_TRUE(made->text->glyphs == own.text->glyphs) << p.text();
    EXPECT_TRUE(made->text->rows == own.text->rows) << p.text();
    EXPECT_TRUE(made->text->job.sections == own.text->job.sections) << p.text();
    EXPECT_EQ(made->text->height, own.text->height);
    EXPECT_TRUE(made->leaders == own.leaders) << p.text();
  }
  // The flow does not wait for the workers here, so it may overtake them now and then.
  EXPECT_GT(ahead.taken(), eligible / 2);
}

// The exported file is the same with one shaping thread and with several.
TEST(ShapingThreads, PdfIsTheFileOfOneThread) {
  const penmoro::doc::Doc d = long_report(120);
  auto undated = [](std::string s) {
    const std::size_t at = s.find("/CreationDate (");
    if (at != std::string::npos) s.erase(at, s.find(')', at) - at);
    return s;
  };
  auto one = export_pdf(fonts().context, fonts().set, d, 1);
  ASSERT_TRUE(one) << one.error().message;
  EXPECT_GT(one->size(), 100000u);
  for (unsigned threads : {2u, 4u}) {
    auto several = export_pdf(fonts().context, fonts().set, d, threads);
    ASSERT_TRUE(several) << several.error().message;
    EXPECT_EQ(undated(*several).size(), undated(*one).size()) << threads;
    EXPECT_TRUE(undated(*several) == undated(*one)) << threads;
  }
}

}  // namespace
}  // namespace penmoro::layout
