// Random edit sequences against the model's invariants: after every operation the body is
// tidy, runs are normalised, table ids unique, pictures and fields whole, answers valid.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "penmoro/doc/model.h"
#include "penmoro/doc/text.h"
#include "support.h"

namespace penmoro::doc {
namespace {

// Empty text when the invariants hold, else what is broken.
std::string broken(const Doc& d) {
  std::ostringstream out;
  if (d.body.empty()) return "body is empty";
  if (d.body.back().cell) out << "body ends in a table; ";
  auto check_list = [&](const std::vector<Para>& list, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Para& p = list[i];
      if (p.runs.empty()) out << name << " " << i << " has no run; ";
      for (std::size_t k = 0; k < p.runs.size(); ++k) {
        const Run& r = p.runs[k];
        if (k > 0 && r.plain() && p.runs[k - 1].plain() && r.format == p.runs[k - 1].format)
          out << name << " " << i << " runs " << k << " should merge; ";
        if (r.plain() && r.text.empty() && p.runs.size() > 1)
          out << name << " " << i << " keeps an empty run; ";
        if (r.image && r.text != OBJECT_CHAR) out << name << " " << i << " picture text merged; ";
        if (r.field && r.text != "1") out << name << " " << i << " field text merged; ";
      }
    }
  };
  check_list(d.body, "body");
  check_list(d.header, "header");
  check_list(d.footer, "footer");
  std::set<std::uint32_t> ids;
  for (const Table& t : d.tables)
    if (!ids.insert(t.id).second) out << "table id " << t.id << " twice; ";
  for (std::size_t i = 0; i < d.body.size(); ++i)
    if (d.body[i].cell && !ids.count(d.body[i].cell->table))
      out << "paragraph " << i << " names a missing table; ";
  return out.str();
}

bool valid(const Doc& d, Pos p) { return d.clamp(p.para, p.offset) == p; }

struct Fuzzer {
  std::mt19937 rng;
  explicit Fuzzer(unsigned seed) : rng(seed) {}

  std::size_t below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

  Pos pos(const Doc& d) {
    const std::size_t p = below(d.body.size());
    return {p, below(d.body[p].len() + 1)};
  }

  std::string text() {
    static const char* pieces[] = {"a", "b", "Straße", "ğ", " ", "\n", "\t", "xyz", "İ", "ż", "."};
    std::string s;
    for (std::size_t n = below(4); n > 0; --n) s += pieces[below(std::size(pieces))];
    return s;
  }

  CharFormat format() {
    CharFormat f;
    f.bold = below(2);
    f.italic = below(3) == 0;
    if (below(4) == 0) f.link = share("https://example.org");
    if (below(4) == 0) f.font = share(below(2) ? "Georgia" : "Arial");
    return f;
  }
};

TEST(Property, RandomEditsKeepInvariants) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    Fuzzer fz(seed);
    Doc d;
    auto picture = Image::create(testing::png_bytes("x"), 10, 10);
    std::string last;
    for (int step = 0; step < 80; ++step) {
      const Pos a = fz.pos(d);
      Pos b = fz.pos(d);
      std::optional<Pos> answer;
      const int op = static_cast<int>(fz.below(15));
      switch (op) {
        case 0: case 1: answer = d.insert(a.para, a.offset, fz.text(), fz.format()); break;
        case 2: answer = d.insert_plain(a.para, a.offset, fz.text(), fz.format()); break;
        case 3: answer = d.insert_image(a.para, a.offset, picture); break;
        case 4: answer = d.split(a.para, a.offset); break;
        case 5: answer = d.join_back(a.para); break;
        case 6: answer = d.delete_range(a, b); break;
        case 7: {
          const Pos s = std::min(a, b), e = std::max(a, b);
          const Doc f = d.fragment(s.para, s.offset, e.para, e.offset);
          const Pos at = fz.pos(d);
          answer = d.paste(at.para, at.offset, f);
          break;
        }
        case 8:
          answer = d.insert_table(a.para, a.offset, static_cast<std::uint32_t>(1 + fz.below(3)),
                                  static_cast<std::uint32_t>(1 + fz.below(3)));
          break;
        case 9: answer = d.table_edit(a.para, a.offset, static_cast<std::uint8_t>(fz.below(7))); break;
        case 10:
          if (auto s = d.next_cell(a.para, a.offset, fz.below(2))) {
            ASSERT_TRUE(valid(d, s->anchor) && valid(d, s->caret)) << seed << ":" << step;
          }
          break;
        case 11: d.replace_all(fz.below(2) ? "a" : "ß", fz.text(), fz.below(2)); break;
        case 12: {
          const Pos s = std::min(a, b), e = std::max(a, b);
          d.change_case(s.para, s.offset, e.para, e.offset, static_cast<std::uint8_t>(fz.below(5)));
          break;
        }
        case 13: d.set_page_numbers(fz.below(2) ? std::optional<Align>(Align::Center) : std::nullopt); break;
        default: {
          auto w = d.word_at(a.para, a.offset);
          EXPECT_TRUE(valid(d, w.first) && valid(d, w.second));
          EXPECT_TRUE(valid(d, d.word_step(a.para, a.offset, fz.below(2))));
        }
      }
      const std::string problem = broken(d);
      ASSERT_EQ(problem, "") << "seed " << seed << " step " << step << " op " << op << " after " << last;
      if (answer) {
        ASSERT_TRUE(valid(d, *answer)) << "seed " << seed << " step " << step << " op " << op;
      }
      last = std::to_string(op);
    }
  }
}

// The waiting format of an empty paragraph is the one thing a cut and paste may change:
// Enter and deleting give it the typing format, which drops links.
Doc without_empty_formats(Doc d) {
  for (Para& p : d.body)
    if (p.runs.size() == 1 && p.runs[0].plain() && p.runs[0].text.empty()) p.runs[0].format = {};
  return d;
}

TEST(Property, FragmentPastedBackRestoresDocument) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Fuzzer fz(seed);
    Doc d;
    for (int i = 0; i < 12; ++i) {
      const Pos a = fz.pos(d);
      if (fz.below(3) == 0) d.split(a.para, a.offset);
      else d.insert(a.para, a.offset, fz.text(), fz.format());
      d.body[fz.below(d.body.size())].style = static_cast<Style>(fz.below(8));
    }
    const Pos a = fz.pos(d), b = fz.pos(d);
    const Pos s = std::min(a, b), e = std::max(a, b);
    Doc cut = d;
    const Doc f = cut.fragment(s.para, s.offset, e.para, e.offset);
    EXPECT_EQ(cut.plain(s.para, s.offset, e.para, e.offset), f.plain(0, 0, f.body.size() - 1, f.body.back().len()));
    cut.delete_range(s, e);
    cut.paste(s.para, s.offset, f);
    EXPECT_EQ(without_empty_formats(cut), without_empty_formats(d)) << "seed " << seed;
  }
}

TEST(Property, ReadersTakeAnyBytes) {
  std::mt19937 rng(7);
  const std::string alphabet = "<>/&;# *_`-.1 \n\r\tpbrlihead\xC3\xA4\xFF\x80";
  for (int round = 0; round < 300; ++round) {
    std::string s;
    const std::size_t n = rng() % 200;
    for (std::size_t i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
    const Doc md = text::read_markdown(s);
    ASSERT_EQ(broken(md), "") << s;
    Doc html;
    html.insert_plain(0, 0, text::strip_html(s), {});
    ASSERT_EQ(broken(html), "") << s;
    // What we write reads back without breaking anything either.
    ASSERT_EQ(broken(text::read_markdown(text::write_markdown(md))), "") << s;
    EXPECT_FALSE(text::write_html(md).empty());
  }
}

}  // namespace
}  // namespace penmoro::doc
