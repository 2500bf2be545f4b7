// Items the kit drew, found by their id path ("ribbon/Home/Bold"): a test clicks or reads what
// it finds there instead of searching the picture.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "look/items.h"
#include "plattform/gui/basics.h"

namespace testsupport {

// Where the item was drawn last; fails the test and gives an empty rectangle when it was not.
inline plattform::gui::Rect item(std::string_view path) {
  const auto r = look::item(path);
  EXPECT_TRUE(r.has_value()) << "nothing drawn at " << path;
  return r.value_or(plattform::gui::Rect{});
}

// Whether the latest frame of the item's window drew it: false for a closed popup's rows or
// a collapsed group's items, though they were drawn before.
inline bool drawn_now(std::string_view path) { return look::current_item(path).has_value(); }

}  // namespace testsupport
