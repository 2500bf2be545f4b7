// Text editing on the slide in a real window: a double click opens a placeholder or selects a
// word, text typed at full speed all arrives, the selection and caret show over the slide, Tab
// grows a table, and Select All, Delete and Backspace work on texts and shapes.
#include <gtest/gtest.h>

#include <string>

#include "slidora/doc/cmd_table.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class TextEditWindow : public SlidoraWindowTest {
 protected:
  // The screen point of a slide point on the canvas.
  gui::Vec2 on_screen(float x, float y) {
    const gui::Rect slide = testsupport::item("slide");
    const float zoom = slide.width() / a().doc.deck.width;
    return {slide.min.x + x * zoom, slide.min.y + y * zoom};
  }
  // Pixels near the target colour in a region.
  std::size_t accent_pixels(const gui::Image& image, gui::Rect r, int tolerance) {
    std::size_t n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y) && y < image.height; ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x) && x < image.width; ++x) {
        if (x < 0 || y < 0) continue;
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        const int dr = p[0] - target.r, dg = p[1] - target.g, db = p[2] - target.b;
        if (std::abs(dr) + std::abs(dg) + std::abs(db) <= tolerance) ++n;
      }
    return n;
  }
  look::Color target;

  // A slide with only these shapes, drawn.
  void only(std::vector<slidora::model::Shape> shapes) {
    a().doc.deck.slides.front().shapes = std::move(shapes);
    a().selection.clear();
    a().edit.reset();
    repaint(4);
  }
  static slidora::model::Shape text_box(std::uint64_t id, slidora::model::Rect frame, std::string_view text) {
    slidora::model::Shape box = slidora::model::Shape::geom(id, "Textfeld", frame, "rect");
    slidora::model::RunStyle style;
    style.size = 28;
    box.text = slidora::model::TextBody::plain_text(text, style);
    return box;
  }
  static gui::Vec2 mid(gui::Rect r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }
};

TEST_F(TextEditWindow, TypingAtFullSpeedIntoAPlaceholderKeepsEveryCharacter) {
  open_app({deck_file("text.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  ASSERT_FALSE(a().start);
  const slidora::model::Shape& title = a().current_slide().shapes.front();
  ASSERT_TRUE(title.placeholder);
  const std::uint64_t id = title.id;
  const slidora::model::Rect f = title.frame;
  click(on_screen(f.x + f.w / 2, f.y + f.h / 2), 2);
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->shape, id);

  // 200 characters of German, Turkish and Polish, all injected before one frame runs.
  const std::u32string words = U"Größe ıİ ğş łąść żółw ß ";
  std::u32string typed;
  while (typed.size() < 200) typed.push_back(words[typed.size() % words.size()]);
  std::string utf8;
  for (const char32_t c : typed) {
    std::string one;
    if (c < 0x80) {
      one = static_cast<char>(c);
    } else if (c < 0x800) {
      one = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      one = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
    }
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(one));
    utf8 += one;
  }
  run(10);
  const slidora::model::Shape* edited = a().current_slide().shape(id);
  ASSERT_TRUE(edited && edited->text);
  EXPECT_EQ(edited->text->plain(), utf8);
  EXPECT_EQ(a().edit->caret, 200u);
  EXPECT_EQ(a().doc.undo.size(), 1u);  // typing without a pause is one undo step
}

TEST_F(TextEditWindow, ATextBoxBeingEditedShowsItsSelection) {
  open_app({deck_file("sel.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const slidora::model::Shape& title = a().current_slide().shapes.front();
  const slidora::model::Rect f = title.frame;
  click(on_screen(f.x + f.w / 2, f.y + f.h / 2), 2);
  ASSERT_TRUE(a().edit);
  type("Straße nach İzmir");
  key(gui::Key::enter);
  type("Żółta łąka");
  for (int i = 0; i < 4; ++i) key(gui::Key::left, gui::Mods{.shift = true});
  ASSERT_EQ(a().edit->caret, 24u);
  ASSERT_EQ(a().edit->anchor, 28u);
  repaint(4);
  shot("text-edit-selection");
  // The highlight: the accent at 30 % over the white slide.
  const look::Color accent = look::Palette::of(false, false).accent;
  const auto over_white = [](std::uint8_t c) { return static_cast<std::uint8_t>(255 - (255 - c) * 77 / 255); };
  target = {over_white(accent.r), over_white(accent.g), over_white(accent.b)};
  const gui::Rect box = testsupport::item("edit");
  // The selection's highlight lies over the text box, and nowhere else on the slide.
  EXPECT_GT(accent_pixels(last_shot_, box, 24), 500u);
  EXPECT_TRUE(testsupport::cut_glyphs(box).empty());

  // A bare caret shows right after it moved, in the accent colour.
  key(gui::Key::right);
  ASSERT_EQ(a().edit->caret, 28u);
  const look::Color highlight = target;
  target = accent;
  // It blinks: on a loaded machine a blink can pass before the picture is taken.
  bool caret_seen = false;
  for (int i = 0; i < 8 && !caret_seen; ++i) {
    shot("text-edit-caret");
    caret_seen = accent_pixels(last_shot_, box, 60) > 20u;
    if (!caret_seen) run(2);
  }
  EXPECT_TRUE(caret_seen);
  target = highlight;
  key(gui::Key::left, gui::Mods{.shift = true});
  key(gui::Key::left, gui::Mods{.shift = true});
  key(gui::Key::left, gui::Mods{.shift = true});
  key(gui::Key::left, gui::Mods{.shift = true});

  // Centred without wrapping, the highlight follows the text to the middle of the box.
  a().doc.deck.slides.front().shapes.front().text->set_wrap(false);
  key(gui::Key::e, gui::Mods{.ctrl = true, .command = true});
  ASSERT_EQ(a().current_slide().shapes.front().text->paras[1].align(), slidora::model::Align::Center);
  repaint(4);
  shot("text-edit-centred");
  const float middle = (box.min.x + box.max.x) / 2;
  EXPECT_GT(accent_pixels(last_shot_, {{middle, box.min.y}, box.max}, 24), 500u);
  // ... and no further than the centred row reaches.
  const float far = box.min.x + (box.max.x - box.min.x) * 0.7f;
  EXPECT_EQ(accent_pixels(last_shot_, {{far, box.min.y + 2}, {box.max.x - 2, box.max.y - 2}}, 24), 0u);

  // Escape ends editing; the text stays and the shape stays selected.
  key(gui::Key::escape);
  EXPECT_FALSE(a().edit);
  EXPECT_EQ(a().current_slide().shapes.front().text->plain(), "Straße nach İzmir\nŻółta łąka");
  EXPECT_EQ(a().selection.size(), 1u);
}

TEST_F(TextEditWindow, ADoubleClickOpensTheCellUnderThePointer) {
  open_app({deck_file("cells.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  slidora::model::Shape shape = slidora::model::Shape::geom(950, "Tabelle", {100, 100, 400, 120}, "rect");
  slidora::model::Table t;
  t.cols = {200, 200};
  t.rows.resize(2);
  for (auto& row : t.rows) {
    row.height = 60;
    row.cells.resize(2);
  }
  shape.kind.v = t;
  a().doc.deck.slides.front().shapes.push_back(shape);
  repaint(4);
  click(on_screen(400, 190), 2);  // the second row, second column
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{1, 1}));
  type("Gül");
  const auto& rows = std::get<slidora::model::Table>(a().current_slide().shape(950)->kind.v).rows;
  EXPECT_EQ(rows[1].cells[1].text.plain(), "Gül");
  EXPECT_EQ(rows[0].cells[0].text.plain(), "");
}

TEST_F(TextEditWindow, ADoubleClickSelectsTheWordUnderThePointer) {
  open_app({deck_file("word.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const slidora::model::Rect f{80, 80, 600, 60};
  only({text_box(960, f, "Straße nach İzmir")});
  // Opening the text: the first word, not a caret.
  click(on_screen(f.x + 14, f.y + f.h / 2), 2);
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->lo(), 0u);
  EXPECT_EQ(a().edit->hi(), 6u);
  // In the edited text: the last word, from past the end of its row.
  click(on_screen(f.x + f.w - 10, f.y + f.h / 2), 2);
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->lo(), 12u);
  EXPECT_EQ(a().edit->hi(), 17u);
  repaint(4);
  shot("text-word-selected");
  const look::Color accent = look::Palette::of(false, false).accent;
  const auto over_white = [](std::uint8_t c) { return static_cast<std::uint8_t>(255 - (255 - c) * 77 / 255); };
  target = {over_white(accent.r), over_white(accent.g), over_white(accent.b)};
  const gui::Rect box = testsupport::item("edit");
  const float fifth = box.min.x + box.width() / 5;  // "Straße" lies left of it, "İzmir" right
  EXPECT_EQ(accent_pixels(last_shot_, {box.min, {fifth, box.max.y}}, 24), 0u);
  EXPECT_GT(accent_pixels(last_shot_, {{fifth, box.min.y}, box.max}, 24), 300u);
  // Typing replaces only the word; a single click still places the caret.
  type("Ankara");
  EXPECT_EQ(a().current_slide().shape(960)->text->plain(), "Straße nach Ankara");
  click(on_screen(f.x + 14, f.y + f.h / 2));
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->lo(), a().edit->hi());
}

TEST_F(TextEditWindow, TabInTheLastCellAddsARowInOneUndoStep) {
  open_app({deck_file("rows.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  slidora::model::Shape shape = slidora::model::Shape::geom(950, "Tabelle", {100, 100, 400, 120}, "rect");
  slidora::model::Table t;
  t.cols = {200, 200};
  t.rows.resize(2);
  for (auto& row : t.rows) {
    row.height = 60;
    row.cells.resize(2);
  }
  slidora::doc::table_command(t, {.act = slidora::doc::TableAct::Style, .style = 1}, {0, 1, 0, 1});  // drawn rows show
  shape.kind.v = t;
  only({shape});
  const auto rows = [&] { return std::get<slidora::model::Table>(a().current_slide().shape(950)->kind.v).rows; };
  click(on_screen(400, 190), 2);  // the last cell
  ASSERT_TRUE(a().edit);
  ASSERT_EQ(a().edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{1, 1}));
  type("Çay");
  key(gui::Key::tab);
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{2, 0}));
  type("Su");
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[1].cells[1].text.plain(), "Çay");
  EXPECT_EQ(rows()[2].cells[0].text.plain(), "Su");
  EXPECT_EQ(a().current_slide().shape(950)->frame.h, 180.0f);
  repaint(4);
  shot("table-row-added");
  EXPECT_TRUE(testsupport::cut_glyphs(testsupport::item("slide")).empty());

  key(gui::Key::escape);
  key(gui::Key::z, gui::Mods{.ctrl = true, .command = true});  // the typing in the new row
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[2].cells[0].text.plain(), "");
  key(gui::Key::z, gui::Mods{.ctrl = true, .command = true});  // the row
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[1].cells[1].text.plain(), "Çay");
}

TEST_F(TextEditWindow, SelectAllTakesTheEditedTextElseTheSlidesShapes) {
  open_app({deck_file("all.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const slidora::model::Rect f{80, 80, 600, 60};
  only({text_box(960, f, "Kahve"), text_box(961, {80, 300, 300, 60}, "Çay"), text_box(962, {500, 300, 300, 60}, "Su")});
  const gui::Mods ctrl{.ctrl = true, .command = true};
  click(on_screen(200, 330));
  ASSERT_EQ(a().selection, std::vector<std::uint64_t>{961});
  key(gui::Key::a, ctrl);
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{960, 961, 962}));
  EXPECT_FALSE(a().edit);

  // Editing: the text's characters, and the shapes' selection stays that one text.
  click(on_screen(f.x + 14, f.y + f.h / 2));
  click(on_screen(f.x + f.w - 10, f.y + f.h / 2), 2);
  ASSERT_TRUE(a().edit);
  click(on_screen(f.x + f.w - 10, f.y + f.h / 2));
  ASSERT_EQ(a().edit->lo(), a().edit->hi());
  key(gui::Key::a, ctrl);
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->lo(), 0u);
  EXPECT_EQ(a().edit->hi(), 5u);
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{960});

  // The menu's entry does the same.
  key(gui::Key::escape);
  a().selection.clear();
  const auto edit_menu = a().menu_bar.rect("Bearbeiten");
  ASSERT_TRUE(edit_menu);
  click(mid(*edit_menu));
  const auto entry = a().menu_bar.rect("Alles markieren");
  ASSERT_TRUE(entry);
  click(mid(*entry));
  run(2);
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{960, 961, 962}));
}

TEST_F(TextEditWindow, DeleteAndBackspaceDeleteTheSelectedShapes) {
  open_app({deck_file("del.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  only({text_box(960, {80, 80, 300, 60}, "Kahve"), text_box(961, {80, 300, 300, 60}, "Çay"),
        text_box(962, {500, 300, 300, 60}, "Su")});
  const auto ids = [&] {
    std::vector<std::uint64_t> out;
    for (const slidora::model::Shape& s : a().current_slide().shapes) out.push_back(s.id);
    return out;
  };
  click(on_screen(200, 330));
  ASSERT_EQ(a().selection, std::vector<std::uint64_t>{961});
  key(gui::Key::delete_);
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{960, 962}));
  EXPECT_TRUE(a().selection.empty());
  key(gui::Key::z, gui::Mods{.ctrl = true, .command = true});  // one step brings it back
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{960, 961, 962}));

  key(gui::Key::a, gui::Mods{.ctrl = true, .command = true});
  key(gui::Key::backspace);
  EXPECT_TRUE(ids().empty());
  key(gui::Key::z, gui::Mods{.ctrl = true, .command = true});
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{960, 961, 962}));

  // In an edited text the keys delete characters, not the shape.
  click(on_screen(200, 110));
  click(on_screen(370, 110), 2);
  ASSERT_TRUE(a().edit);
  click(on_screen(370, 110));
  key(gui::Key::backspace);
  EXPECT_EQ(a().current_slide().shape(960)->text->plain(), "Kahv");
  EXPECT_EQ(ids().size(), 3u);
}

}  // namespace
