#include "flate.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>
#include <cstdlib>
#include <limits>

namespace slidora::pdf::flate {

namespace {

std::optional<std::string> deflate_with(const unsigned char* data, std::size_t size, int strategy) {
  if (size > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, strategy) != Z_OK) return std::nullopt;
  std::string out(deflateBound(&z, static_cast<uLong>(size)), '\0');
  z.next_in = const_cast<unsigned char*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<unsigned char*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  const std::size_t used = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  out.resize(used);
  return out;
}

unsigned char paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row behind each of the five predictors (none, sub, up, average, Paeth), from the raw
// row, the raw row above (zeros for the first) and the bytes in a pixel; gives the kind whose
// bytes, read as signed, sum to the least, the usual choice.
int filter_row(const unsigned char* row, const unsigned char* up, std::size_t stride, std::size_t bpp,
               std::array<std::vector<unsigned char>, 5>& out) {
  for (std::size_t i = 0; i < stride; ++i) {
    const int x = row[i], a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
    out[0][i] = static_cast<unsigned char>(x);
    out[1][i] = static_cast<unsigned char>(x - a);
    out[2][i] = static_cast<unsigned char>(x - b);
    out[3][i] = static_cast<unsigned char>(x - (a + b) / 2);
    out[4][i] = static_cast<unsigned char>(x - paeth(a, b, c));
  }
  int best = 0;
  std::uint64_t best_sum = std::numeric_limits<std::uint64_t>::max();
  for (int kind = 0; kind < 5; ++kind) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < stride; ++i)
      sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(static_cast<signed char>(out[static_cast<std::size_t>(kind)][i]))));
    if (sum < best_sum) {
      best_sum = sum;
      best = kind;
    }
  }
  return best;
}

}  // namespace

std::optional<std::string> deflated(const std::string& data) {
  return deflate_with(reinterpret_cast<const unsigned char*>(data.data()), data.size(), Z_DEFAULT_STRATEGY);
}

std::optional<std::string> predicted(const std::string& samples, std::size_t columns, std::size_t colors) {
  if (columns == 0 || colors == 0 || colors > 4 || columns > samples.size() / colors) return std::nullopt;
  const std::size_t stride = columns * colors;
  if (samples.empty() || samples.size() % stride != 0) return std::nullopt;
  const std::size_t rows = samples.size() / stride;
  std::string out(rows * (stride + 1), '\0');
  const std::vector<unsigned char> zeros(stride, 0);
  std::array<std::vector<unsigned char>, 5> filtered;
  for (auto& f : filtered) f.resize(stride);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  const auto* src = reinterpret_cast<const unsigned char*>(samples.data());
  for (std::size_t y = 0; y < rows; ++y) {
    const unsigned char* row = src + y * stride;
    const unsigned char* up = y > 0 ? row - stride : zeros.data();
    const int best = filter_row(row, up, stride, colors, filtered);
    unsigned char* o = dst + y * (stride + 1);
    o[0] = static_cast<unsigned char>(best);
    std::memcpy(o + 1, filtered[static_cast<std::size_t>(best)].data(), stride);
  }
  // Filtered rows are small numbers with few long repeats: zlib's strategy for them is as
  // small here and takes a third less time.
  return deflate_with(dst, out.size(), Z_FILTERED);
}

}  // namespace slidora::pdf::flate
