#include <gtest/gtest.h>
TEST(Gallery, Placeholder) {}
