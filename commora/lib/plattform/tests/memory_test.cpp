#include "plattform/memory.h"

#include <gtest/gtest.h>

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
