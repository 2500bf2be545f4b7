// Test helpers, and the test-wide setting that makes curl trust the fake's authority.
#include "support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "konto/http.h"
#include "orbela_fake/fake.h"

namespace konto::testing {

namespace {

std::mutex log_mutex;
std::vector<LogCapture::Line> log_lines;

void sink(std::string_view target, plattform::log::Level level, std::string_view message) {
  std::lock_guard lock(log_mutex);
  log_lines.push_back({std::string(target), level, std::string(message)});
}

struct Environment : ::testing::Environment {
  void SetUp() override { http::test_hooks::set_ca_file(orbela_fake::tls().ca); }
};
[[maybe_unused]] auto* env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

namespace {

std::filesystem::path runtime_or_tmp() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  return run && *run ? run : "/tmp";
}

}  // namespace

TempDir::TempDir() : testsupport::TempDir("konto", runtime_or_tmp()) {
  if (path.empty()) std::abort();
}

LogCapture::LogCapture() {
  {
    std::lock_guard lock(log_mutex);
    log_lines.clear();
  }
  plattform::log::set_filter("trace");
  plattform::log::set_sink(&sink);
}

LogCapture::~LogCapture() {
  plattform::log::set_sink(nullptr);
  plattform::log::set_filter("warn");
}

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(log_mutex);
  return log_lines;
}

std::vector<std::string> LogCapture::at(plattform::log::Level level) const {
  std::vector<std::string> out;
  for (const auto& l : lines())
    if (l.level == level) out.push_back(l.text);
  return out;
}

std::optional<store::Saved> must_load(store::Secrets& secrets, const std::string& server) {
  auto r = secrets.load(server);
  if (!r) {
    ADD_FAILURE() << "the keyring failed: " << r.error().message;
    return std::nullopt;
  }
  return *r;
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Whole or not at all, as the programs write these files: a watcher looking between the
// truncation and the bytes would see an empty file come and go.
void write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::filesystem::path part = p;
  part += ".part";
  std::ofstream(part, std::ios::binary) << bytes;
  std::filesystem::rename(part, p);
}

unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

namespace {

// The pids of this process's children, from each thread's children list: scanning every
// process's stat file instead blocks for seconds on a busy machine, where other processes
// hold their memory maps locked.
std::vector<std::string> child_pids() {
  std::vector<std::string> pids;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::istringstream list(read(task.path() / "children"));
    for (std::string pid; list >> pid;) pids.push_back(pid);
  }
  return pids;
}

}  // namespace

std::vector<std::vector<std::string>> children_argv() {
  std::vector<std::vector<std::string>> out;
  for (const std::string& pid : child_pids()) {
    std::string cmd = read("/proc/" + pid + "/cmdline");
    std::vector<std::string> argv;
    std::string cur;
    for (char c : cmd) {
      if (c == '\0') {
        argv.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!argv.empty()) out.push_back(argv);
  }
  return out;
}

}  // namespace konto::testing
