// The multi-line editor's rows, stops and words; the characters' classes come from ICU.
#include "look/text_flow.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace look::flow {

namespace {

bool blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool hyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2013; }

// The start of the combining sequence `pos` lies in.
std::size_t sequence_start(std::u32string_view text, std::size_t pos) {
  while (pos > 0 && pos < text.size() && joins_previous(text[pos])) --pos;
  return pos;
}

}  // namespace

bool joins_previous(char32_t c) {
  if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
  const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool word_char(char32_t c) { return c == U'_' || u_isalnum(static_cast<UChar32>(c)) || joins_previous(c); }

std::vector<Row> wrap(std::u32string_view text, std::span<const float> advance, float width) {
  std::vector<Row> rows;
  const std::size_t n = text.size();
  std::size_t start = 0;
  while (true) {
    float x = 0;
    std::size_t after_break = 0;  // the first character after the row's last break chance; 0: none
    std::size_t j = start;
    bool pushed = false;
    while (j < n) {
      const char32_t c = text[j];
      if (c == U'\n') {
        rows.push_back({start, j, false});
        start = j + 1;
        pushed = true;
        break;
      }
      const float w = j < advance.size() ? advance[j] : 0.0f;
      if (blank(c)) {
        x += w;
        after_break = j + 1;
        ++j;
        continue;
      }
      if (x + w > width && j > start && !joins_previous(c)) {
        std::size_t end = after_break > start ? after_break : sequence_start(text, j);
        if (end <= start) end = j;
        rows.push_back({start, end, true});
        start = end;
        pushed = true;
        break;
      }
      x += w;
      ++j;
      if (hyphen(c) && j < n && !blank(text[j])) after_break = j;
    }
    if (!pushed) {
      rows.push_back({start, n, false});
      return rows;
    }
  }
}

std::size_t next_stop(std::u32string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  ++pos;
  while (pos < text.size() && joins_previous(text[pos])) {
    // A joiner binds the character after it too.
    pos += text[pos] == 0x200D && pos + 1 < text.size() ? 2 : 1;
  }
  return std::min(pos, text.size());
}

std::size_t previous_stop(std::u32string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && (joins_previous(text[pos]) || text[pos - 1] == 0x200D)) --pos;
  return pos;
}

std::size_t word_right(std::u32string_view text, std::size_t pos) {
  const std::size_t n = text.size();
  pos = std::min(pos, n);
  while (pos < n && (blank(text[pos]) || text[pos] == U'\n')) ++pos;
  if (pos < n && word_char(text[pos])) {
    while (pos < n && word_char(text[pos])) ++pos;
  } else {
    while (pos < n && !word_char(text[pos]) && !blank(text[pos]) && text[pos] != U'\n') ++pos;
  }
  return pos;
}

std::size_t word_left(std::u32string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && (blank(text[pos - 1]) || text[pos - 1] == U'\n')) --pos;
  if (pos > 0 && word_char(text[pos - 1])) {
    while (pos > 0 && word_char(text[pos - 1])) --pos;
  } else {
    while (pos > 0 && !word_char(text[pos - 1]) && !blank(text[pos - 1]) && text[pos - 1] != U'\n') --pos;
  }
  return sequence_start(text, pos);
}

std::pair<std::size_t, std::size_t> word_at(std::u32string_view text, std::size_t pos) {
  const std::size_t n = text.size();
  if (n == 0) return {0, 0};
  pos = std::min(pos, n);
  // At the text's or a line's end, the character before counts.
  if (pos == n || text[pos] == U'\n') {
    if (pos == 0 || text[pos - 1] == U'\n') return {pos, pos};
    --pos;
  }
  pos = sequence_start(text, pos);
  auto same = [&](char32_t c) {
    if (word_char(text[pos])) return word_char(c);
    if (blank(text[pos])) return blank(c);
    return false;
  };
  std::size_t a = pos, b = next_stop(text, pos);
  if (word_char(text[pos]) || blank(text[pos])) {
    while (a > 0 && same(text[a - 1])) --a;
    while (b < n && same(text[b])) ++b;
  }
  return {a, b};
}

std::pair<std::size_t, std::size_t> line_at(std::u32string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  std::size_t a = pos, b = pos;
  while (a > 0 && text[a - 1] != U'\n') --a;
  while (b < text.size() && text[b] != U'\n') ++b;
  return {a, b};
}

std::size_t row_of(std::span<const Row> rows, std::size_t pos) {
  // The last row starting at or before pos.
  const auto it = std::upper_bound(rows.begin(), rows.end(), pos, [](std::size_t p, const Row& r) { return p < r.start; });
  return it == rows.begin() ? 0 : static_cast<std::size_t>(it - rows.begin()) - 1;
}

std::size_t row_home(const Row& row) { return row.start; }

std::size_t row_end(std::u32string_view text, const Row& row) {
  if (!row.soft || row.end <= row.start) return row.end;
  return previous_stop(text, row.end) > row.start ? previous_stop(text, row.end) : row.end;
}

float x_in_row(std::span<const float> advance, const Row& row, std::size_t pos) {
  float x = 0;
  for (std::size_t i = row.start; i < std::min(pos, row.end) && i < advance.size(); ++i) x += advance[i];
  return x;
}

std::size_t at_x(std::u32string_view text, std::span<const float> advance, const Row& row, float x, bool nearest) {
  const std::size_t last = row_end(text, row);
  std::size_t pos = row.start;
  float left = 0;
  while (pos < last) {
    const std::size_t next = std::min(next_stop(text, pos), last);
    float w = 0;
    for (std::size_t i = pos; i < next && i < advance.size(); ++i) w += advance[i];
    if (x < left + (nearest ? w / 2 : w)) return pos;
    left += w;
    pos = next;
  }
  return last;
}

}  // namespace look::flow
