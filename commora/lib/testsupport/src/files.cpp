#include "testsupport/files.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

fs::path system_temp() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : base;
}

}  // namespace

TempDir::TempDir(std::string_view prefix) : TempDir(prefix, system_temp()) {}

TempDir::TempDir(std::string_view prefix, const fs::path& under) {
  std::string templ = (under / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(templ.data()) != nullptr) path = templ;
}

TempDir::~TempDir() {
  if (path.empty()) return;
  std::error_code ec;
  // A test may have taken our own rights away to provoke a failure.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(path, fs::perms::owner_all, ec);
  fs::remove_all(path, ec);
}

// In blocks rather than a character at a time: the tests read files of hundreds of megabytes,
// and an iterator's call per byte, unoptimised and checked by the sanitizers, took seconds.
// The size is only a hint, since files under /proc tell none and a file may still grow.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::string out;
  if (!f) return out;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(p, ec);
  if (!ec && size < out.max_size()) out.reserve(static_cast<std::size_t>(size));
  char block[1 << 16];
  while (f.read(block, sizeof block) || f.gcount() > 0) out.append(block, static_cast<std::size_t>(f.gcount()));
  return out;
}

void spit(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int run(const std::string& command) { return std::system(command.c_str()); }

bool have(std::string_view program) {
  // A program name, never a piece of command line.
  if (program.empty()) return false;
  for (char c : program)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '+' && c != '-') return false;
  return run("command -v " + std::string(program) + " >/dev/null 2>&1") == 0;
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace testsupport
