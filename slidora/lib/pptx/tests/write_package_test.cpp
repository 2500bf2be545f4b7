// Whole packages: their entries and order, well-formed parts, relationships that lead to
// parts, the same bytes every time, what the import reads back, and saving to a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <set>

#include "plattform/files.h"
#include "plattform/sha256.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/xml.h"
#include "testsupport/files.h"
#include "write_sample.h"

namespace slidora::pptx::write {
namespace {

using testing::has;

std::vector<std::string> names(const std::string& bytes) {
  std::vector<std::string> out;
  for (const auto& e : testing::unzip(bytes)) out.push_back(e.first);
  return out;
}

// The compression method in the local header of the entry of that name (0 stored, 8 deflated).
int method_of(const std::string& zip, const std::string& name) {
  for (std::size_t p = zip.find("PK\x03\x04"); p != std::string::npos; p = zip.find("PK\x03\x04", p + 4)) {
    if (p + 30 > zip.size()) break;
    const auto u16 = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(zip[at])) |
             static_cast<unsigned>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    const std::size_t len = u16(p + 26);
    if (zip.compare(p + 30, len, name) == 0) return static_cast<int>(u16(p + 8));
  }
  return -1;
}

TEST(WritePackage, EmptyDeckEntries) {
  auto bytes = write_package(slidora::model::Deck{});
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(names(*bytes), (std::vector<std::string>{
                               "[Content_Types].xml", "_rels/.rels", "ppt/slideLayouts/slideLayout1.xml",
                               "ppt/slideLayouts/_rels/slideLayout1.xml.rels", "ppt/slideMasters/slideMaster1.xml",
                               "ppt/slideMasters/_rels/slideMaster1.xml.rels", "ppt/theme/theme1.xml",
                               "ppt/presentation.xml", "ppt/_rels/presentation.xml.rels", "ppt/presProps.xml",
                               "ppt/viewProps.xml", "ppt/tableStyles.xml", "docProps/core.xml", "docProps/app.xml"}));
  const auto parts = testing::parts_of(*bytes);
  EXPECT_TRUE(has(parts.at("_rels/.rels"),
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                  "officeDocument\" Target=\"ppt/presentation.xml\"/>"));
  EXPECT_TRUE(has(parts.at("ppt/_rels/presentation.xml.rels"),
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                  "slideMaster\" Target=\"slideMasters/slideMaster1.xml\"/>"));
  EXPECT_FALSE(has(parts.at("ppt/presentation.xml"), "sldIdLst"));
}

// Every XML part is well-formed, every part but the relationships and media has a content
// type, and every internal relationship leads to a part of the package.
TEST(WritePackage, SampleIsConsistent) {
  auto bytes = write_package(testing::sample_deck());
  ASSERT_TRUE(bytes) << bytes.error();
  const auto entries = testing::unzip(*bytes);
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "[Content_Types].xml");
  EXPECT_EQ(entries[1].first, "_rels/.rels");
  std::map<std::string, std::string> parts(entries.begin(), entries.end());
  const std::string& types = parts.at("[Content_Types].xml");
  for (const auto& [name, data] : entries) {
    if (name.starts_with("ppt/media/")) continue;
    EXPECT_TRUE(data.starts_with(XML_DECL)) << name;
    EXPECT_EQ(data.find('\n'), XML_DECL.size() - 1) << name;
    auto el = xml::parse(data);
    ASSERT_TRUE(el) << name;
    if (!name.ends_with(".rels") && name != "[Content_Types].xml") {
      EXPECT_TRUE(has(types, "<Override PartName=\"/" + name + "\"")) << name;
    }
    if (!name.ends_with(".rels")) continue;
    std::string dir = name.substr(0, name.find("_rels/"));
    const std::string source = dir + name.substr(name.find("_rels/") + 6, name.size() - name.find("_rels/") - 11);
    EXPECT_TRUE(name == "_rels/.rels" || parts.count(source)) << name;
    for (const auto& rel : el->children) {
      const auto* mode = rel.attr("TargetMode");
      if (mode) continue;
      const std::string target = read::resolve_target(dir.empty() ? "" : dir.substr(0, dir.size() - 1), *rel.attr("Target"));
      EXPECT_TRUE(parts.count(target)) << name << " → " << target;
    }
  }
  EXPECT_TRUE(has(types, "<Default Extension=\"png\" ContentType=\"image/png\"/>"));
  EXPECT_EQ(method_of(*bytes, "ppt/media/photo.png"), 0);
  EXPECT_EQ(method_of(*bytes, "ppt/slides/slide1.xml"), 8);
  EXPECT_EQ(method_of(*bytes, "[Content_Types].xml"), 8);
  // Parts that only exist for some slides.
  for (const char* name : {"ppt/notesMasters/notesMaster1.xml", "ppt/theme/theme2.xml", "ppt/notesSlides/notesSlide1.xml",
                           "ppt/comments/comment1.xml", "ppt/commentAuthors.xml", "ppt/charts/chart1.xml"})
    EXPECT_TRUE(parts.count(name)) << name;
  EXPECT_EQ(parts.at("ppt/theme/theme1.xml"), parts.at("ppt/theme/theme2.xml"));
  EXPECT_FALSE(parts.count("ppt/notesSlides/notesSlide2.xml"));
  EXPECT_TRUE(has(parts.at("ppt/slides/slide3.xml"), " show=\"0\">"));
  EXPECT_TRUE(has(parts.at("ppt/slides/slide4.xml"), "type=\"slidenum\""));
  EXPECT_TRUE(has(parts.at("ppt/slides/_rels/slide2.xml.rels"), "Target=\"../slideLayouts/slideLayout2.xml\""));
  EXPECT_TRUE(has(parts.at("ppt/slides/slide1.xml"), "<a:t>Zweite&#9;mit Tab</a:t>"));
}

// A deck as a damaged file may leave it: numbers out of every range, broken UTF-8, control
// characters, ids that repeat, spans past the grid. The package is still well-formed.
TEST(WritePackage, HostileValuesStayWellFormed) {
  slidora::model::Deck d = testing::sample_deck();
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
  const std::string junk = std::string("a\x01\x02\xFF\xC3<&\"'\xEF\xBF\xBE\v\u2028\u2039#") + "\xE2\x80";
  d.width = NAN;
  d.height = -1;
  d.theme.name = junk;
  d.props = {junk, junk, junk, junk};
  d.sections = {{junk, 100}, {junk, 999}};
  for (auto& slide : d.slides) {
    slide.notes = junk + "\n" + junk;
    slide.comments.push_back(slidora::model::Comment{junk, junk, NAN, INFINITY, junk, {{junk, junk, junk}}, true});
    slide.transition.duration = NAN;
    slide.transition.after = -INFINITY;
    slide.anims.push_back(slidora::model::Anim{slide.shapes.empty() ? 0 : slide.shapes[0].id, slidora::model::AnimClass::Exit,
                                      slidora::model::Effect::Teeter, slidora::model::Dir::Down, slidora::model::Start::WithPrevious, NAN, INFINITY});
    for (std::size_t i = 0; i < slide.shapes.size(); ++i) {
      slidora::model::Shape& s = slide.shapes[i];
      const float v = bad[i % std::size(bad)];
      s.frame = {v, -v, v, v};
      s.rot = v;
      s.opacity = v;
      s.name = junk;
      s.alt = junk;
      s.link = junk;
      s.id = 7;  // every shape the same id
      if (s.text) {
        s.text->set_columns(255);
        s.text->set_scale(v);
        s.text->set_inset({v, v, v, v});
        for (auto& p : s.text->paras) {
          p.format.change([&](slidora::model::ParaFormat& f) {
            f.level = 200;
            f.margin = f.indent = f.space_before = f.space_after = f.line_spacing = v;
            f.bullet.v = slidora::model::Bullet::Char{0x110000};
          });
          for (auto& r : p.runs) {
            r.text = junk;
            r.style.change([&](slidora::model::RunStyle& st) { st.size = v; });
            r.style.change([&](slidora::model::RunStyle& st) { st.spacing = v; });
            r.style.change([&](slidora::model::RunStyle& st) { st.font = junk; });
            r.style.change([&](slidora::model::RunStyle& st) { st.baseline = -32768; });
          }
        }
      }
      if (auto* t = std::get_if<slidora::model::Table>(&s.kind.v)) {
        t->cols = {v};
        t->rows[0].cells[0].row_span = 65535;
        t->rows[0].cells[0].col_span = 65535;
        t->rows[0].height = v;
      }
      if (auto* c = std::get_if<slidora::model::Chart>(&s.kind.v)) {
        c->categories.push_back(junk);
        c->series[0].name = junk;
        c->series[0].values = {NAN, INFINITY, -1e308, 5e-324};
        c->title = junk;
      }
    }
  }
  auto bytes = write_package(d);
  ASSERT_TRUE(bytes) << bytes.error();
  for (const auto& [name, data] : testing::unzip(*bytes)) {
    if (name.starts_with("ppt/media/")) continue;
    EXPECT_TRUE(xml::parse(data)) << name;
    for (std::size_t i = 0; i < data.size(); ++i) {
      const auto c = static_cast<unsigned char>(data[i]);
      EXPECT_TRUE(c >= 0x20 || (c == '\n' && i + 1 == XML_DECL.size())) << name << " at " << i;
    }
  }
  EXPECT_TRUE(read::read_package(*bytes));
}

// A long deck is written on several threads; the parts, their order, the media each slide
// adds first, the chart and slide-number field numbering and the comment authors are those of
// writing the slides one after the other.
TEST(WritePackage, LongDecksGiveThePartsOfOneSlideAfterTheOther) {
  slidora::model::Deck deck = testing::sample_deck();
  const std::vector<slidora::model::Slide> sample = deck.slides;
  deck.slides.clear();
  std::uint64_t id = 1000;
  for (int round = 0; round < 6; ++round) {
    for (const slidora::model::Slide& s : sample) {
      deck.slides.push_back(s);
      deck.slides.back().id = ++id;
      slidora::model::Slide plain;
      plain.id = ++id;
      const std::uint64_t shape_id = ++id;
      plain.shapes.push_back(testing::text_shape(shape_id, "Nur Text " + std::to_string(shape_id), {10, 10, 300, 40}));
      deck.slides.push_back(plain);
    }
    slidora::model::Slide numbered;
    numbered.id = ++id;
    numbered.shapes.push_back(testing::text_shape(++id, "Folie \u2039#\u203A von 50", {10, 10, 300, 40}));
    deck.slides.push_back(numbered);
  }
  ASSERT_GE(deck.slides.size(), 40u);

  Package one;
  RelList pres_rels;
  add_rel(pres_rels, "slideMaster", "slideMasters/slideMaster1.xml");
  write_layouts_and_master(deck, one);
  std::string slide_ids;
  Authors authors;
  for (std::size_t i = 0; i < deck.slides.size(); ++i)
    write_slide(deck, deck.slides[i], i + 1, one, pres_rels, slide_ids, authors);
  ASSERT_GT(one.field_count, 0u);
  ASSERT_GT(one.chart_count, 0u);
  ASSERT_FALSE(one.media_parts.empty());
  ASSERT_FALSE(authors.empty());

  const Package got = build_package(deck);
  ASSERT_GT(got.files.size(), one.files.size());
  EXPECT_EQ(got.files.front().first, "_rels/.rels");
  for (std::size_t i = 0; i < one.files.size(); ++i) {
    ASSERT_EQ(got.files[i + 1].first, one.files[i].first) << i;
    EXPECT_TRUE(got.files[i + 1].second == one.files[i].second) << one.files[i].first;
  }
  ASSERT_GE(got.overrides.size(), one.overrides.size());
  for (std::size_t i = 0; i < one.overrides.size(); ++i) EXPECT_EQ(got.overrides[i], one.overrides[i]) << i;
  EXPECT_EQ(got.field_count, one.field_count);
  EXPECT_EQ(got.chart_count, one.chart_count);
  EXPECT_EQ(got.defaults, one.defaults);
  EXPECT_EQ(got.media_parts, one.media_parts);
  const auto parts = testing::parts_of(*write_package(deck));
  EXPECT_TRUE(has(parts.at("ppt/presentation.xml"), slide_ids));
}

TEST(WritePackage, RepeatedWritesAreIdentical) {
  const slidora::model::Deck deck = testing::sample_deck();
  auto a = write_package(deck);
  auto b = write_package(deck);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  auto c = write_package(slidora::model::Deck(deck));
  ASSERT_TRUE(c);
  EXPECT_EQ(*a, *c);
}

// What the import reads of a package comes back as it was written.
TEST(WritePackage, ReadBackKeepsTheDeck) {
  const slidora::model::Deck deck = testing::sample_deck();
  auto bytes = write_package(deck);
  ASSERT_TRUE(bytes);
  auto back = read::read_package(*bytes);
  ASSERT_TRUE(back) << back.error();
  const slidora::model::Deck& d = back->deck;
  EXPECT_EQ(d.width, deck.width);
  EXPECT_EQ(d.height, deck.height);
  EXPECT_EQ(d.theme, deck.theme);
  EXPECT_EQ(d.props, deck.props);
  EXPECT_EQ(d.show, deck.show);
  ASSERT_EQ(d.slides.size(), deck.slides.size());
  ASSERT_EQ(d.sections.size(), 2u);  // a leading default section before the deck's own
  EXPECT_EQ(d.sections[0].name, "Standardabschnitt");
  EXPECT_EQ(d.sections[0].first, d.slides[0].id);
  EXPECT_EQ(d.sections[1].name, deck.sections[0].name);
  EXPECT_EQ(d.sections[1].first, d.slides[1].id);

  slidora::model::Deck odd;
  odd.width = 500;
  odd.height = 400;
  odd.show.kiosk = true;
  odd.theme.name = "Tab\there";
  auto odd_bytes = write_package(odd);
  ASSERT_TRUE(odd_bytes);
  auto odd_back = read::read_package(*odd_bytes);
  ASSERT_TRUE(odd_back);
  EXPECT_EQ(odd_back->deck.width, 500);
  EXPECT_EQ(odd_back->deck.height, 400);
  EXPECT_EQ(odd_back->deck.show, odd.show);
  EXPECT_EQ(odd_back->deck.theme.name, "Tab\there");
}

// Slides, shapes, text, tables, charts, notes, comments, transitions and animations come back
// from the import as they were written, on the fields the file keeps.
TEST(WritePackage, ReadBackKeepsSlideContent) {
  const slidora::model::Deck deck = testing::sample_deck();
  auto bytes = write_package(deck);
  ASSERT_TRUE(bytes);
  auto back = read::read_package(*bytes);
  ASSERT_TRUE(back) << back.error();
  const slidora::model::Deck& d = back->deck;
  ASSERT_EQ(d.layouts.size(), deck.layouts.size());
  auto layout_index = [](const slidora::model::Deck& k, std::uint64_t id) {
    for (std::size_t i = 0; i < k.layouts.size(); ++i)
      if (k.layouts[i].id == id) return i;
    return k.layouts.size();
  };
  for (std::size_t i = 0; i < deck.layouts.size(); ++i) {
    EXPECT_EQ(d.layouts[i].name, deck.layouts[i].name);
    EXPECT_EQ(d.layouts[i].background, deck.layouts[i].background);
  }
  ASSERT_EQ(d.slides.size(), deck.slides.size());
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    SCOPED_TRACE("slide " + std::to_string(i + 1));
    const slidora::model::Slide& a = deck.slides[i];
    const slidora::model::Slide& b = d.slides[i];
    EXPECT_EQ(layout_index(d, b.layout), layout_index(deck, a.layout));
    EXPECT_EQ(b.hidden, a.hidden);
    EXPECT_EQ(b.notes, a.notes);
    // A slide without a transition keeps none, and its duration is the reader's default.
    if (a.transition.kind != slidora::model::TransitionKind::None)
      EXPECT_EQ(b.transition, a.transition);
    else
      EXPECT_EQ(b.transition.kind, slidora::model::TransitionKind::None);
    ASSERT_EQ(b.shapes.size(), a.shapes.size());
    for (std::size_t k = 0; k < a.shapes.size(); ++k) {
      const slidora::model::Shape& sa = a.shapes[k];
      const slidora::model::Shape& sb = b.shapes[k];
      SCOPED_TRACE(sa.name);
      EXPECT_EQ(sb.name, sa.name);
      EXPECT_EQ(sb.kind.v.index(), sa.kind.v.index());
      EXPECT_EQ(sb.placeholder, sa.placeholder);
      if (!sa.group()) {
        EXPECT_NEAR(sb.frame.x, sa.frame.x, 1e-3);
        EXPECT_NEAR(sb.frame.y, sa.frame.y, 1e-3);
        EXPECT_NEAR(sb.frame.w, sa.frame.w, 1e-3);
        EXPECT_NEAR(sb.frame.h, sa.frame.h, 1e-3);
        EXPECT_EQ(sb.fill, sa.fill);
        EXPECT_EQ(sb.line.color, sa.line.color);
      }
      EXPECT_EQ(sb.text.has_value(), sa.text.has_value());
      if (sa.text && sb.text && sa.text->plain().find("\u2039#\u203A") == std::string::npos) {
        EXPECT_EQ(sb.text->plain(), sa.text->plain());
      }
      if (const auto* ta = std::get_if<slidora::model::Table>(&sa.kind.v)) {
        const auto& tb = std::get<slidora::model::Table>(sb.kind.v);
        ASSERT_EQ(tb.rows.size(), ta->rows.size());
        for (std::size_t r = 0; r < ta->rows.size(); ++r)
          for (std::size_t c = 0; c < ta->rows[r].cells.size(); ++c) {
            const auto& ca = ta->rows[r].cells[c];
            const auto& cb = tb.rows[r].cells.at(c);
            if (ca.row_span > 0 && ca.col_span > 0 && !(r == 0 && c == 1)) {
              EXPECT_EQ(cb.text.plain(), ca.text.plain());
            }
          }
        EXPECT_EQ(tb.rows[0].cells[0].col_span, 2);
        EXPECT_EQ(tb.border.color, ta->border.color);
      }
      if (const auto* ca = std::get_if<slidora::model::Chart>(&sa.kind.v)) {
        const auto& cb = std::get<slidora::model::Chart>(sb.kind.v);
        EXPECT_EQ(cb.kind, ca->kind);
        EXPECT_EQ(cb.categories, ca->categories);
        EXPECT_EQ(cb.title, ca->title);
        EXPECT_EQ(cb.legend, ca->legend);
        ASSERT_EQ(cb.series.size(), ca->series.size());
        for (std::size_t s = 0; s < ca->series.size(); ++s) {
          EXPECT_EQ(cb.series[s].name, ca->series[s].name);
          EXPECT_EQ(cb.series[s].values, ca->series[s].values);
        }
        EXPECT_EQ(cb.series[0].color, ca->series[0].color);
      }
      if (const auto* pa = std::get_if<slidora::model::Kind::Picture>(&sa.kind.v)) {
        const auto& pb = std::get<slidora::model::Kind::Picture>(sb.kind.v);
        EXPECT_NEAR(pb.crop[0], pa->crop[0], 1e-5);
        ASSERT_TRUE(d.media.count(pb.media));
        EXPECT_EQ(*d.media.at(pb.media), *deck.media.at(pa->media));
      }
      if (const auto* ga = sa.group()) {
        ASSERT_NE(sb.group(), nullptr);
        ASSERT_EQ(sb.group()->members.size(), ga->members.size());
        for (std::size_t m = 0; m < ga->members.size(); ++m) {
          EXPECT_EQ(sb.group()->members[m].name, ga->members[m].name);
          EXPECT_NEAR(sb.group()->members[m].frame.x, ga->members[m].frame.x, 1e-3);
          EXPECT_NEAR(sb.group()->members[m].frame.y, ga->members[m].frame.y, 1e-3);
        }
      }
    }
    ASSERT_EQ(b.comments.size(), a.comments.size());
    for (std::size_t c = 0; c < a.comments.size(); ++c) {
      EXPECT_EQ(b.comments[c].author, a.comments[c].author);
      EXPECT_EQ(b.comments[c].text, a.comments[c].text);
      EXPECT_EQ(b.comments[c].x, a.comments[c].x);
      EXPECT_EQ(b.comments[c].y, a.comments[c].y);
      EXPECT_EQ(b.comments[c].done, a.comments[c].done);
      EXPECT_EQ(b.comments[c].date, w3c_date(a.comments[c].date).value_or(""));
      ASSERT_EQ(b.comments[c].replies.size(), a.comments[c].replies.size());
      for (std::size_t r = 0; r < a.comments[c].replies.size(); ++r) {
        EXPECT_EQ(b.comments[c].replies[r].author, a.comments[c].replies[r].author);
        EXPECT_EQ(b.comments[c].replies[r].text, a.comments[c].replies[r].text);
      }
    }
    ASSERT_EQ(b.anims.size(), a.anims.size());
    for (std::size_t k = 0; k < a.anims.size(); ++k) {
      slidora::model::Anim expected = a.anims[k];
      const slidora::model::Anim& got = b.anims[k];
      for (std::size_t s = 0; s < a.shapes.size(); ++s)
        if (a.shapes[s].id == expected.shape) expected.shape = b.shapes[s].id;
      EXPECT_EQ(got, expected);
    }
  }
}

// Exits are saved with the entrance's preset numbers (Fade Out 10, Fly Out 2), as PowerPoint
// saves them: they come back as the same effect, not as a pulse counted as simplified.
TEST(WritePackage, ExitEffectsComeBackAsWritten) {
  using slidora::model::Dir;
  using slidora::model::Effect;
  struct Case {
    Effect effect;
    Dir dir;
  } const cases[] = {{Effect::Appear, Dir::Left}, {Effect::Fade, Dir::Left},  {Effect::Fly, Dir::Down},
                     {Effect::Fly, Dir::Right},   {Effect::Float, Dir::Up},   {Effect::Float, Dir::Down},
                     {Effect::Wipe, Dir::Up},     {Effect::Zoom, Dir::Left},  {Effect::Grow, Dir::Left},
                     {Effect::Spin, Dir::Left},   {Effect::Bounce, Dir::Left}, {Effect::Split, Dir::Left}};
  slidora::model::Deck deck = testing::sample_deck();
  slidora::model::Slide& slide = deck.slides[0];
  slide.anims.clear();
  for (const Case& c : cases)
    slide.anims.push_back(slidora::model::Anim{102, slidora::model::AnimClass::Exit, c.effect, c.dir,
                                               slidora::model::Start::AfterPrevious, 0.5f, 0});
  auto bytes = write_package(deck);
  ASSERT_TRUE(bytes);
  auto back = read::read_package(*bytes);
  ASSERT_TRUE(back) << back.error();
  const auto& anims = back->deck.slides[0].anims;
  ASSERT_EQ(anims.size(), std::size(cases));
  for (std::size_t k = 0; k < anims.size(); ++k) {
    EXPECT_EQ(anims[k].class_, slidora::model::AnimClass::Exit) << k;
    EXPECT_EQ(anims[k].effect, cases[k].effect) << k;
    EXPECT_EQ(anims[k].dir, cases[k].dir) << k;
  }
  for (const auto& [loss, count] : back->losses) EXPECT_NE(loss, read::Loss::Animations) << count;
}

TEST(WritePackage, WriteFileReplacesAtomically) {
  testsupport::TempDir tmp;
  const auto path = tmp.path / "Vortrag.pptx";
  testsupport::spit(path, "old");
  const slidora::model::Deck deck = testing::sample_deck();
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto failed = write_file(deck, path);
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(failed);
  EXPECT_EQ(testsupport::slurp(path), "old");
  EXPECT_EQ(testsupport::names_in(tmp.path), std::vector<std::string>{"Vortrag.pptx"});
  ASSERT_TRUE(write_file(deck, path));
  EXPECT_EQ(testsupport::slurp(path), *write_package(deck));
  EXPECT_FALSE(write_file(deck, tmp.path / "missing" / "x.pptx"));
}

// The runs of a read deck share their styles: however many slides repeat the same text look,
// the deck holds only a few distinct styles, and they are let go with it.
TEST(WritePackage, ReadRunsShareTheirStyles) {
  std::string bytes;
  {
    slidora::model::Deck deck;
    for (std::uint64_t i = 1; i <= 120; ++i) {
      slidora::model::Slide s;
      s.id = i;
      s.shapes.push_back(testing::text_shape(1000 + i, "Titel " + std::to_string(i) + "\nZweite Zeile",
                                             {10, 10, 300, 80}));
      deck.slides.push_back(std::move(s));
    }
    auto written = write_package(deck);
    ASSERT_TRUE(written);
    bytes = std::move(*written);
  }
  const std::size_t before = slidora::model::Style::table_size();
  {
    auto back = read::read_package(bytes);
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->deck.slides.size(), 120u);
    const slidora::model::TextBody& first = *back->deck.slides.front().shapes.front().text;
    ASSERT_FALSE(first.paras.front().runs.empty());
    const std::uint32_t style = first.paras.front().runs.front().style.index();
    for (const slidora::model::Slide& s : back->deck.slides)
      for (const slidora::model::Para& p : s.shapes.front().text->paras) {
        ASSERT_EQ(p.runs.size(), 1u);
        EXPECT_EQ(p.runs.front().style.index(), style);
        EXPECT_EQ(p.end.index(), style);
      }
    EXPECT_LE(slidora::model::Style::table_size(), before + 20);
  }
  EXPECT_EQ(slidora::model::Style::table_size(), before);
}

}  // namespace
}  // namespace slidora::pptx::write
