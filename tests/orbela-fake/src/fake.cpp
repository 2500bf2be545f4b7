// Starting the Python fake as a child, the throw-away TLS authority, and the control calls.
#include "orbela_fake/fake.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace orbela_fake {

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "orbela-fake: %s\n", why.c_str());
  std::abort();
}

std::filesystem::path scratch_root() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::string base = run && *run ? run : "/tmp";
  std::string tmpl = base + "/orbela-fake-XXXXXX";
  if (!::mkdtemp(tmpl.data())) die("cannot make a folder in " + base);
  return tmpl;
}

void run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) die("cannot start " + argv[0]);
  posix_spawn_file_actions_destroy(&fa);
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) die(argv[0] + " " + argv[1] + " failed");
}

Tls make_tls() {
  auto dir = scratch_root();
  Tls t{dir / "ca.pem", dir / "cert.pem", dir / "key.pem"};
  auto p = [&](const char* name) { return (dir / name).string(); };
  run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
       "-keyout", p("ca.key"), "-out", p("ca.pem"), "-days", "2", "-subj", "/CN=Orbela Test Authority",
       "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
  run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
       p("key.pem"), "-out", p("csr.pem"), "-subj", "/CN=127.0.0.1"});
  {
    std::ofstream ext(p("ext.cnf"));
    ext << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
           "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n";
  }
  run({"openssl", "x509", "-req", "-in", p("csr.pem"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
       "-CAcreateserial", "-out", p("cert.pem"), "-days", "2", "-extfile", p("ext.cnf")});
  return t;
}

}  // namespace

namespace {

// The certificates' folder, removed when the process that made it ends (not by a forked child).
std::filesystem::path tls_dir;
pid_t tls_owner = 0;

void remove_tls_dir() {
  if (::getpid() != tls_owner || tls_dir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(tls_dir, ec);
}

}  // namespace

const Tls& tls() {
  static std::once_flag once;
  static Tls t;
  std::call_once(once, [] {
    t = make_tls();
    tls_dir = t.ca.parent_path();
    tls_owner = ::getpid();
    std::atexit(remove_tls_dir);
  });
  return t;
}

Fake::Fake(bool use_tls) {
  std::vector<std::string> argv = {"/usr/bin/python3", ORBELA_FAKE_SCRIPT};
  if (use_tls) {
    argv.insert(argv.end(), {"--cert", tls().cert.string(), "--key", tls().key.string()});
  }
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) die("no pipes");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) != 0) die("cannot start python3");
  posix_spawn_file_actions_destroy(&fa);
  pid_ = pid;
  ::close(in[0]);
  ::close(out[1]);
  stdin_fd_ = in[1];
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  if (std::sscanf(line.c_str(), "PORTS %d %d", &port_, &control_port_) != 2) die("the fake did not start: " + line);
  base_ = std::string(use_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

Fake::~Fake() {
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
  if (pid_ > 0) {
    int st;
    // Connections still sleeping in a scripted delay would hold the interpreter up.
    ::kill(pid_, SIGTERM);
    while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {}
  }
}

nlohmann::json Fake::control(const std::string& method, const std::string& path,
                             const nlohmann::json& body) const {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(control_port_));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) die("control port refused");
  std::string payload = body.is_null() ? "" : body.dump();
  std::string req = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                    std::to_string(payload.size()) + "\r\n\r\n" + payload;
  for (std::size_t done = 0; done < req.size();) {
    // A fake that closed the connection is a failed call, not a silent end of the test.
    ssize_t w = ::send(fd, req.data() + done, req.size() - done, MSG_NOSIGNAL);
    if (w <= 0) die("control write failed");
    done += static_cast<std::size_t>(w);
  }
  std::string answer;
  char buf[65536];
  ssize_t r;
  while ((r = ::read(fd, buf, sizeof buf)) > 0) answer.append(buf, static_cast<std::size_t>(r));
  ::close(fd);
  auto split = answer.find("\r\n\r\n");
  if (split == std::string::npos) die("control answer broken");
  return nlohmann::json::parse(answer.substr(split + 4));
}

void Fake::script(const nlohmann::json& s) { control("POST", "/script", s); }
void Fake::release(const std::string& gate) { control("POST", "/release", {{"name", gate}}); }
nlohmann::json Fake::requests() const { return control("GET", "/requests", nullptr); }
nlohmann::json Fake::requests_to(const std::string& path) const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : requests())
    if (r["path"] == path) out.push_back(r);
  return out;
}
nlohmann::json Fake::state() const { return control("GET", "/state", nullptr); }
void Fake::set_state(const nlohmann::json& values) { control("POST", "/state", values); }
void Fake::clear() { control("POST", "/clear", nullptr); }

RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) die("no socket for a refusing port");
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof at;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len) != 0)
    die("no free port to refuse connections on");
  base_ = "https://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orbela_fake
