// Operations on slides and decks: shape lookup, slide titles, effective backgrounds, the media
// a deck uses, section ranges, duplicating slides with fresh ids and storing media bytes.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

#include "slidora/model/deck.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace slidora::model {

// [SECTION] Slides

const Shape* Slide::shape(std::uint64_t id) const {
  const Shape* found = nullptr;
  for (const Shape& s : shapes) find_shape(s, id, found);
  return found;
}

std::string Slide::title() const {
  for (const Shape& s : shapes) {
    if (!s.placeholder || !s.text) continue;
    if (s.placeholder->kind != PhKind::Title && s.placeholder->kind != PhKind::CenterTitle) continue;
    std::string out;
    const std::string plain = s.text->plain();
    for (std::size_t i = 0; i < plain.size();) {
      const char32_t c = plattform::next_char(plain, i);
      plattform::append_utf8(out, c == 0x0B || c == 0x2028 ? U' ' : c);
    }
    return out;
  }
  return {};
}

std::string Deck::title() const {
  std::string own(plattform::trim(props.title));
  if (!own.empty() || slides.empty()) return own;
  return std::string(plattform::trim(slides.front().title()));
}

// [SECTION] Backgrounds and media

Fill Deck::background(const Slide& slide) const {
  if (slide.background) return *slide.background;
  for (const Layout& l : layouts)
    if (l.id == slide.layout) return l.background;
  return Fill{Fill::Solid{Color::Theme{Slot::Lt1, 0, 255}}};
}

namespace {

// Relative luminance, 0 (black) to 1 (white).
double luminance(Color::Rgb c) {
  auto lin = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

Slot Deck::text_slot(const Slide& slide) const {
  const Fill fill = background(slide);
  double back = 0;
  if (const auto* solid = std::get_if<Fill::Solid>(&fill.v)) {
    back = luminance(solid->color.resolve(theme));
  } else if (const auto* g = std::get_if<Fill::Gradient>(&fill.v); g && !g->stops.empty()) {
    for (const auto& stop : g->stops) back += luminance(stop.second.resolve(theme));
    back /= static_cast<double>(g->stops.size());
  } else {
    return Slot::Dk1;
  }
  const double dark = luminance(Color(Color::Theme{Slot::Dk1, 0, 255}).resolve(theme));
  const double light = luminance(Color(Color::Theme{Slot::Lt1, 0, 255}).resolve(theme));
  return contrast(light, back) > contrast(dark, back) ? Slot::Lt1 : Slot::Dk1;
}

namespace {

void fill_media(const Fill& fill, std::vector<std::string>& out) {
  if (const auto* p = std::get_if<Fill::Picture>(&fill.v)) out.push_back(p->media);
}

void collect_media(const Shape& shape, std::vector<std::string>& out) {
  fill_media(shape.fill, out);
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Kind::Table>) {
          for (const Row& r : k.rows)
            for (const Cell& c : r.cells) fill_media(c.fill, out);
        } else if constexpr (std::is_same_v<K, Kind::Media>) {
          out.push_back(k.media);
          if (k.poster) out.push_back(*k.poster);
        } else if constexpr (std::is_same_v<K, Kind::Picture>) {
          out.push_back(k.media);
        } else if constexpr (std::is_same_v<K, Kind::Group>) {
          for (const Shape& m : k.members) collect_media(m, out);
        }
      },
      shape.kind.v);
}

}  // namespace

std::vector<std::string> Deck::used_media() const {
  std::vector<std::string> out;
  for (const Layout& l : layouts) {
    fill_media(l.background, out);
    for (const Shape& s : l.shapes) collect_media(s, out);
  }
  for (const Slide& sl : slides) {
    if (sl.background) fill_media(*sl.background, out);
    for (const Shape& s : sl.shapes) collect_media(s, out);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string Deck::add_media(std::string bytes, std::string_view extension) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  std::string name = std::string(digits) + ".";
  for (char c : extension) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  // Equal names hold equal bytes (up to a hash collision): the stored bytes stay.
  if (!media.contains(name)) media.emplace(name, std::make_shared<const std::string>(std::move(bytes)));
  return name;
}

// [SECTION] Sections and slide copies

std::vector<SectionRange> Deck::section_ranges() const {
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // (slide index, section index)
  for (std::size_t s = 0; s < sections.size(); ++s) {
    for (std::size_t i = 0; i < slides.size(); ++i) {
      if (slides[i].id == sections[s].first) {
        starts.emplace_back(i, s);
        break;
      }
    }
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               starts.end());
  std::vector<SectionRange> out;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1].first : slides.size();
    out.push_back({starts[k].second, starts[k].first, end});
  }
  return out;
}

namespace {

void renumber(std::vector<Shape>& shapes, std::uint64_t& next_id,
              std::vector<std::pair<std::uint64_t, std::uint64_t>>& pairs) {
  for (Shape& s : shapes) {
    pairs.emplace_back(s.id, ++next_id);
    s.id = next_id;
    if (auto* g = s.group()) renumber(g->members, next_id, pairs);
  }
}

}  // namespace

std::size_t Deck::duplicate_slide(std::size_t index) {
  assert(index < slides.size());
  Slide copy = slides[index];
  copy.id = ++next_id;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;  // (old id, new id)
  renumber(copy.shapes, next_id, pairs);
  for (Anim& a : copy.anims) {
    const auto hit = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == a.shape; });
    if (hit != pairs.end()) a.shape = hit->second;
  }
  slides.insert(slides.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(copy));
  return index + 1;
}

bool Deck::operator==(const Deck& o) const {
  const bool same_media = std::equal(media.begin(), media.end(), o.media.begin(), o.media.end(),
                                     [](const auto& a, const auto& b) {
                                       return a.first == b.first &&
                                              (a.second == b.second || (a.second && b.second && *a.second == *b.second));
                                     });
  return width == o.width && height == o.height && theme == o.theme && layouts == o.layouts &&
         slides == o.slides && props == o.props && show == o.show && sections == o.sections &&
         next_id == o.next_id && same_media;
}

}  // namespace slidora::model
