// URL checks, markup escaping and the xdg-open launcher.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <thread>

#include "plattform/chars.h"
#include "plattform/gui/services.h"
#include "plattform/process.h"
#include "plattform/signals.h"

extern char** environ;

namespace plattform::gui {

namespace {

// "*.md" gives ".md"; a filter without such a pattern names no extension.
std::string ext_of(const std::string& pattern) {
  return pattern.size() > 2 && pattern.starts_with("*.") && pattern.find_first_of("*?[", 2) == std::string::npos
             ? pattern.substr(1)
             : std::string();
}

}  // namespace

std::string name_for_filter(const std::string& name, const std::vector<FileFilter>& filters, size_t picked) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (picked >= filters.size() || filters[picked].patterns.empty()) return name;
  const std::string want = ext_of(filters[picked].patterns.front());
  if (want.empty() || name.empty()) return name;
  const auto dot = name.rfind('.');
  const std::string have = dot == std::string::npos || dot == 0 ? std::string() : lower(name.substr(dot));
  for (const std::string& p : filters[picked].patterns)
    if (!have.empty() && lower(ext_of(p)) == have) return name;  // already of the picked type
  if (have.empty()) return name + want;
  for (const FileFilter& f : filters)
    for (const std::string& p : f.patterns)
      if (lower(ext_of(p)) == have) return name.substr(0, dot) + want;
  return name;  // an extension of the user's own: left alone
}

std::string accepted_name(const std::string& name, const std::vector<FileFilter>& filters, size_t picked) {
  const auto dot = name.rfind('.');
  const auto slash = name.rfind('/');
  const bool typed_one = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  if (typed_one || name.empty() || picked >= filters.size() || filters[picked].patterns.empty()) return name;
  return name + ext_of(filters[picked].patterns.front());
}

tl::expected<void, Error> check_url(std::string_view url, const std::vector<std::string>& schemes) {
  auto bad = [](std::string_view key, std::vector<std::string> args = {}) {
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, key, std::move(args));
  };
  if (url.empty() || url.size() > 8192) return bad("URL is empty or too long");
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return bad("URL contains spaces or control characters");
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return bad("URL has no scheme");
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return bad("URL scheme is malformed");
    scheme += static_cast<char>(std::tolower(c));
  }
  if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
    return bad("URL scheme \"{}\" is not allowed", {std::string(scheme)});
  if (scheme == "http" || scheme == "https") {
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return bad("web address without host");
    rest.remove_prefix(2);
    auto end = rest.find_first_of("/?#");
    if (rest.substr(0, end).empty()) return bad("web address without host");
  }
  if (colon + 1 == url.size()) return bad("URL has nothing after its scheme");
  return {};
}

std::string mailto_kept(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      // A percent-encoded key ("%61ttach") is compared as the mail program will decode it.
      if (c == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
        c = static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      }
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
  };
  if (url.size() < 7 || lower(url.substr(0, 7)) != "mailto:") return std::string(url);
  std::string_view rest = url;
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  auto q = rest.find('?');
  std::string out(rest.substr(0, q));
  if (q == std::string_view::npos) return out;
  std::string_view query = rest.substr(q + 1);
  char sep = '?';
  while (!query.empty()) {
    auto amp = query.find('&');
    std::string_view field = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    std::string key = lower(field.substr(0, field.find('=')));
    if (key != "subject" && key != "body" && key != "cc" && key != "bcc") continue;
    out += sep;
    out += field;
    sep = '&';
  }
  return out;
}

namespace {

// The opener runs with SIGPIPE at its default, as any program started from a desktop.
int spawn(pid_t& pid, std::vector<char*>& argv) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  plattform::default_pipe_signal(attr);
  int rc = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc;
}

// Like spawn_detached, but a program that ends with a failure within `grace` is reported:
// xdg-open ends at once when no program opens the file, while a viewer it starts in the
// foreground may run for long (then it counts as opened).
tl::expected<void, Error> spawn_checked(const std::vector<std::string>& args, std::chrono::milliseconds grace) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = spawn(pid, argv);
  if (rc != 0) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "{} could not be started", {args[0]});
  const auto until = std::chrono::steady_clock::now() + grace;
  do {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
      return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "no program opens this file");
    }
    if (done < 0) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < until);
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return {};
}

// True only when the desktop's database plainly says that no program opens the file's type.
// xdg-open would then try text browsers, or take longer than we wait for it, and the user
// would hear nothing; an unknown answer lets xdg-open try.
bool no_program_for(const std::filesystem::path& abs) {
  ProcessOptions o;
  o.timeout = std::chrono::milliseconds(5000);
  o.max_output = 4096;
  std::string ext = abs.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string mime;
  if (ext == ".pdf") {
    mime = "application/pdf";
  } else {
    auto type = run_process({"xdg-mime", "query", "filetype", abs.string()}, o);
    if (!type || !type->ok()) return false;
    mime = std::string(plattform::trim(type->out, Space::ascii));
    if (mime.empty()) return false;
  }
  auto app = run_process({"xdg-mime", "query", "default", mime}, o);
  return app && app->ok() && plattform::trim(app->out, Space::ascii).empty();
}

class XdgLauncher : public Launcher {
 public:
  explicit XdgLauncher(std::vector<std::string> schemes) : schemes_(std::move(schemes)) {}

  tl::expected<void, Error> open_url(const std::string& url) override {
    if (auto ok = check_url(url, schemes_); !ok) return ok;
    return plattform::spawn_detached({"xdg-open", mailto_kept(url)});
  }

  tl::expected<void, Error> open_file(const std::filesystem::path& path) override {
    std::error_code ec;
    // An absolute path never starts with '-', so xdg-open cannot read it as an option.
    auto abs = std::filesystem::absolute(path, ec);
    if (ec || !std::filesystem::exists(abs, ec))
      return plattform::fail_keyed(plattform::ErrorKind::Io, "file not found: {}", {path.string()});
    if (no_program_for(abs)) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "no program opens this file");
    return spawn_checked({"xdg-open", abs.string()}, std::chrono::milliseconds(1500));
  }

 private:
  std::vector<std::string> schemes_;
};

}  // namespace

std::unique_ptr<Launcher> make_xdg_launcher(std::vector<std::string> schemes) {
  for (auto& s : schemes) std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::make_unique<XdgLauncher>(std::move(schemes));
}

}  // namespace plattform::gui
