// The document settings, insert, output and check dialogs, answered on the window's state:
// each opens from its command, and each button does what it says, in one undo step where it
// changes the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "testsupport/clock.h"
#include "app/app.h"
#include "app/dialog_kinds.h"
#include "app/dialogs.h"
#include "command/command.h"
#include "dialogs/dialogs.h"
#include "dialogs/chart_grid.h"
#include "slidora/doc/header_footer.h"
#include "slidora/doc/edit.h"
#include "slidora/fonts/fonts.h"
#include "io/io.h"
#include "slidora/model/layout.h"
#include "slidora/model/shape.h"
#include "plattform/utf8.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"
#include "slidora/ui/doc_fonts.h"

namespace {

namespace fs = std::filesystem;
using app::App;
using dialogs::Choice;
using plattform::gui::ScriptedDialogs;

class DialogKinds : public testing::Test {
 protected:
  DialogKinds() { env_.set("ORBELA_SPRACHE", "de"); }

  // A window over a deck of `slides` slides, with scripted file dialogs.
  App make(std::size_t slides = 1) {
    App a = App::with_args({}, tmp_.path / "Slidora");
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    a.dialogs = std::move(d);
    a.start.reset();
    while (a.doc.deck.slides.size() < slides)
      slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.layouts[1].id, a.doc.deck.slides.size());
    return a;
  }
  // The fonts, loaded before the test goes on.
  static void load_fonts(App& a) {
    a.doc_fonts = std::make_shared<slidora::ui::fonts::DocFonts>([] {
      const std::vector<fs::path> dirs{"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu"};
      return slidora::fonts::Fonts::scan(dirs);
    });
    while (!a.doc_fonts->registry()) std::this_thread::yield();
  }
  template <class T>
  static T* open(App& a) {
    return a.dialog ? std::get_if<T>(&*a.dialog) : nullptr;
  }
  static std::string said(const App& a) {
    if (const auto* m = a.dialog ? std::get_if<dialogs::Message>(&*a.dialog) : nullptr)
      return dialogs::message_title(m[0]) + " | " + dialogs::message_text(m[0]);
    return a.notice ? a.notice->text : "";
  }
  // Runs what the dialog queued, as the next frame does.
  void next_frame(App& a) {
    for (const std::string& id : std::exchange(a.commands, {})) a.run(ctx_, id);
  }
  static slidora::model::Shape& add_chart(App& a) {
    slidora::model::Chart chart;
    chart.categories = {"Q1", "Q2"};
    chart.series = {{.name = "Reihe 1", .values = {1, 2}}};
    const std::uint64_t id = ++a.doc.deck.next_id;
    slidora::model::Shape s = slidora::model::Shape::geom(id, "Diagramm", {10, 10, 300, 200}, "rect");
    s.kind.v = chart;
    a.doc.deck.slides[a.current].shapes.push_back(std::move(s));
    return a.doc.deck.slides[a.current].shapes.back();
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-dialog-kinds"};
  plattform::gui::Context ctx_{[] {}};
  ScriptedDialogs* dialogs_ = nullptr;
};

template <class T>
bool is_kind(const dialogs::DialogState& d) {
  return std::holds_alternative<T>(d);
}

// Each command opens its dialog as it starts, replacing whatever dialog was open.
TEST_F(DialogKinds, EachCommandOpensItsDialogPrefilled) {
  const struct {
    const char* id;
    bool (*kind)(const dialogs::DialogState&);
  } cases[] = {
      {command::INSERT_TABLE, is_kind<dialogs::TableSize>},
      {command::INSERT_SYMBOL, is_kind<dialogs::Symbol>},
      {command::FILE_PRINT, is_kind<dialogs::Print>},
      {command::FILE_IMAGES, is_kind<dialogs::ExportPictures>},
      {command::PLAY_SETUP, is_kind<dialogs::ShowSetup>},
      {command::INSERT_HEADER_FOOTER, is_kind<dialogs::HeaderFooter>},
      {command::REVIEW_ACCESS, is_kind<dialogs::Accessibility>},
  };
  for (const auto& c : cases) {
    App a = make();
    a.dialog = dialogs::Link{.address = "alt"};
    a.run(ctx_, c.id);
    ASSERT_TRUE(a.dialog) << c.id;
    EXPECT_TRUE(c.kind(*a.dialog)) << c.id;
  }
  App a = make();
  a.run(ctx_, command::INSERT_TABLE);
  EXPECT_EQ(open<dialogs::TableSize>(a)->rows, 4u);
  EXPECT_EQ(open<dialogs::TableSize>(a)->columns, 4u);
  a.run(ctx_, command::FILE_PRINT);
  EXPECT_FALSE(open<dialogs::Print>(a)->notes || open<dialogs::Print>(a)->hidden);
  a.run(ctx_, command::FILE_IMAGES);
  EXPECT_EQ(open<dialogs::ExportPictures>(a)->format, dialogs::PictureFormat::Png);
  EXPECT_FALSE(open<dialogs::ExportPictures>(a)->only_current);
}

TEST_F(DialogKinds, ChartDataOpensOnlyOverASelectedChart) {
  App a = make();
  a.run(ctx_, command::CHART_DATA);
  EXPECT_FALSE(a.dialog);
  a.selection = {a.doc.deck.slides[0].shapes.front().id};
  a.run(ctx_, command::CHART_DATA);
  EXPECT_FALSE(a.dialog) << "a title is no chart";
  const slidora::model::Shape& chart = add_chart(a);
  a.selection = {chart.id};
  a.run(ctx_, command::CHART_DATA);
  ASSERT_NE(open<dialogs::ChartData>(a), nullptr);
  EXPECT_EQ(open<dialogs::ChartData>(a)->shape, chart.id);
  const dialogs::ChartGrid& grid = open<dialogs::ChartData>(a)->grid;
  EXPECT_EQ(grid.categories, (std::vector<std::string>{"Q1", "Q2"}));
  EXPECT_EQ(grid.names, (std::vector<std::string>{"Reihe 1"}));
  EXPECT_EQ(grid.values, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

// A section added is named at once; the rename dialog opens on an existing section only.
TEST_F(DialogKinds, SectionsAreRenamedThroughTheDialog) {
  App a = make(3);
  a.current = 1;
  a.run(ctx_, command::SLIDE_SECTION);
  ASSERT_NE(open<dialogs::RenameSection>(a), nullptr);
  const std::size_t at = open<dialogs::RenameSection>(a)->section;
  EXPECT_EQ(a.doc.deck.sections.at(at).name, open<dialogs::RenameSection>(a)->name);
  a.dialog.reset();
  a.run(ctx_, std::string(command::SECTION_RENAME) + std::to_string(a.doc.deck.sections.size()));
  EXPECT_FALSE(a.dialog) << "no such section";

  const struct {
    const char* typed;
    Choice choice;
    bool gone;
    const char* name;
  } cases[] = {
      {"  Ergebnisse \t", Choice::confirm, false, "Ergebnisse"},
      {"   ", Choice::confirm, false, nullptr},
      {"", Choice::confirm, false, nullptr},
      {"Neu", Choice::cancel, false, nullptr},
      {"Neu", Choice::confirm, true, nullptr},
  };
  for (const auto& c : cases) {
    App b = make(3);
    b.current = 1;
    b.run(ctx_, command::SLIDE_SECTION);
    const std::string before = b.doc.deck.sections.at(at).name;
    const std::size_t steps = b.doc.undo.size();
    b.run(ctx_, std::string(command::SECTION_RENAME) + std::to_string(at));
    ASSERT_NE(open<dialogs::RenameSection>(b), nullptr);
    open<dialogs::RenameSection>(b)->name = c.typed;
    if (c.gone) open<dialogs::RenameSection>(b)->section = b.doc.deck.sections.size();
    app::answer_dialog(b, c.choice);
    EXPECT_FALSE(b.dialog) << c.typed;
    EXPECT_EQ(b.doc.deck.sections.at(at).name, c.name ? c.name : before) << c.typed;
    EXPECT_EQ(b.doc.undo.size(), steps + (c.name ? 1 : 0)) << c.typed;
  }
}

// The counts stay within 1 to 40 rows and 1 to 20 columns; "Einfügen" hands on the table.
TEST_F(DialogKinds, TableSizeIsClampedAndInsertsOneTable) {
  const struct {
    std::size_t rows, columns, want_rows, want_columns;
  } cases[] = {{0, 0, 1, 1}, {99, 99, 40, 20}, {3, 5, 3, 5}, {40, 20, 40, 20}};
  for (const auto& c : cases) {
    App a = make();
    a.run(ctx_, command::INSERT_TABLE);
    *open<dialogs::TableSize>(a) = {c.rows, c.columns};
    app::answer_dialog(a, Choice::confirm);
    EXPECT_FALSE(a.dialog);
    ASSERT_EQ(a.commands.size(), 1u);
    EXPECT_EQ(a.commands[0], std::string(command::INSERT_TABLE_SIZED) + std::to_string(c.want_rows) + "," +
                                 std::to_string(c.want_columns));
    const std::size_t shapes = a.doc.deck.slides[0].shapes.size();
    const std::size_t steps = a.doc.undo.size();
    next_frame(a);
    ASSERT_EQ(a.doc.deck.slides[0].shapes.size(), shapes + 1);
    EXPECT_EQ(a.doc.undo.size(), steps + 1);
    const slidora::model::Shape& s = a.doc.deck.slides[0].shapes.back();
    EXPECT_EQ(a.selection, std::vector<std::uint64_t>{s.id});
    const auto* t = std::get_if<slidora::model::Table>(&s.kind.v);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows.size(), c.want_rows);
    EXPECT_EQ(t->cols.size(), c.want_columns);
    EXPECT_FLOAT_EQ(s.frame.w, std::min(0.75f * a.doc.deck.width, 140.0f * static_cast<float>(c.want_columns)));
    EXPECT_EQ(t->rows.back().cells[0].text.paras.at(0).end->size, 16.0f);
  }
  App a = make();
  a.run(ctx_, command::INSERT_TABLE);
  app::answer_dialog(a, Choice::cancel);
  EXPECT_FALSE(a.dialog);
  EXPECT_TRUE(a.commands.empty());
}

TEST_F(DialogKinds, TheSymbolSetIsSixFullRowsAndTwo) {
  const std::u32string set = dialogs::symbols();
  EXPECT_EQ(dialogs::SYMBOL_SET.size(), 159u);
  ASSERT_EQ(set.size(), 62u);
  EXPECT_EQ(set.front(), U'€');
  EXPECT_EQ(set.size() / dialogs::SYMBOLS_PER_ROW, 6u);
  EXPECT_EQ(set.substr(60), U"⚑⚠");
  EXPECT_EQ(set.find(U'\uFFFD'), std::u32string::npos);
}

// A chosen character is typed at the caret while a text is edited, else it becomes a text box.
TEST_F(DialogKinds, AChosenSymbolIsInsertedWhereTheUserIs) {
  App a = make();
  a.run(ctx_, command::INSERT_SYMBOL);
  open<dialogs::Symbol>(a)->chosen = U'✓';
  app::answer_dialog(a, Choice::confirm);
  ASSERT_EQ(a.commands.size(), 1u);
  EXPECT_EQ(a.commands[0], std::string(command::INSERT_SYMBOL_CHAR) + "10003");
  const std::size_t shapes = a.doc.deck.slides[0].shapes.size();
  next_frame(a);
  ASSERT_EQ(a.doc.deck.slides[0].shapes.size(), shapes + 1);
  const slidora::model::Shape& box = a.doc.deck.slides[0].shapes.back();
  EXPECT_EQ(box.text->plain(), "✓");
  EXPECT_FLOAT_EQ(box.frame.w, 60);
  EXPECT_FLOAT_EQ(box.frame.h, 40);

  // "Schließen" hands on nothing; a confirm without a character neither.
  for (const Choice c : {Choice::cancel, Choice::confirm}) {
    a.run(ctx_, command::INSERT_SYMBOL);
    app::answer_dialog(a, c);
    EXPECT_FALSE(a.dialog);
    EXPECT_TRUE(a.commands.empty());
  }

  // Typed into the edited text, after what is there.
  const std::uint64_t edited = box.id;
  a.selection = {edited};
  a.edit = slidora::doc::start_edit(a.doc.deck.slides[0], a.selection, edited, slidora::doc::BodyTarget{}, true, 0);
  a.run(ctx_, std::string(command::INSERT_SYMBOL_CHAR) + "8364");
  EXPECT_EQ(a.doc.deck.slides[0].shapes.size(), shapes + 1);
  EXPECT_EQ(a.doc.deck.slides[0].shapes.back().text->plain(), "✓€");
  // What is no character is refused.
  for (const char* arg : {"55296", "1114112", "10", "x", ""}) {
    a.run(ctx_, std::string(command::INSERT_SYMBOL_CHAR) + arg);
    EXPECT_EQ(a.doc.deck.slides[0].shapes.back().text->plain(), "✓€") << arg;
  }
}

// A new text box is edited at once with its word selected, so typing replaces it; the date goes
// where the caret is, or into a box of its own.
TEST_F(DialogKinds, ATextBoxAndTheDateAreInsertedWhereTheUserIs) {
  App a = make();
  slidora::model::Slide& slide = a.doc.deck.slides[0];
  const std::size_t shapes = slide.shapes.size();
  a.run(ctx_, command::INSERT_TEXT);
  ASSERT_EQ(slide.shapes.size(), shapes + 1);
  const slidora::model::Shape& box = slide.shapes.back();
  ASSERT_TRUE(box.text);
  EXPECT_EQ(box.text->plain(), "Text");
  EXPECT_FLOAT_EQ(box.frame.w, 0.4f * a.doc.deck.width);
  EXPECT_FLOAT_EQ(box.frame.h, 40);
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{box.id});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->shape, box.id);
  EXPECT_EQ(a.edit->lo(), 0u);
  EXPECT_EQ(a.edit->hi(), 4u);
  EXPECT_EQ(a.doc.undo.size(), 1u);
  slidora::doc::type_text(a.doc, slide, *a.edit, "Stand ", 0);
  EXPECT_EQ(box.text->plain(), "Stand ");

  const testsupport::FixedClock clock;  // the day cannot change between here and the insert
  const std::string today = slidora::doc::day_text(slidora::doc::local_today(), a.lang);
  a.run(ctx_, command::INSERT_DATE);
  EXPECT_EQ(slide.shapes.size(), shapes + 1);
  EXPECT_EQ(slide.shapes.back().text->plain(), "Stand " + today);

  a.edit.reset();
  a.run(ctx_, command::INSERT_DATE);
  ASSERT_EQ(slide.shapes.size(), shapes + 2);
  const slidora::model::Shape& dated = slide.shapes.back();
  EXPECT_EQ(dated.text->plain(), today);
  EXPECT_FLOAT_EQ(dated.frame.w, 200);
  EXPECT_FLOAT_EQ(dated.frame.h, 30);
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{dated.id});
}

// Every sample chart has the three sample series, and a legend, pies included.
TEST_F(DialogKinds, SampleChartsHaveThreeSeriesAndALegend) {
  for (const char* id : {command::CHART_COLUMN, command::CHART_LINE, command::CHART_PIE, command::CHART_DOUGHNUT}) {
    SCOPED_TRACE(id);
    App a = make();
    a.run(ctx_, id);
    const slidora::model::Shape& s = a.doc.deck.slides[0].shapes.back();
    const auto* chart = std::get_if<slidora::model::Chart>(&s.kind.v);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->series.size(), 3u);
    EXPECT_EQ(chart->series[2].name, "Reihe 3");
    EXPECT_EQ(chart->series[2].values, (std::vector<double>{2, 2, 3, 5}));
    EXPECT_TRUE(chart->legend);
  }
}

// Slide Number adds one box on the current slide, not one on every slide.
TEST_F(DialogKinds, TheSlideNumberIsOneBoxOnTheCurrentSlide) {
  App a = make(3);
  a.current = 1;
  std::vector<std::size_t> before;
  for (const slidora::model::Slide& s : a.doc.deck.slides) before.push_back(s.shapes.size());
  a.run(ctx_, command::INSERT_NUMBER);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(a.doc.deck.slides[i].shapes.size(), before[i] + (i == 1 ? 1 : 0)) << i;
  const slidora::model::Shape& box = a.doc.deck.slides[1].shapes.back();
  ASSERT_TRUE(box.text);
  EXPECT_EQ(box.text->plain(), "‹#›");
  ASSERT_FALSE(box.text->paras.front().runs.empty());
  EXPECT_EQ(box.text->paras.front().runs.front().style->size, std::optional<float>(12));
  EXPECT_EQ(box.frame, (slidora::model::Rect{a.doc.deck.width - 100, a.doc.deck.height - 40, 60, 24}));
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{box.id});
  EXPECT_EQ(a.doc.undo.size(), 1u);
}

// "Übernehmen" is one undo step, also when the chart went meanwhile, and one undo brings the
// old data back; "Abbrechen" none; a value that is no number keeps the dialog and the chart.
TEST_F(DialogKinds, ChartDataIsTakenOverInOneStep) {
  const struct {
    Choice choice;
    bool deleted;
    const char* pasted;
    std::size_t steps;
    std::vector<std::string> categories;
  } cases[] = {
      {Choice::confirm, false, "\tNord\tSüd\tWest\nUmsatz\t1,5\t2\t3\n", 1, {"Nord", "Süd", "West"}},
      {Choice::cancel, false, "\tNord\tSüd\tWest\nUmsatz\t1,5\t2\t3\n", 0, {"Q1", "Q2"}},
      {Choice::confirm, true, "\tNord\tSüd\tWest\nUmsatz\t1,5\t2\t3\n", 1, {}},
      {Choice::confirm, false, "\tNord\tSüd\nUmsatz\t1,5\tviel\n", 0, {"Q1", "Q2"}},
  };
  for (const auto& c : cases) {
    App a = make();
    const std::uint64_t id = add_chart(a).id;
    a.selection = {id};
    a.run(ctx_, command::CHART_DATA);
    dialogs::paste(open<dialogs::ChartData>(a)->grid, c.pasted);
    if (c.deleted) std::erase_if(a.doc.deck.slides[0].shapes, [&](const slidora::model::Shape& s) { return s.id == id; });
    const slidora::model::Deck before = a.doc.deck;
    const std::size_t steps = a.doc.undo.size();
    app::answer_dialog(a, c.choice);
    const bool refused = c.choice == Choice::confirm && c.steps == 0;
    EXPECT_EQ(a.dialog.has_value(), refused) << c.pasted;
    EXPECT_EQ(a.doc.undo.size(), steps + c.steps);
    if (c.deleted || refused) {
      EXPECT_TRUE(a.doc.deck == before);
      continue;
    }
    if (c.steps == 1) {
      slidora::model::Deck after = a.doc.deck;
      ASSERT_TRUE(a.doc.undo_step());
      EXPECT_TRUE(a.doc.deck == before);
      a.doc.deck = std::move(after);
    }
    const auto& chart = std::get<slidora::model::Chart>(slidora::model::find_shape_mut(a.doc.deck.slides[0].shapes, id)->kind.v);
    EXPECT_EQ(chart.categories, c.categories);
    if (c.choice == Choice::confirm) {
      EXPECT_EQ(chart.series.at(0).values, (std::vector<double>{1.5, 2, 3}));
    }
  }
}

TEST_F(DialogKinds, HeaderAndFooterOpenAsTheDeckIsAndApplyToAllSlides) {
  App a = make(3);
  a.run(ctx_, command::INSERT_HEADER_FOOTER);
  ASSERT_NE(open<dialogs::HeaderFooter>(a), nullptr);
  EXPECT_FALSE(open<dialogs::HeaderFooter>(a)->footer);
  EXPECT_TRUE(open<dialogs::HeaderFooter>(a)->not_on_title);
  // The footer field's text goes with the settings even while its box is off.
  *open<dialogs::HeaderFooter>(a) = {.footer_text = "Vertraulich", .number = true, .footer = true};
  const std::size_t steps = a.doc.undo.size();
  app::answer_dialog(a, Choice::confirm);
  EXPECT_FALSE(a.dialog);
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
  const dialogs::HeaderFooter now = app::header_footer_of(a.doc.deck);
  EXPECT_EQ(now.footer_text, "Vertraulich");
  EXPECT_TRUE(now.footer && now.number);
  EXPECT_FALSE(now.date);
  a.run(ctx_, command::INSERT_HEADER_FOOTER);
  EXPECT_EQ(open<dialogs::HeaderFooter>(a)->footer_text, "Vertraulich");
  EXPECT_TRUE(open<dialogs::HeaderFooter>(a)->number);
  open<dialogs::HeaderFooter>(a)->footer = false;
  app::answer_dialog(a, Choice::cancel);
  EXPECT_TRUE(app::header_footer_of(a.doc.deck).footer);
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
}

// Each change of the show settings is one undo step; a click that changes nothing is none.
TEST_F(DialogKinds, ShowSettingsChangeOneStepAtATime) {
  App a = make();
  const std::size_t steps = a.doc.undo.size();
  app::set_show(a, a.doc.deck.show);
  EXPECT_EQ(a.doc.undo.size(), steps);
  app::set_show(a, {.looped = true, .kiosk = false});
  app::set_show(a, {.looped = true, .kiosk = true});
  EXPECT_EQ(a.doc.undo.size(), steps + 2);
  EXPECT_TRUE(a.doc.deck.show.kiosk);
  EXPECT_TRUE(a.doc.deck.show.looped);
  ASSERT_TRUE(a.doc.undo_step());
  EXPECT_FALSE(a.doc.deck.show.kiosk);
  EXPECT_TRUE(a.doc.deck.show.looped);
}

// "Gehe zu" goes to the problem's slide and selects its shape, or nothing; the Format tab shows.
TEST_F(DialogKinds, AccessibilityProblemsLeadToTheirPlace) {
  App a = make(3);
  slidora::model::Shape pic = slidora::model::Shape::geom(++a.doc.deck.next_id, "Bild", {0, 0, 50, 50}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{};
  a.doc.deck.slides[2].shapes.push_back(pic);
  a.run(ctx_, command::REVIEW_ACCESS);
  ASSERT_NE(open<dialogs::Accessibility>(a), nullptr);
  const std::vector<dialogs::Problem> problems = open<dialogs::Accessibility>(a)->problems;
  const auto with_shape = std::find_if(problems.begin(), problems.end(), [](const auto& p) { return p.shape.has_value(); });
  const auto without = std::find_if(problems.begin(), problems.end(), [](const auto& p) { return !p.shape; });
  ASSERT_NE(with_shape, problems.end());
  ASSERT_NE(without, problems.end());
  EXPECT_EQ(*with_shape->shape, pic.id);
  EXPECT_EQ(with_shape->slide, 2u);
  EXPECT_FALSE(with_shape->text.empty());

  const struct {
    std::size_t row;
    std::vector<std::uint64_t> selected;
  } cases[] = {{static_cast<std::size_t>(with_shape - problems.begin()), {pic.id}},
               {static_cast<std::size_t>(without - problems.begin()), {}}};
  for (const auto& c : cases) {
    a.current = 0;
    a.selection = {a.doc.deck.slides[0].shapes.front().id};
    a.prefs.inspector.reset();
    a.dialog = dialogs::Accessibility{.problems = problems, .go = c.row};
    app::answer_dialog(a, Choice::confirm);
    EXPECT_FALSE(a.dialog);
    EXPECT_EQ(a.current, problems[c.row].slide);
    EXPECT_EQ(a.selection, c.selected);
    EXPECT_EQ(a.prefs.inspector, prefs::InspectorTab::Format);
  }
  // "Schließen" goes nowhere.
  a.current = 0;
  a.dialog = dialogs::Accessibility{.problems = problems};
  app::answer_dialog(a, Choice::cancel);
  EXPECT_EQ(a.current, 0u);
}

TEST_F(DialogKinds, OnlyTheChartDataStaysOpenOnAClickBesideIt) {
  EXPECT_FALSE(app::closes_on_backdrop(dialogs::ChartData{}));
  for (const dialogs::DialogState& d : {dialogs::DialogState{dialogs::Print{}}, dialogs::DialogState{dialogs::Link{}},
                                        dialogs::DialogState{dialogs::Symbol{}}})
    EXPECT_TRUE(app::closes_on_backdrop(d)) << d.index();
  EXPECT_EQ(dialogs::width_of(dialogs::Accessibility{}), 460);
  EXPECT_EQ(dialogs::width_of(dialogs::CommandQuery{}), 440);
  EXPECT_EQ(dialogs::width_of(dialogs::Print{}), 380);
}

// Whatever the document's name holds, each picture lands in the chosen folder.
TEST_F(DialogKinds, PictureNamesAreOneFileNameInTheFolder) {
  const struct {
    const char* name;
    bool jpeg;
    const char* file;
  } cases[] = {
      {"Vortrag", false, "Vortrag Folie 3.png"},
      {"Vortrag", true, "Vortrag Folie 3.jpg"},
      {"../../etc/Vortrag", false, ".._.._etc_Vortrag Folie 3.png"},
      {"a\\b", false, "a_b Folie 3.png"},
      {"..", false, "_ Folie 3.png"},
      {"Zeile\nzwei", false, "Zeile_zwei Folie 3.png"},
  };
  for (const auto& c : cases) {
    const std::string file = io::picture_name(c.name, 3, c.jpeg);
    EXPECT_EQ(file, c.file) << c.name;
    EXPECT_EQ(fs::path(file).filename().string(), file) << c.name;
  }
}

// The options reach the PDF writer; a missing font or printer is a message of its own.
TEST_F(DialogKinds, PrintingFollowsTheDialog) {
  App a = make(3);
  a.doc.deck.slides[1].hidden = true;
  std::vector<std::string> printed;
  a.print = [&](std::string_view pdf, const std::string&) -> plattform::Result<void> {
    printed.emplace_back(pdf);
    return {};
  };
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, Choice::confirm);
  EXPECT_EQ(said(a), "Drucken nicht möglich | Die Schriften werden noch geladen. Bitte versuchen Sie es gleich noch einmal.");
  EXPECT_TRUE(printed.empty());

  load_fonts(a);
  const auto pages = [](const std::string& pdf) {
    std::size_t n = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
  };
  const struct {
    bool notes, hidden;
    std::size_t pages;
    bool a4;
  } cases[] = {{false, false, 2, false}, {false, true, 3, false}, {true, false, 2, true}};
  for (const auto& c : cases) {
    printed.clear();
    a.dialog.reset();
    a.run(ctx_, command::FILE_PRINT);
    *open<dialogs::Print>(a) = {.notes = c.notes, .hidden = c.hidden};
    app::answer_dialog(a, Choice::confirm);
    EXPECT_FALSE(a.dialog) << said(a);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(pages(printed[0]), c.pages) << c.notes << c.hidden;
    EXPECT_EQ(printed[0].find("595.28") != std::string::npos, c.a4) << c.notes << c.hidden;
  }

  // "Abbrechen" prints nothing; a failing printer names its failure.
  printed.clear();
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, Choice::cancel);
  EXPECT_TRUE(printed.empty());
  a.print = [](std::string_view, const std::string&) -> plattform::Result<void> {
    return tl::unexpected(plattform::Error(plattform::ErrorKind::Unavailable, "Papierstau"));
  };
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, Choice::confirm);
  EXPECT_EQ(said(a), "Drucken nicht möglich | Papierstau");
}

TEST_F(DialogKinds, PicturesAreExportedAsTheDialogSays) {
  App a = make(3);
  a.doc.deck.slides[1].hidden = true;
  load_fonts(a);
  const struct {
    const char* folder;
    std::size_t current;
    dialogs::ExportPictures how;
    std::vector<std::string> files;
    const char* says;
  } cases[] = {
      {"alle", 0, {}, {"Ohne Titel Folie 1.png", "Ohne Titel Folie 2.png"}, "2 Bilder exportiert"},
      {"jpeg", 0, {.format = dialogs::PictureFormat::Jpeg}, {"Ohne Titel Folie 1.jpg", "Ohne Titel Folie 2.jpg"},
       "2 Bilder exportiert"},
      {"diese", 2, {.only_current = true}, {"Ohne Titel Folie 3.png"}, "1 Bilder exportiert"},
      {"versteckt", 1, {.only_current = true}, {},
       "Export fehlgeschlagen | Die Schriften werden noch geladen. Bitte versuchen Sie es gleich noch einmal."},
  };
  for (const auto& c : cases) {
    const fs::path folder = tmp_.path / c.folder;
    fs::create_directories(folder);
    dialogs_->answers.push_back({folder});
    a.current = c.current;
    a.dialog.reset();
    a.notice.reset();
    a.run(ctx_, command::FILE_IMAGES);
    *open<dialogs::ExportPictures>(a) = c.how;
    app::answer_dialog(a, Choice::confirm);
    EXPECT_EQ(testsupport::names_in(folder), c.files) << c.folder;
    EXPECT_EQ(said(a), c.says) << c.folder;
    for (const std::string& f : c.files) {
      const std::string bytes = testsupport::slurp(folder / f);
      EXPECT_TRUE(f.ends_with(".jpg") ? bytes.starts_with("\xFF\xD8\xFF") : bytes.starts_with("\x89PNG")) << f;
    }
  }
  // A cancelled folder choice says nothing.
  a.dialog.reset();
  a.notice.reset();
  a.run(ctx_, command::FILE_IMAGES);
  app::answer_dialog(a, Choice::confirm);
  EXPECT_FALSE(a.dialog);
  EXPECT_FALSE(a.notice);
}

// The place for a new document: this computer asks for a name, Orbela saves into the store.
TEST_F(DialogKinds, TheSaveLocationHandsOnTheChosenSave) {
  const struct {
    Choice choice;
    std::vector<std::string> queued;
  } cases[] = {{Choice::other, {command::FILE_SAVE_AS}},
               {Choice::confirm, {command::FILE_ORBELA_SAVE}},
               {Choice::cancel, {}}};
  for (const auto& c : cases) {
    App a = make();
    a.dialog = dialogs::SaveWhere{};
    app::answer_dialog(a, c.choice);
    EXPECT_FALSE(a.dialog);
    EXPECT_EQ(a.commands, c.queued);
  }
}

TEST_F(DialogKinds, JpegOfPngRefusesWhatIsNoPicture) {
  EXPECT_FALSE(io::jpeg_of_png(""));
  EXPECT_FALSE(io::jpeg_of_png("\x89PNG\r\n\x1a\nkaputt"));
}

}  // namespace
