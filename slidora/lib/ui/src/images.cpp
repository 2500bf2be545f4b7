#include "slidora/ui/images.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

#include "plattform/picture_convert.h"
#include "plattform/picture_decode.h"

namespace slidora::paint {

namespace {

void append_number(std::string& out, float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back
  if (ec == std::errc()) out.append(buf, end);
}

tl::expected<gui::Texture, plattform::Error> upload_texture(const gui::Image& image, gui::TextureOptions options) {
  return gui::Texture::create(image, options);
}

// Per entry, beyond its pixels: key, list node and map slot.
constexpr std::size_t ENTRY_OVERHEAD = 128;

}  // namespace

std::string picture_key(std::string_view media, const slidora::model::Adjust& adjust) {
  std::string key(media);
  if (adjust.neutral()) return key;
  key += "#b=";
  append_number(key, adjust.brightness);
  key += ",c=";
  append_number(key, adjust.contrast);
  key += ",s=";
  append_number(key, adjust.saturation);
  key += adjust.grayscale ? ",g=1" : ",g=0";
  return key;
}

PixelSize fit_within(PixelSize size, int side) {
  if (size.width <= side && size.height <= side) return size;
  const double f = std::min(static_cast<double>(side) / size.width, static_cast<double>(side) / size.height);
  return {std::max(1, static_cast<int>(std::lround(size.width * f))),
          std::max(1, static_cast<int>(std::lround(size.height * f)))};
}

PixelSize metafile_size(float w, float h) {
  auto side = [](float v) {
    if (!std::isfinite(v) || v <= 0) return 1;
    return static_cast<int>(std::lround(std::min(v * 2.0f, static_cast<float>(MAX_PICTURE_SIDE))));
  };
  return {std::max(1, side(w)), std::max(1, side(h))};
}

tl::expected<gui::Image, plattform::Error> decode_picture(std::string_view bytes, const slidora::model::Adjust& adjust,
                                                          std::uint64_t max_pixels, PixelSize metafile,
                                                          plattform::MetafileDrawings* conversions) {
  using plattform::Error;
  using plattform::ErrorKind;
  const int mw = std::min(metafile.width, MAX_PICTURE_SIDE), mh = std::min(metafile.height, MAX_PICTURE_SIDE);
  // The header alone first, so that a claimed size is refused before any allocation.
  auto decoded = !plattform::metafile_format(bytes) ? plattform::decode_picture(bytes, max_pixels)
                 : conversions                      ? conversions->render(bytes, mw, mh)
                                                    : plattform::render_metafile(bytes, mw, mh);
  if (!decoded) return tl::unexpected(decoded.error());
  const int w = decoded->width, h = decoded->height;
  const PixelSize fit = fit_within({w, h});
  gui::Image out;
  out.width = fit.width;
  out.height = fit.height;
  if (fit == PixelSize{w, h}) {
    out.rgba = std::move(decoded->rgba);
  } else {
    out.rgba.resize(static_cast<std::size_t>(fit.width) * static_cast<std::size_t>(fit.height) * 4);
    if (stbir_resize_uint8(decoded->rgba.data(), w, h, 0, out.rgba.data(), fit.width, fit.height, 0, 4) == 0)
      return plattform::fail_keyed(ErrorKind::Failed, "The picture cannot be shrunk.");
  }
  adjust.apply(out.rgba);
  return out;
}

Images::Images(std::size_t budget_bytes, Upload upload)
    : budget_(budget_bytes), upload_(upload ? std::move(upload) : Upload(upload_texture)) {}

std::optional<Picture> Images::picture_with(const slidora::model::Deck& deck, std::string_view media,
                                            const slidora::model::Adjust& adjust, PixelSize metafile) {
  std::string key = picture_key(media, adjust);
  if (auto found = index_.find(key); found != index_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    found->second->used = frame_;
    if (!found->second->texture) return std::nullopt;
    return found->second->picture;
  }

  Entry e;
  e.key = key;
  e.media = std::string(media);
  e.adjusted = !adjust.neutral();
  e.used = frame_;
  e.bytes = ENTRY_OVERHEAD + key.size();
  auto bytes = deck.media.find(e.media);
  if (bytes != deck.media.end() && bytes->second) {
    ++decodes_;
    if (auto image = decode_picture(*bytes->second, adjust, MAX_DECODED_PIXELS, metafile, deck.metafiles.get())) {
      if (auto tex = upload_(*image, gui::TextureOptions{.linear = true, .repeat = true})) {
        e.picture = {tex->id(), image->width, image->height};
        e.bytes += image->rgba.size();
        e.texture = std::move(*tex);
      }
    } else if (image.error().kind == plattform::ErrorKind::Timeout && timed_out_.insert(e.media).second) {
      timed_out_new_.push_back(e.media);
    }
  }

  // While a correction is dragged every frame asks for new values: only the set shown in the
  // frame before survives, so the drag keeps one corrected texture of the picture.
  if (e.adjusted)
    for (auto it = lru_.begin(); it != lru_.end();) {
      auto next = std::next(it);
      if (it->adjusted && it->media == e.media && it->used != frame_) drop(it);
      it = next;
    }

  const bool has_texture = e.texture.has_value();
  const Picture pic = e.picture;
  bytes_ += e.bytes;
  lru_.push_front(std::move(e));
  index_.emplace(std::move(key), lru_.begin());
  evict();
  if (!has_texture) return std::nullopt;
  return pic;
}

std::vector<std::string> Images::take_timed_out() { return std::exchange(timed_out_new_, {}); }

void Images::drop(List::iterator it) {
  bytes_ -= it->bytes;
  index_.erase(it->key);
  lru_.erase(it);
}

void Images::begin_frame() {
  ++frame_;
  evict();
}

void Images::evict() {
  // The front holds what the last two frames used; those stay even over the budget.
  while (bytes_ > budget_ && !lru_.empty() && lru_.back().used + 1 < frame_) drop(std::prev(lru_.end()));
}

std::optional<ImTextureID> Images::gradient(std::uint64_t key, const std::function<gui::Image()>& make) {
  if (auto found = gradients_.find(key); found != gradients_.end()) return found->second.id();
  auto tex = upload_(make(), gui::TextureOptions{.linear = true, .repeat = false});
  if (!tex) return std::nullopt;
  ImTextureID id = tex->id();
  gradients_.emplace(key, std::move(*tex));
  return id;
}

}  // namespace slidora::paint
