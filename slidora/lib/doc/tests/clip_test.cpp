// Paste, duplicate and delete of shapes, and a copy made in one process pasted in another.
#include "slidora/doc/clip.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <mutex>

#include "slidora/model/exchange_clipboard.h"
#include "slidora/model/text.h"
#include "plattform/base64.h"
#include "testsupport/child.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace {

using slidora::model::Shape;

Shape clip_box(std::uint64_t id, slidora::model::Rect frame, std::string_view text = {}) {
  Shape s = Shape::geom(id, "Rechteck " + std::to_string(id), frame, "rect");
  if (!text.empty()) s.text = slidora::model::TextBody::plain_text(text, slidora::model::RunStyle{});
  return s;
}

slidora::doc::Doc one_slide(std::vector<Shape> shapes) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  deck.slides[0].shapes = std::move(shapes);
  deck.next_id = 20;
  return slidora::doc::Doc(std::move(deck));
}

TEST(Clip, DuplicateGoesOnTopMovedWithFreshIdsInOneStep) {
  slidora::doc::Doc d = one_slide({clip_box(1, {10, 10, 50, 50}), clip_box(2, {100, 10, 50, 50})});
  const slidora::doc::Selection fresh = slidora::doc::duplicate_shapes(d, 0, {2, 1, 99});
  EXPECT_EQ(fresh, (slidora::doc::Selection{21, 22}));
  const auto& shapes = d.deck.slides[0].shapes;
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[2].frame, (slidora::model::Rect{112, 22, 50, 50}));
  EXPECT_EQ(shapes[3].frame, (slidora::model::Rect{22, 22, 50, 50}));
  EXPECT_EQ(d.undo.size(), 1u);
  EXPECT_TRUE(slidora::doc::duplicate_shapes(d, 0, {99}).empty());
  EXPECT_EQ(d.undo.size(), 1u);
}

TEST(Clip, DeleteKeepsLockedShapesAndDropsTheRemovedShapesAnimations) {
  slidora::doc::Doc d = one_slide({clip_box(1, {}), clip_box(2, {}), clip_box(3, {})});
  d.deck.slides[0].shapes[1].locked = true;
  for (const std::uint64_t id : {1, 2, 3}) d.deck.slides[0].anims.push_back(slidora::model::Anim{.shape = id});
  slidora::doc::delete_shapes(d, 0, {1, 2});
  const auto& slide = d.deck.slides[0];
  ASSERT_EQ(slide.shapes.size(), 2u);
  EXPECT_EQ(slide.shapes[0].id, 2u);
  ASSERT_EQ(slide.anims.size(), 2u);
  EXPECT_EQ(slide.anims[0].shape, 2u);
  EXPECT_EQ(d.undo.size(), 1u);
  slidora::doc::delete_shapes(d, 0, {});
  EXPECT_EQ(d.undo.size(), 1u);
}

class ClipExchange : public ::testing::Test {
 protected:
  ClipExchange() : runtime_("slidora-clip") {
    env_.set("XDG_RUNTIME_DIR", runtime_.path.c_str());
    clear();
  }
  ~ClipExchange() override { clear(); }
  static void clear() {
    std::lock_guard lock(slidora::model::exchange::CLIPBOARD_HISTORY.mutex);
    slidora::model::exchange::CLIPBOARD_HISTORY.entries.clear();
  }
  testsupport::TempDir runtime_;
  testsupport::EnvGuard env_;
};

TEST_F(ClipExchange, ACopyInOneProcessPastesInAnother) {
  // The copying process: a text shape and a picture, stored beside the pasteboard text.
  const pid_t pid = ::fork();
  if (pid == 0) {
    testsupport::limit_child(std::chrono::seconds(30), std::chrono::seconds(120));
    slidora::doc::Doc src = one_slide({clip_box(5, {40, 50, 100, 60}, "Grüße aus Kraków")});
    Shape pic = clip_box(6, {200, 50, 30, 30});
    pic.kind.v = slidora::model::Kind::Picture{src.deck.add_media("PNG bytes", "png"), {}};
    src.deck.slides[0].shapes.push_back(pic);
    const auto copy = slidora::model::exchange::copy(src.deck, src.deck.slides[0], std::vector<std::uint64_t>{5, 6}, nullptr);
    if (!copy) ::_exit(1);
    slidora::model::exchange::store_clipboard_shapes(copy->text, copy->payload);
    ::_exit(copy->text == "Grüße aus Kraków" ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // This process never saw the copy: the pasteboard text finds it in the exchange document.
  slidora::doc::Doc dst = one_slide({clip_box(1, {0, 0, 10, 10})});
  const auto pasted = slidora::doc::pasted_for("Grüße aus Kraków\r\n");
  ASSERT_TRUE(pasted);
  const slidora::doc::Selection fresh = slidora::doc::paste_shapes(dst, 0, *pasted);
  EXPECT_EQ(fresh, (slidora::doc::Selection{21, 22}));
  const auto& shapes = dst.deck.slides[0].shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[1].frame, (slidora::model::Rect{52, 62, 100, 60}));
  EXPECT_EQ(shapes[1].text->plain(), "Grüße aus Kraków");
  const auto* picture = std::get_if<slidora::model::Kind::Picture>(&shapes[2].kind.v);
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(dst.deck.media.contains(picture->media));
  EXPECT_EQ(*dst.deck.media.at(picture->media), "PNG bytes");
  EXPECT_EQ(dst.undo.size(), 1u);
  EXPECT_FALSE(slidora::doc::pasted_for("etwas anderes"));
}

TEST_F(ClipExchange, PasteKeepsTheDecksOwnMediaAndRefusesUnsafeNames) {
  slidora::doc::Doc d = one_slide({});
  d.deck.media.emplace("bild.png", std::make_shared<const std::string>("eigene"));
  slidora::model::exchange::Pasted p;
  p.shapes = {clip_box(3, {})};
  p.media = {{"bild.png", plattform::base64::encode("fremde")}, {"../boese", plattform::base64::encode("x")},
             {"neu.png", "kein base64!"}};
  EXPECT_EQ(slidora::doc::paste_shapes(d, 0, p).size(), 1u);
  // The deck's own picture stays; the foreign bytes under its name come in renamed.
  EXPECT_EQ(*d.deck.media.at("bild.png"), "eigene");
  ASSERT_EQ(d.deck.media.size(), 2u);
  for (const auto& [name, bytes] : d.deck.media)
    if (name != "bild.png") {
      EXPECT_EQ(*bytes, "fremde") << name;
    }
  EXPECT_TRUE(slidora::doc::paste_shapes(d, 0, {}).empty());
  EXPECT_EQ(d.undo.size(), 1u);
}

}  // namespace

namespace {

TEST(Clip, PicturesFitTheSlideOrCoverTheFirstEmptyPicturePlaceholder) {
  Shape holder = clip_box(7, {10, 20, 200, 200});
  holder.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Picture, 3};
  Shape written = holder;
  written.id = 8;
  written.text = slidora::model::TextBody::plain_text("Text", slidora::model::RunStyle{});
  const struct {
    std::vector<Shape> shapes;
    float w, h;
    slidora::model::Rect frame;
    std::array<float, 4> crop;
    std::size_t at;
  } cases[] = {
      {{}, 2000, 1000, {192, 126, 576, 288}, {}, 0},   // reduced to 60 % of the width
      {{}, 100, 50, {430, 245, 100, 50}, {}, 0},        // never enlarged
      {{written, holder}, 400, 200, {10, 20, 200, 200}, {0.25f, 0, 0.25f, 0}, 1},
      {{written}, 100, 50, {430, 245, 100, 50}, {}, 1},  // a placeholder with text stays
  };
  for (const auto& c : cases) {
    slidora::doc::Doc d = one_slide(c.shapes);
    const slidora::doc::Selection fresh = slidora::doc::picture_shape(d, 0, "bild.png", c.w, c.h);
    ASSERT_EQ(fresh, slidora::doc::Selection{21});
    const auto& shapes = d.deck.slides[0].shapes;
    ASSERT_LT(c.at, shapes.size());
    const Shape& pic = shapes[c.at];
    EXPECT_EQ(pic.id, 21u);
    EXPECT_EQ(pic.name, "Bild 21");
    EXPECT_EQ(pic.frame, c.frame) << c.w;
    const auto* kind = std::get_if<slidora::model::Kind::Picture>(&pic.kind.v);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->media, "bild.png");
    EXPECT_EQ(kind->crop, c.crop);
    EXPECT_EQ(pic.placeholder.has_value(), c.crop[0] > 0);
    EXPECT_EQ(d.undo.size(), 1u);
  }
}

}  // namespace
