// New content in a real window: a picture file dropped on the window goes on the current slide
// (and what is no picture gets one line), and new shapes on every design are filled and outlined
// in the design's accent, each further one a little lower (PNG per design).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "command/command.h"
#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "slidora/model/design.h"
#include "plattform/files.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;

class InsertWindow : public SlidoraWindowTest {
 protected:
  void drop(const fs::path& path) {
    gui::Event e;
    e.kind = gui::Event::Kind::file_dropped;
    e.text = path.string();
    loop_->inject(gui::ViewportId::root(), std::move(e));
  }
  const slidora::model::Shape* picture_on_slide() {
    for (const slidora::model::Shape& s : a().current_slide().shapes)
      if (std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v)) return &s;
    return nullptr;
  }
};

TEST_F(InsertWindow, ADroppedPictureGoesOnTheCurrentSlide) {
  const std::string deck = deck_file("Vortrag.slidora", "Klar", 2);
  open_app({deck});
  ASSERT_TRUE(loop_);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return !a().opening && a().doc.path == fs::path(deck);
  }));
  settle();
  a().current = 1;
  const fs::path png = tmp_.path / "Foto.png";
  ASSERT_TRUE(gui::write_png(gui::Image::filled(80, 40, 200, 60, 40, 255), png.string()));
  const auto bytes = plattform::read_file(png);
  ASSERT_TRUE(bytes);
  drop(png);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return picture_on_slide() != nullptr || a().dialog.has_value();
  }));
  EXPECT_FALSE(a().dialog);
  EXPECT_FALSE(a().opening);
  EXPECT_EQ(a().doc.path, fs::path(deck));  // still the presentation, not the picture
  EXPECT_TRUE(host().plaetze().empty());    // and no window of its own
  const slidora::model::Shape* pic = picture_on_slide();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{pic->id}));
  EXPECT_FLOAT_EQ(pic->frame.w, 60);  // three quarters of a point per pixel
  EXPECT_FLOAT_EQ(pic->frame.h, 30);
  const auto& media = std::get<slidora::model::Kind::Picture>(pic->kind.v).media;
  const auto stored = a().doc.deck.media.find(media);
  ASSERT_NE(stored, a().doc.deck.media.end());
  EXPECT_EQ(*stored->second, *bytes);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  shot("insert_dropped_picture");
}

// What only looks like a picture, or is a kind the program cannot show, is refused in one line
// and leaves the deck alone.
TEST_F(InsertWindow, ADroppedFileThatIsNoUsablePictureIsRefused) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* detail;
  };
  const Case cases[] = {
      {"kaputt.png", "no picture at all", "“{}” is damaged or not a picture."},
      {"Logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>",
       "Slidora can insert pictures as PNG, JPG, GIF, WebP, BMP or TIFF. Please save “{}” in one of these "
       "formats and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string deck = deck_file("Vortrag.slidora", "Klar");
    open_app({deck});
    ASSERT_TRUE(loop_);
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return !a().opening && a().doc.path == fs::path(deck);
    }));
    const slidora::model::Deck before = a().doc.deck;
    const fs::path file = tmp_.path / c.name;
    ASSERT_TRUE(plattform::atomic_write(file, c.bytes));
    drop(file);
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return a().dialog.has_value();
    }));
    const auto* m = std::get_if<dialogs::Message>(&*a().dialog);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title, "The picture cannot be inserted.");
    EXPECT_EQ(m->text, c.detail);
    EXPECT_EQ(m->text_value, c.name);
    EXPECT_EQ(a().doc.deck, before);
    EXPECT_TRUE(host().plaetze().empty());
  }
}

TEST_F(InsertWindow, NewShapesOnEveryDesignShowTheirAccent) {
  for (const slidora::model::templates::Design& design : slidora::model::templates::designs()) {
    SCOPED_TRACE(design.name);
    const std::string deck = deck_file(std::string(design.name) + ".slidora", design.name);
    open_app({deck});
    ASSERT_TRUE(loop_);
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return !a().opening && a().doc.path == fs::path(deck);
    }));
    a().doc.deck.slides[0].shapes.clear();  // room to see the shapes alone
    for (const char* preset : {"rect", "rect", "star5"})
      a().commands.push_back(command::with_arg(command::INSERT_SHAPE, preset));
    settle();
    const auto& shapes = a().current_slide().shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_FLOAT_EQ(shapes[1].frame.y, shapes[0].frame.y + 12);  // each further one a step lower
    EXPECT_FLOAT_EQ(shapes[2].frame.y, shapes[0].frame.y + 24);
    const slidora::model::Theme& theme = a().doc.deck.theme;
    for (const slidora::model::Shape& s : shapes) {
      const auto* solid = std::get_if<slidora::model::Fill::Solid>(&s.fill.v);
      ASSERT_NE(solid, nullptr);
      const auto c = solid->color.resolve(theme);
      const auto accent = theme.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1)];
      EXPECT_EQ((std::array<std::uint8_t, 3>{c.r, c.g, c.b}), accent);
      ASSERT_TRUE(s.line.color);
    }
    shot("insert_new_shapes_" + std::string(design.name));
  }
}

}  // namespace
