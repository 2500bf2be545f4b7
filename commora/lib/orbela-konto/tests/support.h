// Shared helpers of the account client's tests: private folders, captured log lines and
// the children this process started.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "konto/store.h"
#include "plattform/log.h"
#include "testsupport/files.h"

namespace konto::testing {

// A fresh folder under $XDG_RUNTIME_DIR, removed at the end of the test.
struct TempDir : testsupport::TempDir {
  TempDir();
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// Collects every log line while it lives (at every level).
struct LogCapture {
  struct Line {
    std::string target;
    plattform::log::Level level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  std::vector<Line> lines() const;
  std::vector<std::string> at(plattform::log::Level level) const;
};

std::string read(const std::filesystem::path& p);
void write(const std::filesystem::path& p, const std::string& bytes);
unsigned mode_of(const std::filesystem::path& p);

// What the store holds; a failure to ask fails the test instead.
std::optional<store::Saved> must_load(store::Secrets& secrets, const std::string& server);

// The command line of each running child of this process, as argument lists.
std::vector<std::vector<std::string>> children_argv();

}  // namespace konto::testing
