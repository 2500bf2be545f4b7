// The inspector in a real window: each page of the Format tab for the kinds of shapes, with
// German labels, and a dragged or typed field making one undo step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "command/ids.h"
#include "look/items.h"
#include "plattform/files.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class InspectorWindow : public SlidoraWindowTest {
 protected:
  // A slide with one shape of each kind: ids 901 rectangle with text, 902 line, 903 picture,
  // 904 table, 905 chart.
  void open_with_shapes() {
    open_app({deck_file("inspektor.slidora", "Klar")});
    ASSERT_TRUE(loop_);
    settle();
    ASSERT_FALSE(a().start);
    ASSERT_TRUE(a().prefs.inspector);
    slidora::model::Deck& deck = a().doc.deck;
    std::vector<slidora::model::Shape>& shapes = deck.slides[0].shapes;
    shapes.clear();
    slidora::model::Shape rect = slidora::model::Shape::geom(901, "Rechteck 1", {60, 60, 200, 100}, "rect");
    rect.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color(slidora::model::color_kinds::Theme{slidora::model::Slot::Accent1, 0, 255})}};
    rect.text = slidora::model::TextBody::plain_text("Hallo", {});
    shapes.push_back(rect);
    slidora::model::Shape line = slidora::model::Shape::geom(902, "Linie 2", {60, 200, 200, 0}, "line");
    line.line = {slidora::model::Color::rgb(40, 40, 40), 2};
    shapes.push_back(line);
    const std::filesystem::path png = tmp_.path / "bild.png";
    ASSERT_TRUE(gui::write_png(gui::Image::filled(40, 30, 60, 120, 200, 255), png.string()));
    auto bytes = plattform::read_file(png);
    ASSERT_TRUE(bytes);
    slidora::model::Shape pic = slidora::model::Shape::geom(903, "Bild 3", {320, 60, 160, 120}, "rect");
    pic.kind.v = slidora::model::Kind::Picture{deck.add_media(std::move(*bytes), "png"), {}};
    shapes.push_back(pic);
    slidora::model::Shape table = slidora::model::Shape::geom(904, "Tabelle 4", {320, 240, 300, 102}, "rect");
    slidora::model::Table t;
    t.cols = {100, 100, 100};
    t.header = true;
    for (int r = 0; r < 3; ++r) t.rows.push_back({34, std::vector<slidora::model::Cell>(3)});
    table.kind.v = t;
    shapes.push_back(table);
    slidora::model::Shape chart = slidora::model::Shape::geom(905, "Diagramm 5", {660, 60, 240, 180}, "rect");
    chart.kind.v = slidora::model::Chart{slidora::model::ChartKind::Column, {"A", "B", "C"}, {{"Reihe 1", {3, 5, 2}, std::nullopt}}, std::nullopt,
                                true, false, false};
    shapes.push_back(chart);
    repaint(4);
  }

  void select(std::uint64_t id) {
    a().selection = {id};
    a().edit.reset();
    look::forget_items();
    repaint(6);
  }
  bool shown(const std::string& key) { return look::item("inspector/" + key).has_value(); }
};

TEST_F(InspectorWindow, EachPageShowsItsSections) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  struct Case {
    const char* shot;
    std::uint64_t id;
    const char* segment;  // clicked first; none: the page's first
    std::vector<std::string> sections;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"inspektor-folie", 0, nullptr, {"Hintergrund", "Folie", "layout"}, {"Stil"}},
      {"inspektor-form-stil", 901, nullptr, {"Stil", "Text", "Anordnen", "Füllung", "Rahmen", "Schatten", "Deckkraft"}, {"Anfang"}},
      {"inspektor-form-text", 901, "Text", {"Schrift", "Absatz", "Aufzählungen und Listen", "Textfeld", "font"}, {"Füllung"}},
      {"inspektor-linie", 902, "Stil", {"Rahmen", "Anfang", "Ende"}, {"Füllung", "Text"}},
      {"inspektor-bild", 903, nullptr, {"Bild", "Zuschneiden", "Korrekturen"}, {"Text"}},
      {"inspektor-bild-stil", 903, "Stil", {"Füllung", "Rahmen"}, {"style-0"}},
      {"inspektor-tabelle", 904, nullptr, {"Tabellenformatvorlagen", "Zeilen und Spalten", "Zellen verbinden", "Zellen"}, {}},
      {"inspektor-tabelle-text", 904, "Text", {"Schrift", "Absatz"}, {"Textfeld"}},
      {"inspektor-diagramm", 905, nullptr, {"Diagrammtyp", "Elemente", "charttype"}, {"Stil"}},
      {"inspektor-anordnen", 901, "Anordnen", {"Ebene", "Größe", "Position", "Drehen", "Name und Beschreibung"}, {"Ausrichten"}},
  };
  for (const Case& c : cases) {
    if (c.id == 0) {
      a().selection.clear();
      look::forget_items();
      repaint(6);
    } else {
      select(c.id);
    }
    if (c.segment != nullptr) {
      ASSERT_TRUE(shown(c.segment)) << c.shot;
      click_item(std::string("inspector/") + c.segment);
      look::forget_items();  // only what this page draws counts
      repaint(4);
    }
    for (const std::string& s : c.sections) EXPECT_TRUE(shown(s)) << c.shot << ": " << s;
    for (const std::string& s : c.absent) EXPECT_FALSE(shown(s)) << c.shot << ": " << s;
    shot(c.shot);
  }
  // With two shapes the arrange page aligns and distributes.
  a().selection = {901, 903};
  repaint(6);
  EXPECT_TRUE(shown("Ausrichten"));
  EXPECT_TRUE(shown("Waagerecht verteilen"));
  shot("inspektor-anordnen-zwei");
}

TEST_F(InspectorWindow, TheChartPageOpensTheChartData) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  select(905);
  ASSERT_TRUE(shown("Daten bearbeiten …"));
  click_item("inspector/Daten bearbeiten …");
  repaint(4);
  ASSERT_TRUE(a().dialog);
  EXPECT_TRUE(std::holds_alternative<dialogs::ChartData>(*a().dialog));
}

TEST_F(InspectorWindow, ADraggedFieldAndATypedNameAreOneStepEach) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  select(901);
  click_item("inspector/Anordnen");
  repaint(4);
  // The document's clock moves two seconds between the drag's steps: far apart for the merge
  // window, one gesture all the same.
  auto now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  a().doc.clock = [now] { return *now; };
  const std::size_t steps = a().doc.undo.size();
  const gui::Rect field = testsupport::item("inspector/##width");
  const gui::Vec2 at = testsupport::centre(field);
  move(at);
  send(gui::Event::button_event(gui::PointerButton::primary, true, at), 2);
  for (int i = 1; i <= 6; ++i) {
    *now += std::chrono::seconds(2);
    move({at.x + 8.0f * static_cast<float>(i), at.y});
  }
  send(gui::Event::button_event(gui::PointerButton::primary, false, {at.x + 48, at.y}), 3);
  const slidora::model::Shape* rect = a().current_slide().shape(901);
  ASSERT_NE(rect, nullptr);
  EXPECT_GT(rect->frame.w, 200);
  EXPECT_EQ(rect->frame.h, 100);  // the lock is off for shapes
  EXPECT_EQ(a().doc.undo.size(), steps + 1);

  click_item("inspector/##name");
  for (const char* letter : {"X", "Y", "Z"}) {
    *now += std::chrono::seconds(2);
    type(letter);
  }
  key(gui::Key::enter);
  EXPECT_EQ(a().current_slide().shape(901)->name, "Rechteck 1XYZ");
  EXPECT_EQ(a().doc.undo.size(), steps + 2);
  shot("inspektor-anordnen-gezogen");

  ASSERT_TRUE(a().doc.undo_step());
  ASSERT_TRUE(a().doc.undo_step());
  repaint(4);
  EXPECT_EQ(a().current_slide().shape(901)->frame.w, 200);
  EXPECT_EQ(a().current_slide().shape(901)->name, "Rechteck 1");
}

// The percent values of the picture page stand beside their sliders, so that the knob (in the
// middle at 0 %) never covers them, and within the panel.
TEST_F(InspectorWindow, PercentValuesStandBesideTheirKnobs) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  select(903);
  const gui::Rect panel = testsupport::item("inspector/Anordnen");  // the last segment ends where the panel does
  for (const char* id : {"##crop0", "##crop3", "##Brightness", "##Contrast", "##Saturation"}) {
    SCOPED_TRACE(id);
    const auto slider = look::current_item(std::string("inspector/") + id);
    const auto value = look::current_item(std::string("inspector/") + id + "/value");
    ASSERT_TRUE(slider && value);
    EXPECT_GE(value->min.x, slider->max.x);
    EXPECT_LE(value->max.x, panel.max.x);
    EXPECT_LT(value->min.y, slider->max.y);
    EXPECT_GT(value->max.y, slider->min.y);
  }
  shot("inspektor-bild-werte");
}

// The highlight colour's row reads as such in each language, not as the verb for selecting.
TEST_F(InspectorWindow, TheHighlightRowIsLabelledHighlight) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  select(901);
  ASSERT_TRUE(shown("Text"));
  click_item("inspector/Text");
  for (const auto& [lang, label, wrong] : {std::tuple{plattform::Lang::De, "Markieren", "Auswählen"},
                                           std::tuple{plattform::Lang::En, "Highlight", "Select"}}) {
    a().set_lang(lang);
    look::forget_items();
    repaint(4);
    EXPECT_TRUE(shown(label)) << label;
    EXPECT_FALSE(shown(wrong)) << wrong;
  }
  shot("inspektor-text-englisch");
  a().set_lang(plattform::Lang::De);
}

// A picture keeps its proportions by default: its height follows a dragged width. The page
// remembers its segment for the next picture.
TEST_F(InspectorWindow, APicturesSizeKeepsItsRatio) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  slidora::model::Shape second = *a().current_slide().shape(903);
  second.id = 906;
  second.frame.x = 40;
  a().doc.deck.slides[0].shapes.push_back(second);
  select(903);
  click_item("inspector/Anordnen");
  repaint(4);
  const gui::Vec2 at = testsupport::centre(testsupport::item("inspector/##width"));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::primary, true, at), 2);
  for (int i = 1; i <= 4; ++i) move({at.x + 10.0f * static_cast<float>(i), at.y});
  send(gui::Event::button_event(gui::PointerButton::primary, false, {at.x + 40, at.y}), 3);
  const slidora::model::Rect& f = a().current_slide().shape(903)->frame;
  EXPECT_GT(f.w, 160);
  EXPECT_FLOAT_EQ(f.h, f.w * 0.75f);
  // Another picture opens on the same segment.
  select(906);
  EXPECT_TRUE(shown("Größe"));
  EXPECT_FALSE(shown("Zuschneiden"));
  shot("inspektor-bild-anordnen");
}

// A style swatch and a colour from the outline's well: one undo step each, on every selected
// shape.
TEST_F(InspectorWindow, SwatchAndColourWellReachEverySelectedShape) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  a().selection = {901, 902};
  look::forget_items();
  repaint(6);
  const std::size_t steps = a().doc.undo.size();
  click_item("inspector/style-3");  // Accent2 as an outline
  const slidora::model::Color accent2(slidora::model::color_kinds::Theme{slidora::model::Slot::Accent2, 0, 255});
  for (std::uint64_t id : {901, 902}) {
    const slidora::model::Shape* s = a().current_slide().shape(id);
    EXPECT_EQ(s->fill, (slidora::model::Fill{slidora::model::Fill::None{}})) << id;
    EXPECT_EQ(s->line, (slidora::model::Line{accent2, 2})) << id;
  }
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
  repaint(4);
  click_item("inspector/line");
  click_item("inspector/plain-1");
  for (std::uint64_t id : {901, 902}) EXPECT_EQ(a().current_slide().shape(id)->line.color, slidora::model::Color::rgb(255, 0, 0)) << id;
  EXPECT_EQ(a().doc.undo.size(), steps + 2);
  repaint(4);
  shot("inspektor-stil-farbe");
}

// The Format switch hides the panel shown on its tab and shows it again; the sorter hides it
// and keeps its tab. The panel is 268 pt wide, left of an open selection pane.
TEST_F(InspectorWindow, ShownHiddenAndBesideThePane) {
  open_with_shapes();
  ASSERT_FALSE(HasFailure());
  const auto panel = [&] {
    look::forget_items();
    repaint(4);
    return look::item("inspector/panel");
  };
  ASSERT_TRUE(panel());
  EXPECT_FLOAT_EQ(panel()->width(), 268);
  a().commands.emplace_back(command::VIEW_FORMAT);
  EXPECT_FALSE(panel());
  EXPECT_FALSE(a().prefs.inspector);
  a().commands.emplace_back(command::VIEW_FORMAT);
  EXPECT_TRUE(panel());
  EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Format);
  a().sorter = true;
  EXPECT_FALSE(panel());
  a().sorter = false;
  EXPECT_TRUE(panel());
  EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Format);
  const float alone = panel()->max.x;
  a().selection_pane = true;
  const auto beside = panel();
  ASSERT_TRUE(beside);
  EXPECT_FLOAT_EQ(beside->width(), 268);
  EXPECT_LT(beside->max.x, alone);
  shot("inspektor-neben-auswahl");
}

}  // namespace
