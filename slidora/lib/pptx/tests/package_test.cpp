// The package: refused files, entry caps, the budget against bombs, part lookup, content
// types, relationships with their targets and ordering, and the branch of alternatives.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "slidora/pptx/package.h"
#include "plattform/files.h"
#include "slidora/pptx/reader.h"
#include "testsupport/files.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

using testing::zip_of;

const std::string kPresentation =
    "<p:presentation xmlns:p=\"urn:p\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<p:sldSz cx=\"9144000\" cy=\"6858000\"/></p:presentation>";

// Sets the uncompressed size that the local and central headers of every entry declare.
void declare_size(std::string& zip, std::uint32_t size) {
  auto patch = [&](std::string_view sig, std::size_t at) {
    for (std::size_t p = zip.find(sig); p != std::string::npos; p = zip.find(sig, p + 4))
      std::memcpy(zip.data() + p + at, &size, 4);
  };
  patch(std::string_view("PK\x03\x04", 4), 22);
  patch(std::string_view("PK\x01\x02", 4), 24);
}

TEST(Package, RefusedFiles) {
  struct Case {
    std::string bytes;
    Failure want;
  };
  const Case cases[] = {
      {"", Failure::NotPresentation},
      {"PK", Failure::NotPresentation},
      {"not a zip at all", Failure::NotPresentation},
      {std::string("\xD0\xCF\x11\xE0", 4), Failure::EncryptedOrLegacy},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 12), Failure::EncryptedOrLegacy},
      {zip_of({{"word/document.xml", "<w:document/>"}}), Failure::NotPresentation},
      {zip_of({{"ppt/presentation.xml", "<p:presentation>&</p:presentation>"}}), Failure::Damaged},
      // The start of an archive without its end: cut short, not some other kind of file.
      {zip_of({{"ppt/presentation.xml", "<p:presentation/>"}}).substr(0, 40), Failure::Truncated},
      {std::string("PK\x03\x04", 4), Failure::Truncated},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    auto got = read_package(c.bytes);
    ASSERT_FALSE(got) << c.bytes.size();
    EXPECT_EQ(failure_of(got.error()), c.want) << got.error().message;
    EXPECT_EQ(got.error().message.find('\n'), std::string::npos);
    // Read from a file, the same refusal in the same words.
    testsupport::spit(dir.path / "deck.pptx", c.bytes);
    auto from_file = read_package_file(dir.path / "deck.pptx");
    ASSERT_FALSE(from_file) << c.bytes.size();
    EXPECT_EQ(from_file.error().message, got.error().message);
    EXPECT_EQ(from_file.error().key, got.error().key);
  }
  // A file that cannot be opened: the words of reading it whole.
  auto missing = read_package_file(dir.path / "missing.pptx");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, plattform::read_file(dir.path / "missing.pptx").error().message);
  EXPECT_EQ(failure(Failure::Damaged, "presentation.xml").message,
            "Die PowerPoint-Datei ist beschädigt (presentation.xml).");
  EXPECT_EQ(failure(Failure::NotPresentation).message, "Die Datei ist keine PowerPoint-Präsentation.");
  // Each failure names its catalogue key, so that the caller words it in the interface language.
  EXPECT_EQ(failure(Failure::Damaged, "presentation.xml").key, "The PowerPoint file is damaged ({}).");
  EXPECT_EQ(failure(Failure::Damaged, "presentation.xml").args, std::vector<std::string>{"presentation.xml"});
  EXPECT_EQ(failure(Failure::Truncated).key, "The PowerPoint file is damaged and cannot be read in full.");
  EXPECT_EQ(failure(Failure::NotPresentation).key, "The file is not a PowerPoint presentation.");
  for (Failure f : {Failure::NotPresentation, Failure::EncryptedOrLegacy, Failure::Damaged, Failure::Truncated})
    EXPECT_EQ(failure_of(failure(f, "x")), f);
}

TEST(Package, EntryCapsAndTotal) {
  PackageLimits limits;
  limits.entry = 1000;
  limits.total = 2500;
  plattform::ReadBudget budget;
  // Sizes: at the cap, one over, then two that pass the total with the third.
  const std::string bytes = zip_of({{"/a.xml", std::string(1000, 'a')},
                                   {"b.xml", std::string(1001, 'b')},
                                   {"c.xml", std::string(1000, 'c')},
                                   {"d/", ""},
                                   {"e.xml", std::string(600, 'e')},
                                   {"f.xml", "f"}});
  auto pkg = Package::open(bytes, budget, limits);
  ASSERT_TRUE(pkg);
  EXPECT_TRUE(pkg->part("a.xml"));
  EXPECT_FALSE(pkg->part("b.xml"));
  EXPECT_TRUE(pkg->part("c.xml"));
  EXPECT_FALSE(pkg->part("e.xml"));
  EXPECT_FALSE(pkg->part("f.xml"));  // small, but after the total was passed
  EXPECT_EQ(pkg->skipped, 3u);       // b, e and f; the folder is not counted
}

TEST(Package, LyingSizeHeaderIsNotInflatedPastIt) {
  std::string zip = zip_of({{"ppt/presentation.xml", kPresentation}, {"ppt/bomb.xml", std::string(4 << 20, ' ')}});
  std::string lying = zip;
  // Only the bomb's headers: the presentation's sizes stay true.
  std::size_t second = lying.find(std::string_view("PK\x03\x04", 4), 4);
  std::size_t central = lying.find(std::string_view("PK\x01\x02", 4));
  std::size_t central2 = lying.find(std::string_view("PK\x01\x02", 4), central + 4);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(central2, std::string::npos);
  std::uint32_t small = 100;
  std::memcpy(lying.data() + second + 22, &small, 4);
  std::memcpy(lying.data() + central2 + 24, &small, 4);
  auto got = read_package(lying);
  ASSERT_TRUE(got) << got.error().message;
  ASSERT_EQ(got->losses.size(), 1u);
  EXPECT_EQ(got->losses[0], (std::pair{Loss::DamagedParts, std::uint64_t{1}}));
}

TEST(Package, BombsStopAtTheBudget) {
  ReadOptions options;
  options.budget.bytes = 2 << 20;
  // A part that inflates past what the import may take: the one-line error, not the memory.
  std::string bomb = zip_of({{"ppt/presentation.xml", kPresentation}, {"ppt/big.xml", std::string(16 << 20, 'x')}});
  ASSERT_LT(bomb.size(), 100000u);
  auto got = read_package(bomb, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_EQ(got.error().message.find('\n'), std::string::npos);

  // The same with a header that lies about the size.
  std::string lying = bomb;
  declare_size(lying, 1000);
  auto lied = read_package(lying, options);
  EXPECT_TRUE(!lied || lied->losses.size() == 1u);

  // Many attributes in the main part exceed the element count.
  std::string attrs = "<p:presentation";
  for (int i = 0; i < 20000; ++i) attrs += " a" + std::to_string(i) + "=\"1\"";
  attrs += "/>";
  ReadOptions few;
  few.budget.elements = 5000;
  auto crowded = read_package(zip_of({{"ppt/presentation.xml", attrs}}), few);
  ASSERT_FALSE(crowded);
  EXPECT_EQ(crowded.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_TRUE(read_package(zip_of({{"ppt/presentation.xml", attrs}})));
}

TEST(Package, ReleasedPartsAreGoneAndStayCharged) {
  plattform::ReadBudget budget;
  const std::string bytes = zip_of({{"ppt/slides/slide1.xml", "<p:sld/>"}, {"ppt/slides/slide2.xml", "<p:sld/>"}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  const std::uint64_t taken = budget.bytes_taken();
  pkg->release("ppt/slides/SLIDE1.xml");  // found as `part` finds it
  pkg->release("ppt/slides/none.xml");
  EXPECT_EQ(pkg->part("ppt/slides/slide1.xml"), nullptr);
  EXPECT_FALSE(pkg->xml("ppt/slides/slide1.xml"));
  ASSERT_NE(pkg->part("ppt/slides/slide2.xml"), nullptr);
  EXPECT_EQ(pkg->parts.size(), 1u);
  EXPECT_EQ(budget.bytes_taken(), taken);
}

// A part goes wherever it lies: not inflated yet, inflated into its tree, or kept whole; asked
// for by its own spelling or another case. Its override goes with it, another part's stays.
TEST(Package, ReleaseFindsThePartWhereverItLies) {
  enum class Before { Untouched, Parsed, Kept };
  struct Case {
    Before before;
    std::string_view asked;
  };
  const std::string types =
      "<Types xmlns=\"urn:t\"><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/ppt/slides/slide1.xml\" ContentType=\"slide/one\"/>"
      "<Override PartName=\"/ppt/slides/slide2.xml\" ContentType=\"slide/two\"/></Types>";
  for (const Case& c : std::vector<Case>{{Before::Untouched, "ppt/slides/slide1.xml"},
                                         {Before::Parsed, "ppt/slides/slide1.xml"},
                                         {Before::Kept, "ppt/slides/slide1.xml"},
                                         {Before::Untouched, "PPT/Slides/Slide1.XML"},
                                         {Before::Parsed, "ppt/slides/SLIDE1.xml"},
                                         {Before::Kept, "Ppt/slides/slide1.xml"}}) {
    SCOPED_TRACE(std::string(c.asked) + " " + std::to_string(static_cast<int>(c.before)));
    plattform::ReadBudget budget;
    const std::string bytes = zip_of({{"[Content_Types].xml", types},
                                      {"ppt/slides/slide1.xml", "<p:sld/>"},
                                      {"ppt/slides/slide2.xml", "<p:sld/>"}});
    auto pkg = Package::open(bytes, budget);
    ASSERT_TRUE(pkg);
    if (c.before == Before::Parsed) {
      ASSERT_TRUE(pkg->xml("ppt/slides/slide1.xml"));
    }
    if (c.before == Before::Kept) {
      ASSERT_NE(pkg->part("ppt/slides/slide1.xml"), nullptr);
    }
    EXPECT_EQ(pkg->content_type("ppt/slides/slide1.xml"), "slide/one");
    pkg->release(c.asked);
    EXPECT_EQ(pkg->part("ppt/slides/slide1.xml"), nullptr);
    EXPECT_FALSE(pkg->xml("ppt/slides/slide1.xml"));
    EXPECT_EQ(pkg->content_type("ppt/slides/slide1.xml"), "application/xml");
    EXPECT_EQ(pkg->content_type("ppt/slides/slide2.xml"), "slide/two");
    ASSERT_NE(pkg->part("PPT/slides/slide2.xml"), nullptr);
    EXPECT_EQ(*pkg->part("ppt/slides/slide2.xml"), "<p:sld/>");
    pkg->release("ppt/slides/slide1.xml");  // gone already: nothing else goes with it
    EXPECT_NE(pkg->part("ppt/slides/slide2.xml"), nullptr);
    EXPECT_EQ(pkg->skipped, 0u);
  }
}

// Breaks the checksum of the entry of that name in its local and central headers.
void break_checksum(std::string& zip, std::string_view name) {
  auto patch = [&](std::string_view sig, std::size_t crc_at, std::size_t name_at) {
    for (std::size_t p = zip.find(sig); p != std::string::npos; p = zip.find(sig, p + 4))
      if (zip.compare(p + name_at, name.size(), name) == 0) zip[p + crc_at] = static_cast<char>(zip[p + crc_at] ^ 0x5A);
  };
  patch(std::string_view("PK\x03\x04", 4), 14, 30);
  patch(std::string_view("PK\x01\x02", 4), 16, 46);
}

// XML parts are charged when the package is opened but inflated when first asked for; a
// damaged one counts once, whether a reader asked for it or not.
TEST(Package, XmlPartsAreInflatedWhenFirstAskedFor) {
  plattform::ReadBudget budget;
  const std::string slide(3000, ' ');
  const std::string bytes = zip_of({{"ppt/slides/slide1.xml", slide}, {"ppt/slides/slide2.xml", slide}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  EXPECT_TRUE(pkg->parts.empty());
  const std::uint64_t taken = budget.bytes_taken();
  EXPECT_GE(taken, 2 * slide.size());
  const std::string* one = pkg->part("ppt/slides/SLIDE1.xml");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(*one, slide);
  EXPECT_EQ(pkg->part("ppt/slides/slide1.xml"), one);  // inflated once
  EXPECT_EQ(pkg->parts.size(), 1u);
  EXPECT_EQ(budget.bytes_taken(), taken);

  const std::string list =
      "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/><p:sldId id=\"257\" r:id=\"rId2\"/></p:sldIdLst>";
  const std::string rels =
      "<Relationships><Relationship Id=\"rId1\" Type=\"urn:x/slide\" Target=\"slides/slide1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"urn:x/slide\" Target=\"slides/slide2.xml\"/></Relationships>";
  const std::string sld = "<p:sld xmlns:p=\"urn:p\"><p:cSld><p:spTree/></p:cSld></p:sld>";
  const std::string main =
      "<p:presentation xmlns:p=\"urn:p\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships\">" + list + "</p:presentation>";
  struct Case {
    std::vector<std::string> broken;
    std::size_t slides;
    std::uint64_t damaged;
  };
  const Case cases[] = {
      {{}, 2, 0},
      {{"ppt/slides/slide2.xml"}, 2, 2},  // the entry, and the slide that stays empty
      {{"ppt/slides/unused.xml"}, 2, 1},  // never asked for
      {{"ppt/slides/slide1.xml", "ppt/slides/unused.xml"}, 2, 3},
  };
  for (const Case& c : cases) {
    std::string zip = zip_of({{"ppt/presentation.xml", main},
                              {"ppt/_rels/presentation.xml.rels", rels},
                              {"ppt/slides/slide1.xml", sld},
                              {"ppt/slides/slide2.xml", sld},
                              {"ppt/slides/unused.xml", sld}});
    for (const std::string& name : c.broken) break_checksum(zip, name);
    auto got = read_package(zip);
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(got->deck.slides.size(), c.slides);
    std::uint64_t damaged = 0;
    for (const auto& [kind, n] : got->losses)
      if (kind == Loss::DamagedParts) damaged = n;
    EXPECT_EQ(damaged, c.damaged) << (c.broken.empty() ? "" : c.broken.back());
  }
}

// A part first asked for as a tree is inflated into the tree alone, not kept beside it; asked
// for again, as bytes or as a tree, it gives the same, and it counts as read.
TEST(Package, XmlPartsReadAsTreesAreNotKeptBesideThem) {
  const std::string sld = "<p:sld xmlns:p=\"urn:p\"><p:cSld name=\"eins\"/></p:sld>";
  plattform::ReadBudget budget;
  const std::string bytes = zip_of({{"ppt/slides/slide1.xml", sld}, {"ppt/slides/slide2.xml", sld}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  for (const char* name : {"ppt/slides/slide1.xml", "ppt/slides/SLIDE2.xml"}) {
    auto tree = pkg->xml(name);
    ASSERT_TRUE(tree) << name;
    EXPECT_EQ(*tree->child("cSld")->attr("name"), "eins") << name;
  }
  EXPECT_TRUE(pkg->parts.empty());
  auto again = pkg->xml("ppt/slides/slide1.xml");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->child("cSld")->attr("name"), "eins");
  const std::string* two = pkg->part("ppt/slides/slide2.xml");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(*two, sld);
  pkg->check_unread();
  EXPECT_EQ(pkg->skipped, 0u);
  pkg->release("ppt/slides/slide1.xml");
  pkg->release("ppt/slides/slide2.xml");
  EXPECT_FALSE(pkg->xml("ppt/slides/slide1.xml"));
  EXPECT_EQ(pkg->part("ppt/slides/slide2.xml"), nullptr);
}

TEST(Package, MediaAreInflatedOnlyWhenAskedAndWithinTheCap) {
  PackageLimits limits;
  limits.picture = 1000;
  plattform::ReadBudget budget;
  const std::string bytes = zip_of({{"ppt/media/image1.png", std::string(500, 'p')},
                                    {"ppt/media/image2.png", std::string(5000, 'q')}});
  auto pkg = Package::open(bytes, budget, limits);
  ASSERT_TRUE(pkg);
  EXPECT_TRUE(pkg->parts.empty());
  const std::uint64_t before = budget.bytes_taken();
  auto one = pkg->media("ppt/media/IMAGE1.png");
  ASSERT_TRUE(one);
  ASSERT_TRUE(*one);
  EXPECT_EQ((*one)->size(), 500u);
  EXPECT_GE(budget.bytes_taken(), before + 500);
  auto two = pkg->media("ppt/media/image2.png");
  ASSERT_FALSE(two);
  EXPECT_EQ(two.error().kind, plattform::ErrorKind::TooLarge);
  auto none = pkg->media("ppt/media/image3.png");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(Package, PartsContentTypesAndCase) {
  plattform::ReadBudget budget;
  const std::string bytes =
      zip_of({{"[Content_Types].xml",
               "<Types><Default Extension=\"XML\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/PPT/Presentation.xml\" ContentType=\"t1\"/>"
               "<Override PartName=\"/x.xml\"/><Override ContentType=\"t2\"/></Types>"},
              {"Ppt/Slides/Slide1.xml", "<a/>"}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  EXPECT_EQ(pkg->overrides.at("ppt/presentation.xml"), "t1");
  EXPECT_EQ(pkg->overrides.at(""), "t2");
  EXPECT_FALSE(pkg->overrides.contains("x.xml"));
  EXPECT_EQ(pkg->defaults.at("xml"), "application/xml");
  EXPECT_TRUE(pkg->part("Ppt/Slides/Slide1.xml"));
  EXPECT_TRUE(pkg->part("ppt/slides/slide1.xml"));
  EXPECT_FALSE(pkg->part("ppt/slides/slide2.xml"));
}

TEST(Relationships, TargetsKindsAndOrder) {
  plattform::ReadBudget budget;
  const std::string bytes =
      zip_of({{"ppt/slides/_rels/slide3.xml.rels",
               "<Relationships>"
               "<Relationship Id=\"rId1\" Type=\"http://x/relationships/image\" Target=\"../media/image%201.png\"/>"
               "<Relationship Id=\"rId2\" Type=\"http://x/slideLayout\" Target=\"/ppt/slideLayouts/slideLayout2.xml\"/>"
               "<Relationship Id=\"rId3\" Type=\"t\" Target=\"../../../x.xml?q=1#frag\"/>"
               "<Relationship Id=\"rId4\" Type=\"http://x/hyperlink\" Target=\"https://a/b%20c\" TargetMode=\"External\"/>"
               "<Relationship Id=\"rId5\" Target=\"./a/./b/../c.xml\"/>"
               "<Relationship Type=\"t\" Target=\"no-id.xml\"/>"
               "<Relationship Id=\"rId6\" Type=\"t\" Target=\"%zz%4\"/>"
               "</Relationships>"},
              {"_rels/.rels",
               "<Relationships>"
               "<Relationship Id=\"rId10\" Type=\"a/slideMaster\" Target=\"m10.xml\"/>"
               "<Relationship Id=\"rId9\" Type=\"a/slideMaster\" Target=\"m9.xml\"/>"
               "<Relationship Id=\"rId1\" Type=\"a/slideMaster\" Target=\"ext.xml\" TargetMode=\"External\"/>"
               "<Relationship Id=\"first\" Type=\"a/theme\" Target=\"nodigits.xml\"/>"
               "<Relationship Id=\"rId1x2\" Type=\"a/theme\" Target=\"twelve.xml\"/>"
               "<Relationship Id=\"rId12\" Type=\"a/theme\" Target=\"twelve-b.xml\"/>"
               "</Relationships>"}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  Rels rels = read_rels(*pkg, "ppt/slides/slide3.xml");
  EXPECT_EQ(rels.by_id.at("rId1").target, "ppt/media/image 1.png");
  EXPECT_EQ(rels.by_id.at("rId1").kind, "image");
  EXPECT_EQ(rels.by_id.at("rId2").target, "ppt/slideLayouts/slideLayout2.xml");
  EXPECT_EQ(rels.by_id.at("rId2").kind, "slideLayout");
  EXPECT_EQ(rels.by_id.at("rId3").target, "x.xml");
  EXPECT_EQ(rels.by_id.at("rId3").kind, "t");
  EXPECT_EQ(rels.by_id.at("rId4").target, "https://a/b%20c");
  EXPECT_TRUE(rels.by_id.at("rId4").external);
  EXPECT_EQ(rels.by_id.at("rId5").target, "ppt/slides/a/c.xml");
  EXPECT_EQ(rels.by_id.at("rId5").kind, "");
  EXPECT_EQ(rels.by_id.at("rId6").target, "ppt/slides/%zz%4");
  EXPECT_EQ(rels.by_id.size(), 6u);

  Rels top = read_rels(*pkg, "");
  EXPECT_EQ(top.first("slideMaster"), "m9.xml");
  EXPECT_EQ(top.first("theme"), "twelve-b.xml");  // equal numbers: "rId12" sorts before "rId1x2"
  EXPECT_EQ(top.first("image"), std::nullopt);
  EXPECT_TRUE(read_rels(*pkg, "ppt/none.xml").by_id.empty());

  auto el = xml::parse("<p:sldId r:id=\"rId1\"/>");
  EXPECT_EQ(rel_target(rels, *el), "ppt/media/image 1.png");
  EXPECT_TRUE(rel_target(rels, *el).has_value());
  auto ext = xml::parse("<p:sldId r:id=\"rId4\"/>");
  EXPECT_EQ(rel_target(rels, *ext), std::nullopt);
  EXPECT_FALSE(rel_target(rels, *ext).has_value());
  EXPECT_FALSE(rel_target(rels, *xml::parse("<p:sldId/>")).has_value());
}

// A target is taken relative to the folder of its part: "." and empty segments go, ".." takes
// back one (the folder's own segments are kept as they are), escapes and invalid UTF-8 are
// decoded, a query or fragment is cut off.
TEST(Relationships, TargetsResolvedAgainstTheirFolder) {
  struct Case {
    const char* dir;
    const char* target;
    const char* resolved;
  };
  const Case cases[] = {
      {"ppt/slides", "../slideLayouts/slideLayout2.xml", "ppt/slideLayouts/slideLayout2.xml"},
      {"ppt", "slides/slide1.xml", "ppt/slides/slide1.xml"},
      {"", "ppt/presentation.xml", "ppt/presentation.xml"},
      {"ppt/slides", "/ppt/media/image1.png", "ppt/media/image1.png"},
      {"ppt/slides", "../../../../x.xml", "x.xml"},
      {"ppt/slides", "..", "ppt"},
      {"ppt//slides/", "a//b/.//c.xml", "ppt/slides/a/b/c.xml"},
      {"ppt/../x", "./y.xml", "ppt/../x/y.xml"},
      {"ppt/slides", "%C3%A4%20b.png", "ppt/slides/\xC3\xA4 b.png"},
      {"ppt/slides", "\xFF.png", "ppt/slides/\xEF\xBF\xBD.png"},
      {"ppt/slides", "a%2Fb.png", "ppt/slides/a/b.png"},
      {"ppt/slides", "a.png#x/../..", "ppt/slides/a.png"},
      {"ppt/slides", "?q", "ppt/slides"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_target(c.dir, c.target), c.resolved) << c.dir << " " << c.target;
}

TEST(Relationships, ChooseBranch) {
  struct Case {
    std::string xml;
    std::string want;  // "id" of the branch; "" for none
  };
  const Case cases[] = {
      {"<Choice Requires=\"a14\" id=\"1\"/><Choice Requires=\"p14 a16\" id=\"2\"/><Fallback id=\"3\"/>", "2"},
      {"<Choice Requires=\"a14\" id=\"1\"/><Fallback id=\"3\"/><Fallback id=\"4\"/>", "3"},
      {"<Choice Requires=\"  \" id=\"1\"/>", "1"},
      {"<Choice id=\"1\"/>", "1"},
      {"<Choice Requires=\"P14\" id=\"1\"/>", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    auto root = xml::parse("<mc:AlternateContent>" + c.xml + "</mc:AlternateContent>");
    ASSERT_TRUE(root);
    const xml::El* got = choose_branch(root->children);
    EXPECT_EQ(got ? *got->attr("id") : std::string(), c.want) << c.xml;
  }
}

TEST(Losses, LabelsInKindOrder) {
  EXPECT_EQ(loss_label(Loss::Charts), "Charts");
  EXPECT_EQ(loss_label(Loss::Comments), "comments");
  EXPECT_EQ(loss_label(Loss::DamagedParts), "damaged or oversized parts of the file");
  EXPECT_EQ(loss_label(Loss::MetafilePictures), "pictures in EMF or WMF format");
  EXPECT_EQ(loss_label(Loss::Macros), "macros");
  EXPECT_EQ(static_cast<std::size_t>(Loss::DamagedParts) + 3, kLossCount);
  EXPECT_EQ(static_cast<std::size_t>(Loss::MetafilePictures) + 2, kLossCount);
  EXPECT_EQ(static_cast<std::size_t>(Loss::Macros) + 1, kLossCount);
}

}  // namespace
}  // namespace slidora::pptx::read
