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

TEST_F(Dialogs, GalleryAnswers) {
  const std::string path = write("Alt.txt", "Alt\n");
  app::App a = make(app::Launch{app::Launch::Default{}});
  ASSERT_TRUE(a.gallery_open);
  // A template builds in the blank window, without a path and outside the recent list.
  a.gallery_answer(gallery::Template{3});
  EXPECT_FALSE(a.gallery_open);
  EXPECT_FALSE(a.editor.path);
  EXPECT_FALSE(a.editor.modified);
  EXPECT_GT(a.editor.doc.body.size(), 1u);
  EXPECT_TRUE(a.settings.recent.empty());
  // In a window with text it asks for a new window.
  a.gallery_open = true;
  a.gallery_answer(gallery::Template{3});
  EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{"--vorlage", "3"}}));
  EXPECT_FALSE(a.gallery_open);
  // A recent file that opens elsewhere leaves the gallery shown; Close hides it.
  a.gallery_open = true;
  a.gallery_answer(gallery::Recent{path});
  EXPECT_TRUE(a.gallery_open);
  EXPECT_EQ(rec->windows.back(), (std::vector<std::string>{path}));
  a.gallery_answer(gallery::Open{});
  EXPECT_EQ(dialogs->requests.size(), 1u);
  EXPECT_TRUE(a.gallery_open);
  a.gallery_answer(gallery::Close{});
  EXPECT_FALSE(a.gallery_open);

  app::App blank = make(app::Launch{app::Launch::Default{}});
  blank.gallery_answer(gallery::Recent{path});
  EXPECT_FALSE(blank.gallery_open);
  EXPECT_EQ(blank.editor.path, std::filesystem::path(path));
}

}  // namespace
