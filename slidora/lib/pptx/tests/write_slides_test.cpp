// The parts around the shapes: theme, master and layouts, slides, transitions, animations,
// notes, comments, the presentation part and the property parts.
#include <gtest/gtest.h>

#include <cmath>

#include "slidora/pptx/write_parts.h"
#include "slidora/pptx/xml.h"
#include "write_sample.h"

namespace slidora::pptx::write {
namespace {

using slidora::model::Shape;

using testing::count;
using testing::has;

const std::string& part(const Package& pkg, std::string_view name) {
  for (const auto& [n, bytes] : pkg.files)
    if (n == name) return bytes;
  static const std::string none;
  ADD_FAILURE() << "no part " << name;
  return none;
}

bool present(const Package& pkg, std::string_view name) {
  return std::any_of(pkg.files.begin(), pkg.files.end(), [&](const auto& f) { return f.first == name; });
}

TEST(WriteTheme, DefaultsColoursAndEscaping) {
  slidora::model::Theme t;
  const std::string plain = write_theme(t);
  EXPECT_EQ(count(plain, "name=\"Slidora\""), 4u);  // theme, colours, fonts, formats
  EXPECT_EQ(count(plain, "<a:latin typeface=\"Arial\"/>"), 2u);
  t.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1)] = {0, 112, 192};
  t.heading_font = "A&B";
  const std::string out = write_theme(t);
  EXPECT_TRUE(has(out, "<a:accent1><a:srgbClr val=\"0070C0\"/></a:accent1>"));
  EXPECT_TRUE(has(out, "<a:latin typeface=\"A&amp;B\"/>"));
  EXPECT_TRUE(xml::parse(out));
}

TEST(WriteMaster, PlaceholdersLayoutIdsAndBlankLayout) {
  slidora::model::Deck d;
  Package pkg;
  write_layouts_and_master(d, pkg);
  const std::string& master = part(pkg, "ppt/slideMasters/slideMaster1.xml");
  EXPECT_TRUE(has(master, "<a:off x=\"762000\" y=\"508000\"/><a:ext cx=\"10668000\" cy=\"1066800\"/>"));
  EXPECT_TRUE(has(master, "<a:off x=\"762000\" y=\"1905000\"/><a:ext cx=\"10668000\" cy=\"4318000\"/>"));
  const std::string& layout = part(pkg, "ppt/slideLayouts/slideLayout1.xml");
  EXPECT_TRUE(has(layout, "<p:cSld name=\"Leer\"><p:bg><p:bgPr><a:solidFill><a:schemeClr val=\"bg1\"/>"));
  EXPECT_FALSE(present(pkg, "ppt/slideLayouts/slideLayout2.xml"));

  d.width = 0;
  d.layouts.resize(3);
  d.layouts[0].name = "a<b&c";
  Package three;
  write_layouts_and_master(d, three);
  const std::string& m3 = part(three, "ppt/slideMasters/slideMaster1.xml");
  EXPECT_TRUE(has(m3, "<p:sldLayoutId id=\"2147483651\" r:id=\"rId3\"/></p:sldLayoutIdLst>"));
  EXPECT_EQ(count(m3, "cx=\"0\" cy=\"1066800\""), 1u);
  EXPECT_TRUE(has(part(three, "ppt/slideMasters/_rels/slideMaster1.xml.rels"),
                  "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/theme\" Target=\"../theme/theme1.xml\"/>"));
  EXPECT_TRUE(has(part(three, "ppt/slideLayouts/slideLayout1.xml"), "name=\"a&lt;b&amp;c\""));
  for (const auto& [name, bytes] : three.files) EXPECT_TRUE(xml::parse(bytes)) << name;
}

std::string transition(slidora::model::Transition t) {
  std::string out;
  write_transition(t, out);
  return out;
}

TEST(WriteTransition, Table) {
  using K = slidora::model::TransitionKind;
  using D = slidora::model::Dir;
  EXPECT_EQ(transition({K::Fade, D::Left, 0.5f, true, {}}),
            "<mc:AlternateContent><mc:Choice Requires=\"p14\"><p:transition spd=\"fast\" p14:dur=\"500\"><p:fade/>"
            "</p:transition></mc:Choice><mc:Fallback><p:transition spd=\"fast\"><p:fade/></p:transition>"
            "</mc:Fallback></mc:AlternateContent>");
  EXPECT_EQ(transition({K::None, D::Left, 0, true, {}}), "");
  const std::string after = transition({K::None, D::Left, 0, true, 3.0f});
  EXPECT_TRUE(has(after, "<p:transition spd=\"fast\" advTm=\"3000\" p14:dur=\"0\"></p:transition>"));
  EXPECT_TRUE(has(after, "<p:transition spd=\"fast\" advTm=\"3000\"></p:transition>"));
  EXPECT_FALSE(has(after, "advClick"));
  struct Case {
    slidora::model::Transition t;
    std::string part;
  };
  const Case cases[] = {
      {{K::Doors, D::Up, 1, true, {}}, "<p14:doors dir=\"vert\"/></p:transition></mc:Choice><mc:Fallback><p:transition spd=\"slow\"><p:fade/>"},
      {{K::Split, D::Left, 1, true, {}}, "<p:split orient=\"vert\" dir=\"out\"/>"},
      {{K::Flip, D::Up, 1, true, {}}, "<p14:flip dir=\"l\"/>"},
      {{K::Gallery, D::Right, 1, true, {}}, "<p14:gallery dir=\"r\"/>"},
      {{K::Reveal, D::Down, 1, true, {}}, "<p:pull dir=\"d\"/>"},
      {{K::Blinds, D::Left, 1, true, {}}, "<p:blinds dir=\"horz\"/>"},
      {{K::Fade, D::Left, 0.75f, true, {}}, "spd=\"med\""},
      {{K::Fade, D::Left, 0.9f, true, {}}, "spd=\"slow\""},
      {{K::Fade, D::Left, NAN, true, {}}, "spd=\"fast\" p14:dur=\"0\""},
      {{K::Fade, D::Left, 100000, true, {}}, "p14:dur=\"86400000\""},
      {{K::Fade, D::Left, -1, true, {}}, "p14:dur=\"0\""},
      {{K::Fade, D::Left, 1, false, 2.5f}, "spd=\"slow\" advClick=\"0\" advTm=\"2500\""},
      {{K::Fade, D::Left, 1, true, NAN}, "advTm=\"0\""},
  };
  for (const auto& c : cases) EXPECT_TRUE(has(transition(c.t), c.part)) << transition(c.t);
}

struct Timed {
  slidora::model::Deck deck;
  Package pkg;
  PartCtx ctx{"1", deck, pkg};
  std::string out;

  explicit Timed(const std::vector<Shape>& shapes) {
    std::string tree;
    write_sp_tree(ctx, tree, shapes, false);
  }
  const std::string& timing(const std::vector<slidora::model::Anim>& anims) {
    out.clear();
    write_timing(anims, ctx, out);
    return out;
  }
};

slidora::model::Anim anim(std::uint64_t shape, slidora::model::AnimClass c, slidora::model::Effect e, slidora::model::Start s, float dur, float delay = 0,
                 slidora::model::Dir dir = slidora::model::Dir::Left) {
  return slidora::model::Anim{shape, c, e, dir, s, dur, delay};
}

TEST(WriteTiming, NodeIdsConditionsAndOffsets) {
  using slidora::model::AnimClass;
  using slidora::model::Effect;
  using slidora::model::Start;
  Timed t({testing::text_shape(7, "Text", {}), Shape::geom(8, "Bild", {}, "rect")});
  const std::string& one = t.timing({anim(7, AnimClass::Entrance, Effect::Fade, Start::OnClick, 0.5f)});
  EXPECT_TRUE(has(one, "<p:par><p:cTn id=\"3\" fill=\"hold\"><p:stCondLst><p:cond delay=\"indefinite\"/>"
                       "</p:stCondLst><p:childTnLst><p:par><p:cTn id=\"4\" fill=\"hold\"><p:stCondLst><p:cond "
                       "delay=\"0\"/></p:stCondLst><p:childTnLst><p:par><p:cTn id=\"5\" presetID=\"10\" "
                       "presetClass=\"entr\" presetSubtype=\"0\" fill=\"hold\" grpId=\"0\" nodeType=\"clickEffect\">"))
      << one;
  EXPECT_TRUE(has(one, "<p:set><p:cBhvr><p:cTn id=\"6\" dur=\"1\" fill=\"hold\">"));
  EXPECT_TRUE(has(one, "<p:animEffect transition=\"in\" filter=\"fade\"><p:cBhvr><p:cTn id=\"7\" dur=\"500\"/>"));
  EXPECT_TRUE(has(one, "<p:bldLst><p:bldP spid=\"2\" grpId=\"0\" animBg=\"1\"/></p:bldLst>"));
  EXPECT_TRUE(xml::parse("<r xmlns:p=\"p\">" + one + "</r>"));

  const std::string& with = t.timing({anim(7, AnimClass::Entrance, Effect::Fade, Start::WithPrevious, 0.5f)});
  EXPECT_TRUE(has(with, "<p:cond delay=\"indefinite\"/><p:cond evt=\"onBegin\" delay=\"0\"><p:tn val=\"2\"/></p:cond>"));
  EXPECT_TRUE(has(with, "nodeType=\"withEffect\""));

  const std::string& after = t.timing({anim(7, AnimClass::Entrance, Effect::Fade, Start::OnClick, 1, 0.5f),
                                       anim(8, AnimClass::Entrance, Effect::Appear, Start::AfterPrevious, 0),
                                       anim(8, AnimClass::Entrance, Effect::Appear, Start::AfterPrevious, 0),
                                       anim(8, AnimClass::Entrance, Effect::Appear, Start::AfterPrevious, 0)});
  EXPECT_TRUE(has(after, "<p:cond delay=\"1500\"/></p:stCondLst><p:childTnLst><p:par><p:cTn id=\"9\" presetID=\"1\" "
                         "presetClass=\"entr\" presetSubtype=\"0\" fill=\"hold\" grpId=\"0\" nodeType=\"afterEffect\">"))
      << after;
  EXPECT_EQ(count(after, "<p:cond delay=\"1500\"/>"), 3u);  // zero-length effects add nothing
  EXPECT_EQ(count(after, "<p:bldP "), 1u);

  EXPECT_EQ(t.timing({anim(99, AnimClass::Entrance, Effect::Fade, Start::OnClick, 1)}), "");
}

TEST(WriteTiming, Behaviours) {
  using slidora::model::AnimClass;
  using slidora::model::Effect;
  using slidora::model::Start;
  Timed t({Shape::geom(7, "S", {}, "rect")});
  const std::string& fly = t.timing({anim(7, AnimClass::Exit, Effect::Fly, Start::OnClick, 1)});
  EXPECT_TRUE(has(fly, "presetID=\"2\" presetClass=\"exit\" presetSubtype=\"8\""));
  EXPECT_TRUE(has(fly, "<p:attrName>ppt_x</p:attrName></p:attrNameLst></p:cBhvr><p:tavLst><p:tav tm=\"0\"><p:val>"
                       "<p:strVal val=\"#ppt_x\"/></p:val></p:tav><p:tav tm=\"100000\"><p:val><p:strVal "
                       "val=\"0-#ppt_w/2\"/>"));
  EXPECT_TRUE(has(fly, "<p:cond delay=\"999\"/></p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid=\"2\"/></p:tgtEl>"
                       "<p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr><p:to>"
                       "<p:strVal val=\"hidden\"/>"));
  EXPECT_FALSE(has(fly, "bldLst"));
  const std::string& teeter = t.timing({anim(7, AnimClass::Emphasis, Effect::Teeter, Start::OnClick, 1)});
  EXPECT_TRUE(has(teeter, "presetID=\"32\" presetClass=\"emph\""));
  EXPECT_TRUE(has(teeter, "dur=\"250\" autoRev=\"1\" repeatCount=\"2000\""));
  const std::string& pulse = t.timing({anim(7, AnimClass::Emphasis, Effect::Pulse, Start::OnClick, 0)});
  EXPECT_TRUE(has(pulse, "presetID=\"26\""));
  EXPECT_TRUE(has(pulse, "dur=\"1\" autoRev=\"1\" fill=\"hold\""));
  const std::string& flt = t.timing({anim(7, AnimClass::Entrance, Effect::Float, Start::OnClick, 1, 0, slidora::model::Dir::Up)});
  EXPECT_TRUE(has(flt, "presetID=\"47\""));
  EXPECT_TRUE(has(flt, "<p:strVal val=\"#ppt_y-.1\"/>"));
  const std::string& grow = t.timing({anim(7, AnimClass::Entrance, Effect::Grow, Start::OnClick, 1)});
  EXPECT_LT(grow.find("style.rotation"), grow.find("filter=\"fade\""));
}

TEST(WriteNotes, ParagraphsAndBlankness) {
  Package pkg;
  write_notes_slide("Erste Zeile\r\nZweite <x>\n", 4, pkg);
  const std::string& notes = part(pkg, "ppt/notesSlides/notesSlide4.xml");
  EXPECT_TRUE(has(notes, "<a:t>Erste Zeile&#13;</a:t>"));
  EXPECT_TRUE(has(notes, "<a:t>Zweite &lt;x&gt;</a:t>"));
  EXPECT_TRUE(has(notes, "</a:p><a:p><a:endParaRPr lang=\"de-DE\"/></a:p></p:txBody>"));
  EXPECT_EQ(count(notes, "<a:p>"), 3u);
  EXPECT_TRUE(has(part(pkg, "ppt/notesSlides/_rels/notesSlide4.xml.rels"),
                  "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                  "slide\" Target=\"../slides/slide4.xml\"/>"));
  EXPECT_TRUE(blank(" \n\t\u00A0"));
  EXPECT_FALSE(blank(" x "));
}

TEST(WriteComments, DatesAndInitials) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"2024-05-01", "2024-05-01T00:00:00Z"},
      {" 2024-05-01T08:30 ", "2024-05-01T08:30:00Z"},
      {"2024-02-31", "2024-02-31T00:00:00Z"},
      {"2024-05-01X08:30", "2024-05-01T00:00:00Z"},
      {"2024-13-01", std::nullopt},
      {"999-01-01x", std::nullopt},
      {"2024/05/01", std::nullopt},
      {"2024-05-01T25:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(w3c_date(c.in), c.out) << c.in;
  EXPECT_EQ(author_initials("Anna Berg"), "AB");
  EXPECT_EQ(author_initials("  anna von der berg "), "avd");
  EXPECT_EQ(author_initials("Ünal Çelik"), "ÜÇ");
  EXPECT_EQ(author_initials(" "), "");
}

TEST(WriteComments, AuthorsIndicesRepliesAndDone) {
  Package pkg;
  Authors authors;
  std::vector<slidora::model::Comment> first = {{"A", "eins", 100.06f, 50, "", {{"B", "Antwort", "2024-05-01"}}, true},
                                       {"A", "zwei", -0.0625f, 0, "kein Datum", {}, false}};
  write_comments_part(first, 1, authors, pkg);
  const std::string& cm = part(pkg, "ppt/comments/comment1.xml");
  EXPECT_TRUE(has(cm, "<p:cm authorId=\"0\" idx=\"1\"><p:pos x=\"800\" y=\"400\"/><p:text>eins</p:text><p:extLst>"
                      "<p:ext uri=\"{6A1C3E52-9B7D-4F0A-8E21-5D4C7B9A2F13}\"><sl:done xmlns:sl=\"urn:kelmont:slidora\"/>"
                      "</p:ext></p:extLst></p:cm>"))
      << cm;
  EXPECT_TRUE(has(cm, "<p:cm authorId=\"1\" dt=\"2024-05-01T00:00:00Z\" idx=\"1\"><p:pos x=\"800\" y=\"400\"/>"
                      "<p:text>Antwort</p:text><p:extLst><p:ext uri=\"{C676402C-5697-4E1C-873F-D02D1690AC5C}\">"));
  EXPECT_TRUE(has(cm, "<p15:parentCm authorId=\"0\" idx=\"1\"/>"));
  EXPECT_TRUE(has(cm, "<p:cm authorId=\"0\" idx=\"2\"><p:pos x=\"-1\" y=\"0\"/><p:text>zwei</p:text></p:cm>"));
  EXPECT_EQ(count(cm, "<p:extLst>"), 2u);
  EXPECT_TRUE(xml::parse(cm));
  for (int i = 0; i < 8; ++i) authors.push_back({"N" + std::to_string(i), 1});
  RelList rels;
  write_comment_authors(authors, pkg, rels);
  const std::string& list = part(pkg, "ppt/commentAuthors.xml");
  EXPECT_TRUE(has(list, "<p:cmAuthor id=\"0\" name=\"A\" initials=\"A\" lastIdx=\"2\" clrIdx=\"0\"/>"));
  EXPECT_TRUE(has(list, "<p:cmAuthor id=\"9\" name=\"N7\" initials=\"N\" lastIdx=\"1\" clrIdx=\"1\"/>"));
  ASSERT_EQ(rels.size(), 1u);
}

TEST(WritePresentation, SizesSectionsAndShow) {
  struct Case {
    float w, h;
    std::string sz;
  };
  const Case cases[] = {{960, 540, "<p:sldSz cx=\"12192000\" cy=\"6858000\"/>"},
                        {10, 10, "<p:sldSz cx=\"914400\" cy=\"914400\"/>"},
                        {5000, NAN, "<p:sldSz cx=\"51206400\" cy=\"914400\"/>"}};
  for (const auto& c : cases) {
    slidora::model::Deck d;
    d.width = c.w;
    d.height = c.h;
    Package pkg;
    RelList rels;
    write_presentation_part(d, pkg, rels, "", std::nullopt);
    const std::string& p = part(pkg, "ppt/presentation.xml");
    EXPECT_TRUE(has(p, c.sz)) << p;
    EXPECT_FALSE(has(p, "sldIdLst"));
    EXPECT_FALSE(has(p, "extLst"));
  }
  slidora::model::Deck d;
  for (std::uint64_t i = 1; i <= 5; ++i) d.slides.push_back(slidora::model::Slide{.id = i});
  d.sections = {{"Teil & 2", 3}};
  Package pkg;
  RelList rels;
  write_presentation_part(d, pkg, rels, "<p:sldId id=\"256\" r:id=\"rId2\"/>", "rId7");
  const std::string& p = part(pkg, "ppt/presentation.xml");
  EXPECT_TRUE(has(p, "<p:notesMasterIdLst><p:notesMasterId r:id=\"rId7\"/></p:notesMasterIdLst>"));
  EXPECT_TRUE(has(p, "<p14:section name=\"Standardabschnitt\" id=\"{00000001-0000-4000-8000-000000000001}\">"
                     "<p14:sldIdLst><p14:sldId id=\"256\"/><p14:sldId id=\"257\"/></p14:sldIdLst></p14:section>"
                     "<p14:section name=\"Teil &amp; 2\" id=\"{00000002-0000-4000-8000-000000000002}\"><p14:sldIdLst>"
                     "<p14:sldId id=\"258\"/><p14:sldId id=\"259\"/><p14:sldId id=\"260\"/></p14:sldIdLst>"))
      << p;
  EXPECT_TRUE(xml::parse(p));

  d.show.looped = true;
  d.props.title = "A&B";
  d.props.created = "2025-03-04";
  d.slides[1].hidden = true;
  d.slides[2].notes = "  \n";
  d.slides[3].notes = "Text";
  Package props;
  write_document_properties(d, props);
  EXPECT_TRUE(has(part(props, "ppt/presProps.xml"),
                  "<p:showPr loop=\"1\" showNarration=\"1\"><p:present/><p:sldAll/></p:showPr>"));
  const std::string& core = part(props, "docProps/core.xml");
  EXPECT_TRUE(has(core, "<dc:title>A&amp;B</dc:title>"));
  EXPECT_TRUE(has(core, "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2025-03-04T00:00:00Z</dcterms:created>"));
  EXPECT_FALSE(has(core, "dcterms:modified"));
  EXPECT_TRUE(has(part(props, "docProps/app.xml"), "<Slides>5</Slides><Notes>1</Notes><HiddenSlides>1</HiddenSlides>"));
  // A blank title takes the first slide's, as the PDF does.
  d.props.title = "  ";
  slidora::model::Shape title = slidora::model::Shape::geom(999, "Titel", {}, "rect");
  title.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Title, 0};
  title.text = slidora::model::TextBody::plain_text("Q3 <Zahlen>", slidora::model::RunStyle{});
  d.slides[0].shapes.insert(d.slides[0].shapes.begin(), title);
  Package titled;
  write_document_properties(d, titled);
  EXPECT_TRUE(has(part(titled, "docProps/core.xml"), "<dc:title>Q3 &lt;Zahlen&gt;</dc:title>"));
  d.show = {};
  Package quiet;
  write_document_properties(d, quiet);
  EXPECT_TRUE(has(part(quiet, "ppt/presProps.xml"), "\"></p:presentationPr>"));
}

TEST(WriteMedia, NamesExtensionsAndPoster) {
  slidora::model::Deck d;
  for (const char* name : {"Foto März.JPG", "logo", "a.png", "A.png", "clip.JPEG"})
    d.media[name] = std::make_shared<const std::string>("x");
  Package pkg;
  EXPECT_EQ(media_part(pkg, d, "Foto März.JPG"), "ppt/media/Foto_M_rz.JPG");
  EXPECT_EQ(media_part(pkg, d, "logo", "video/mp4"), "ppt/media/logo.bin");
  EXPECT_EQ(pkg.defaults.at("bin"), "video/mp4");
  EXPECT_EQ(media_part(pkg, d, "a.png"), "ppt/media/a.png");
  EXPECT_EQ(media_part(pkg, d, "A.png"), "ppt/media/xA.png");
  EXPECT_EQ(media_part(pkg, d, "a.png"), "ppt/media/a.png");
  EXPECT_EQ(media_part(pkg, d, "clip.JPEG"), "ppt/media/clip.JPEG");
  EXPECT_EQ(media_part(pkg, d, "missing.png"), std::nullopt);
  EXPECT_EQ(pkg.defaults.at("jpg"), "image/jpeg");
  EXPECT_EQ(pkg.defaults.at("jpeg"), "image/jpeg");
  EXPECT_EQ(pkg.files.size(), 5u);
  EXPECT_TRUE(pkg.overrides.empty());
  Package other;
  EXPECT_EQ(media_part(other, d, "logo"), "ppt/media/logo.bin");
  EXPECT_EQ(other.defaults.at("bin"), "application/octet-stream");

  const std::string_view png = poster_png();
  ASSERT_EQ(png.size(), 69u);
  EXPECT_EQ(png.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  // The IHDR checksum of a 1 × 1 RGB picture is well known.
  EXPECT_EQ(png.substr(29, 4), std::string_view("\x90\x77\x53\xDE", 4));
  EXPECT_EQ(png.substr(57, 12), std::string_view("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
}

TEST(WriteRels, ListIdsAndText) {
  RelList rels;
  EXPECT_EQ(add_rel(rels, "image", "../media/a.png"), "rId1");
  EXPECT_EQ(add_rel(rels, "image", "../media/a.png"), "rId1");
  EXPECT_EQ(add_rel(rels, "image", "../media/a.png", true), "rId2");
  EXPECT_EQ(add_rel(rels, "http://x/y", "t"), "rId3");
  EXPECT_EQ(rels[0].type, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
  EXPECT_EQ(rels[2].type, "http://x/y");
  add_rel(rels, "hyperlink", "http://a?b&c", true);
  const std::string text = write_rels_part(rels);
  EXPECT_TRUE(has(text, "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/hyperlink\" Target=\"http://a?b&amp;c\" TargetMode=\"External\"/>"));
  EXPECT_EQ(write_rels_part({}), std::string(XML_DECL) +
                                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                     "relationships\"></Relationships>");
}

}  // namespace
}  // namespace slidora::pptx::write
