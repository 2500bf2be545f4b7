// HTTP through the system's curl: the request goes into a configuration file in a fresh
// private folder (never onto the command line), curl writes the body beside it.
#include "konto/http.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/log.h"
#include "plattform/process.h"
#include "text.h"

namespace konto::http {

namespace {

constexpr std::string_view LOG = "orbela_konto::http";
constexpr std::uint64_t MAX_BODY = 256ull << 20;

std::atomic<std::uint64_t> REQUESTS{0};

// Never destroyed: detached request threads may still read them while the program exits.
std::mutex& hook_mutex = *new std::mutex;
std::filesystem::path& ca_file = *new std::filesystem::path;

// The per-request folder; removed with everything in it on every way out.
struct Scratch {
  std::filesystem::path dir;
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  plattform::Result<std::filesystem::path> write(const char* name, std::string_view bytes) const {
    std::filesystem::path p = dir / name;
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return plattform::fail_outside(plattform::kind_of_errno(errno), p.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        int err = w < 0 ? errno : EIO;
        ::close(fd);
        return plattform::fail_outside(plattform::kind_of_errno(err), p.string() + ": " + std::strerror(err));
      }
      done += static_cast<std::size_t>(w);
    }
    if (::close(fd) != 0)
      return plattform::fail_outside(plattform::kind_of_errno(errno), p.string() + ": " + std::strerror(errno));
    return p;
  }
};

plattform::Result<void> make_scratch(Scratch& s) {
  std::uint64_t n = REQUESTS.fetch_add(1);
  std::string tmpl = (plattform::runtime_dir() /
                      ("orbela-konto-" + std::to_string(::getpid()) + "-" + std::to_string(n) + "-XXXXXX"))
                         .string();
  if (!::mkdtemp(tmpl.data()))
    return plattform::fail_outside(plattform::kind_of_errno(errno), tmpl + ": " + std::strerror(errno));
  s.dir = tmpl;
  return {};
}

void setting(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += " = ";
  out += quote(value);
  out += '\n';
}

std::optional<std::uint16_t> parse_status(std::string_view s) {
  s = plattform::trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint16_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The first of `keys` present in a JSON object, as text when it is one.
const nlohmann::json* member(const nlohmann::json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\t': case '\n': case '\r': out += ' '; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

std::string loggable(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

std::string curl() {
  struct stat st {};
  if (::stat("/usr/bin/curl", &st) == 0 && S_ISREG(st.st_mode)) return "/usr/bin/curl";
  return "curl";
}

plattform::Result<Response> request(std::string_view method, std::string_view url, const Headers& headers,
                                    const std::optional<std::string>& body, std::string_view user_agent,
                                    std::uint32_t max_time) {
  // No answer: the failure keeps its words (a step's key, or curl's own line) as an Offline one.
  auto failed = [&](plattform::Error why) -> plattform::Result<Response> {
    log::warn(LOG, "orbela: {} {}: {}", method, loggable(url), why.message);
    why.kind = plattform::ErrorKind::Offline;
    return tl::unexpected(std::move(why));
  };
  Scratch scratch;
  if (auto made = make_scratch(scratch); !made) return failed(made.error());

  std::string conf;
  setting(conf, "url", url);
  setting(conf, "request", method);
  setting(conf, "user-agent", user_agent);
  setting(conf, "output", plattform::repair_utf8((scratch.dir / "body").string()));
  setting(conf, "write-out", "%{http_code}");
  setting(conf, "connect-timeout", "15");
  setting(conf, "max-time", std::to_string(max_time));
  setting(conf, "header", "Expect:");
  for (const auto& [name, value] : headers) setting(conf, "header", name + ": " + value);
  conf += "silent\n";
  conf += "show-error\n";
  if (body) {
    auto up = scratch.write("upload", *body);
    if (!up) return failed(up.error());
    setting(conf, "data-binary", "@" + plattform::repair_utf8(up->string()));
  }
  {
    std::lock_guard lock(hook_mutex);
    if (!ca_file.empty()) setting(conf, "cacert", ca_file.string());
  }
  auto conf_path = scratch.write("request.conf", conf);
  if (!conf_path) return failed(conf_path.error());

  plattform::ProcessOptions opt;
  // curl ends itself at max-time; the margin only guards against a child that hangs.
  opt.timeout = std::chrono::seconds(std::uint64_t{max_time} + 30);
  opt.max_output = 1 << 20;
  auto run = plattform::run_process({curl(), "--config", conf_path->string()}, opt);
  if (!run) return failed(run.error());
  if (!run->ok()) {
    std::string reason = std::string(plattform::trim(plattform::repair_utf8(run->err)));
    if (!reason.empty()) return failed(plattform::outside_words(plattform::ErrorKind::Offline, std::move(reason)));
    if (run->signal)
      return failed(plattform::keyed_error(plattform::ErrorKind::Offline, "curl ended by signal {}", {std::to_string(run->signal)}));
    return failed(plattform::keyed_error(plattform::ErrorKind::Offline, "curl exited with {}", {std::to_string(run->exit_code)}));
  }
  Response r;
  const auto status = parse_status(plattform::repair_utf8(run->out));
  // curl writes 000 when the connection ended before an answer.
  if (!status || *status == 0) return failed(plattform::keyed_error(plattform::ErrorKind::Offline, "no answer"));
  r.status = *status;
  if (auto b = plattform::read_file(scratch.dir / "body", MAX_BODY)) r.body = std::move(*b);
  else if (b.error().kind == plattform::ErrorKind::TooLarge)
    log::warn(LOG, "orbela: {} {}: the answer is too large", method, loggable(url));
  return r;
}

plattform::ErrorKind transfer_failure(int curl_code) {
  switch (curl_code) {
    case 5:   // the proxy's name did not resolve
    case 6:   // the host's name did not resolve
    case 7:   // no connection
    case 18:  // the answer broke off
    case 52:  // nothing came back
    case 55:  // sending failed
    case 56:  // receiving failed
      return plattform::ErrorKind::Offline;
    case 28: return plattform::ErrorKind::Timeout;
    case 63: return plattform::ErrorKind::TooLarge;
    default: return plattform::ErrorKind::Failed;
  }
}

std::string encode(std::string_view s, Keep keep) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    const bool mark = c == '-' || c == '.' || c == '_' || c == '~';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (mark && keep == Keep::Unreserved)) {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string decode(std::string_view s) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return plattform::repair_utf8(out);
}

nlohmann::json Response::json() const {
  if (body.empty()) return nullptr;
  auto j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return nullptr;
  return j;
}

std::optional<std::string> Response::message() const {
  auto j = json();
  for (const char* key : {"message", "msg", "error_description"}) {
    const auto* v = member(j, key);
    if (v && v->is_string() && !text::blank(v->get_ref<const std::string&>())) return v->get<std::string>();
  }
  return std::nullopt;
}

std::string Response::describe() const {
  auto j = json();
  std::string code;
  for (const char* key : {"error_code", "code", "error"}) {
    if (const auto* v = member(j, key)) {
      if (v->is_string()) code = v->get<std::string>();
      break;
    }
  }
  return "HTTP " + std::to_string(status) + " " + code + ": " + message().value_or("");
}

namespace test_hooks {
void set_ca_file(std::filesystem::path file) {
  std::lock_guard lock(hook_mutex);
  ca_file = std::move(file);
}
}  // namespace test_hooks

}  // namespace konto::http
