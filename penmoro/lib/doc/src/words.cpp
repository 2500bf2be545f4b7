// Words and characters of the body: the word under the caret, word-wise steps, finding and
// replacing, case changes that keep every position valid, counts and the page-number footer.
#include "chars.h"
#include "penmoro/doc/model.h"

namespace penmoro::doc {

namespace {

bool word_char(char32_t c) { return c == '-' || c == '_' || chars::is_alnum(c); }
bool ends_sentence(char32_t c) { return c == '.' || c == '!' || c == '?'; }

// One character to one: A to Z and everything from U+00C0 on are lower-cased.
char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0) return chars::fold_first(c);
  return c;
}

}  // namespace

std::pair<Pos, Pos> Doc::word_at(std::size_t para, std::size_t offset) const {
  const std::u32string c = plattform::decode_utf8(body[para].text());
  const std::size_t n = c.size();
  const std::size_t o = std::min(offset, n);
  const bool in_word = (o < n && word_char(c[o])) || (o > 0 && word_char(c[o - 1]));
  if (!in_word) return {{para, o}, {para, std::min(o + 1, n)}};
  std::size_t start = o, end = o;
  while (start > 0 && word_char(c[start - 1])) --start;
  while (end < n && word_char(c[end])) ++end;
  return {{para, start}, {para, end}};
}

Pos Doc::word_step(std::size_t para, std::size_t offset, bool forward) const {
  const std::u32string c = plattform::decode_utf8(body[para].text());
  const std::size_t n = c.size();
  std::size_t o = std::min(offset, n);
  if (forward) {
    if (o >= n) return para + 1 < body.size() ? Pos{para + 1, 0} : Pos{para, o};
    while (o < n && !chars::is_alnum(c[o])) ++o;
    while (o < n && chars::is_alnum(c[o])) ++o;
    return {para, o};
  }
  if (o == 0) return para > 0 ? Pos{para - 1, body[para - 1].len()} : Pos{0, 0};
  while (o > 0 && !chars::is_alnum(c[o - 1])) --o;
  while (o > 0 && chars::is_alnum(c[o - 1])) --o;
  return {para, o};
}

std::vector<std::pair<Pos, Pos>> Doc::find_all(std::string_view needle, bool match_case) const {
  std::vector<std::pair<Pos, Pos>> out;
  std::u32string nd = plattform::decode_utf8(needle);
  if (nd.empty()) return out;
  if (!match_case)
    for (char32_t& c : nd) c = fold(c);
  for (std::size_t p = 0; p < body.size(); ++p) {
    std::u32string text = plattform::decode_utf8(body[p].text());
    if (!match_case)
      for (char32_t& c : text) c = fold(c);
    std::size_t i = 0;
    while (i + nd.size() <= text.size()) {
      if (text.compare(i, nd.size(), nd) == 0) {
        out.push_back({{p, i}, {p, i + nd.size()}});
        i += nd.size();
      } else {
        ++i;
      }
    }
  }
  return out;
}

std::size_t Doc::replace_all(std::string_view needle, std::string_view replacement, bool match_case) {
  const auto matches = find_all(needle, match_case);
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    const CharFormat format = body[it->first.para].fmt_at(it->first.offset + 1);
    delete_range(it->first, it->second);
    insert(it->first.para, it->first.offset, replacement, format);
  }
  return matches.size();
}

void Doc::change_case(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2, std::uint8_t mode) {
  if (p2 < p1 || mode > case_mode::TOGGLE) return;
  for (std::size_t i = p1; i <= p2 && i < body.size(); ++i) {
    Para& para = body[i];
    const std::size_t n = para.len();
    const std::size_t from = std::min(i == p1 ? o1 : 0, n);
    const std::size_t to = std::max(from, std::min(i == p2 ? o2 : n, n));
    bool word_start = true, sentence_start = true;
    if (i == p1 && from > 0) {
      const std::u32string before = plattform::decode_utf8(para.text()).substr(0, from);
      word_start = !chars::is_alnum(before.back());
      std::size_t k = before.size();
      while (k > 0 && plattform::unicode_space(before[k - 1])) --k;
      sentence_start = k == 0 || ends_sentence(before[k - 1]);
    }
    const std::size_t a = para.cut(from);
    const std::size_t b = para.cut(to);
    for (std::size_t r = a; r < b; ++r) {
      Run& run = para.runs[r];
      if (!run.plain()) continue;
      std::u32string cs = plattform::decode_utf8(run.text);
      for (char32_t& c : cs) {
        const char32_t orig = c;
        bool upper = false;
        switch (mode) {
          case case_mode::SENTENCE: upper = sentence_start && chars::is_alnum(orig); break;
          case case_mode::LOWER: upper = false; break;
          case case_mode::UPPER: upper = true; break;
          case case_mode::TITLE: upper = word_start; break;
          case case_mode::TOGGLE: upper = chars::is_lowercase(orig); break;
        }
        c = upper ? chars::to_upper(orig) : chars::to_lower(orig);
        if (chars::is_alnum(orig)) {
          word_start = false;
          sentence_start = false;
        } else {
          word_start = true;
          if (ends_sentence(orig)) sentence_start = true;
        }
      }
      run.text = plattform::encode_utf8(cs);
    }
    para.normalize();
  }
}

std::size_t Doc::char_count() const {
  std::size_t n = 0;
  for (const Para& p : body)
    for (const Run& r : p.runs)
      for (char32_t c : plattform::decode_utf8(r.text))
        if (c != U'\n' && c != U'\uFFFC') ++n;
  return n;
}

std::size_t Doc::word_count() const {
  std::size_t n = 0;
  for (const Para& p : body) {
    bool in_piece = false, has_alnum = false;
    for (char32_t c : plattform::decode_utf8(p.text())) {
      if (plattform::unicode_space(c)) {
        if (in_piece && has_alnum) ++n;
        in_piece = has_alnum = false;
      } else {
        in_piece = true;
        has_alnum = has_alnum || chars::is_alnum(c);
      }
    }
    if (in_piece && has_alnum) ++n;
  }
  return n;
}

void Doc::set_page_numbers(std::optional<Align> align) {
  std::erase_if(footer, [](const Para& p) {
    for (const Run& r : p.runs)
      if (r.field == FieldKind::Page) return true;
    return false;
  });
  if (!align) return;
  Para p;
  p.runs[0].text = "1";
  p.runs[0].field = FieldKind::Page;
  p.align = *align;
  p.space_after = 0.0f;
  footer.push_back(std::move(p));
}

}  // namespace penmoro::doc
