#include "slidora/doc/names.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "plattform/format.h"


namespace slidora::doc {

std::string extension_lower(const std::filesystem::path& path) {
  const std::string last = path.filename().string();
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::string ext = last.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return ext;
}

bool is_pptx_name(const std::filesystem::path& path) {
  const std::string ext = extension_lower(path);
  return ext == "pptx" || ext == "potx" || ext == "ppsx" || ext == "pptm";
}

std::optional<std::filesystem::path> kept_path(const std::filesystem::path& path) {
  const std::string ext = extension_lower(path);
  // The written package has no macros: saving it under a .pptm name would lose them there.
  if (ext == "potx" || ext == "ppsx" || ext == "pptm") return std::nullopt;
  return path;
}

bool keeps_source(const Doc& d) { return !d.lost.empty() || (shared(d) && !d.cloud->writable()); }

std::string save_stem(const Doc& d, std::string_view untitled, std::string_view copy_pattern) {
  std::string name = d.name(untitled);
  if (!keeps_source(d)) return name;
  if (copy_pattern.find("{}") == std::string_view::npos) return name;
  return plattform::fill(copy_pattern, {name});
}

std::string orbela_name(std::string_view name, bool as_pptx) {
  const std::filesystem::path p{std::string(name)};
  const std::string ext = extension_lower(p);
  const bool ppt = is_pptx_name(p);
  if (as_pptx ? ext == "pptx" : !ppt) return std::string(name);
  const std::filesystem::path f = p.filename();
  const std::string stem = f.empty() || f == "." || f == ".." ? std::string() : file_stem(p);
  return stem + (as_pptx ? ".pptx" : ".slidora");
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  const bool has_a = ::stat(a.c_str(), &sa) == 0;
  const bool has_b = ::stat(b.c_str(), &sb) == 0;
  if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (has_a != has_b) return false;
  std::error_code ea, eb;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  if (ea || eb) return a.lexically_normal() == b.lexically_normal();
  return ca == cb;
}

bool pptx_form_taken(const std::filesystem::path& chosen) {
  const std::filesystem::path target = local_target(chosen).first;
  if (target == chosen) return false;
  std::error_code ec;
  return std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found && !ec;
}

}  // namespace slidora::doc
