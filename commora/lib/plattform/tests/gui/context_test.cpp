// Headless rules of the GUI context: close requests, commands, registrations, repaints.
#include <gtest/gtest.h>

#include <thread>

#include "context_state.h"

namespace plattform::gui {
namespace {

using K = ViewportCommand::Kind;

struct Fixture : ::testing::Test {
  int wakes = 0;
  Context ctx{[this] { ++wakes; }};
  ContextState& st = ctx.state();
  const ViewportId extra = ViewportId::derive("orbela-fenster", 1);

  void SetUp() override { st.add(ViewportId::root(), {}); }
  void begin(ViewportId id) { st.begin_frame(id, {}, 0, {}, {}, std::nullopt); }
};

TEST(ViewportIdTest, DerivedIdsAreStableDistinctAndNeverRoot) {
  EXPECT_EQ(ViewportId::derive("orbela-fenster", 1), ViewportId::derive("orbela-fenster", 1));
  EXPECT_NE(ViewportId::derive("orbela-fenster", 1), ViewportId::derive("orbela-fenster", 2));
  EXPECT_NE(ViewportId::derive("orbela-fenster", 1), ViewportId::derive("anderes", 1));
  for (uint64_t n = 0; n < 1000; ++n) EXPECT_FALSE(ViewportId::derive("orbela-fenster", n).is_root());
}

TEST_F(Fixture, CloseRequestIsSeenInTheNextFrameOnly) {
  st.request_close(ViewportId::root());
  begin(ViewportId::root());
  EXPECT_TRUE(ctx.info().close_requested);
  EXPECT_TRUE(st.end_frame());
  begin(ViewportId::root());
  EXPECT_FALSE(ctx.info().close_requested);
  EXPECT_FALSE(st.end_frame());
}

TEST_F(Fixture, TheCrosshairHoldsForTheFrameThatAskedAndItsOwnWindowOnly) {
  st.add(extra, {});
  begin(ViewportId::root());
  ctx.show_crosshair();
  st.end_frame();
  begin(extra);
  st.end_frame();
  EXPECT_TRUE(ctx.crosshair(ViewportId::root()));
  EXPECT_FALSE(ctx.crosshair(extra));
  begin(ViewportId::root());  // a frame that does not ask gives the toolkit's pointer back
  st.end_frame();
  EXPECT_FALSE(ctx.crosshair(ViewportId::root()));
  EXPECT_FALSE(ctx.crosshair(ViewportId::derive("unbekannt", 7)));
}

TEST_F(Fixture, CancelCloseDuringTheFrameKeepsTheWindow) {
  st.request_close(ViewportId::root());
  begin(ViewportId::root());
  ctx.send(ViewportId::root(), ViewportCommand::of(K::cancel_close));
  EXPECT_TRUE(ctx.info().close_requested);
  EXPECT_TRUE(ctx.info().close_cancelled());
  EXPECT_FALSE(st.end_frame());
  EXPECT_TRUE(st.take_commands().empty());  // nothing for the window system
}

TEST_F(Fixture, CloseCommandBecomesACloseRequestOfTheTarget) {
  begin(ViewportId::root());
  ctx.send(ViewportId::root(), ViewportCommand::of(K::close));
  EXPECT_FALSE(ctx.info().close_requested);
  EXPECT_FALSE(st.end_frame());
  begin(ViewportId::root());
  EXPECT_TRUE(ctx.info().close_requested);
}

TEST_F(Fixture, CommandsOfAFrameAreRecordedAndHandedOn) {
  begin(ViewportId::root());
  ctx.send(ViewportId::root(), ViewportCommand::of(K::focus));
  ctx.send(ViewportId::root(), ViewportCommand::set_title("Mappe1"));
  ASSERT_EQ(ctx.info().commands.size(), 2u);
  EXPECT_EQ(ctx.info().commands[1].text, "Mappe1");
  st.end_frame();
  auto out = st.take_commands();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].second.kind, K::focus);
  begin(ViewportId::root());
  EXPECT_TRUE(ctx.info().commands.empty());
}

TEST_F(Fixture, DeferredViewportsLiveWhileRegisteredInRootFrames) {
  begin(ViewportId::root());
  st.begin_registration();
  int drawn = 0;
  ctx.show_viewport_deferred(extra, {}, [&](Context&) { ++drawn; });
  auto reg = st.end_registration();
  st.end_frame();
  ASSERT_EQ(reg.added.size(), 1u);
  EXPECT_EQ(reg.added[0], extra);
  EXPECT_TRUE(reg.dropped.empty());
  EXPECT_EQ(ctx.viewports().size(), 2u);

  begin(ViewportId::root());
  st.begin_registration();
  ctx.show_viewport_deferred(extra, {}, [&](Context&) { ++drawn; });
  reg = st.end_registration();
  st.end_frame();
  EXPECT_TRUE(reg.added.empty());
  EXPECT_TRUE(reg.dropped.empty());

  begin(ViewportId::root());
  st.begin_registration();
  reg = st.end_registration();
  st.end_frame();
  ASSERT_EQ(reg.dropped.size(), 1u);
  EXPECT_EQ(reg.dropped[0], extra);
}

TEST_F(Fixture, AWindowOpenedByAFurtherWindowBelongsToIt) {
  const ViewportId child = ViewportId::derive("child-of-extra", 1);
  auto root_frame = [&](bool with_extra) {
    begin(ViewportId::root());
    st.begin_registration();
    if (with_extra) ctx.show_viewport_deferred(extra, {}, [](Context&) {});
    auto reg = st.end_registration();
    st.end_frame();
    return reg;
  };
  auto extra_frame = [&](bool with_child) {
    begin(extra);
    st.begin_registration();
    if (with_child) ctx.show_viewport_deferred(child, {}, [](Context&) {});
    auto reg = st.end_registration();
    st.end_frame();
    return reg;
  };
  root_frame(true);
  auto reg = extra_frame(true);
  ASSERT_EQ(reg.added.size(), 1u);
  EXPECT_EQ(reg.added[0], child);
  // Root frames alone neither drop it nor take it over.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(root_frame(true).dropped.empty());
  EXPECT_EQ(ctx.viewports().size(), 3u);
  // Its owner's frame without it closes it.
  reg = extra_frame(false);
  ASSERT_EQ(reg.dropped.size(), 1u);
  EXPECT_EQ(reg.dropped[0], child);
  st.remove(child);
  // An owner that goes takes its windows with it.
  extra_frame(true);
  reg = root_frame(false);
  ASSERT_EQ(reg.dropped.size(), 2u);
  EXPECT_EQ(reg.dropped[0], extra);
  EXPECT_EQ(reg.dropped[1], child);
}

TEST_F(Fixture, InputOfAFrameHoldsTheEventsSinceTheLastFrameInOrder) {
  st.push_event(ViewportId::root(), Event::text_event("a"));
  st.push_event(ViewportId::root(), Event::key_event(Key::enter, true));
  begin(ViewportId::root());
  ASSERT_EQ(ctx.input().events.size(), 2u);
  EXPECT_EQ(ctx.input().events[0].text, "a");
  EXPECT_TRUE(ctx.input().consume_key({}, Key::enter));
  EXPECT_FALSE(ctx.input().consume_key({}, Key::enter));
  st.end_frame();
  begin(ViewportId::root());
  EXPECT_TRUE(ctx.input().events.empty());
}

TEST_F(Fixture, RepaintRequestsKeepTheEarliestDeadlineAndWakeOnce) {
  auto now = Clock::now();
  st.request_repaint_at(ViewportId::root(), now + std::chrono::milliseconds(500));
  EXPECT_EQ(wakes, 1);
  st.request_repaint_at(ViewportId::root(), now + std::chrono::seconds(3));
  EXPECT_EQ(wakes, 1);  // a later deadline changes nothing
  EXPECT_TRUE(st.take_due(now).empty());
  EXPECT_EQ(*st.next_deadline(), now + std::chrono::milliseconds(500));
  auto due = st.take_due(now + std::chrono::milliseconds(600));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_FALSE(st.next_deadline());
}

TEST_F(Fixture, RepaintRequestsFromManyThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) ctx.request_repaint(ViewportId::derive("w", static_cast<uint64_t>(i % 4)));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(st.take_due(Clock::now()).size(), 4u);
}

TEST(HitTestTest, LaterRegionsWin) {
  std::vector<HitRegion> regions = {
      {Rect::from_size({0, 0}, {800, 40}), HitKind::drag},
      {Rect::from_size({760, 0}, {40, 40}), HitKind::normal},  // the close button
      {Rect::from_size({0, 0}, {4, 4}), HitKind::resize_top_left},
  };
  EXPECT_EQ(hit_test(regions, {300, 20}), HitKind::drag);
  EXPECT_EQ(hit_test(regions, {780, 20}), HitKind::normal);
  EXPECT_EQ(hit_test(regions, {1, 1}), HitKind::resize_top_left);
  EXPECT_EQ(hit_test(regions, {300, 300}), HitKind::normal);
}

}  // namespace
}  // namespace plattform::gui
