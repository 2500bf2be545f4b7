// The main of every test executable. Tests run several to a process (ctest runs an
// executable as a few shards), so process-wide settings a test changes are put back before
// the next one starts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plattform/lang.h"
#include "plattform/signals.h"

namespace {

class ProcessState : public testing::EmptyTestEventListener {
 public:
  ProcessState() : lang_(plattform::interface_lang()) {}
  void OnTestStart(const testing::TestInfo&) override { plattform::set_interface_lang(lang_); }

 private:
  plattform::Lang lang_;
};

// TARVOLO_TEST_SHARD=i/n runs every n-th test from the i-th as the filter. The variable is
// removed before any test runs, so that a process a test starts runs whatever it asks for.
bool select_shard() {
  const char* spec = std::getenv("TARVOLO_TEST_SHARD");
  if (!spec) return true;
  unsigned index = 0, total = 0;
  const bool read = std::sscanf(spec, "%u/%u", &index, &total) == 2 && total > 0 && index < total;
  ::unsetenv("TARVOLO_TEST_SHARD");
  if (!read) {
    std::fprintf(stderr, "TARVOLO_TEST_SHARD must be INDEX/TOTAL, not \"%s\"\n", spec);
    return false;
  }
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  std::string filter;
  unsigned n = 0;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t, ++n) {
      if (n % total != index) continue;
      if (!filter.empty()) filter += ':';
      filter += std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
    }
  }
  // A shard without tests runs none ("-*" matches nothing).
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
  return true;
}

// The deepest tests (nested formulas, long regular expression paths) are sized for a
// release build's frames; sanitized code at -O0 spends several times the stack per call.
// The main thread's stack grows up to the soft limit, so raising it here is enough.
void room_for_deep_tests() {
  rlimit r{};
  if (::getrlimit(RLIMIT_STACK, &r) != 0) return;
  const rlim_t want = rlim_t{64} << 20;
  if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < want) {
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? want : std::min(want, r.rlim_max);
    ::setrlimit(RLIMIT_STACK, &r);
  }
}

// What the programs keep in the user's cache folder (the windows' linked shader program) goes
// to one folder of the test runs instead: tests do not write into the home, and the window
// tests after the first skip compiling the shaders.
void test_cache_folder() {
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) / ("tarvolo-test-cache-" + std::to_string(::getuid()));
  if (!ec) ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
}

// Tests talk to local fakes only. A program's window that asks the real service (its update
// feed, say) gets a refused connection at once instead of a name lookup on the network.
void no_network() {
  for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
    ::setenv(proxy, "http://127.0.0.1:9", 1);
  for (const char* direct : {"no_proxy", "NO_PROXY"}) ::setenv(direct, "127.0.0.1,localhost,::1", 1);
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  room_for_deep_tests();
  test_cache_folder();
  no_network();
  // GTK's accessibility bridge keeps what it allocates to reach the accessibility bus for the
  // process's life: a test whose commands start the toolkit (the file dialogs) would count it
  // as a leak of ours. No test reads the accessibility bus.
  ::setenv("NO_AT_BRIDGE", "1", 0);
  testing::InitGoogleTest(&argc, argv);
  if (!select_shard()) return 2;
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessState);
  return RUN_ALL_TESTS();
}
