#include <gtest/gtest.h>

#include "installer/admin.h"

namespace {

TEST(Helper, TakesOnlyTheLanguageAndOneAbsoluteArchive) {
  using V = std::vector<std::string>;
  auto ok = installer::parse_helper_args(V{"--lang", "de", "/media/x/tarvolo-1-linux-x86_64.tar.zst"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->lang, plattform::Lang::De);
  EXPECT_EQ(ok->archive, "/media/x/tarvolo-1-linux-x86_64.tar.zst");
  const V bad[] = {{},
                   {"--lang", "de"},
                   {"--lang", "fr", "/a"},
                   {"--lang", "de", "relative.tar.zst"},
                   {"--lang", "de", "/a", "--target", "/etc"},
                   {"--target", "/etc", "/a"}};
  for (const V& args : bad) EXPECT_FALSE(installer::parse_helper_args(args)) << args.size();
}

// The helper is started with an argument vector, never through a shell: a name with quotes
// and blanks stays one argument.
TEST(Helper, StartedThroughPkexecWithAnArgumentVector) {
  EXPECT_EQ(installer::admin_argv("/media/T/tarvolo-install-helper", plattform::Lang::En, "/media/T/it's a \"test\".tar.zst"),
            (std::vector<std::string>{"pkexec", "/media/T/tarvolo-install-helper", "--lang", "en",
                                      "/media/T/it's a \"test\".tar.zst"}));
  auto missing = installer::install_as_administrator("/nonexistent/tarvolo-install-helper", plattform::Lang::En, "/a");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, plattform::ErrorKind::NotFound);
}

}  // namespace
