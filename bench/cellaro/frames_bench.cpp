// Frames per input in a real Cellaro window (needs a display: run under xvfb-run): how many
// frames one key press, one wheel step and one idle second build ("frames") and how many of
// them reach the screen ("shown"). On a software renderer a shown frame costs tens of
// milliseconds, so these counts are what input costs there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "app/window.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "plattform/gui/loop.h"

namespace {

namespace gui = plattform::gui;
using Host = fenster::host::App<app::Window>;

struct Counts {
  std::uint64_t frames = 0;
  std::uint64_t shown = 0;
};

// One window like the program's own, on a workbook of a few hundred numbers.
class Session {
 public:
  Session() {
    forget_windows();
    cellaro::kern::Workbook book = cellaro::kern::Workbook::new_();
    pmap::Map<cellaro::kern::Pos, cellaro::kern::Cell>::Builder cells;
    for (std::uint32_t r = 0; r < 200; ++r)
      for (std::uint32_t c = 0; c < 8; ++c) {
        cellaro::kern::Cell cell;
        cell.input = cellaro::kern::Input{cellaro::kern::Value::number(r * 10.0 + c)};
        cells.push(cellaro::kern::Pos{r, c}, std::move(cell));
      }
    book.sheets[0].cells = std::move(cells).finish();
    cellaro::doc::Doc first = cellaro::doc::Doc::new_(std::move(book));
    gui::WindowOptions o = app::window_options(first);
    o.position = gui::Vec2{20, 20};
    auto made = gui::Loop::create(o, [&](gui::Context& ctx) {
      auto main = app::Window::start(ctx, std::move(first), {});
      return std::make_unique<Host>(ctx, o, std::move(main), [](gui::Context& c, std::vector<std::string> a) {
        return app::Window::start(c, app::start_doc(a), a);
      });
    });
    if (!made) return;
    loop_ = std::move(*made);
    app::install_fonts(*loop_);
    run_for(1.5);
    // The pointer rests over the sheet, as a hand on the mouse would.
    loop_->inject(gui::ViewportId::root(), gui::Event::moved({420, 520}));
    run_for(1.5);
  }
  ~Session() {
    loop_.reset();
    forget_windows();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool open() const { return loop_ != nullptr; }

  // Runs the loop for `seconds` of wall time.
  void run_for(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (loop_->running() && std::chrono::steady_clock::now() < end) loop_->step(0.02);
  }
  // The frames built and shown so far.
  Counts counts() const {
    return {loop_->frames(gui::ViewportId::root()), loop_->presented(gui::ViewportId::root())};
  }

  void inject(gui::Event e) { loop_->inject(gui::ViewportId::root(), std::move(e)); }

 private:
  static void forget_windows() {
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }
  std::unique_ptr<gui::Loop> loop_;
};

// `input` is sent once per iteration, then the loop runs `seconds` (long enough for every
// frame the input leads to, the scroll bar's fading included).
template <class Input>
void frames_per(benchmark::State& state, Input&& input, double seconds) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  Session session;
  if (!session.open()) {
    state.SkipWithError("no window opened");
    return;
  }
  Counts total;
  for (auto _ : state) {
    const Counts before = session.counts();
    input(session);
    session.run_for(seconds);
    total.frames += session.counts().frames - before.frames;
    total.shown += session.counts().shown - before.shown;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(total.frames), benchmark::Counter::kAvgIterations);
  state.counters["shown"] = benchmark::Counter(static_cast<double>(total.shown), benchmark::Counter::kAvgIterations);
}

void BM_FramesPerKeyPress(benchmark::State& state) {
  bool down = true;
  frames_per(state, [&down](Session& s) {
    gui::Key k = down ? gui::Key::down : gui::Key::up;  // the selection moves and comes back
    down = !down;
    s.inject(gui::Event::key_event(k, true));
    s.run_for(0.1);  // a key is held about this long
    s.inject(gui::Event::key_event(k, false));
  }, 0.5);
}
void BM_FramesPerWheelStep(benchmark::State& state) {
  bool down = true;
  frames_per(state, [&down](Session& s) {
    s.inject(gui::Event::wheel_event({0, down ? -66.0f : 66.0f}));
    down = !down;
  }, 2.0);
}
void BM_FramesPerIdleSecond(benchmark::State& state) {
  frames_per(state, [](Session&) {}, 1.0);
}

BENCHMARK(BM_FramesPerKeyPress)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesPerWheelStep)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesPerIdleSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
