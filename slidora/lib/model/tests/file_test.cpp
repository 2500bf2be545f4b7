// Opening and saving whole files: every built-in design with every kind of content comes back
// equal and saves to the same bytes, the written JSON is plain JSON for other tools, each reason
// a file does not open has its text, and a failed save leaves the old file in place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "slidora/model/design.h"
#include "slidora/model/file.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace slidora::model::file {
namespace {

Shape shape_of(Deck& deck, std::string name, Kind kind) {
  Shape s = Shape::geom(++deck.next_id, std::move(name), Rect{10, 20, 200, 100}, "rect");
  s.kind = std::move(kind);
  return s;
}

// A deck of the design with a slide per layout and, on the first, one shape of every kind and
// every optional part present.
Deck rich_deck(std::string_view design) {
  Deck deck = templates::new_deck(design, "Autorin", "2026-12-17T10:00:00Z");
  for (const Layout& l : std::vector<Layout>(deck.layouts)) templates::add_slide(deck, l.id, deck.slides.size());
  Slide& s = deck.slides.front();

  Table table;
  table.cols = {100, 100};
  table.rows = {Row{20, {Cell{}, Cell{}}}, Row{20, {Cell{}, Cell{}}}};
  table.rows[0].cells[0].col_span = 2;
  table.rows[0].cells[1].row_span = table.rows[0].cells[1].col_span = 0;
  table.rows[1].cells[0].fill.v = Fill::Solid{Color::rgb(1, 2, 3)};
  table.border.color = Color::rgb(0, 0, 0);
  table.header = table.first_col = true;
  s.shapes.push_back(shape_of(deck, "Tabelle", Kind{table}));

  Chart chart;
  chart.kind = ChartKind::Doughnut;
  chart.categories = {"A", "B"};
  chart.series = {Series{"Umsatz", {12.5, 0.1}, Color{Color::Theme{Slot::Accent2, -0.25f, 200}}},
                  Series{"Kosten", {1e-7, 3}, std::nullopt}};
  chart.title = "Zahlen";
  chart.legend = chart.stacked = true;
  s.shapes.push_back(shape_of(deck, "Diagramm", Kind{chart}));

  const std::string png = deck.add_media(std::string("\x89PNG\r\n\x1a\n-bytes", 14), "PNG");
  const std::string clip = deck.add_media("clip bytes", "mp4");
  Shape picture = shape_of(deck, "Bild", Kind{Kind::Picture{png, {0.1f, 0, 0, 0.25f}}});
  picture.adjust.grayscale = true;
  picture.adjust.brightness = -0.5f;
  Shape media = shape_of(deck, "Film", Kind{Kind::Media{clip, "video/mp4", png}});
  Path path;
  path.segs = {Seg{Seg::Move{0, 0}}, Seg{Seg::Cubic{0.1f, 0.2f, 0.3f, 0.4f, 1, 1}}, Seg{Seg::Close{}}};
  Shape free = shape_of(deck, "Freiform", Kind{Kind::Path{{path}}});
  free.hidden = true;
  free.shadow = Shadow{Color::rgb(0, 0, 0, 90), 4, 3, 45};
  free.fill.v = Gradient{{{0, Color::rgb(255, 0, 0)}, {1, Color{Color::Theme{Slot::Lt1, 0.5f, 255}}}}, 90, true};
  free.link = "https://example.org/";
  free.alt = "Pfeil \"rechts\"\t\\";
  free.text = templates::text_box(deck, Rect{}, "Zeile eins\nZeile zwei").text;
  Shape inner = shape_of(deck, "Innen", Kind{Kind::Group{{free}}});
  inner.rot = 30;
  inner.flip_h = true;
  s.shapes.push_back(shape_of(deck, "Gruppe", Kind{Kind::Group{{inner, picture, media}}}));
  s.background = Fill{Fill::Picture{png, true}};

  s.notes = "Sprechernotiz";
  s.transition = Transition{TransitionKind::Gallery, Dir::Down, 0.75f, false, 3.5f};
  s.anims = {Anim{s.shapes.back().id, AnimClass::Exit, Effect::Teeter, Dir::Up, Start::AfterPrevious, 1, 0.25f}};
  s.comments = {Comment{"A", "Bitte prüfen", 5, 6, "2026-12-17T10:00:00Z", {Reply{"B", "Erledigt", "d"}}, true}};
  deck.slides.back().hidden = true;
  deck.sections = {Section{"Anfang", deck.slides.front().id}, Section{"Ende", deck.slides.back().id}};
  deck.show = ShowSetup{true, false};
  deck.props.title = "Titel";
  return deck;
}

std::string deck_json(const Deck& deck) {
  std::string out;
  json::Doc::serialize(out, [&](std::string& o) { json::serialize(o, deck); });
  return out;
}

TEST(File, EveryDesignRoundTripsToTheSameBytes) {
  for (const templates::Design& design : templates::designs()) {
    for (const Deck& deck : {templates::new_deck(design.name, "A", "2026-12-17"), rich_deck(design.name)}) {
      const std::string first = save(deck);
      auto loaded = load(first);
      ASSERT_TRUE(loaded) << design.name << ": " << loaded.error().message;
      EXPECT_EQ(*loaded, deck) << design.name;
      EXPECT_EQ(save(*loaded), first) << design.name;
    }
  }
}

TEST(File, LoadFetchesOnlyTheUsedMedia) {
  Deck deck = rich_deck("");
  deck.add_media("unused", "gif");
  auto loaded = load(save(deck));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->media.size(), 2u);  // the unused picture stays behind
  EXPECT_EQ(loaded->used_media(), deck.used_media());
}

TEST(File, OutputIsPlainJson) {
  TESTSUPPORT_NEEDS(std::filesystem::exists("/usr/bin/python3")) << "no python3";
  testsupport::TempDir dir;
  for (const templates::Design& design : templates::designs()) {
    const auto path = dir.path / "deck.json";
    testsupport::spit(path, deck_json(rich_deck(design.name)));
    EXPECT_EQ(testsupport::run("/usr/bin/python3 -m json.tool '" + path.string() + "' > /dev/null"), 0) << design.name;
  }
}

std::string zip_of(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto w = plattform::zip::Writer::create();
  EXPECT_TRUE(w);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w->add(name, data));
  auto out = w->finish();
  EXPECT_TRUE(out);
  return out ? *out : std::string{};
}

TEST(File, OpenErrorsTable) {
  std::string good = deck_json(Deck{});
  const std::string::size_type v = good.find("\"version\":2");
  std::string newer = good;
  newer.replace(v, 11, "\"version\":3");
  std::string newer_broken = newer;
  newer_broken.replace(newer_broken.find("\"next_id\""), 9, "\"other\"");
  std::string no_next = good;
  no_next.replace(no_next.find("\"next_id\""), 9, "\"other\"");
  std::string v0 = good;
  v0.replace(v, 11, "\"version\":0");
  const std::pair<std::string, std::string> cases[] = {
      {"not an archive", "Die Datei ist keine Slidora-Präsentation."},
      {zip_of({{"content.json", good}}), "Die Datei ist keine Slidora-Präsentation."},
      {zip_of({{"presentation.json", "{}"}}),
       "Die Datei stammt aus der vorigen Slidora-Version. Sichern Sie sie dort als PowerPoint-Datei (.pptx) und "
       "öffnen Sie diese hier."},
      {zip_of({{"deck.json", newer}}),
       "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format 3)."},
      {zip_of({{"deck.json", newer_broken}}),  // the version is refused before the deck is read
       "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format 3)."},
      {zip_of({{"deck.json", "{\n\"format\":1}"}}),
       "Die Datei ist beschädigt: invalid type: integer `1`, expected a string at line 2 column 11"},
      {zip_of({{"deck.json", no_next}}), "Die Datei ist beschädigt: missing field `next_id`"},
      {zip_of({{"deck.json", v0}}), ""},
      {zip_of({{"deck.json", std::string(MAX_DECK_JSON + 1, ' ')}}),
       "Die Datei ist beschädigt: deck.json is larger than 16 MiB"},
  };
  for (const auto& [bytes, want] : cases) {
    auto got = load(bytes);
    EXPECT_EQ(got ? std::string{} : got.error().message, want) << want;
  }
}

TEST(File, SaveReplacesTheFileOnlyWhenTheWriteSucceeds) {
  testsupport::TempDir dir;
  const auto path = dir.path / "Vortrag.slidora";
  const Deck deck = rich_deck("");
  ASSERT_TRUE(save_to(path, deck));
  auto loaded = load(testsupport::slurp(path));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, deck);

  const std::string before = testsupport::slurp(path);
  plattform::test_hooks::set_write_fault([](std::size_t) { return 28; });  // ENOSPC
  Deck changed = deck;
  changed.props.title = "Neu";
  const auto failed = save_to(path, changed);
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_FALSE(failed);
  EXPECT_EQ(testsupport::slurp(path), before);
  EXPECT_EQ(testsupport::names_in(dir.path), std::vector<std::string>{"Vortrag.slidora"});
}

}  // namespace
}  // namespace slidora::model::file
