// The page view's own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/text_rows_internal.h"
#include "penmoro/view/text_rows.h"

namespace penmoro::view {
namespace {

TEST(ViewTexts, TableIsComplete) {
  EXPECT_EQ(plattform::catalogue_faults(text_rows()), std::vector<std::string>{});
  for (const plattform::TextRow& r : text_rows()) EXPECT_EQ(r.en, r.key);
}

}  // namespace
}  // namespace penmoro::view
