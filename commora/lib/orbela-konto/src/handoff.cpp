// Preparing a sign-in handover (listener, proof-key values, proof file, the waiting thread)
// and handing the page to the Orbela app or the browser.
#include "konto/handoff.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "konto/crypto.h"
#include "konto/http.h"
#include "konto/store.h"
#include "plattform/base64.h"
#include "plattform/dirs.h"
#include "plattform/process.h"
#include "plattform/sha256.h"
#include "plattform/utf8.h"
#include "text.h"

namespace konto::handoff {

namespace {

constexpr std::string_view LOG = "orbela_konto::handoff";

struct Socket {
  int fd = -1;
  ~Socket() { if (fd >= 0) ::close(fd); }
  int release() { return std::exchange(fd, -1); }
};

// Our words for the step, when there are any, then the system's own for why.
tl::unexpected<plattform::Error> fail_errno(std::string_view what) {
  if (what.empty()) return plattform::fail_outside(plattform::kind_of_errno(errno), std::strerror(errno));
  return plattform::fail_keyed(plattform::kind_of_errno(errno), std::string(what) + "{}", {std::strerror(errno)});
}

}  // namespace

Proof::~Proof() {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::filesystem::path proof_path(const std::filesystem::path& dir, std::string_view state) {
  return dir / "anmeldung-anfragen" / (std::string(state) + ".json");
}

plattform::Result<std::unique_ptr<Proof>> write_proof(const std::filesystem::path& dir, std::string_view app_id,
                                                      std::string_view challenge, std::string_view redirect,
                                                      std::string_view state, bool still) {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  nlohmann::json j = {{"app", app_id}, {"challenge", challenge}, {"erstellt", secs < 0 ? 0 : secs},
                      {"redirect", redirect}, {"state", state}, {"still", still}};
  auto path = proof_path(dir, state);
  if (auto w = store::write_private(path, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); !w)
    return tl::unexpected(w.error());
  return std::make_unique<Proof>(path);
}

plattform::Result<Pending> begin(const std::string& app_id, const std::filesystem::path& dir,
                                         const Words& words, bool quiet, const Timing& timing,
                                         std::function<void(Outcome)> done) {
  Socket listener;
  listener.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener.fd, 16) != 0)
    return fail_errno("Couldn't start the sign-in: ");
  socklen_t len = sizeof addr;
  if (::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return fail_errno("");
  int flags = ::fcntl(listener.fd, F_GETFL);
  if (flags < 0 || ::fcntl(listener.fd, F_SETFL, flags | O_NONBLOCK) != 0) return fail_errno("");
  auto verifier = crypto::random(32);
  if (!verifier) return tl::unexpected(verifier.error());
  auto state = crypto::random(16);
  if (!state) return tl::unexpected(state.error());
  auto digest = plattform::sha256(*verifier);
  Pending p;
  p.challenge = plattform::base64::encode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()),
                                          plattform::base64::Alphabet::UrlSafe, false);
  p.state = *state;
  p.redirect = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/orbela-anmeldung";
  p.still = quiet;
  if (auto proof = write_proof(dir, app_id, p.challenge, p.redirect, p.state, quiet)) p.proof = std::move(*proof);
  else log::warn(LOG, "orbela: couldn't write the request for the Orbela app: {}", proof.error().message);
  p.cancel = std::make_shared<std::atomic<bool>>(false);
  auto limit = quiet ? timing.quiet_limit : timing.limit;
  try {
    std::thread([fd = listener.fd, st = p.state, v = *verifier, words, cancel = p.cancel, limit, timing,
                 done = std::move(done)] {
      ::pthread_setname_np(::pthread_self(), "orbela-sign-in");
      Outcome out = wait(fd, st, v, words, *cancel, limit, timing);
      ::close(fd);
      done(std::move(out));
    }).detach();
  } catch (const std::system_error& e) {
    return plattform::fail_outside(plattform::ErrorKind::Failed, e.what());
  }
  listener.release();
  return p;
}

std::string page_url(std::string_view server, std::string_view app_id, const Pending& pending) {
  return std::string(server) + "/?app-anmeldung=1&app=" + http::encode(app_id) +
         "&challenge=" + http::encode(pending.challenge) + "&redirect=" + http::encode(pending.redirect) +
         "&state=" + http::encode(pending.state) + (pending.still ? "&still=1" : "");
}

std::string with_email(std::string_view url, std::string_view email) {
  std::string_view e = plattform::trim(email);
  if (e.empty() || url.find('#') != std::string_view::npos) return std::string(url);
  return std::string(url) + "#email=" + http::encode(e);
}

std::vector<App> orbela_apps() {
  std::vector<App> out;
  const char* v = std::getenv("ORBELA_APP_BUNDLE");
  if (!v || !plattform::valid_utf8(v)) return out;
  std::string_view all(v);
  std::size_t start = 0;
  while (start <= all.size()) {
    auto comma = all.find(',', start);
    std::string_view entry = plattform::trim(all.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (!entry.empty()) out.push_back({std::string(entry), "kelmont-orbela"});
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

bool orbela_app_installed() {
  const char* v = std::getenv("ORBELA_APP_BUNDLE");
  return v && *v;
}

std::optional<std::vector<std::string>> exec_argv(std::string_view exec, const std::string& url) {
  std::vector<std::string> out;
  std::string cur;
  bool in_word = false, quoted = false, placed = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (quoted) {
      if (c == '\\' && i + 1 < exec.size()) cur += exec[++i];
      else if (c == '"') quoted = false;
      else cur += c;
      continue;
    }
    if (c == '"') { quoted = in_word = true; continue; }
    if (c == ' ' || c == '\t') {
      if (in_word) out.push_back(std::exchange(cur, {}));
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '%' && i + 1 < exec.size()) {
      char code = exec[++i];
      if (code == '%') cur += '%';
      else if (code == 'u' || code == 'U' || code == 'f' || code == 'F') { cur += url; placed = true; }
      // Other field codes (%i, %c, %k, deprecated ones) are dropped.
      continue;
    }
    cur += c;
  }
  if (quoted) return std::nullopt;
  if (in_word) out.push_back(cur);
  out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
  if (out.empty()) return std::nullopt;
  if (!placed) out.push_back(url);
  return out;
}

namespace {

std::optional<std::filesystem::path> desktop_file(const std::string& id) {
  std::string name = id.size() > 8 && id.compare(id.size() - 8, 8, ".desktop") == 0 ? id : id + ".desktop";
  if (name.find('/') != std::string::npos) return std::nullopt;
  std::vector<std::filesystem::path> dirs;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  dirs.push_back(data_home && *data_home == '/' ? std::filesystem::path(data_home)
                                                 : plattform::home_dir() / ".local" / "share");
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
  std::stringstream ss(list);
  for (std::string d; std::getline(ss, d, ':');)
    if (!d.empty() && d[0] == '/') dirs.push_back(d);
  for (const auto& d : dirs) {
    auto p = d / "applications" / name;
    if (std::filesystem::is_regular_file(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> exec_line(const std::filesystem::path& file) {
  std::ifstream in(file);
  bool entry = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') entry = line == "[Desktop Entry]";
    else if (entry && line.rfind("Exec=", 0) == 0) return line.substr(5);
  }
  return std::nullopt;
}

}  // namespace

bool open_in_orbela_app(const std::string& url) {
  for (const auto& app : orbela_apps()) {
    auto file = desktop_file(app.id);
    if (!file) continue;
    auto exec = exec_line(*file);
    if (!exec) continue;
    auto argv = exec_argv(*exec, app.scheme + "://open?url=" + http::encode(url));
    if (!argv) continue;
    if (plattform::spawn_detached(*argv)) return true;
  }
  return false;
}

bool open_in_browser(const std::string& url) {
  plattform::ProcessOptions opt;
  opt.timeout = std::chrono::seconds(60);
  auto r = plattform::run_process({"xdg-open", url}, opt);
  if (!r) {
    log::warn(LOG, "orbela: the browser didn't open: {}", r.error().message);
    return false;
  }
  if (!r->ok()) {
    log::warn(LOG, "orbela: the browser didn't open ({})",
              r->signal ? "signal " + std::to_string(r->signal) : "exit status " + std::to_string(r->exit_code));
    return false;
  }
  return true;
}

}  // namespace konto::handoff
