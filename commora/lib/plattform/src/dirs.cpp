// Home, settings and private folders, and the user's languages, from the environment.
#include "plattform/dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace plattform {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// True when `p` is a real folder owned by us that nobody else may write into.
bool private_folder(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

}  // namespace

std::filesystem::path home_dir() {
  if (auto h = env("HOME"); !h.empty()) return h;
  struct passwd pw {};
  struct passwd* res = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_dir)
    return res->pw_dir;
  return "/";
}

std::filesystem::path config_dir(std::string_view program) {
  std::filesystem::path base;
  if (auto x = env("XDG_CONFIG_HOME"); !x.empty() && x[0] == '/') base = x;
  else base = home_dir() / ".config";
  return base / std::string(program);
}

std::filesystem::path cache_dir(std::string_view program) {
  std::filesystem::path base;
  if (auto x = env("XDG_CACHE_HOME"); !x.empty() && x[0] == '/') base = x;
  else base = home_dir() / ".cache";
  return base / std::string(program);
}

std::optional<std::filesystem::path> data_dir(std::string_view program) {
  if (auto x = env("XDG_DATA_HOME"); !x.empty() && x[0] == '/') return std::filesystem::path(x) / std::string(program);
  const std::filesystem::path home = home_dir();
  if (!home.is_absolute() || home == "/") return std::nullopt;
  return home / ".local" / "share" / std::string(program);
}

std::filesystem::path runtime_dir() {
  if (auto x = env("XDG_RUNTIME_DIR"); !x.empty() && x[0] == '/' && private_folder(x)) return x;
  std::filesystem::path tmp = "/tmp";
  if (auto t = env("TMPDIR"); !t.empty() && t[0] == '/') tmp = t;
  // A name that others can guess is fine as long as we refuse a folder that is not ours.
  auto uid = std::to_string(::geteuid());
  for (int n = 0; n < 100; ++n) {
    std::string name = "tarvolo-";
    name += uid;
    if (n) {
      name += '-';
      name += std::to_string(n);
    }
    std::filesystem::path p = tmp / name;
    if (::mkdir(p.c_str(), 0700) == 0 || errno == EEXIST) {
      if (private_folder(p)) return p;
    }
  }
  // Last resort inside the home folder, which is ours.
  std::filesystem::path p = home_dir() / ".cache" / "tarvolo-runtime";
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  ::chmod(p.c_str(), 0700);
  return p;
}

namespace {

// Letters, digits, '-' and '_' stay; anything else becomes '_'. A long key becomes a hash of it,
// so that the socket path stays under its length limit.
std::string safe_key(std::string_view prefix, std::string_view raw) {
  std::string out(prefix);
  for (char c : raw) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += keep ? c : '_';
  }
  if (out.size() <= 32) return out;
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : raw) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(prefix) + "h" + hex;
}

}  // namespace

std::string display_key(std::string_view x11, std::string_view wayland) {
  if (!x11.empty()) {
    // "host:N.S": the screen number names a screen of the same display.
    std::size_t colon = x11.rfind(':');
    if (colon != std::string_view::npos) {
      std::string_view host = x11.substr(0, colon), number = x11.substr(colon + 1);
      number = number.substr(0, number.find('.'));
      if (host.empty() || host == "unix") return safe_key("x", number);
      return safe_key("x", std::string(host) + ":" + std::string(number));
    }
    return safe_key("x", x11);
  }
  if (!wayland.empty()) return safe_key("w-", wayland);
  return "none";
}

std::string display_key() { return display_key(env("DISPLAY"), env("WAYLAND_DISPLAY")); }

}  // namespace plattform
