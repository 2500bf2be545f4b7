// What the window's dialogs change: the document properties only when a text differs.
#include <gtest/gtest.h>

#include "app_support.h"

namespace {

class Dialogs : public testing::Test, public AppFixture {};

TEST_F(Dialogs, PropertiesChangeTheDocumentOnlyWhenATextDiffers) {
  app::App a = make();
  a.run_command(ctx, "file.properties");
  ASSERT_TRUE(a.properties_dialog);
  const auto [title, author] = *a.properties_dialog;
  a.apply_properties(title, author);
  EXPECT_FALSE(a.editor.modified);
  a.apply_properties("Angebot", author);
  EXPECT_TRUE(a.editor.modified);
  EXPECT_EQ(a.editor.doc.title, "Angebot");
  EXPECT_EQ(a.editor.doc.author, author);
}

}  // namespace
