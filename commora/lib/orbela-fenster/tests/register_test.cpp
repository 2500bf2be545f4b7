// The window registry: queued requests, waking the host, the active window and focus.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fenster/register.h"

namespace fenster {
namespace {

class RegisterTest : public testing::Test {
 protected:
  void SetUp() override { stand([](Stand& s) { s = Stand{}; }); }
  void TearDown() override { stand([](Stand& s) { s = Stand{}; }); }
};

Anfrage oeffnen(std::vector<std::string> a) { return Anfrage{Anfrage::Oeffnen{std::move(a)}}; }

TEST_F(RegisterTest, BeforeAHostRequestsWaitAndEveryWindowCountsAsActive) {
  EXPECT_FALSE(laeuft());
  EXPECT_TRUE(ist_aktiv(ViewportId::root()));
  EXPECT_TRUE(ist_aktiv(ViewportId::derive("x", 9)));
  neu();
  neu("a.xlsx", std::string("b.csv"));
  anfragen(Anfrage{Anfrage::Beenden{}});
  EXPECT_EQ(nimm_anfragen(),
            (std::vector<Anfrage>{oeffnen({}), oeffnen({"a.xlsx", "b.csv"}), Anfrage{Anfrage::Beenden{}}}));
  EXPECT_TRUE(nimm_anfragen().empty());
}

TEST_F(RegisterTest, RequestsWakeTheRecordedContextOutsideTheLock) {
  int wakes = 0;
  bool lock_free = false;
  auto w = std::make_shared<Wecker>([&] {
    ++wakes;
    // The lock must be free while waking: the wake-up may take the GUI's own locks.
    lock_free = detail::stand_lock().try_lock();
    if (lock_free) detail::stand_lock().unlock();
  });
  stand([&](Stand& s) {
    s.context = w;
    s.active = ViewportId::root();
  });
  EXPECT_TRUE(laeuft());
  neu("x");
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(lock_free);
  w->trennen();
  neu("y");
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(nimm_anfragen().size(), 2u);
}

TEST_F(RegisterTest, RequestsFromManyThreadsAllArrive) {
  std::atomic<int> wakes{0};
  stand([&](Stand& s) { s.context = std::make_shared<Wecker>([&] { ++wakes; }); });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) neu(std::to_string(i));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(nimm_anfragen().size(), 400u);
  EXPECT_EQ(wakes.load(), 400);
}

TEST_F(RegisterTest, ActiveWindow) {
  ViewportId a = ViewportId::derive("x", 1);
  set_aktiv(a);
  EXPECT_EQ(aktiv_id(), a);
  EXPECT_TRUE(ist_aktiv(a));
  EXPECT_FALSE(ist_aktiv(ViewportId::root()));
  EXPECT_TRUE(laeuft());
}

// Just what aktiv() and note_focus() read of a GUI context.
struct FocusCtx {
  ViewportId current;
  plattform::gui::ViewportInfo i;
  ViewportId current_viewport() const { return current; }
  const plattform::gui::ViewportInfo& info() const { return i; }
};

TEST_F(RegisterTest, AktivTestsTheContextsCurrentViewport) {
  ViewportId a = ViewportId::derive("x", 1);
  FocusCtx ctx{a, {}};
  EXPECT_TRUE(aktiv(ctx));
  set_aktiv(ViewportId::root());
  EXPECT_FALSE(aktiv(ctx));
}

TEST_F(RegisterTest, NoteFocusOnlyForAReportedFocus) {
  ViewportId a = ViewportId::derive("x", 1), b = ViewportId::derive("x", 2);
  set_aktiv(a);
  for (std::optional<bool> focus : {std::optional<bool>{}, std::optional<bool>{false}}) {
    FocusCtx ctx{b, {}};
    ctx.i.focused = focus;
    host::note_focus(ctx, b);
    EXPECT_EQ(aktiv_id(), a);
  }
  FocusCtx ctx{b, {}};
  ctx.i.focused = true;
  host::note_focus(ctx, b);
  EXPECT_EQ(aktiv_id(), b);
}

}  // namespace
}  // namespace fenster
