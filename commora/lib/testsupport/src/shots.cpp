#include "testsupport/shots.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "plattform/gui/loop.h"

namespace testsupport {

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(b, 4);
}

void put_chunk(std::string& out, std::string_view type, std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::optional<std::string> encode_shot(const plattform::gui::Image& image) {
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != row * static_cast<std::size_t>(image.height))
    return std::nullopt;
  // Rows without a filter, deflated at the fastest level as they are read: screenshots are
  // written in every window test, and the smallest file took most of a shot's time.
  z_stream z{};
  if (deflateInit(&z, 1) != Z_OK) return std::nullopt;
  std::string packed;
  bool ok = true;
  const auto feed = [&](const Bytef* data, std::size_t size, int flush) {
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    do {
      char out[1 << 16];
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = sizeof out;
      const int r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) ok = false;
      packed.append(out, sizeof out - z.avail_out);
    } while (ok && (z.avail_in > 0 || z.avail_out == 0));
  };
  static constexpr Bytef no_filter = 0;
  for (int y = 0; y < image.height && ok; ++y) {
    feed(&no_filter, 1, Z_NO_FLUSH);
    feed(&image.rgba[static_cast<std::size_t>(y) * row], row, Z_NO_FLUSH);
  }
  if (ok) feed(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  if (!ok) return std::nullopt;

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

std::filesystem::path shot_dir(const char* env_variable, const char* fallback) {
  const char* d = std::getenv(env_variable);
  std::filesystem::path p = d != nullptr ? std::filesystem::path(d)
                                         : std::filesystem::path(testing::TempDir()) / fallback;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

void save_shot(const plattform::gui::Image& image, const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::path png = dir / (name + ".png");
  const auto bytes = encode_shot(image);
  if (!bytes) {
    ADD_FAILURE() << "empty or inconsistent image for " << png;
    return;
  }
  std::ofstream out(png, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  out.close();
  if (!out) {
    ADD_FAILURE() << "cannot write " << png;
    return;
  }
  std::printf("screenshot: %s\n", png.c_str());
}

}  // namespace testsupport
