// The records of the document and their small paragraph-level operations: run cutting, the
// typing format, normalising runs, tidying the document, picture keys and name lookups.
#include "penmoro/doc/model.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "chars.h"
#include "siphash_internal.h"

namespace penmoro::doc {

// [SECTION] Shared texts and equality

Shared share(std::string_view text) { return std::make_shared<const std::string>(text); }

bool same_text(const Shared& a, const Shared& b) noexcept {
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

bool CharFormat::operator==(const CharFormat& o) const noexcept {
  return size == o.size && same_text(font, o.font) && same_text(link, o.link) && same_text(lang, o.lang) && color == o.color &&
         highlight == o.highlight && spacing == o.spacing && bold == o.bold && italic == o.italic &&
         underline == o.underline && strike == o.strike && caps == o.caps &&
         small_caps == o.small_caps && vertical == o.vertical;
}

namespace {
bool same_image(const ImageRef& a, const ImageRef& b) noexcept {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->data == b->data && a->ext == b->ext && a->width == b->width && a->height == b->height;
}
}  // namespace

bool Run::operator==(const Run& o) const noexcept {
  return text == o.text && format == o.format && same_image(image, o.image) && field == o.field;
}

// [SECTION] Runs

const Run& Runs::empty_run() noexcept {
  static const Run empty;
  return empty;
}

namespace {
bool lone_empty_run(const std::vector<Run>& runs) noexcept { return runs.size() == 1 && runs[0] == Runs::empty_run(); }
}  // namespace

Runs::Runs(std::vector<Run> runs) {
  if (!lone_empty_run(runs)) stored_ = std::make_unique<std::vector<Run>>(std::move(runs));
}

Runs::Runs(const Runs& o) {
  if (o.stored_ && !lone_empty_run(*o.stored_)) stored_ = std::make_unique<std::vector<Run>>(*o.stored_);
}

Runs& Runs::operator=(const Runs& o) {
  if (this != &o) *this = Runs(o);
  return *this;
}

Runs& Runs::operator=(std::vector<Run> runs) { return *this = Runs(std::move(runs)); }

Run* Runs::erase(const Run* first, const Run* last) {
  const std::ptrdiff_t a = index(first), b = index(last);
  std::vector<Run>& v = stored();
  return v.data() + (v.erase(v.begin() + a, v.begin() + b) - v.begin());
}

void Runs::clear() {
  if (stored_) stored_->clear();
  else stored_ = std::make_unique<std::vector<Run>>();
}

bool Runs::operator==(const Runs& o) const noexcept { return std::equal(begin(), end(), o.begin(), o.end()); }

std::vector<Run>& Runs::stored() {
  if (!stored_) stored_ = std::make_unique<std::vector<Run>>(1);
  return *stored_;
}

bool StyleDef::operator==(const StyleDef& o) const noexcept {
  return same_text(font, o.font) && size == o.size && color == o.color && before == o.before &&
         after == o.after && line == o.line && align == o.align && bold == o.bold && italic == o.italic;
}

bool Doc::operator==(const Doc& o) const noexcept {
  auto same_watermark = [&] {
    if (watermark_picture.has_value() != o.watermark_picture.has_value()) return false;
    if (!watermark_picture) return true;
    return same_image(watermark_picture->first, o.watermark_picture->first) &&
           watermark_picture->second == o.watermark_picture->second;
  };
  return body == o.body && tables == o.tables && title == o.title && author == o.author &&
         header == o.header && footer == o.footer && lost == o.lost &&
         watermark_text == o.watermark_text && same_watermark() && same_text(font, o.font) &&
         margins == o.margins && page_width == o.page_width && page_height == o.page_height &&
         page_color == o.page_color && font_size == o.font_size && page_border == o.page_border &&
         styles == o.styles && language == o.language;
}

bool same_cell(const std::optional<CellRef>& a, const std::optional<CellRef>& b) noexcept {
  return a == b;
}

// [SECTION] Colours and style names

std::optional<Rgb> Rgb::from_hex(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v)};
}

namespace {
// A decimal number that fits a byte, with one optional leading '+'.
std::optional<unsigned> byte_number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  unsigned v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
    if (v > 255) return std::nullopt;
  }
  return v;
}
}  // namespace

std::optional<Style> style_from_name(std::string_view name) {
  const std::string n = plattform::repair_utf8(plattform::trim(plattform::to_lower(name)));
  struct Entry {
    std::string_view name;
    Style style;
  };
  static constexpr Entry names[] = {
      {"normal", Style::Normal},         {"standard", Style::Normal},
      {"title", Style::Title},           {"titel", Style::Title},
      {"subtitle", Style::Subtitle},     {"untertitel", Style::Subtitle},
      {"quote", Style::Quote},           {"zitat", Style::Quote},
      {"intense quote", Style::Quote},   {"intensives zitat", Style::Quote},
      {"code", Style::Code},             {"html preformatted", Style::Code},
      {"html vorformatiert", Style::Code}, {"toc 1", Style::Toc1},
      {"verzeichnis 1", Style::Toc1},    {"toc 2", Style::Toc2},
      {"verzeichnis 2", Style::Toc2},    {"toc 3", Style::Toc3},
      {"verzeichnis 3", Style::Toc3},
  };
  for (const Entry& e : names)
    if (n == e.name) return e.style;
  for (std::string_view prefix : {std::string_view("heading "), std::string_view("\xC3\xBC" "berschrift ")}) {
    if (n.size() > prefix.size() && n.compare(0, prefix.size(), prefix) == 0) {
      auto num = byte_number(std::string_view(n).substr(prefix.size()));
      if (!num) return std::nullopt;
      return *num == 1 ? Style::Heading1 : *num == 2 ? Style::Heading2 : Style::Heading3;
    }
  }
  return std::nullopt;
}

// [SECTION] Pictures

namespace {

inline std::uint64_t rotl(std::uint64_t x, int b) noexcept { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  void round() noexcept {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
};

std::uint64_t siphash(std::string_view in, std::uint64_t k0, std::uint64_t k1, int c, int d) noexcept {
  SipState s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
             k1 ^ 0x7465646279746573ull};
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  auto word = [&](std::size_t at, std::size_t len) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < len; ++i) m |= static_cast<std::uint64_t>(p[at + i]) << (8 * i);
    return m;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t m = word(i, 8);
    s.v3 ^= m;
    for (int r = 0; r < c; ++r) s.round();
    s.v0 ^= m;
  }
  const std::uint64_t last = word(i, n - i) | (static_cast<std::uint64_t>(n & 0xFF) << 56);
  s.v3 ^= last;
  for (int r = 0; r < c; ++r) s.round();
  s.v0 ^= last;
  s.v2 ^= 0xFF;
  for (int r = 0; r < d; ++r) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace

std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept {
  return siphash(bytes, k0, k1, 1, 3);
}

std::uint64_t siphash24(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept {
  return siphash(bytes, k0, k1, 2, 4);
}

std::shared_ptr<const Image> Image::create(std::string bytes, float width, float height) {
  if (bytes.size() < 4) return nullptr;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::string ext;
  if (bytes.compare(0, 3, "GIF") == 0) ext = "gif";
  else if (b(0) == 0xFF && b(1) == 0xD8) ext = "jpeg";
  else if (b(0) == 0x89 && b(1) == 0x50 && b(2) == 0x4E && b(3) == 0x47) ext = "png";
  else return nullptr;
  // The key covers the length too, so that equal bytes give equal keys in every run.
  std::string keyed(8, '\0');
  std::uint64_t len = bytes.size();
  for (int i = 0; i < 8; ++i) keyed[i] = static_cast<char>((len >> (8 * i)) & 0xFF);
  keyed += bytes;
  auto img = std::make_shared<Image>();
  img->hash = siphash13(keyed);
  img->data = std::move(bytes);
  img->ext = std::move(ext);
  img->width = width;
  img->height = height;
  return img;
}

// [SECTION] Paragraphs

Para Para::with_text(std::string_view text, const CharFormat& format) {
  Para p;
  p.runs[0].text = plattform::repair_utf8(text);
  p.runs[0].format = format;
  return p;
}

Para Para::shell(const Para& p) {
  Para s = p;
  s.runs.clear();
  return s;
}

std::size_t Para::len() const noexcept {
  std::size_t n = 0;
  for (const Run& r : runs) n += chars::count(r.text);
  return n;
}

std::string Para::text() const {
  std::string s;
  for (const Run& r : runs) s += r.text;
  return s;
}

CharFormat Para::fmt_at(std::size_t offset) const {
  if (runs.empty()) return {};
  const CharFormat* cand = &runs.front().format;
  std::size_t before = 0;
  for (const Run& r : runs) {
    if (before >= offset) break;
    if (!r.image) cand = &r.format;
    before += chars::count(r.text);
  }
  CharFormat f = *cand;
  f.link.reset();
  return f;
}

std::size_t Para::cut(std::size_t offset) {
  if (runs.empty()) return 0;
  std::size_t before = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (offset == before) return i;
    const std::size_t n = chars::count(runs[i].text);
    if (offset < before + n) {
      const std::size_t at = chars::byte_of(runs[i].text, offset - before);
      Run tail;
      tail.text = runs[i].text.substr(at);
      tail.format = runs[i].format;
      tail.image = runs[i].image;
      tail.field = runs[i].field;
      runs[i].text.resize(at);
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    before += n;
  }
  return runs.size();
}

void Para::normalize() {
  if (runs.compact()) return;
  // Merged in place: a new list per paragraph made this a large share of reading a file.
  Run* const v = runs.begin();
  const std::size_t n = runs.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Run& r = v[i];
    if (kept == 0) {
      kept = 1;
      continue;
    }
    Run& last = v[kept - 1];
    if (last.plain() && r.plain() && last.format == r.format) {
      last.text += r.text;
    } else if (r.text.empty() && !r.image) {
      // dropped
    } else if (last.text.empty() && !last.image) {
      last = std::move(r);
    } else {
      if (kept != i) v[kept] = std::move(r);
      ++kept;
    }
  }
  runs.erase(v + kept, v + n);
  if (kept == 0) runs.emplace_back();
  if (runs.size() == 1 && runs[0] == Runs::empty_run()) runs = Runs();
}

// [SECTION] Documents

void Doc::tidy() {
  if (body.empty() || body.back().cell) body.emplace_back();
  for (auto* list : {&body, &header, &footer})
    for (Para& p : *list) p.normalize();
}

std::uint32_t Doc::next_table_id() const noexcept {
  std::uint32_t m = 0;
  for (const Table& t : tables) m = std::max(m, t.id);
  return m + 1;
}

}  // namespace penmoro::doc
