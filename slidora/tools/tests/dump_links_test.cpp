// slidora-dump reads only: a window toolkit or a drawing library among the libraries it loads
// costs every start (20 slides read in 0.01 s took 0.04 s and twice the memory with them).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string dynamic_section(const std::string& file) {
  const std::string command = "readelf -d '" + file + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

TEST(DumpLinks, NoWindowOrDrawingLibraryIsLoaded) {
  const std::string needed = dynamic_section(SLIDORA_DUMP);
  ASSERT_NE(needed.find("(NEEDED)"), std::string::npos) << "readelf gave no dynamic section: " << needed;
  for (const char* library : {"libSDL2", "libgtk-3", "libgdk-3", "libcairo", "libX11"})
    EXPECT_EQ(needed.find(library), std::string::npos) << library << "\n" << needed;
}

}  // namespace
