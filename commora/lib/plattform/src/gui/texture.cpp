// Textures from RGBA pixels, or from one byte of coverage a pixel: GL textures, or the
// software rasteriser's own where the windows draw without GL.
#include "plattform/gui/texture.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "gl.h"
#include "soft_raster.h"

namespace plattform::gui {

namespace {
thread_local bool graphics_on = false;
thread_local bool software = false;
std::atomic<uint64_t> generation{0};
std::atomic<uint64_t> changes{0};
}  // namespace

uint64_t texture_changes() { return changes.load(std::memory_order_relaxed); }

// A loop's start and its end each begin a generation: textures made before either are no
// longer the current context's.
void set_graphics_available(bool on, bool soft) {
  if (on != graphics_on) ++generation;
  // The software textures go with the loop, as GL's go with its contexts.
  if (!on && graphics_on && software) soft_textures_clear();
  graphics_on = on;
  if (on) software = soft;
}
bool graphics_available() { return graphics_on; }

Texture::~Texture() { release(); }

Texture::Texture(Texture&& other) noexcept
    : name_(std::exchange(other.name_, 0)), generation_(other.generation_), width_(other.width_),
      height_(other.height_), coverage_(other.coverage_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    release();
    name_ = std::exchange(other.name_, 0);
    generation_ = other.generation_;
    width_ = other.width_;
    height_ = other.height_;
    coverage_ = other.coverage_;
  }
  return *this;
}

bool Texture::valid() const { return name_ != 0 && generation_ == generation.load(); }

void Texture::release() {
  // Once the loop has ended, its contexts and with them every texture are gone already; a
  // later loop may have given the same name to a texture of its own.
  if (graphics_on && valid()) {
    if (software) {
      soft_texture_remove(name_);
    } else {
      GLuint n = name_;
      glDeleteTextures(1, &n);
    }
    ++changes;
  }
  name_ = 0;
}

tl::expected<Texture, Error> Texture::create(const Image& image, TextureOptions options) {
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "pixel data does not match the image size");
  return create(image.width, image.height, image.rgba.data(), options);
}

tl::expected<Texture, Error> Texture::create(int width, int height, const uint8_t* rgba, TextureOptions options) {
  return upload(width, height, rgba, false, options);
}

tl::expected<Texture, Error> Texture::create_coverage(int width, int height, const uint8_t* alpha, TextureOptions options) {
  return upload(width, height, alpha, true, options);
}

tl::expected<Texture, Error> Texture::upload(int width, int height, const uint8_t* pixels, bool coverage,
                                             TextureOptions options) {
  if (!graphics_on) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "no graphics context is current");
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "texture size out of range");
  Texture t;
  t.generation_ = generation.load();
  t.width_ = width;
  t.height_ = height;
  t.coverage_ = coverage;
  if (software) {
    SoftTexture soft;
    soft.width = width;
    soft.height = height;
    soft.coverage = coverage;
    soft.linear = options.linear;
    soft.repeat = options.repeat;
    soft.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * (coverage ? 1 : 4));
    t.name_ = soft_texture_add(std::move(soft));
    ++changes;
    return t;
  }
  GLuint n = 0;
  glGenTextures(1, &n);
  if (n == 0) return plattform::fail_keyed(plattform::ErrorKind::Graphics, "glGenTextures failed");
  t.name_ = n;
  GLint last = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
  glBindTexture(GL_TEXTURE_2D, n);
  GLint filter = options.linear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (coverage) {
    // Sampled as (1, 1, 1, coverage), exactly the white RGBA form it replaces.
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
  ++changes;
  if (glGetError() != GL_NO_ERROR) return plattform::fail_keyed(plattform::ErrorKind::Graphics, "texture upload failed");
  return t;
}

tl::expected<void, Error> Texture::update(int x, int y, int width, int height, const uint8_t* pixels) {
  if (!graphics_on || !valid()) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "texture not available");
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "update outside the texture");
  if (software) {
    SoftTexture* soft = soft_texture(name_);
    if (soft == nullptr) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "texture not available");
    const size_t px = coverage_ ? 1 : 4;
    for (int row = 0; row < height; ++row)
      std::memcpy(&soft->pixels[((static_cast<size_t>(y) + row) * width_ + x) * px],
                  pixels + static_cast<size_t>(row) * width * px, static_cast<size_t>(width) * px);
    ++changes;
    return {};
  }
  GLint last = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, coverage_ ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
  ++changes;
  return {};
}

tl::expected<void, Error> Texture::update(const Image& image) {
  if (coverage_) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "a coverage texture takes no RGBA image");
  if (image.width != width_ || image.height != height_ ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "image size differs from the texture");
  return update(0, 0, width_, height_, image.rgba.data());
}

}  // namespace plattform::gui
