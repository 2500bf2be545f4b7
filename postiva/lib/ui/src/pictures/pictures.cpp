// Picture keys, decoding with reduction, and the byte-bounded cache.
#include "postiva/ui/pictures/pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/picture_decode.h"

namespace postiva::ui::pictures {

namespace gui = plattform::gui;

std::string bare_cid(std::string_view cid) {
  while (!cid.empty() && (cid.front() == '<' || cid.front() == '>')) cid.remove_prefix(1);
  while (!cid.empty() && (cid.back() == '<' || cid.back() == '>')) cid.remove_suffix(1);
  return std::string(cid);
}

std::uint64_t data_hash(std::span<const std::uint8_t> bytes) noexcept {
  std::uint64_t h = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 64; ++i) h = h * 131 + bytes[i];
  return h;
}

std::string cid_key(std::string_view message, std::string_view cid) {
  return std::string(message) + "|cid:" + std::string(cid);
}

std::string data_key(std::string_view message, std::span<const std::uint8_t> bytes) {
  return std::string(message) + "|data:" + std::to_string(bytes.size()) + ":" + std::to_string(data_hash(bytes));
}

std::string remote_key(std::string_view message, std::string_view url) {
  return std::string(message) + "|" + std::string(url);
}

Size kept_size(int width, int height) noexcept {
  if (width <= MAX_SIDE && height <= MAX_SIDE) return {width, height};
  const double ratio = std::min(static_cast<double>(MAX_SIDE) / width, static_cast<double>(MAX_SIDE) / height);
  const auto side = [ratio](int v) { return std::max(1, static_cast<int>(std::lround(v * ratio))); };
  return {side(width), side(height)};
}

gui::Image reduce(const gui::Image& source, Size to) {
  gui::Image out;
  out.width = to.width;
  out.height = to.height;
  out.rgba.assign(static_cast<std::size_t>(to.width) * to.height * 4, 0);
  const auto span_of = [](int t, int target, int src) {
    const auto lo = static_cast<int>(static_cast<std::int64_t>(t) * src / target);
    const auto hi = static_cast<int>(static_cast<std::int64_t>(t + 1) * src / target);
    return std::pair{lo, std::max(hi, lo + 1)};
  };
  for (int ty = 0; ty < to.height; ++ty) {
    const auto [y0, y1] = span_of(ty, to.height, source.height);
    for (int tx = 0; tx < to.width; ++tx) {
      const auto [x0, x1] = span_of(tx, to.width, source.width);
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t* p = source.pixel(x, y);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const auto n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(ty) * to.width + tx) * 4];
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

std::optional<gui::Image> decode(std::span<const std::uint8_t> bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto decoded = plattform::decode_picture(view, plattform::PICTURE_PIXEL_CAP);
  if (!decoded || decoded->width <= 0 || decoded->height <= 0) return std::nullopt;
  gui::Image image;
  image.width = decoded->width;
  image.height = decoded->height;
  image.rgba = std::move(decoded->rgba);
  const Size kept = kept_size(image.width, image.height);
  if (kept.width == image.width && kept.height == image.height) return image;
  return reduce(image, kept);
}

namespace {

std::uint64_t weight(const Picture& p) {
  return p.state == State::Ready ? static_cast<std::uint64_t>(p.width) * static_cast<std::uint64_t>(p.height) * 4 : 0;
}

void erase(Cache& cache, std::unordered_map<std::string, Picture>::iterator it) {
  cache.bytes -= std::min(cache.bytes, weight(it->second));
  cache.entries.erase(it);
}

// Lets the least recently used entries go, ready ones while the pixels pass the budget and any
// while the entries pass their number; what this or the last step asked for stays.
void trim(Cache& cache) {
  while (cache.bytes > cache.budget || cache.entries.size() > MAX_ENTRIES) {
    const bool by_bytes = cache.bytes > cache.budget;
    auto oldest = cache.entries.end();
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
      const Picture& p = it->second;
      if (p.used + 1 >= cache.clock || p.state == State::Loading) continue;
      if (by_bytes && p.state != State::Ready) continue;
      if (oldest == cache.entries.end() || p.used < oldest->second.used) oldest = it;
    }
    if (oldest == cache.entries.end()) return;
    erase(cache, oldest);
  }
}

}  // namespace

Picture* find(Cache& cache, const std::string& key) {
  auto it = cache.entries.find(key);
  if (it == cache.entries.end()) return nullptr;
  it->second.used = cache.clock;
  return &it->second;
}

Picture& start(Cache& cache, const std::string& key) {
  if (auto it = cache.entries.find(key); it != cache.entries.end()) erase(cache, it);
  Picture& p = cache.entries[key];
  p.used = cache.clock;
  return p;
}

void store(Cache& cache, const std::string& key, std::optional<gui::Image> image) {
  std::uint64_t used = cache.clock;
  if (auto it = cache.entries.find(key); it != cache.entries.end()) {
    used = it->second.used;
    erase(cache, it);
  }
  Picture& p = cache.entries[key];
  p.used = used;
  if (image && image->width > 0 && image->height > 0) {
    p.state = State::Ready;
    p.width = image->width;
    p.height = image->height;
    p.pixels = std::move(image);
    if (gui::graphics_available()) upload(p);
    cache.bytes += weight(p);
  } else {
    p.state = State::Failed;
  }
  trim(cache);
}

bool upload(Picture& picture) {
  if (picture.state != State::Ready) return false;
  if (picture.texture.valid()) return true;
  if (!picture.pixels || !gui::graphics_available()) return false;
  auto made = gui::Texture::create(*picture.pixels, gui::TextureOptions{true, false});
  if (!made) return false;
  picture.texture = std::move(*made);
  picture.pixels.reset();
  return true;
}

void step(Cache& cache, const std::optional<std::string>& account, const std::optional<std::string>& conversation) {
  // Pictures asked for while no conversation was open belong to none, and stay when one opens.
  const bool closed = cache.conversation.has_value() && cache.conversation != conversation;
  if (cache.account != account || closed) {
    // A fresh map: clearing one keeps its buckets.
    std::unordered_map<std::string, Picture>().swap(cache.entries);
    cache.bytes = 0;
  }
  cache.account = account;
  cache.conversation = conversation;
  ++cache.clock;
}

}  // namespace postiva::ui::pictures
