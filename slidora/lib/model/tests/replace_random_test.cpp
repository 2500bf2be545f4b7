// Random sequences of edits on a text body checked against a plain model: a list of
// characters with their style number, where a line feed stands for a paragraph end and
// carries its paragraph's properties (here, the list level).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "slidora/model/text.h"
#include "plattform/utf8.h"
#include "support.h"

namespace slidora::model {
namespace {

const RunStyle& style_of(int n) {
  static const std::vector<RunStyle> STYLES = [] {
    RunStyle b;
    b.bold = true;
    RunStyle c;
    c.color = Color::Theme{Slot::Accent2, -0.25f, 255};
    return std::vector<RunStyle>{RunStyle{}, b, c};
  }();
  return STYLES[static_cast<std::size_t>(n)];
}

struct Elem {
  char32_t c;  // U'\n': a paragraph end
  int tag;     // a character's style number, or a paragraph end's level
};

struct Oracle {
  std::vector<Elem> elems;
  int trailing_level = 0;

  std::size_t replace(std::size_t start, std::size_t end, const std::u32string& text, int style) {
    const std::size_t n = elems.size();
    const std::size_t s = std::min(start, n), e = std::min(std::max(end, s), n);
    // The paragraph the start lies in: the one after the paragraph ends before it.
    std::size_t para = 0;
    for (std::size_t i = 0; i < s; ++i) para += elems[i].c == U'\n';
    int level = trailing_level;
    for (std::size_t i = 0, k = 0; i < n; ++i) {
      if (elems[i].c != U'\n') continue;
      if (k++ == para) {
        level = elems[i].tag;
        break;
      }
    }
    std::vector<Elem> in;
    for (char32_t c : text) {
      if (c == U'\r') continue;
      in.push_back(c == U'\n' || c == 0x2029 ? Elem{U'\n', level} : Elem{c, style});
    }
    elems.erase(elems.begin() + static_cast<std::ptrdiff_t>(s), elems.begin() + static_cast<std::ptrdiff_t>(e));
    elems.insert(elems.begin() + static_cast<std::ptrdiff_t>(s), in.begin(), in.end());
    return s + in.size();
  }

  std::string plain() const {
    std::string out;
    for (const Elem& x : elems) plattform::append_utf8(out, x.c);
    return out;
  }
};

// Checks the body against the model; the first difference is reported.
void expect_same(const TextBody& body, const Oracle& model, int step) {
  SCOPED_TRACE("step " + std::to_string(step));
  ASSERT_EQ(body.plain(), model.plain());
  std::size_t i = 0;
  for (std::size_t k = 0; k < body.paras.size(); ++k) {
    const Para& p = body.paras[k];
    for (std::size_t r = 0; r < p.runs.size(); ++r) {
      const Run& run = p.runs[r];
      ASSERT_FALSE(run.text.empty()) << "an empty run in paragraph " << k;
      if (r > 0) {
        ASSERT_FALSE(p.runs[r - 1].style == run.style) << "unmerged runs in paragraph " << k;
      }
      for (char32_t c : plattform::decode_utf8(run.text)) {
        ASSERT_LT(i, model.elems.size());
        ASSERT_EQ(model.elems[i].c, c);
        ASSERT_EQ(style_of(model.elems[i].tag), run.style) << "character " << i;
        ++i;
      }
    }
    ASSERT_EQ(p.end, p.runs.empty() ? p.end : p.runs.back().style) << "paragraph " << k;
    const bool last = k + 1 == body.paras.size();
    const int level = last ? model.trailing_level : model.elems[i].tag;
    ASSERT_EQ(p.level(), level) << "paragraph " << k;
    if (!last) {
      ASSERT_EQ(model.elems[i].c, U'\n');
      ++i;
    }
  }
  ASSERT_EQ(i, model.elems.size());
}

TEST(TextBodyReplace, RandomEditsAgreeWithAPlainModel) {
  std::mt19937 rng(20261217);
  auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::u32string alphabet = U"abé€😀 \n\n\r\x2029";

  TextBody body = testing::plain_body({"ab", "cd"});
  body.paras[0].set_level(1);
  body.paras[1].set_level(2);
  Oracle model;
  model.elems = {{U'a', 0}, {U'b', 0}, {U'\n', 1}, {U'c', 0}, {U'd', 0}};
  model.trailing_level = 2;

  for (int step = 0; step < 2000; ++step) {
    const std::size_t n = model.elems.size();
    // Start and end may lie past the end and in either order.
    std::size_t start = below(n + 3), end = below(n + 3);
    if (below(4) == 0) end = start;
    std::u32string text;
    const std::size_t len = n > 60 ? below(3) : below(6);
    for (std::size_t k = 0; k < len; ++k) text += alphabet[below(alphabet.size())];
    const int style = static_cast<int>(below(3));

    const std::size_t want = model.replace(start, end, text, style);
    const std::size_t got = body.replace(start, end, plattform::encode_utf8(text), style_of(style));
    ASSERT_EQ(got, want) << "step " << step;
    expect_same(body, model, step);
    if (::testing::Test::HasFatalFailure()) return;
    // Now and then a new paragraph level, so that the levels tell the paragraphs apart.
    if (below(8) == 0) {
      const std::size_t k = below(body.paras.size());
      const auto level = static_cast<std::uint8_t>(10 + below(50));
      body.paras[k].set_level(level);
      std::size_t seen = 0;
      bool done = false;
      for (Elem& x : model.elems)
        if (x.c == U'\n' && seen++ == k) {
          x.tag = level;
          done = true;
          break;
        }
      if (!done) model.trailing_level = level;
    }
  }
}

TEST(TextBodySetPlain, RandomTextsKeepThePlainText) {
  std::mt19937 rng(7);
  auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::u32string alphabet = U"abcé😀 \n";
  TextBody body = TextBody::plain_text("start", testing::bold());
  std::u32string text = U"start";
  for (int step = 0; step < 500; ++step) {
    // Small changes of the previous text, as typing makes them.
    const std::size_t at = below(text.size() + 1);
    const std::size_t cut = std::min(below(3), text.size() - at);
    std::u32string put;
    for (std::size_t k = below(3); k > 0; --k) put += alphabet[below(alphabet.size())];
    text = text.substr(0, at) + put + text.substr(at + cut);
    if (text.size() > 80) text.resize(40);
    body.set_plain(plattform::encode_utf8(text));
    ASSERT_EQ(body.plain(), plattform::encode_utf8(text)) << "step " << step;
    for (const Para& p : body.paras)
      for (const slidora::model::Run& r : p.runs) ASSERT_FALSE(r.text.empty()) << "step " << step;
  }
}

// `replace` as its definition reads: flatten, splice the list, rebuild.
std::size_t replace_by_flattening(TextBody& body, std::size_t start, std::size_t end, std::string_view text,
                                  const RunStyle& style) {
  Flat flat = body.flatten();
  const std::size_t n = flat.list.size();
  const std::size_t s = std::min(start, n), e = std::min(std::max(end, s), n);
  const Para tmpl = body.paras[body.locate(s).first].props();
  std::vector<Ch> in;
  for (char32_t c : plattform::decode_utf8(text)) {
    if (c == U'\r') continue;
    in.push_back(c == U'\n' || c == 0x2029 ? Ch{Ch::ParaEnd{tmpl}} : Ch{Ch::Char{c, style}});
  }
  flat.list.erase(flat.list.begin() + static_cast<std::ptrdiff_t>(s), flat.list.begin() + static_cast<std::ptrdiff_t>(e));
  flat.list.insert(flat.list.begin() + static_cast<std::ptrdiff_t>(s), in.begin(), in.end());
  body.rebuild(flat.list, flat.trailing);
  return s + in.size();
}

// Bodies as files bring them: empty runs, neighbours of equal style, paragraphs without runs
// and with their own end styles; the edit must come out as flattening and rebuilding give it.
TEST(TextBodyReplace, AgreesWithFlattenAndRebuildOnUntidyBodies) {
  std::mt19937 rng(99);
  auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::vector<std::string> samples{"", "a", "bc", "ü€", "😀x", "\r"};
  for (int round = 0; round < 400; ++round) {
    TextBody body;
    body.paras.clear();
    for (std::size_t k = below(4) + 1; k > 0; --k) {
      Para p;
      p.set_level(static_cast<std::uint8_t>(below(5)));
      p.set_align(static_cast<Align>(below(4)));
      for (std::size_t r = below(4); r > 0; --r)
        p.runs.push_back(slidora::model::Run{samples[below(samples.size())], style_of(static_cast<int>(below(3)))});
      p.end = style_of(static_cast<int>(below(3)));  // not synchronised: as a file may have it
      body.paras.push_back(std::move(p));
    }
    const std::size_t n = body.plain().size() + 2;
    const std::size_t start = below(n), end = below(n);
    std::string text;
    for (std::size_t k = below(4); k > 0; --k) text += std::vector<std::string>{"x", "\n", "é", "\r", "\xE2\x80\xA9"}[below(5)];
    const RunStyle& style = style_of(static_cast<int>(below(3)));

    TextBody want = body;
    const std::size_t want_pos = replace_by_flattening(want, start, end, text, style);
    const std::size_t got_pos = body.replace(start, end, text, style);
    ASSERT_EQ(got_pos, want_pos) << "round " << round;
    ASSERT_EQ(body, want) << "round " << round;
  }
}

}  // namespace
}  // namespace model
