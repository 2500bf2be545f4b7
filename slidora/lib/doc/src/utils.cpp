#include "slidora/doc/utils.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "plattform/utf8.h"

namespace slidora::doc {

namespace {

bool link_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr std::array<float, 22> LADDER = {8, 9, 10, 10.5f, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 54, 60, 66, 72, 80};
// A size within this of a ladder value counts as on it, so it steps to its neighbour.
constexpr float ON_LADDER = 0.01f;

std::optional<std::string> extension(const std::filesystem::path& p) {
  const std::filesystem::path name = p.filename();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const std::string text = plattform::repair_utf8(name.string());
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string ext = text.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return ext;
}

bool one_of(const std::optional<std::string>& ext, std::initializer_list<std::string_view> list) {
  return ext && std::find(list.begin(), list.end(), *ext) != list.end();
}

}  // namespace

std::string link_address(std::string_view typed) {
  while (!typed.empty() && link_blank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && link_blank(typed.back())) typed.remove_suffix(1);
  if (typed.empty()) return {};
  if (typed.find("://") != std::string_view::npos || typed.starts_with("mailto:") || typed.starts_with("tel:") ||
      typed.starts_with("#"))
    return std::string(typed);
  const bool mail = typed.find('@') != std::string_view::npos && typed.find('/') == std::string_view::npos &&
                    typed.find(' ') == std::string_view::npos;
  return (mail ? "mailto:" : "https://") + std::string(typed);
}

std::string utc_stamp(std::time_t at) {
  if (at < 0) at = 0;
  std::tm t{};
  if (gmtime_r(&at, &t) == nullptr) return "1970-01-01T00:00:00Z";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return buf;
}

float step_size(bool larger, float size) {
  if (larger) {
    for (float v : LADDER)
      if (v > size + ON_LADDER) return v;
    return size + 8;
  }
  for (auto it = LADDER.rbegin(); it != LADDER.rend(); ++it)
    if (*it < size - ON_LADDER) return *it;
  return std::max(size - 1, 1.0f);
}

bool is_picture_path(const std::filesystem::path& p) {
  return one_of(extension(p), {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp"});
}

bool is_unsupported_picture_path(const std::filesystem::path& p) {
  return one_of(extension(p), {"svg", "svgz", "emf", "wmf", "eps", "psd", "ico", "jxl", "heic", "heif", "avif"});
}

}  // namespace slidora::doc
