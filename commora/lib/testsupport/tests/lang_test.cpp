#include "testsupport/lang.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

using plattform::Lang;

TEST(LangGuard, SetsForItsScopeAndPutsBackWhatItFound) {
  plattform::set_interface_lang(Lang::Tr);
  {
    LangGuard outer(Lang::En);
    EXPECT_EQ(plattform::interface_lang(), Lang::En);
    {
      LangGuard inner;  // keeps English until the test changes it
      EXPECT_EQ(plattform::interface_lang(), Lang::En);
      plattform::set_interface_lang(Lang::Pl);
    }
    EXPECT_EQ(plattform::interface_lang(), Lang::En);
    plattform::set_interface_lang(Lang::De);
  }
  EXPECT_EQ(plattform::interface_lang(), Lang::Tr);
}

}  // namespace
}  // namespace testsupport
