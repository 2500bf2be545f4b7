// The XML pull tokenizer: one pass over the bytes, views into them where the text needs no
// change, two reused scratch buffers otherwise. The loops index raw pointers and plain tables
// and hand long runs to memchr: even an unoptimised, sanitised build then spends no call per
// byte.
#include "plattform/xml/reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "plattform/utf8.h"

namespace plattform::xml {
namespace {

constexpr std::string_view kPredefined[][2] = {
    {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""}};

struct Tables {
  bool name_start[256]{};
  bool name[256]{};
  bool space[256]{};
  bool attr_stop[256]{};  // needs work inside an attribute value
  bool text_stop[256]{};  // ends plain text: '<', '&', '\r'
};

constexpr Tables make_tables() {
  Tables t;
  for (int c = 0; c < 256; ++c) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    t.name_start[c] = alpha || c == '_' || c == ':' || c >= 0x80;
    t.name[c] = t.name_start[c] || (c >= '0' && c <= '9') || c == '.' || c == '-';
  }
  for (char c : std::string_view(" \n\t\r")) t.space[static_cast<unsigned char>(c)] = true;
  for (char c : std::string_view("&<\r\n\t\"'")) t.attr_stop[static_cast<unsigned char>(c)] = true;
  for (char c : std::string_view("<&\r")) t.text_stop[static_cast<unsigned char>(c)] = true;
  return t;
}
constexpr Tables T = make_tables();

using UC = unsigned char;

// Where the plain text from p on ends: the first '<', '&' or '\r', or n. Looked for a window at
// a time, so that a text cut short by a reference never scans far past it.
std::size_t text_end(const char* s, std::size_t p, std::size_t n) {
  // Most texts of document parts are short (a cell's number): looked at byte by byte first,
  // which costs less than three calls of memchr.
  for (const std::size_t short_end = std::min(n, p + 16); p < short_end; ++p)
    if (T.text_stop[static_cast<unsigned char>(s[p])]) return p;
  constexpr std::size_t kWindow = 256;
  while (p < n) {
    const std::size_t w = std::min(n - p, kWindow);
    const char* b = s + p;
    const char* e = b + w;
    if (const void* q = std::memchr(b, '<', w)) e = static_cast<const char*>(q);
    if (const void* q = std::memchr(b, '&', static_cast<std::size_t>(e - b))) e = static_cast<const char*>(q);
    if (const void* q = std::memchr(b, '\r', static_cast<std::size_t>(e - b))) e = static_cast<const char*>(q);
    if (e != b + w) return static_cast<std::size_t>(e - s);
    p += w;
  }
  return n;
}

// Where the name from p on ends: the first byte that is no name character, or n. Sixteen bytes
// are classed at a time while there are that many: a byte loop mispredicts its end at every
// name, and a part is mostly names and short values.
inline std::size_t name_end(const char* s, std::size_t p, std::size_t n) {
#if defined(__SSE2__)
  // Names of one or two characters, most of a worksheet's, end before a vector is worth loading.
  for (const std::size_t short_end = std::min(n, p + 2); p < short_end; ++p)
    if (!T.name[static_cast<unsigned char>(s[p])]) return p;
  if (n - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    auto in_range = [](__m128i v, char lo, char count) {  // lo <= v < lo + count, bytes unsigned
      const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(lo));
      return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(count - 1))), d);
    };
    // Letters, "-./0-9:" without '/', '_' and every byte from 0x80 on.
    __m128i name = in_range(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 26);
    name = _mm_or_si128(name, _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('/')), in_range(x, '-', 14)));
    name = _mm_or_si128(name, _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')), _mm_cmplt_epi8(x, _mm_setzero_si128())));
    const unsigned stop = ~static_cast<unsigned>(_mm_movemask_epi8(name)) & 0xFFFFu;
    if (stop != 0) return p + static_cast<std::size_t>(__builtin_ctz(stop));
    p += 16;
  }
#endif
  while (p < n && T.name[static_cast<unsigned char>(s[p])]) ++p;
  return p;
}

// Where the plain part of an attribute value from p on ends: the first quote, '&', '<', tab or
// line end, or n. Sixteen bytes at a time while there are that many.
inline std::size_t value_end(const char* s, std::size_t p, std::size_t n) {
#if defined(__SSE2__)
  while (n - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
    auto eq = [&](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_or_si128(eq('"'), eq('\'')), _mm_or_si128(eq('&'), eq('<'))),
                                     _mm_or_si128(_mm_or_si128(eq('\r'), eq('\n')), eq('\t')));
    if (const int m = _mm_movemask_epi8(hit)) return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    p += 16;
  }
#endif
  while (p < n && !T.attr_stop[static_cast<unsigned char>(s[p])]) ++p;
  return p;
}

// Equality of two names; names are short, so a plain loop beats calling memcmp.
inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
inline unsigned char u8(char c) { return static_cast<unsigned char>(c); }

bool is_xml_char(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Length of the valid UTF-8 sequence at s[i], or 0. With `xml_chars` the control characters
// and U+FFFE/U+FFFF that XML forbids count as invalid too.
std::size_t seq_len(std::string_view s, std::size_t i, bool xml_chars) {
  unsigned char c = u8(s[i]);
  std::size_t n = s.size();
  if (c < 0x80) return (xml_chars && c < 0x20 && c != 9 && c != 10 && c != 13) ? 0 : 1;
  auto cont = [&](std::size_t k) { return i + k < n && (u8(s[i + k]) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    unsigned char c1 = u8(s[i + 1]);
    if (c == 0xE0 && c1 < 0xA0) return 0;   // overlong
    if (c == 0xED && c1 >= 0xA0) return 0;  // surrogate
    if (xml_chars && c == 0xEF && c1 == 0xBF && u8(s[i + 2]) >= 0xBE) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    unsigned char c1 = u8(s[i + 1]);
    if (c == 0xF0 && c1 < 0x90) return 0;
    if (c == 0xF4 && c1 >= 0x90) return 0;
    return 4;
  }
  return 0;
}

// Offset of the first byte that is no valid (XML) UTF-8, or npos.
std::size_t find_bad(std::string_view s, bool xml_chars) {
  constexpr std::uint64_t ones = ~0ull / 255, highs = ones * 0x80;
  std::size_t i = 0, n = s.size();
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      bool has_ctl = ((w - ones * 0x20) & ~w & highs) != 0;
      if ((w & highs) == 0 && !has_ctl) {
        i += 8;
        continue;
      }
    }
    std::size_t len = seq_len(s, i, xml_chars);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

// Where a document type declaration whose body starts at `p` ends (its '>'), or npos:
// skipped whole, internal subset included; nothing in it is ever used.
std::size_t doctype_end(std::string_view in, std::size_t p) {
  const std::size_t n = in.size();
  bool subset = false;
  while (p < n) {
    char c = in[p];
    if (c == '"' || c == '\'') {
      std::size_t q = in.find(c, p + 1);
      if (q == std::string_view::npos) break;
      p = q + 1;
    } else if (subset && in.compare(p, 4, "<!--") == 0) {
      std::size_t q = in.find("-->", p + 4);
      if (q == std::string_view::npos) break;
      p = q + 3;
    } else if (subset && in.compare(p, 2, "<?") == 0) {
      std::size_t q = in.find("?>", p + 2);
      if (q == std::string_view::npos) break;
      p = q + 2;
    } else if (c == '[') {
      subset = true;
      ++p;
    } else if (c == ']') {
      subset = false;
      ++p;
    } else if (c == '>' && !subset) {
      return p;
    } else {
      ++p;
    }
  }
  return std::string_view::npos;
}

// Line ends in `s`, for the positions of messages. Parts written by programs are mostly one
// long line: memchr passes them at memory speed where a byte loop would not.
std::size_t count_lines(std::string_view s) {
  std::size_t n = 0;
  if (s.empty()) return 0;
  for (const char *p = s.data(), *end = p + s.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
    ++n;
  return n;
}

// A UTF-8 sequence cut off by the end of the input read so far: a lead byte and only
// continuation bytes after it, fewer than it needs.
bool cut_sequence(std::string_view s, std::size_t i) {
  unsigned char c = u8(s[i]);
  std::size_t need = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (need == 0 || s.size() - i >= need) return false;
  for (std::size_t k = i + 1; k < s.size(); ++k)
    if ((u8(s[k]) & 0xC0) != 0x80) return false;
  return true;
}

}  // namespace


Reader::Reader(std::string_view input, Profile profile, Utf8 utf8) : in_(input), profile_(profile), utf8_(utf8) {}

Reader::Reader(Pull pull, std::size_t piece)
    : profile_(Profile::Strict), pull_(std::move(pull)), piece_(std::max<std::size_t>(piece, 1)),
      final_(false) {}

bool Reader::refill() {
  // The names opened since the last piece point into input that is about to move; those
  // below them are held already.
  if (!held_names_) held_names_.emplace();
  for (std::size_t i = held_names_->size(); i < open_.size(); ++i) {
    held_names_->emplace_back(open_[i]);
    open_[i] = held_names_->back();
  }

  const std::size_t keep = pos_;
  std::string_view gone = in_.substr(0, keep);
  if (std::size_t nl = count_lines(gone)) {
    lines_gone_ += nl;
    col_gone_ = keep - 1 - gone.rfind('\n');
  } else {
    col_gone_ += keep;
  }
  const std::size_t have = in_.size() - keep;
  // Room for a piece, and twice the held rest for a long token, so that reading it whole
  // copies it a bounded number of times.
  if (buf_size_ < have + piece_) {
    const std::size_t size = std::max(have + piece_, 2 * buf_size_);
    auto grown = std::make_unique_for_overwrite<char[]>(size);
    if (have > 0) std::memcpy(grown.get(), buf_.get() + keep, have);
    buf_ = std::move(grown);
    buf_size_ = size;
  } else if (keep > 0 && have > 0) {
    std::memmove(buf_.get(), buf_.get() + keep, have);
  }
  base_ += keep;
  pos_ = 0;
  checked_ -= std::min(checked_, keep);
  last_lt_ -= std::min(last_lt_, keep);

  auto got = pull_(std::span<char>(buf_.get() + have, buf_size_ - have));
  if (!got) {
    err_ = std::move(got.error());
    ev_ = Event{Kind::Error, {}, err_.message, {}, false};
    done_ = true;
    return false;
  }
  const std::size_t n = have + std::min(*got, buf_size_ - have);
  in_ = std::string_view(buf_.get(), n);
  if (*got == 0) final_ = true;
  if (checked_ < n) {
    std::size_t bad = find_bad(in_.substr(checked_), true);
    if (bad == std::string_view::npos) {
      checked_ = n;
    } else if (!final_ && cut_sequence(in_, checked_ + bad)) {
      checked_ += bad;  // the rest of the sequence comes with the next piece
    } else {
      fail(checked_ + bad, u8(in_[checked_ + bad]) < 0x80 ? "a character that XML does not allow"
                                                          : "invalid UTF-8");
      return false;
    }
  }
  if (final_) {
    last_lt_ = n;
  } else if (const void* lt = n > have ? memrchr(buf_.get() + have, '<', n - have) : nullptr) {
    // The last '<' of the new input; a cut sequence at its end holds none.
    last_lt_ = static_cast<std::size_t>(static_cast<const char*>(lt) - buf_.get());
  }
  return true;
}

template <class Ready>
bool Reader::await(Ready ready) {
  while (!final_ && !ready())
    if (!refill()) return false;
  return true;
}

// Streaming: the markup at pos_ ("<!" or "<?") is in the input up to its end.
bool Reader::markup_ready() const {
  if (in_.size() - pos_ < 9) return false;
  if (in_[pos_ + 1] == '?') return in_.find("?>", pos_ + 2) != std::string_view::npos;
  if (in_.compare(pos_, 9, "<![CDATA[") == 0) return in_.find("]]>", pos_ + 9) != std::string_view::npos;
  if (in_.compare(pos_, 4, "<!--") == 0) return in_.find("-->", pos_ + 4) != std::string_view::npos;
  if (in_.compare(pos_, 9, "<!DOCTYPE") == 0) return doctype_end(in_, pos_ + 9) != std::string_view::npos;
  return true;  // malformed whatever follows
}

const Event& Reader::fail(std::size_t at, std::string_view what) {
  at = std::min(at, in_.size());
  std::size_t line =
      1 + lines_gone_ + static_cast<std::size_t>(std::count(in_.begin(), in_.begin() + at, '\n'));
  std::size_t bol = at == 0 ? std::string_view::npos : in_.rfind('\n', at - 1);
  std::size_t col = bol == std::string_view::npos ? col_gone_ + at + 1 : at - bol;
  // The words are filled here: the tokenizer stands without the kit's other parts.
  err_ = Error{ErrorKind::Invalid, fmt::format("XML error in line {}, column {}: {}", line, col, what),
               "XML error in line {}, column {}: {}", {std::to_string(line), std::to_string(col), std::string(what)}};
  ev_ = Event{Kind::Error, {}, err_.message, {}, false};
  done_ = true;
  return ev_;
}

const Event& Reader::emit(Kind k, std::string_view name, std::string_view text) {
  ev_.kind = k;
  ev_.name = name;
  ev_.text = text;
  ev_.attrs = {};
  ev_.empty = false;
  return ev_;
}

bool Reader::check_utf8() {
  bool strict = profile_ == Profile::Strict;
  std::size_t bad = !strict && utf8_ == Utf8::Valid ? std::string_view::npos : find_bad(in_, strict);
  if (bad != std::string_view::npos) {
    if (strict) {
      fail(bad, u8(in_[bad]) < 0x80 ? "a character that XML does not allow"
                                     : "invalid UTF-8");
      return false;
    }
    // Lenient: a copy with every invalid byte replaced.
    repaired_ = plattform::repair_utf8(in_);
    in_ = repaired_;
  }
  if (in_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  return true;
}

// Every end event pops: inline, with what only deep or streamed input needs kept apart.
inline std::string_view Reader::pop_open() {
  std::string_view name = open_.back();
  open_.pop_back();
  if (open_.size() < indexed_) [[unlikely]] {
    indexed_ = open_.size();
    if (auto it = open_count_.find(name); it != open_count_.end() && --it->second == 0) open_count_.erase(it);
  }
  // A held name lives on in held_gone_ for as long as the event that reports it.
  if (held_names_ && held_names_->size() > open_.size()) [[unlikely]]
    name = pop_held();
  return name;
}

std::string_view Reader::pop_held() {
  held_gone_ = std::move(held_names_->back());
  held_names_->pop_back();
  return held_gone_;
}

const Event& Reader::next() {
  if (done_) return ev_;
  if (!started_) {
    started_ = true;
    if (pull_) {
      if (!await([&] { return in_.size() >= 3; })) return ev_;
      if (in_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    } else if (!check_utf8()) {
      return ev_;
    }
  }
  if (pending_empty_end_) {
    pending_empty_end_ = false;
    emit(Kind::End, pop_open(), {});
    ev_.empty = true;
    return ev_;
  }
  if (pending_ends_ > 0) return close_pending();

  for (;;) {
    if (!final_ && pos_ >= last_lt_) {
      if (!refill()) return ev_;
      continue;
    }
    const std::size_t n = in_.size();
    if (pos_ >= n) break;
    const char* s = in_.data();
    char c = s[pos_];
    if (c == '&') {
      // Enough for the longest reference and for the message about a malformed one.
      auto ready = [&] {
        std::size_t semi = in_.find(';', pos_);
        if (semi != std::string_view::npos && semi - pos_ <= 33) return true;
        return in_.size() - pos_ >= 34 &&
               in_.find_first_not_of("#xX0123456789abcdefABCDEF", pos_ + 1) != std::string_view::npos;
      };
      if (!await(ready)) return ev_;
      return reference();
    }
    if (c != '<') return text();
    if (pos_ + 1 >= n) {
      if (profile_ == Profile::Strict) return fail(pos_, "unexpected end of input");
      ++pos_;
      return emit(Kind::Text, {}, in_.substr(pos_ - 1, 1));
    }
    char d = s[pos_ + 1];
    if ((d == '!' || d == '?') && !final_ && !markup_ready()) {
      if (!await([&] { return markup_ready(); })) return ev_;
      continue;  // read again from the input as it is now
    }
    if (d == '/') {
      if (const Event* e = end_tag()) return *e;
      continue;
    }
    if (d == '!' && in_.compare(pos_, 9, "<![CDATA[") == 0) {
      std::size_t close = in_.find("]]>", pos_ + 9);
      if (close == std::string_view::npos) {
        if (profile_ == Profile::Strict) return fail(pos_, "CDATA section is not closed");
        close = n;
      }
      std::string_view body = in_.substr(pos_ + 9, close - pos_ - 9);
      pos_ = std::min(close + 3, n);
      if (body.find('\r') != std::string_view::npos) {
        scratch_.clear();
        for (std::size_t i = 0; i < body.size(); ++i) {
          if (body[i] != '\r') {
            scratch_ += body[i];
          } else {
            scratch_ += '\n';
            if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
          }
        }
        body = scratch_;
      }
      return emit(Kind::CData, {}, body);
    }
    if (d == '!' || d == '?') {
      bool failed = false;
      if (skip_markup(failed)) continue;
      if (failed) return ev_;
      // Lenient: "<!" that is no known markup is text.
      ++pos_;
      return emit(Kind::Text, {}, in_.substr(pos_ - 1, 1));
    }
    return start_tag();
  }

  const std::size_t n = in_.size();
  if (!open_.empty()) {
    if (profile_ == Profile::Strict)
      return fail(n, fmt::format("element <{}> is not closed", open_.back()));
    pending_ends_ = open_.size();
    return close_pending();
  }
  done_ = true;
  return emit(Kind::Eof, {}, {});
}

const Event& Reader::close_pending() {
  --pending_ends_;
  return emit(Kind::End, pop_open(), {});
}

bool Reader::skip_markup(bool& failed) {
  const std::size_t n = in_.size();
  bool strict = profile_ == Profile::Strict;
  auto skip_to = [&](std::string_view close, std::size_t from, std::string_view what) {
    std::size_t at = in_.find(close, from);
    if (at == std::string_view::npos) {
      if (strict) {
        fail(pos_, what);
        failed = true;
        return false;
      }
      pos_ = n;
      return true;
    }
    pos_ = at + close.size();
    return true;
  };
  if (in_[pos_ + 1] == '?') return skip_to("?>", pos_ + 2, "processing instruction is not closed");
  if (in_.compare(pos_, 4, "<!--") == 0) return skip_to("-->", pos_ + 4, "comment is not closed");
  if (in_.compare(pos_, 9, "<!DOCTYPE") == 0) {
    std::size_t end = doctype_end(in_, pos_ + 9);
    if (end != std::string_view::npos) {
      pos_ = end + 1;
      return true;
    }
    if (strict) {
      fail(pos_, "document type declaration is not closed");
      failed = true;
      return false;
    }
    pos_ = n;
    return true;
  }
  if (strict) {
    fail(pos_, "malformed markup after '<!'");
    failed = true;
  }
  return false;
}

const Event& Reader::text() {
  const std::size_t n = in_.size();
  const char* s = in_.data();
  std::size_t p = text_end(s, pos_, n);
  if (p == n || s[p] != '\r') {
    std::string_view t(s + pos_, p - pos_);
    pos_ = p;
    return emit(Kind::Text, {}, t);
  }
  scratch_.assign(s + pos_, p - pos_);
  while (p < n && s[p] != '<' && s[p] != '&') {
    std::size_t q = text_end(s, p, n);
    scratch_.append(s + p, q - p);
    p = q;
    if (p < n && s[p] == '\r') {
      scratch_ += '\n';
      ++p;
      if (p < n && s[p] == '\n') ++p;
    }
  }
  pos_ = p;
  return emit(Kind::Text, {}, scratch_);
}

bool Reader::decode_ref(std::size_t& p, std::string& out, bool in_attr) {
  (void)in_attr;
  const std::size_t n = in_.size();
  std::size_t q = p + 1;
  if (q < n && in_[q] == '#') {
    ++q;
    bool hex = q < n && in_[q] == 'x';
    if (hex) ++q;
    std::size_t digits = q;
    char32_t cp = 0;
    while (q < n) {
      char c = in_[q];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else break;
      cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
      if (cp > 0x10FFFF) cp = 0x110000;  // stays invalid, never overflows
      ++q;
    }
    if (q == digits || q >= n || in_[q] != ';' || !is_xml_char(cp)) return false;
    append_utf8(out, cp);
    p = q + 1;
    return true;
  }
  std::size_t name = q;
  while (q < n && q - name < 8 && in_[q] != ';') ++q;
  if (q >= n || in_[q] != ';') return false;
  std::string_view word = in_.substr(name, q - name);
  for (const auto& e : kPredefined) {
    if (word == e[0]) {
      out += e[1];
      p = q + 1;
      return true;
    }
  }
  return false;
}

const Event& Reader::reference() {
  std::size_t p = pos_;
  ref_.clear();
  if (!decode_ref(p, ref_, false)) {
    if (profile_ == Profile::Strict) {
      std::size_t semi = in_.find(';', pos_);
      std::string_view shown =
          semi != std::string_view::npos && semi - pos_ <= 32 ? in_.substr(pos_, semi - pos_ + 1)
                                                              : std::string_view("&");
      return fail(pos_, fmt::format("unknown or malformed reference {}", shown));
    }
    // Lenient: "&name;" of an unknown entity stays as written, a bare '&' is a character.
    std::size_t q = pos_ + 1;
    while (q < in_.size() && q - pos_ <= 32 && T.name[u8(in_[q])]) ++q;
    std::size_t end = (q < in_.size() && in_[q] == ';' && q > pos_ + 1) ? q + 1 : pos_ + 1;
    std::string_view lit = in_.substr(pos_, end - pos_);
    pos_ = end;
    return emit(Kind::Text, {}, lit);
  }
  std::string_view name = in_.substr(pos_ + 1, p - pos_ - 2);
  pos_ = p;
  return emit(Kind::Ref, name, ref_);
}

// Reads a quoted value starting after the opening quote; p ends after the closing quote.
bool Reader::read_attr_value(std::size_t& p, char quote, std::string_view& out) {
  const std::size_t n = in_.size();
  const char* s = in_.data();
  std::size_t begin = p;
  p = value_end(s, p, n);
  if (p < n && s[p] == quote) {
    out = std::string_view(s + begin, p - begin);
    ++p;
    return true;
  }
  // Slow path: decode into scratch_ (the caller fixes the view up once all are read).
  std::size_t off = scratch_.size();
  scratch_.append(in_.data() + begin, p - begin);
  bool strict = profile_ == Profile::Strict;
  while (p < n) {
    char c = in_[p];
    if (c == quote) {
      out = std::string_view(nullptr, 0);
      value_spans_.push_back(off);
      value_spans_.push_back(scratch_.size() - off);
      ++p;
      return true;
    }
    if (c == '&') {
      if (!decode_ref(p, scratch_, true)) {
        if (strict) return false;
        scratch_ += '&';
        ++p;
      }
      continue;
    }
    if (c == '<' && strict) return false;
    if (c == '\r') {
      scratch_ += ' ';
      ++p;
      if (p < n && in_[p] == '\n') ++p;
      continue;
    }
    scratch_ += (c == '\n' || c == '\t') ? ' ' : c;
    ++p;
  }
  return false;
}

const Event& Reader::start_tag() {
  const std::size_t n = in_.size();
  const char* s = in_.data();
  const bool strict = profile_ == Profile::Strict;
  std::size_t p = pos_ + 1;
  if (!T.name_start[UC(s[p])]) {
    if (strict) return fail(p, "'<' not followed by a name");
    ++pos_;
    return emit(Kind::Text, {}, in_.substr(pos_ - 1, 1));
  }
  std::size_t nb = p;
  p = name_end(s, p, n);
  std::string_view name(s + nb, p - nb);

  attrs_.clear();
  value_spans_.clear();
  scratch_.clear();
  bool empty = false;
  for (;;) {
    std::size_t ws = p;
    while (p < n && T.space[UC(s[p])]) ++p;
    if (p >= n) {
      if (strict) return fail(pos_, fmt::format("start tag <{}> is not closed", name));
      break;
    }
    char c = s[p];
    if (c == '>') {
      ++p;
      break;
    }
    if (c == '/' && p + 1 < n && s[p + 1] == '>') {
      p += 2;
      empty = true;
      break;
    }
    if (!T.name_start[UC(c)] || (strict && ws == p)) {
      if (strict) return fail(p, fmt::format("malformed attribute in <{}>", name));
      ++p;  // lenient: skip the stray character
      continue;
    }
    const bool keep = strict || attrs_.size() < kMaxLenientAttrs;
    std::size_t ab = p;
    p = name_end(s, p, n);
    Attr a{std::string_view(s + ab, p - ab), {}};
    while (p < n && T.space[UC(s[p])]) ++p;
    if (p >= n || s[p] != '=') {
      if (strict) return fail(p, fmt::format("attribute {} has no value", a.name));
      if (keep) attrs_.push_back(a);  // lenient: an attribute without value is empty
      continue;
    }
    ++p;
    while (p < n && T.space[UC(s[p])]) ++p;
    if (p < n && (s[p] == '"' || s[p] == '\'')) {
      char quote = s[p++];
      // Most values need no decoding: a view into the input, built here in registers (a
      // view handed back through memory and then copied stalled on the store).
      const std::size_t vb = p;
      p = value_end(s, p, n);
      if (p < n && s[p] == quote) {
        if (keep) attrs_.push_back(Attr{a.name, std::string_view(s + vb, p - vb)});
        ++p;
        continue;
      }
      p = vb;
      std::size_t before = value_spans_.size();
      if (!read_attr_value(p, quote, a.value)) {
        if (strict) return fail(ab, fmt::format("malformed value of attribute {}", a.name));
        a.value = {};
        p = n;
      }
      if (value_spans_.size() != before) {
        if (keep) value_spans_.insert(value_spans_.end() - 2, attrs_.size());
        else value_spans_.resize(before);
      }
    } else {
      if (strict) return fail(p, fmt::format("value of attribute {} is not quoted", a.name));
      std::size_t vb = p;
      while (p < n && !T.space[UC(s[p])] && s[p] != '>') ++p;
      a.value = std::string_view(s + vb, p - vb);
    }
    if (keep) attrs_.push_back(a);
  }
  for (std::size_t i = 0; i + 2 < value_spans_.size(); i += 3)
    attrs_[value_spans_[i]].value =
        std::string_view(scratch_).substr(value_spans_[i + 1], value_spans_[i + 2]);

  if (strict && attrs_.size() > 1) {
    bool repeated = false;
    std::string_view which;
    if (attrs_.size() <= 16) {
      for (std::size_t i = 0; i < attrs_.size() && !repeated; ++i)
        for (std::size_t j = i + 1; j < attrs_.size(); ++j)
          if (same_name(attrs_[i].name, attrs_[j].name)) {
            repeated = true;
            which = attrs_[i].name;
            break;
          }
    } else {
      sorted_.clear();
      for (const Attr& a : attrs_) sorted_.push_back(a.name);
      std::sort(sorted_.begin(), sorted_.end());
      auto it = std::adjacent_find(sorted_.begin(), sorted_.end());
      if (it != sorted_.end()) {
        repeated = true;
        which = *it;
      }
    }
    if (repeated) return fail(pos_, fmt::format("attribute {} is repeated in <{}>", which, name));
  }

  pos_ = p;
  open_.push_back(name);
  pending_empty_end_ = empty;
  ev_.kind = Kind::Start;
  ev_.name = name;
  ev_.text = {};
  ev_.attrs = attrs_;
  ev_.empty = empty;
  return ev_;
}

const Event* Reader::end_tag() {
  const std::size_t n = in_.size();
  const char* s = in_.data();
  const bool strict = profile_ == Profile::Strict;
  std::size_t p = pos_ + 2;
  std::size_t nb = p;
  // Most end tags close the innermost element: its name compared whole costs less than
  // finding where the name ends, and then no open element needs to be looked for.
  bool closes_top = false;
  if (const std::string_view top = open_.empty() ? std::string_view() : open_.back();
      !top.empty() && n - p > top.size() && same_name(std::string_view(s + p, top.size()), top) &&
      !T.name[UC(s[p + top.size()])]) {
    p += top.size();
    closes_top = true;
  } else {
    p = name_end(s, p, n);
  }
  std::string_view name(s + nb, p - nb);
  while (p < n && T.space[UC(s[p])]) ++p;
  bool closed = p < n && s[p] == '>';
  if (p == nb || !T.name_start[UC(s[nb])] || !closed) {
    if (strict) return &fail(pos_, "malformed end tag");
    std::size_t gt = in_.find('>', pos_);
    pos_ = gt == std::string_view::npos ? n : gt + 1;
    return nullptr;
  }
  if (strict) {
    if (open_.empty()) return &fail(pos_, fmt::format("end tag </{}> without start tag", name));
    if (!closes_top && !same_name(open_.back(), name))
      return &fail(pos_, fmt::format("end tag </{}> does not match <{}>", name, open_.back()));
    pos_ = p + 1;
    pop_open();
    return &emit(Kind::End, name, {});
  }
  pos_ = p + 1;
  if (closes_top) {
    pending_ends_ = 1;
    return &close_pending();
  }
  // The nearest open element of that name. Below indexed_ the counts tell whether there is
  // one at all, so that a run of end tags matching nothing scans no deep stack each.
  std::size_t i = open_.size();
  while (i > indexed_ && !same_name(open_[i - 1], name)) --i;
  if (i == indexed_) {
    if (open_.size() - indexed_ > 64) {
      for (std::size_t j = indexed_; j < open_.size(); ++j) ++open_count_[open_[j]];
      indexed_ = open_.size();
    }
    if (!open_count_.contains(name)) return nullptr;  // matches no open element: dropped
    while (i > 0 && open_[i - 1] != name) --i;
    if (i == 0) return nullptr;
  }
  pending_ends_ = open_.size() - (i - 1);
  return &close_pending();
}

}  // namespace plattform::xml
