// Files for tests: a private temporary folder per test, whole-file reads and writes, and
// whether an outside tool is on the path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder (mode 0700) under the system's temporary folder, or under `under` (e.g. the
// runtime folder, for sockets and secrets), named after `prefix`; removed with everything in
// it when the value goes, also when a test took away its permissions.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "tarvolo-test");
  TempDir(std::string_view prefix, const std::filesystem::path& under);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path path;
};

// The whole file as bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& p);

// Writes the bytes as the whole file.
void spit(const std::filesystem::path& p, std::string_view bytes);

// The names of the entries of a folder, sorted (what a save left behind beside its file).
std::vector<std::string> names_in(const std::filesystem::path& dir);

// Runs a shell command line and gives its exit status.
int run(const std::string& command);

// True when the program is on the path (peer tests skip themselves otherwise).
bool have(std::string_view program);

}  // namespace testsupport
