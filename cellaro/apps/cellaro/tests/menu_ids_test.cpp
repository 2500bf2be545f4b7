// Every command id that the menus, the context menu, the ribbon with its popups and the
// command search produce is one the dispatcher knows.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "menu/menu.h"

namespace menu {
namespace {

TEST(MenuIds, TheDispatcherKnowsEveryId) {
  std::vector<std::string> ids = app::all_ids();
  ASSERT_GT(ids.size(), 130u);
  for (const std::string& id : ids) EXPECT_TRUE(app::known_command(id)) << id;
}

}  // namespace
}  // namespace menu
