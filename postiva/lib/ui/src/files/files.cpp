// File names, refused types and the private folder of opened attachments.
#include "ui/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/model.h"
#include "plattform/dirs.h"

namespace postiva::ui::files {

namespace {

constexpr std::size_t MAX_NAME = 120;

// Types that run as programs or scripts on some desktop, install something, or render active
// content in a browser.
constexpr std::array<std::string_view, 123> REFUSED{
    "exe", "com", "scr", "pif", "bat", "cmd", "lnk", "url", "scf", "inf", "reg", "cpl", "msc", "dll", "ocx", "sys",
    "drv", "js", "jse", "vbs", "vbe", "vb", "wsf", "wsh", "wsc", "ws", "sct", "hta", "chm", "hlp", "msi", "msp",
    "mst", "msu", "msix", "msixbundle", "appx", "appxbundle", "appinstaller", "application", "appref-ms", "gadget",
    "ps1", "ps1xml", "ps2", "ps2xml", "psc1", "psc2", "psm1", "psd1", "cab", "diagcab", "settingcontent-ms",
    "library-ms", "search-ms", "website", "xll", "wll", "iqy", "slk", "ade", "adp", "mde", "accde", "xbap", "jnlp",
    "jar", "vhd", "vhdx", "app", "command", "terminal", "tool", "dmg", "pkg", "mpkg", "workflow", "action", "scpt",
    "scptd", "applescript", "inetloc", "webloc", "fileloc", "prefpane", "mobileconfig", "osx", "sh", "bash", "zsh",
    "csh", "ksh", "fish", "run", "bin", "out", "elf", "desktop", "appimage", "deb", "rpm", "flatpakref", "snap", "py",
    "pyc", "pyw", "pyz", "pl", "rb", "php", "apk", "ipa", "iso", "img", "html", "htm", "xhtml", "xht", "shtml", "mht",
    "mhtml", "svg", "svgz"};

bool forbidden(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;
  return c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

// One UTF-8 character at `i`: its value (U+FFFD for a broken sequence) and its length.
std::pair<char32_t, std::size_t> next_char(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return {0xfffd, 1};
  char32_t c = n == 1 ? b : static_cast<char32_t>(b & (0x7f >> n));
  for (std::size_t k = 1; k < n; ++k) {
    const auto f = static_cast<unsigned char>(s[i + k]);
    if ((f & 0xc0) != 0x80) return {0xfffd, 1};
    c = (c << 6) | (f & 0x3f);
  }
  return {c, n};
}

bool blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trim_if(std::string_view s, bool (*drop)(unsigned char)) {
  while (!s.empty() && drop(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && drop(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool dot(unsigned char c) { return c == '.'; }

plattform::Error system_error(int err, const std::filesystem::path& path) {
  return plattform::Error{plattform::kind_of_errno(err), path.string() + ": " + std::strerror(err)};
}

}  // namespace

std::string safe_name(std::string_view name) {
  std::string cleaned;
  for (std::size_t i = 0; i < name.size();) {
    const auto [c, n] = next_char(name, i);
    if (forbidden(c) || c == 0xfffd) cleaned += '_';
    else cleaned.append(name.substr(i, n));
    i += n;
  }
  const std::string_view kept = trim_if(trim_if(cleaned, blank), dot);
  if (kept.empty()) return "Datei";
  std::size_t end = 0, count = 0;
  while (end < kept.size() && count < MAX_NAME) {
    end += next_char(kept, end).second;
    ++count;
  }
  return std::string(kept.substr(0, end));
}

std::optional<std::string> open_name(std::string_view name) {
  std::string safe = safe_name(name);
  while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
  if (safe.empty()) safe = "Datei";
  const std::size_t at = safe.rfind('.');
  if (at != std::string::npos) {
    std::string ext(trim_if(std::string_view(safe).substr(at + 1), blank));
    for (char& c : ext)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (std::find(REFUSED.begin(), REFUSED.end(), ext) != REFUSED.end()) return std::nullopt;
  }
  return safe;
}

bool runs_as_program(std::span<const std::uint8_t> bytes) {
  auto starts = [&bytes](std::initializer_list<std::uint8_t> head) {
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
  };
  if (starts({0x7f, 'E', 'L', 'F'}) || starts({'M', 'Z'}) || starts({'#', '!'})) return true;
  // Mach-O in both byte orders and the universal form.
  if (starts({0xfe, 0xed, 0xfa, 0xce}) || starts({0xfe, 0xed, 0xfa, 0xcf}) || starts({0xce, 0xfa, 0xed, 0xfe}) ||
      starts({0xcf, 0xfa, 0xed, 0xfe}) || starts({0xca, 0xfe, 0xba, 0xbe}))
    return true;
  // Markup a browser would run: the first tag after blanks and a byte-order mark.
  std::size_t i = 0;
  if (starts({0xef, 0xbb, 0xbf})) i = 3;
  while (i < bytes.size() && blank(bytes[i])) ++i;
  std::string head;
  for (; i < bytes.size() && head.size() < 16; ++i)
    head += static_cast<char>(bytes[i] >= 'A' && bytes[i] <= 'Z' ? bytes[i] - 'A' + 'a' : bytes[i]);
  for (std::string_view tag : {"<!doctype html", "<html", "<script", "<svg", "<?php", "<hta:"})
    if (head.starts_with(tag)) return true;
  return false;
}

std::filesystem::path opened_folder() { return plattform::runtime_dir() / "postiva"; }

plattform::Result<std::filesystem::path> write_private(const std::filesystem::path& folder, std::string_view name,
                                                       std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return plattform::fail(plattform::kind_of_errno(ec.value()), folder.string() + ": " + ec.message());
  struct stat st{};
  if (::lstat(folder.c_str(), &st) != 0) return tl::unexpected(system_error(errno, folder));
  if (!S_ISDIR(st.st_mode))
    return plattform::fail(plattform::ErrorKind::Exists, folder.string() + " is not a folder", "{} is not a folder",
                           {folder.string()});
  if (::chmod(folder.c_str(), 0700) != 0) return tl::unexpected(system_error(errno, folder));
  const std::filesystem::path own = folder / model::new_id();
  if (::mkdir(own.c_str(), 0700) != 0) return tl::unexpected(system_error(errno, own));
  const std::filesystem::path file = own / std::string(name);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return tl::unexpected(system_error(errno, file));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return tl::unexpected(system_error(err, file));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return tl::unexpected(system_error(errno, file));
  return file;
}

void clear_opened(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace postiva::ui::files
