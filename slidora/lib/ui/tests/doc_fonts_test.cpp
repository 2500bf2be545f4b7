// Document fonts: family keys, the background registry, and when a key starts to draw.
#include "slidora/ui/doc_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "testsupport/eventually.h"
#include "testsupport/needs.h"

namespace slidora::ui::fonts {
namespace {

const std::filesystem::path DEJAVU = "/usr/share/fonts/truetype/dejavu";

void wait_loaded(const DocFonts& doc) { ASSERT_TRUE(testsupport::eventually([&] { return doc.registry() != nullptr; })); }

TEST(FamilyKey, NamesFamilyBoldAndItalic) {
  EXPECT_EQ(family_key("Calibri", true, false), "doc:Calibri:10");
  EXPECT_EQ(family_key("Calibri", false, true), "doc:Calibri:01");
  EXPECT_EQ(family_key("Gill Sans", false, false), "doc:Gill Sans:00");
}

TEST(DocFonts, InterfaceFamilyWhileLoadingThenTheDocumentFontFromTheNextFrame) {
  TESTSUPPORT_NEEDS(std::filesystem::exists(DEJAVU)) << "needs DejaVu fonts";
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  DocFonts doc([gate] {
    gate.wait();
    std::vector<std::filesystem::path> folders{DEJAVU};
    return slidora::fonts::Fonts::scan(folders);
  });
  plattform::text::FontLibrary library;

  // Frame 1: still scanning; the interface family, slanted for italic, and a repaint soon.
  EXPECT_EQ(doc.family(library, 1, "DejaVu Sans", false, true), (Family{"", true, 0.1}));
  go.set_value();
  wait_loaded(doc);

  // Frame 5: first asked; registered, but this frame still draws the interface family.
  EXPECT_EQ(doc.family(library, 5, "DejaVu Sans", true, false), (Family{"", false, 0.0}));
  EXPECT_EQ(doc.family(library, 5, "DejaVu Sans", true, false), (Family{"", false, std::nullopt}));
  // Frame 6: the key, never slanted.
  EXPECT_EQ(doc.family(library, 6, "DejaVu Sans", true, false), (Family{"doc:DejaVu Sans:10", false, std::nullopt}));
  EXPECT_EQ(doc.family(library, 6, "DejaVu Sans", true, true).name, "");  // another key, asked afresh
  EXPECT_EQ(doc.family(library, 7, "DejaVu Sans", true, true), (Family{"doc:DejaVu Sans:11", false, std::nullopt}));

  // The library draws the key with the face the registry chose.
  auto face = library.find("doc:DejaVu Sans:10", 700, false);
  ASSERT_TRUE(face);
  EXPECT_GE(library.info(*face).weight, 600);
}

TEST(DocFonts, AFamilyTheRegistryCannotSupplyStaysMissing) {
  DocFonts doc([] { return slidora::fonts::Fonts(plattform::text::FontDb{}); });
  plattform::text::FontLibrary library;
  wait_loaded(doc);
  for (std::uint64_t frame = 1; frame < 4; ++frame)
    EXPECT_EQ(doc.family(library, frame, "Nirgends", false, true), (Family{"", true, std::nullopt}));
}

}  // namespace
}  // namespace slidora::ui::fonts
