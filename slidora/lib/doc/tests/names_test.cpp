// File names and targets of a document: proposed save names, store names, readers by
// extension, the protected source and the same file reached another way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "slidora/doc/doc.h"
#include "slidora/doc/names.h"
#include "slidora/model/layout.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

slidora::doc::Doc from(const char* path) {
  slidora::doc::Doc d{slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")};
  if (path != nullptr) d.path = fs::path(path);
  return d;
}

void touch_file(const fs::path& p) { std::ofstream(p) << "x"; }

TEST(Names, SaveStemAddsTheCopyWordOnlyWhenTheSourceMustStay) {
  struct Case {
    const char* path;
    bool lost;
    std::optional<bool> share_can_edit;
    const char* stem;
  };
  const Case cases[] = {
      {"/home/a/Bericht.pptx", true, std::nullopt, "Bericht (Kopie)"},
      {"/home/a/Bericht.pptx", false, std::nullopt, "Bericht"},
      {"/home/a/Bericht.pptx", false, false, "Bericht (Kopie)"},
      {"/home/a/Bericht.pptx", false, true, "Bericht"},
      {nullptr, false, std::nullopt, "Ohne Titel"},
      {"/home/a/Vortrag.final.slidora", false, std::nullopt, "Vortrag.final"},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = from(c.path);
    if (c.lost) d.lost = {"Diagramme"};
    if (c.share_can_edit) {
      d.cloud = slidora::doc::CloudFile{.id = "g-1", .name = "Bericht.pptx", .owner = "bea",
                               .right = *c.share_can_edit ? konto::dateien::Right::Edit : konto::dateien::Right::View};
    }
    EXPECT_EQ(slidora::doc::save_stem(d, "Ohne Titel", "{} (Kopie)"), c.stem) << (c.path ? c.path : "none");
    EXPECT_EQ(slidora::doc::keeps_source(d), std::string(c.stem).ends_with("(Kopie)"));
  }
}

// A deck without a name proposes its title, made into one safe line; a named one keeps its name.
TEST(Names, SaveStemOfAnUnnamedDeckIsItsTitle) {
  const struct {
    const char* title;
    const char* path;
    const char* stem;
  } cases[] = {
      {"Quartalszahlen", nullptr, "Quartalszahlen"},
      {"  Q3 / Q4\n\tPlan ", nullptr, "Q3 Q4 Plan"},
      {"../../etc/passwd", nullptr, "etc passwd"},
      {"...", nullptr, "Ohne Titel"},
      {"", nullptr, "Ohne Titel"},
      {"Quartalszahlen", "/home/a/Bericht.slidora", "Bericht"},
  };
  for (const auto& c : cases) {
    slidora::doc::Doc d = from(c.path);
    d.deck.props.title = c.title;
    EXPECT_EQ(slidora::doc::save_stem(d, "Ohne Titel", "{} (Kopie)"), c.stem) << c.title;
  }
  slidora::doc::Doc copy = from(nullptr);
  copy.deck.props.title = "Vortrag";
  copy.lost = {"Diagramme"};
  EXPECT_EQ(slidora::doc::save_stem(copy, "Ohne Titel", "{} (Kopie)"), "Vortrag (Kopie)");
  EXPECT_EQ(slidora::doc::title_stem(std::string(300, 'x')).size(), 80u);
  EXPECT_EQ(slidora::doc::title_stem("\xff\xfe"), "\uFFFD\uFFFD");
}

TEST(Names, StoreNameFollowsTheChosenFormat) {
  struct Case {
    const char* name;
    bool as_pptx;
    const char* out;
  };
  const Case cases[] = {
      {"Bericht.pptx", false, "Bericht.slidora"}, {"Bericht", false, "Bericht"},
      {"Bericht.slidora", true, "Bericht.pptx"},  {"Bericht.PPTX", true, "Bericht.PPTX"},
      {"Vorlage.potx", true, "Vorlage.pptx"},     {"Bericht.slidora", false, "Bericht.slidora"},
      {"Schau.PPSX", false, "Schau.slidora"},     {"Makros.pptm", true, "Makros.pptx"},
      {"Makros.pptm", false, "Makros.slidora"},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::doc::orbela_name(c.name, c.as_pptx), c.out) << c.name;
}

TEST(Names, TheExtensionAloneChoosesTheReaderAndWhatPathIsKept) {
  struct Case {
    const char* path;
    bool pptx;
    bool keeps_path;
  };
  const Case cases[] = {
      {"a/Bericht.pptx", true, true},  {"a/Bericht.PPTX", true, true},    {"a/Vorlage.potx", true, false},
      {"a/Schau.ppsx", true, false},   {"a/Alt.ppt", false, true},        {"a/Vortrag.slidora", false, true},
      {"a/ohne", false, true},         {"a/.pptx", false, true},
      // A macro deck opens, but a save never writes a plain package under its name.
      {"a/Makros.pptm", true, false},  {"a/Makros.PPTM", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slidora::doc::is_pptx_name(c.path), c.pptx) << c.path;
    EXPECT_EQ(slidora::doc::kept_path(c.path).has_value(), c.keeps_path) << c.path;
  }
}

TEST(Names, TargetRuleSavesTemplatesAndShowsAsPresentationsBesideThem) {
  EXPECT_EQ(slidora::doc::local_target("/d/Vorlage.POTX"), std::make_pair(fs::path("/d/Vorlage.pptx"), true));
  EXPECT_EQ(slidora::doc::local_target("/d/Schau.ppsx"), std::make_pair(fs::path("/d/Schau.pptx"), true));
  EXPECT_EQ(slidora::doc::local_target("/d/Bericht.pptx"), std::make_pair(fs::path("/d/Bericht.pptx"), true));
  EXPECT_EQ(slidora::doc::local_target("/d/Vortrag.slidora"), std::make_pair(fs::path("/d/Vortrag.slidora"), false));

  testsupport::TempDir dir;
  EXPECT_FALSE(slidora::doc::pptx_form_taken(dir.path / "Vorlage.potx"));
  EXPECT_FALSE(slidora::doc::pptx_form_taken(dir.path / "Bericht.pptx"));
  touch_file(dir.path / "Vorlage.pptx");
  EXPECT_TRUE(slidora::doc::pptx_form_taken(dir.path / "Vorlage.potx"));
  // Choosing the existing .pptx itself is an ordinary overwrite.
  EXPECT_FALSE(slidora::doc::pptx_form_taken(dir.path / "Vorlage.pptx"));
}

TEST(Names, SameFileThroughLinksAndOtherSpellings) {
  testsupport::TempDir dir;
  const fs::path src = dir.path / "Bericht.pptx";
  touch_file(src);
  touch_file(dir.path / "Anderes.pptx");
  fs::create_symlink(src, dir.path / "link.pptx");
  fs::create_directory(dir.path / "sub");
  fs::create_directory_symlink(dir.path, dir.path / "sub" / "hoch");
  fs::create_hard_link(src, dir.path / "hart.pptx");

  EXPECT_TRUE(slidora::doc::same_file(src, src));
  EXPECT_TRUE(slidora::doc::same_file(src, dir.path / "link.pptx"));
  EXPECT_TRUE(slidora::doc::same_file(dir.path / "sub" / "hoch" / "Bericht.pptx", src));
  EXPECT_TRUE(slidora::doc::same_file(dir.path / "sub" / ".." / "Bericht.pptx", src));
  EXPECT_TRUE(slidora::doc::same_file(dir.path / "hart.pptx", src));
  EXPECT_FALSE(slidora::doc::same_file(dir.path / "Anderes.pptx", src));
  EXPECT_FALSE(slidora::doc::same_file(dir.path / "neu.pptx", src));
  EXPECT_TRUE(slidora::doc::same_file(dir.path / "neu.pptx", dir.path / "sub" / ".." / "neu.pptx"));
}

}  // namespace
