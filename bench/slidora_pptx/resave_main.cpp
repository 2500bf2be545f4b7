// What the window does on "save as .pptx", as one process: the file opened as the program
// opens a presentation, then written as the program saves one, by atomic replacement of OUT.
// With --times, how long opening and writing took goes to standard error.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "plattform/files.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/write.h"

namespace {

// The same cap the program puts on a file it opens.
constexpr std::uint64_t kMaxFile = 1ull << 30;

int failed(std::string_view what, const plattform::Error& e) {
  std::string line = e.message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(what.size()), what.data(), line.c_str());
  return 1;
}

double ms_since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool times = false;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--times") == 0) {
    times = true;
    first = 2;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: %s [--times] IN.pptx OUT.pptx\n", argv[0]);
    return 2;
  }
  const std::filesystem::path in = argv[first], out = argv[first + 1];

  const auto start = std::chrono::steady_clock::now();
  auto bytes = plattform::read_file(in, kMaxFile);
  if (!bytes) return failed(in.string(), bytes.error());
  auto imported = slidora::pptx::read::read_package(*bytes);
  if (!imported) return failed(in.string(), imported.error());
  std::string().swap(*bytes);
  const double open_ms = ms_since(start);

  const auto write_start = std::chrono::steady_clock::now();
  auto target = plattform::write_target(out);
  if (!target) return failed(out.string(), target.error());
  auto package = slidora::pptx::write::write_package(imported->deck);
  if (!package) return failed(out.string(), package.error());
  // An empty package never replaces a file, as in the program.
  if (package->empty()) {
    std::fprintf(stderr, "%s: the file would be empty and was not written\n", out.string().c_str());
    return 1;
  }
  const double build_ms = ms_since(write_start);
  if (auto w = plattform::atomic_write(*target, *package); !w) return failed(out.string(), w.error());
  if (times)
    std::fprintf(stderr, "open %.1f ms, save %.1f ms (package %.1f ms)\n", open_ms, ms_since(write_start), build_ms);
  return 0;
}
