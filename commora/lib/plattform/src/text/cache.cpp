// Building layout jobs, hashing them, and the galley cache that keeps unchanged paragraphs
// from being shaped again.
#include <cstring>
#include <functional>

#include "plattform/text/layout.h"
#include "plattform/text/utf.h"

namespace plattform::text {

void LayoutJob::append(std::string_view utf8, const TextFormat& format) {
  uint32_t start = sections.empty() ? static_cast<uint32_t>(char_count(text)) : sections.back().end;
  auto count = static_cast<uint32_t>(char_count(utf8));
  text.append(utf8);
  uint32_t f = 0;
  while (f < formats.size() && !(formats[f] == format)) ++f;
  if (f == formats.size()) formats.push_back(format);
  if (!sections.empty() && sections.back().format == f && sections.back().end == start) {
    sections.back().end += count;
  } else {
    sections.push_back({start, start + count, f});
  }
}

LayoutJob LayoutJob::simple(std::string_view utf8, TextFormat format, float wrap_width) {
  LayoutJob job;
  job.wrap_width = wrap_width;
  job.append(utf8, format);
  return job;
}

namespace {

inline void mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

inline uint64_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

uint64_t hash_of(const LayoutJob& job) {
  uint64_t h = std::hash<std::string_view>{}(job.text);
  for (const TextFormat& f : job.formats) {
    mix(h, std::hash<std::string_view>{}(f.family));
    mix(h, bits(f.size) | (static_cast<uint64_t>(f.weight) << 32) | (uint64_t{f.italic} << 48) |
               (uint64_t{f.underline} << 49) | (uint64_t{f.strikethrough} << 50));
    mix(h, (uint64_t{f.color.r} << 0) | (uint64_t{f.color.g} << 8) | (uint64_t{f.color.b} << 16) |
               (uint64_t{f.color.a} << 24) | (uint64_t{f.background.r} << 32) |
               (uint64_t{f.background.g} << 40) | (uint64_t{f.background.b} << 48) |
               (uint64_t{f.background.a} << 56));
    mix(h, bits(f.letter_spacing));
  }
  for (const Section& s : job.sections) mix(h, (uint64_t{s.start} << 32) ^ s.end ^ (uint64_t{s.format} << 20));
  mix(h, bits(job.wrap_width) | (uint64_t{static_cast<uint8_t>(job.align)} << 32));
  mix(h, bits(job.line_spacing) | (bits(job.tab_width) << 32));
  return h;
}

std::shared_ptr<const Galley> LayoutCache::get(const LayoutJob& job) {
  uint64_t h = hash_of(job);
  auto [first, last] = entries_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    if (it->second.job == job) {
      it->second.last_used = generation_;
      return it->second.galley;
    }
  }
  auto galley = layout(fonts_, job);
  entries_.emplace(h, Entry{job, galley, generation_});
  return galley;
}

void LayoutCache::end_frame() {
  std::erase_if(entries_, [&](const auto& e) { return e.second.last_used < generation_; });
  ++generation_;
}

}  // namespace plattform::text
