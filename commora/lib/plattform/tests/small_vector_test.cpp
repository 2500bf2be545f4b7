#include "plattform/small_vector.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using plattform::SmallVector;

namespace {

// Texts longer than a short-string buffer, so that a lost or doubled element shows under ASan.
std::string word(int i) { return "element number " + std::to_string(i) + " with a long tail"; }

template <std::size_t N>
std::vector<std::string> as_vector(const SmallVector<std::string, N>& v) {
  return std::vector<std::string>(v.begin(), v.end());
}

// One edit, written once for a small vector and for std::vector.
struct Step {
  const char* name;
  std::function<void(SmallVector<std::string, 1>&)> small;
  std::function<void(std::vector<std::string>&)> plain;
};

#define BOTH(name, expr)                                               \
  Step { name, [](SmallVector<std::string, 1>& v) { expr; }, [](std::vector<std::string>& v) { expr; } }

}  // namespace

TEST(SmallVector, EditsGiveWhatStdVectorGives) {
  const std::vector<Step> steps = {
      BOTH("push one", v.push_back(word(1))),
      BOTH("push past the inside", v.push_back(word(2))),
      BOTH("emplace", v.emplace_back(word(3))),
      BOTH("insert at the front", v.insert(v.begin(), word(4))),
      BOTH("insert in the middle", v.insert(v.begin() + 2, word(5))),
      BOTH("insert a copy of an element", v.insert(v.begin() + 1, v[3])),
      BOTH("push a copy of an element", v.push_back(v.front())),
      BOTH("insert a range of its own", v.insert(v.begin() + 1, v.begin() + 2, v.begin() + 4)),
      BOTH("insert copies", v.insert(v.end(), 2, word(6))),
      BOTH("erase one", v.erase(v.begin() + 1)),
      BOTH("erase a range", v.erase(v.begin() + 1, v.begin() + 3)),
      BOTH("erase nothing", v.erase(v.begin(), v.begin())),
      BOTH("pop", v.pop_back()),
      BOTH("grow with copies", v.resize(9, word(7))),
      BOTH("shrink", v.resize(3)),
      BOTH("grow with defaults", v.resize(5)),
      BOTH("assign a range of its own", v.assign(v.begin() + 1, v.begin() + 3)),
      BOTH("assign copies", v.assign(4, word(8))),
      BOTH("assign a list", v = {word(9)}),
      BOTH("clear", v.clear()),
      BOTH("push after clearing", v.push_back(word(10))),
  };
  SmallVector<std::string, 1> small;
  std::vector<std::string> plain;
  for (const Step& s : steps) {
    s.small(small);
    s.plain(plain);
    ASSERT_EQ(as_vector(small), plain) << s.name;
    ASSERT_EQ(small.size(), plain.size()) << s.name;
    ASSERT_EQ(small.empty(), plain.empty()) << s.name;
    // Copies and moves keep the elements, whichever storage they lie in.
    SmallVector<std::string, 1> copy = small;
    ASSERT_EQ(copy, small) << s.name;
    SmallVector<std::string, 1> moved = std::move(copy);
    ASSERT_EQ(as_vector(moved), plain) << s.name;
    EXPECT_TRUE(copy.empty()) << s.name;  // NOLINT: a moved-from small vector is empty
    copy = moved;
    small = std::move(moved);
    ASSERT_EQ(as_vector(small), plain) << s.name;
    ASSERT_EQ(copy, small) << s.name;
  }
}

TEST(SmallVector, TheFirstElementsLieInside) {
  struct Case {
    std::size_t count;
    bool inside_one, inside_two;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, true}, Case{2, false, true}, Case{3, false, false}}) {
    SmallVector<std::string, 1> one;
    SmallVector<std::string, 2> two;
    for (std::size_t i = 0; i < c.count; ++i) {
      one.push_back(word(static_cast<int>(i)));
      two.push_back(word(static_cast<int>(i)));
    }
    EXPECT_EQ(one.inside(), c.inside_one) << c.count;
    EXPECT_EQ(two.inside(), c.inside_two) << c.count;
    if (c.inside_one && c.count > 0) {
      const void* start = &one;
      const void* end = &one + 1;
      EXPECT_TRUE(std::less_equal<const void*>()(start, one.data()) && std::less<const void*>()(one.data(), end));
    }
  }
  // One element costs no more room than the element and two counts.
  static_assert(sizeof(SmallVector<std::string, 1>) == sizeof(std::string) + 8);
}

TEST(SmallVector, MovingABufferKeepsItAndMovingInsideMovesTheElements) {
  SmallVector<std::string, 1> heap{word(1), word(2), word(3)};
  const std::string* buffer = heap.data();
  SmallVector<std::string, 1> taken = std::move(heap);
  EXPECT_EQ(taken.data(), buffer);
  EXPECT_TRUE(heap.empty() && heap.inside());  // NOLINT: a moved-from small vector is empty
  heap.push_back(word(4));  // usable again
  EXPECT_EQ(heap.front(), word(4));

  SmallVector<std::string, 1> one{word(5)};
  SmallVector<std::string, 1> other = std::move(one);
  EXPECT_TRUE(one.empty());  // NOLINT
  EXPECT_EQ(other.front(), word(5));
  EXPECT_NE(other.data(), one.data());

  // From a std::vector, as callers build paragraphs.
  std::vector<std::string> plain{word(6), word(7)};
  SmallVector<std::string, 1> from = std::move(plain);
  EXPECT_EQ(as_vector(from), (std::vector<std::string>{word(6), word(7)}));
  from.swap(other);
  EXPECT_EQ(as_vector(from), std::vector<std::string>{word(5)});
  EXPECT_EQ(as_vector(other), (std::vector<std::string>{word(6), word(7)}));
}
