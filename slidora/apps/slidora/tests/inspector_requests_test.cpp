// What the window does with the inspector's requests: shape, text and deck edits each one undo
// step (one per gesture for dragged fields), commands queued, the selection taken.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;
namespace ask = inspector::ask;

class InspectorRequests : public testing::Test {
 protected:
  InspectorRequests() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    auto& deck = a_.doc.deck;
    deck.slides[0].shapes.clear();
    for (float x : {10.0f, 100.0f}) {
      slidora::model::Shape s = slidora::model::templates::text_box(deck, {x, 50, 50, 40}, "Text");
      ids_.push_back(s.id);
      deck.slides[0].shapes.push_back(std::move(s));
    }
    a_.current = 0;
    a_.selection = ids_;
    a_.doc.clock = [n = now_] { return *n; };
  }
  const slidora::model::Shape& shape(std::size_t i) const { return *a_.current_slide().shape(ids_[i]); }
  void wait() { *now_ += std::chrono::seconds(2); }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-inspector"};
  std::shared_ptr<slidora::doc::Instant> now_ = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  App a_;
  std::vector<std::uint64_t> ids_;
};

// Every kind of field: a drag of several frames, slow ones included, is one undo step.
TEST_F(InspectorRequests, EachFieldsGestureIsOneStep) {
  struct Case {
    const char* what;
    std::function<inspector::Request(float v, bool goes_on)> request;
  };
  const std::uint64_t text_key = slidora::doc::live_key(slidora::doc::LiveField::TextSize);
  const Case cases[] = {
      {"a shape field", [](float v, bool on) { return ask::Shapes{slidora::doc::set_line_width(v), slidora::doc::live_key(slidora::doc::LiveField::LineWidth), on}; }},
      {"a character field", [&](float v, bool on) { return ask::Runs{slidora::doc::set_size(v), text_key, on}; }},
      {"a paragraph field",
       [](float v, bool on) {
         return ask::Paras{[v](slidora::model::Para& p) { p.set_space_before(v); }, slidora::doc::live_key(slidora::doc::LiveField::SpaceBefore), on};
       }},
      {"a deck field",
       [](float v, bool on) {
         return ask::Deck{[v](slidora::model::Deck& d, std::size_t) { d.width = 900 + v; }, slidora::doc::live_key(slidora::doc::LiveField::Background), on};
       }},
  };
  for (const Case& c : cases) {
    const std::size_t steps = a_.doc.undo.size();
    for (int frame = 0; frame < 4; ++frame) {
      wait();
      app::take_inspector(a_, {c.request(static_cast<float>(10 + frame), frame > 0)});
    }
    EXPECT_EQ(a_.doc.undo.size(), steps + 1) << c.what;
    // The next gesture is a step of its own.
    wait();
    app::take_inspector(a_, {c.request(30, false)});
    EXPECT_EQ(a_.doc.undo.size(), steps + 2) << c.what;
  }
  EXPECT_EQ(shape(0).line.width, 30);
  EXPECT_EQ(shape(1).text->paras[0].space_before(), 30);
}

// A click is one step; the other shapes keep what the change does not touch.
TEST_F(InspectorRequests, PlainEditsCommandsAndSelection) {
  a_.doc.deck.slides[0].shapes[1].line = {slidora::model::Color::rgb(0, 0, 255), 4};
  const std::size_t steps = a_.doc.undo.size();
  app::take_inspector(a_, {ask::Shapes{slidora::doc::flip_horizontal()}, ask::Shapes{slidora::doc::set_position_fields(5, 6)}});
  EXPECT_EQ(a_.doc.undo.size(), steps + 2);
  EXPECT_TRUE(shape(0).flip_h && shape(1).flip_h);
  EXPECT_EQ(shape(1).line.width, 4);
  EXPECT_EQ(shape(1).frame.w, 50);
  app::take_inspector(a_, {ask::Run{command::ARR_FRONT}, ask::Select{{ids_[1]}}});
  EXPECT_EQ(a_.commands, std::vector<std::string>{command::ARR_FRONT});
  EXPECT_EQ(a_.selection, std::vector<std::uint64_t>{ids_[1]});
  app::take_inspector(a_, {ask::Edit{[](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
    slidora::doc::edit_selected(d, slide, ids, slidora::doc::set_name("neu"));
  }}});
  EXPECT_EQ(shape(1).name, "neu");
  EXPECT_EQ(shape(0).name, a_.doc.undo.back().slides[0].shapes[0].name);
  // Nothing selected: no step.
  a_.selection.clear();
  const std::size_t before = a_.doc.undo.size();
  app::take_inspector(a_, {ask::Shapes{slidora::doc::flip_vertical()}});
  EXPECT_EQ(a_.doc.undo.size(), before);
}

}  // namespace
