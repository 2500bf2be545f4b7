// The window host over a scripted context: ids and placement of new windows, closing the
// main window, quitting with a window that refuses, files from outside, bringing windows back.
#include <gtest/gtest.h>

#include "fake_kontext.h"
#include "fenster/host.h"

namespace fenster {
namespace {

using host::Ereignis;
using plattform::gui::ViewportCommand;
using plattform::gui::WindowOptions;
using host::fenster_id;
using K = ViewportCommand::Kind;
using test::FakeCtx;

struct TestWin {
  std::string doc;  // empty: a blank document
  bool refuse_close = false;
  std::vector<std::string> opened;
  std::vector<std::string> args;
  int frames = 0;
  int inputs = 0;

  std::string title() const { return doc.empty() ? "Unbenannt" : doc; }
  void frame(FakeCtx& ctx) {
    ++frames;
    if (refuse_close && ctx.info().close_requested)
      ctx.send(ctx.current_viewport(), ViewportCommand::of(K::cancel_close));
  }
  void input(FakeCtx&, ViewportId, plattform::gui::RawInput& raw) {
    ++inputs;
    (void)raw;
  }
  // A blank window takes the file; otherwise it asks for a new window.
  void oeffnen(FakeCtx&, const std::string& p) {
    opened.push_back(p);
    if (doc.empty())
      doc = p;
    else
      neu(p);
  }
};

using Host = host::Fenster<TestWin, FakeCtx>;

class HostTest : public testing::Test {
 protected:
  void SetUp() override { stand([](Stand& s) { s = Stand{}; }); }
  void TearDown() override {
    host_.reset();
    stand([](Stand& s) { s = Stand{}; });
  }
  Host& make(bool with_main = true) {
    WindowOptions o;
    o.title = "Test";
    o.position = plattform::gui::Vec2{10, 10};
    auto main = with_main ? std::make_unique<TestWin>() : nullptr;
    host_ = std::make_unique<Host>(ctx, o, std::move(main), [this](FakeCtx&, std::vector<std::string> args) {
      auto w = std::make_unique<TestWin>();
      if (!args.empty() && args[0].rfind("--", 0) != 0) w->doc = args[0];
      w->args = std::move(args);
      ++made;
      return w;
    });
    return *host_;
  }
  TestWin* win(ViewportId id) {
    TestWin* out = nullptr;
    host::with_kind<TestWin>(id, [&](host::Kind<TestWin>& k) { out = k.fenster.get(); });
    return out;
  }
  void outer(ViewportId id, float x, float y) {
    ctx.vp(id).report.outer_rect = plattform::gui::Rect::from_size({x, y}, {800, 600});
  }
  std::vector<ViewportId> ids() const {
    std::vector<ViewportId> out;
    for (auto& p : host_->plaetze()) out.push_back(p.id);
    return out;
  }

  FakeCtx ctx;
  std::unique_ptr<Host> host_;
  int made = 0;
};

TEST_F(HostTest, ConstructionMakesTheRootActive) {
  EXPECT_FALSE(laeuft());
  make();
  EXPECT_TRUE(laeuft());
  EXPECT_EQ(aktiv_id(), ViewportId::root());
}

TEST_F(HostTest, NewWindowsStepDownAndRightFromTheActiveOne) {
  Host& h = make();
  outer(ViewportId::root(), 100, 80);
  for (int n = 1; n <= 3; ++n) {
    neu();
    ctx.round(h);
    ASSERT_EQ(h.plaetze().size(), static_cast<std::size_t>(n));
    const host::Platz& p = h.plaetze().back();
    EXPECT_EQ(p.id, fenster_id(n));
    EXPECT_EQ(aktiv_id(), p.id);
    ASSERT_TRUE(p.optionen.position);
    EXPECT_EQ(p.optionen.position->x, 100 + 26 * n);
    EXPECT_EQ(p.optionen.position->y, 80 + 26 * n);
    EXPECT_EQ(p.optionen.title, "Unbenannt");
    EXPECT_TRUE(ctx.has(p.id));
    outer(p.id, p.optionen.position->x, p.optionen.position->y);
  }
  // Ids are never reused: closing the second and opening another gives the fourth.
  ctx.user_close(fenster_id(2));
  ctx.round(h);
  ctx.round(h);
  EXPECT_EQ(ids(), (std::vector<ViewportId>{fenster_id(1), fenster_id(3)}));
  EXPECT_FALSE(ctx.has(fenster_id(2)));
  neu("b.xlsx");
  ctx.round(h);
  EXPECT_EQ(ids(), (std::vector<ViewportId>{fenster_id(1), fenster_id(3), fenster_id(4)}));
  EXPECT_EQ(h.plaetze().back().optionen.title, "b.xlsx");
  EXPECT_EQ(win(fenster_id(4))->args, (std::vector<std::string>{"b.xlsx"}));
}

TEST_F(HostTest, WithoutAnOuterRectangleTheTemplatePositionStands) {
  Host& h = make();
  neu();
  ctx.round(h);
  EXPECT_EQ(h.plaetze().back().optionen.position->x, 10);
  EXPECT_EQ(h.plaetze().back().optionen.position->y, 10);
}

TEST_F(HostTest, ClosingTheActiveWindowActivatesTheNewestRemaining) {
  Host& h = make();
  neu();
  neu();
  neu();
  ctx.round(h);
  ctx.vp(fenster_id(2)).report.focused = true;
  ctx.round(h);
  EXPECT_EQ(aktiv_id(), fenster_id(2));
  ctx.vp(fenster_id(2)).report.focused = false;
  ctx.user_close(fenster_id(2));
  ctx.round(h);
  ctx.round(h);
  EXPECT_EQ(aktiv_id(), fenster_id(3));
  ctx.user_close(fenster_id(3));
  ctx.user_close(fenster_id(1));
  ctx.round(h);
  ctx.round(h);
  EXPECT_TRUE(h.plaetze().empty());
  EXPECT_EQ(aktiv_id(), ViewportId::root());
}

TEST_F(HostTest, ClosingTheMainWindowHidesItWhileOthersRemain) {
  Host& h = make();
  neu();
  ctx.round(h);
  set_aktiv(ViewportId::root());
  ctx.user_close(ViewportId::root());
  ctx.round(h);
  EXPECT_FALSE(ctx.ended);
  EXPECT_EQ(h.haupt(), nullptr);
  EXPECT_EQ(aktiv_id(), fenster_id(1));
  auto root = ctx.sent_to(ViewportId::root());
  EXPECT_EQ(std::vector<K>(root.end() - 2, root.end()), (std::vector<K>{K::cancel_close, K::hide}));
  EXPECT_EQ(h.clear_color(), plattform::gui::Color::transparent());
  ctx.round(h);
  EXPECT_FALSE(ctx.ended);

  ctx.user_close(fenster_id(1));
  for (int i = 0; i < 4 && !ctx.ended; ++i) ctx.round(h);
  EXPECT_TRUE(ctx.ended);
}

TEST_F(HostTest, ClosingTheOnlyWindowEndsTheProgramWithoutCancelling) {
  Host& h = make();
  ctx.round(h);
  ctx.user_close(ViewportId::root());
  ctx.round(h);
  EXPECT_TRUE(ctx.ended);
  for (K k : ctx.sent_to(ViewportId::root())) EXPECT_NE(k, K::cancel_close);
}

TEST_F(HostTest, QuitAsksEveryWindowAndOneThatRefusesStays) {
  Host& h = make();
  neu();
  neu();
  ctx.round(h);
  host::with_kind<TestWin>(fenster_id(2), [](host::Kind<TestWin>& k) { k.fenster->refuse_close = true; });
  ctx.sent.clear();
  anfragen(Anfrage{Anfrage::Beenden{}});
  ctx.round(h);
  for (ViewportId id : {ViewportId::root(), fenster_id(1), fenster_id(2)}) {
    auto s = ctx.sent_to(id);
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0], K::focus);
    EXPECT_EQ(s[1], K::close);
  }
  ctx.round(h);
  ctx.round(h);
  EXPECT_FALSE(ctx.ended);
  EXPECT_EQ(h.haupt(), nullptr);
  EXPECT_EQ(ids(), (std::vector<ViewportId>{fenster_id(2)}));
  EXPECT_EQ(aktiv_id(), fenster_id(2));
}

TEST_F(HostTest, QuitWhereEveryWindowAgreesEndsTheProgram) {
  Host& h = make();
  neu();
  ctx.round(h);
  anfragen(Anfrage{Anfrage::Beenden{}});
  for (int i = 0; i < 4 && !ctx.ended; ++i) ctx.round(h);
  EXPECT_TRUE(ctx.ended);
}

// A second start without files: the window comes forward, and nothing is opened in it.
TEST_F(HostTest, AStartWithoutFilesBringsTheWindowForward) {
  Host& h = make();
  std::vector<Ereignis> events;
  h.set_quelle([&] { return std::exchange(events, {}); });
  events.push_back(Ereignis{Ereignis::Oeffnen{""}});
  ctx.frame(h, ViewportId::root());
  EXPECT_TRUE(h.haupt()->opened.empty());
  EXPECT_TRUE(h.haupt_pfade().empty());
  EXPECT_TRUE(h.plaetze().empty());
  EXPECT_EQ(ctx.sent_to(ViewportId::root()), (std::vector<K>{K::focus}));
}

TEST_F(HostTest, FilesFromOutsideGoToTheActiveWindow) {
  Host& h = make();
  std::vector<Ereignis> events;
  h.set_quelle([&] { return std::exchange(events, {}); });
  // The main window is active: it opens the file in the same logic step.
  events.push_back(Ereignis{Ereignis::Oeffnen{"/a.xlsx"}});
  ctx.frame(h, ViewportId::root());
  EXPECT_EQ(h.haupt()->opened, (std::vector<std::string>{"/a.xlsx"}));
  EXPECT_TRUE(h.haupt_pfade().empty());
  EXPECT_EQ(ctx.sent_to(ViewportId::root()), (std::vector<K>{K::focus}));

  // The main window holds a document now, so the next file asks for a new window.
  events.push_back(Ereignis{Ereignis::Oeffnen{"/b.xlsx"}});
  ctx.round(h);
  ctx.round(h);
  ASSERT_EQ(h.plaetze().size(), 1u);
  EXPECT_EQ(win(fenster_id(1))->doc, "/b.xlsx");
  EXPECT_EQ(aktiv_id(), fenster_id(1));

  // An extra window is active: the file waits for its next frame.
  win(fenster_id(1))->doc.clear();
  events.push_back(Ereignis{Ereignis::Oeffnen{"/c.xlsx"}});
  ctx.frame(h, ViewportId::root());
  EXPECT_TRUE(win(fenster_id(1))->opened.empty());
  ctx.frame(h, fenster_id(1));
  EXPECT_EQ(win(fenster_id(1))->opened.back(), "/c.xlsx");
  EXPECT_EQ(win(fenster_id(1))->doc, "/c.xlsx");
}

TEST_F(HostTest, AFileWithNoWindowAtAllOpensOne) {
  Host& h = make(false);
  std::vector<Ereignis> events{Ereignis{Ereignis::Oeffnen{"/x.csv"}}};
  h.set_quelle([&] { return std::exchange(events, {}); });
  ctx.frame(h, ViewportId::root());
  ASSERT_EQ(h.plaetze().size(), 1u);
  EXPECT_EQ(win(fenster_id(1))->args, (std::vector<std::string>{"/x.csv"}));
  EXPECT_FALSE(ctx.ended);
}

TEST_F(HostTest, RequestsQueuedBeforeTheHostAreTakenInItsFirstStep) {
  neu("--orbela", "42");
  neu();
  Host& h = make();
  ctx.round(h);
  ASSERT_EQ(h.plaetze().size(), 2u);
  EXPECT_EQ(win(fenster_id(1))->args, (std::vector<std::string>{"--orbela", "42"}));
}

TEST_F(HostTest, AWindowOpenedWhileAllAreMinimisedBringsOneBack) {
  Host& h = make();
  ctx.vp(ViewportId::root()).report.minimised = true;
  neu();
  ctx.frame(h, ViewportId::root());
  EXPECT_EQ(ctx.sent_to(ViewportId::root()), (std::vector<K>{K::restore, K::focus}));

  // With one visible window nothing is sent.
  ctx.sent.clear();
  ctx.vp(ViewportId::root()).report.minimised = false;
  neu();
  ctx.frame(h, ViewportId::root());
  EXPECT_TRUE(ctx.sent_to(ViewportId::root()).empty());
}

TEST_F(HostTest, InputGoesToTheWindowOfTheViewport) {
  Host& h = make();
  neu();
  ctx.round(h);
  ctx.round(h);
  EXPECT_EQ(h.haupt()->inputs, 2);
  EXPECT_EQ(win(fenster_id(1))->inputs, 2);
  EXPECT_EQ(win(fenster_id(1))->frames, 2);
}

TEST_F(HostTest, ADroppedFileIsOpenedByTheWindowItWasDroppedOn) {
  Host& h = make();
  neu();
  neu();
  ctx.round(h);
  plattform::gui::Event drop;
  drop.kind = plattform::gui::Event::Kind::file_dropped;
  drop.text = "/d.xlsx";
  ctx.vp(fenster_id(1)).events.push_back(drop);  // not the active window
  ctx.round(h);
  EXPECT_EQ(win(fenster_id(1))->opened, (std::vector<std::string>{"/d.xlsx"}));
  EXPECT_TRUE(win(fenster_id(2))->opened.empty());
  drop.text = "/e.xlsx";
  ctx.vp(ViewportId::root()).events.push_back(drop);
  ctx.frame(h, ViewportId::root());
  EXPECT_EQ(h.haupt()->opened, (std::vector<std::string>{"/e.xlsx"}));
}

TEST_F(HostTest, ARecordOfAnotherTypeCountsAsAbsent) {
  Host& h = make();
  neu();
  ctx.round(h);
  struct Other : host::KindBasis {};
  host::kinder()[fenster_id(1)] = std::make_unique<Other>();
  ctx.round(h);
  ctx.round(h);
  EXPECT_TRUE(h.plaetze().empty());
  EXPECT_EQ(host::kinder().count(fenster_id(1)), 0u);
}

}  // namespace
}  // namespace fenster
