#include "plattform/memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "testsupport/files.h"

using plattform::tunables_with_huge_pages;

TEST(Memory, HugePagesJoinTheOptionsTheUserGave) {
  EXPECT_EQ(tunables_with_huge_pages(nullptr), "glibc.malloc.hugetlb=1");
  EXPECT_EQ(tunables_with_huge_pages(""), "glibc.malloc.hugetlb=1");
  EXPECT_EQ(tunables_with_huge_pages("glibc.malloc.arena_max=2"),
            "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
  // Whatever the user said about huge pages stands, and a second start changes nothing.
  EXPECT_EQ(tunables_with_huge_pages("glibc.malloc.hugetlb=0"), std::nullopt);
  EXPECT_EQ(tunables_with_huge_pages("a=1:glibc.malloc.hugetlb=1"), std::nullopt);
}

namespace {

// Resident kilobytes of the mapping that starts at `p`, from /proc/self/smaps.
long resident_kb(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool ours = false;
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
  while (std::getline(smaps, line)) {
    if (line.rfind(start, 0) == 0) ours = true;
    else if (ours && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

struct Mapped {
  const char* data = nullptr;
  std::size_t size = 0;
  Mapped(const std::filesystem::path& file, std::size_t n) : size(n) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    data = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
  }
  ~Mapped() {
    if (data) ::munmap(const_cast<char*>(data), size);
  }
  long touch() const {  // reads every page
    long sum = 0;
    for (std::size_t i = 0; i < size; i += 4096) sum += data[i];
    return sum;
  }
};

}  // namespace

// Noted mappings lose their resident pages and read the same afterwards; forgotten ones keep
// theirs.
TEST(Memory, RereadablePagesGoAndComeBackUnchanged) {
  testsupport::TempDir dir;
  constexpr std::size_t n = 64 * 4096;
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  testsupport::spit(dir.path / "a", bytes);
  testsupport::spit(dir.path / "b", bytes);
  Mapped noted(dir.path / "a", n), forgotten(dir.path / "b", n);
  ASSERT_NE(noted.data, nullptr);
  ASSERT_NE(forgotten.data, nullptr);
  plattform::note_rereadable_mapping(noted.data, n);
  plattform::note_rereadable_mapping(forgotten.data, n);
  plattform::forget_rereadable_mapping(forgotten.data);
  noted.touch();
  forgotten.touch();
  ASSERT_GE(resident_kb(noted.data), 200);
  ASSERT_GE(resident_kb(forgotten.data), 200);

  plattform::drop_rereadable_pages();
  EXPECT_EQ(resident_kb(noted.data), 0);
  EXPECT_GE(resident_kb(forgotten.data), 200);
  EXPECT_EQ(std::string_view(noted.data, n), bytes);
  plattform::forget_rereadable_mapping(noted.data);
}
