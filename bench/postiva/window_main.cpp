// Postiva's own window against the local fake service on a generated mailbox, driven from
// outside as a peer mail program is (bench/peers/postiva_claws). It prints one line per event
// on stdout, times as CLOCK_MONOTONIC and process CPU in nanoseconds:
//   window WALL CPU          the first frame presented, from the start of the mail state
//   list WALL CPU SERVICE    the first frame presented with the list's rows drawn, from the
//                            start of the mail state (before the window opens), and the wall
//                            time spent in the service's calls for it (start data, list pages)
//   frame N WALL CPU BUILT   each frame presented (its picture changed), and the frames built
//                            so far
//   opened WALL CPU          the first frame presented with the asked conversation's newest
//                            body visible, from the command: the pane fades each thread in
//                            from nothing, so the first frame that draws it shows none of it
//                            (unless a press asked for it, from which the fade then counts);
//                            then SERVICE, the wall time in the service's calls for messages
//                            and bodies since the command (or its press)
//   stats STEPS FRAMES PRESENTED   wake-ups of the loop, frames built and presented so far
//   events COUNT WALL CPU    the first frame presented with the calendar's events, from the start
//   mail WALL CPU            the first frame presented on the mail page, from the command
// and reads commands on stdin: "open THREAD", "press THREAD" and "release THREAD" (the pointer
// pressed on the row in view and released there: a click, timed from the release), "close",
// "stats", "mail", "quit".
//
//     bench_postiva_window N [NOW] [EVENTS]
//
// With EVENTS the window opens on the calendar's week view and the service answers its load
// with that many one-hour events spread over the three weeks it asks for.
#include <time.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/account.h"
#include "app/services.h"
#include "app/window.h"
#include "look/items.h"
#include "orbela_fake/flood.h"
#include "orbela_fake/konto_world.h"
#include "plattform/gui/loop.h"
#include "plattform/lang.h"
#include "plattform/text/font.h"
#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/connection.h"
#include "postiva/ui/theme.h"
#include "timed_backend.h"

namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;

std::int64_t ns(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
std::int64_t wall() { return ns(CLOCK_MONOTONIC); }
std::int64_t cpu() { return ns(CLOCK_PROCESS_CPUTIME_ID); }

// Lines of stdin, taken between the loop's steps; each wakes the loop.
struct Commands {
  std::mutex m;
  std::deque<std::string> lines;
  bool take(std::string& line) {
    std::lock_guard l(m);
    if (lines.empty()) return false;
    line = std::move(lines.front());
    lines.pop_front();
    return true;
  }
};

// Whether a row of the list was drawn in the last frame: the mail page fades in from nothing,
// and its first frame draws none of its items.
bool row_drawn() {
  for (const std::string& path : look::items_under(""))
    if (path.find("/row/") != std::string::npos && look::current_item(path)) return true;
  return false;
}

bool body_shown(const ui::MailApp& a, const std::string& thread) {
  return a.opened && a.opened->thread == thread && !a.opened->loading && !a.opened->shown.empty() &&
         a.opened->shown.back().body.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_postiva_window N [NOW]\n");
    return 2;
  }
  const long long n = std::atoll(argv[1]);
  const long long now = argc > 2 ? std::atoll(argv[2]) : static_cast<long long>(std::time(nullptr));
  const long long flood = argc > 3 ? std::atoll(argv[3]) : 0;
  // As the program does, before the fake's and the mail state's threads.
  gui::prepare_environment(app::window_options().app_id);

  orbela_fake::KontoWorld world({"postiva", "Postiva", "0.1.0"});
  postiva::orbela::test_hooks::set_ca_file(orbela_fake::tls().ca);
  const nlohmann::json box = {{"id", "pf-1"}, {"adresse", "k.brandt@brandt-bau.example"}, {"name", "Katrin Brandt"},
                              {"status", "aktiv"}, {"art", "orbela"},
                              {"ordner", {{{"rolle", "eingang"}, {"name", "Posteingang"}, {"gesamt", n}}}}};
  world.fake.set_state(
      {{"mail_start",
        {{"ich", {{"id", "u-1"}, {"name", "Katrin Brandt"}, {"email", "k.brandt@brandt-bau.example"}}},
         {"postfaecher", {box}}}},
       {"mail_erzeugt", {{"postfach", "pf-1"}, {"anzahl", n}, {"jetzt", now}}}});
  // Signed in as the program is, with the account watcher's own pace (the tests' world looks
  // twenty times a second).
  world.seed();
  if (flood > 0) {
    const std::int64_t week = 7LL * 86'400'000;
    const std::int64_t first = static_cast<std::int64_t>(std::time(nullptr)) * 1000 - 2 * week;
    world.fake.script({{"path", "/api/kalender/termine"},
                       {"times", 1000},
                       {"body", orbela_fake::flood_answer(static_cast<std::size_t>(flood), first, 5 * week / flood)}});
  }
  konto::Options o;
  o.server = world.fake.base();
  o.prefer_app = false;
  o.lookup = world.fake.base() + "/api/app/firma-suchen";
  o.opener = [](const std::string&) { return true; };
  konto::Konto account = konto::Konto::in_dir(world.app, world.dir.path, world.secrets, o);
  orbela_fake::eventually([&] { return account.status().signed_in(); }, std::chrono::seconds(10));
  if (!account.status().signed_in()) {
    std::fprintf(stderr, "bench_postiva_window: not signed in at the fake\n");
    return 1;
  }

  const std::int64_t start_wall = wall(), start_cpu = cpu();
  app::FontsReading reading = app::read_fonts();  // as the program does, before its mail state
  app::Started started;
  started.host = std::make_shared<app::Host>(account, plattform::Lang::De, app::wake_window);
  ui::Prefs prefs;
  prefs.lang = plattform::Lang::De;
  if (flood > 0) {
    prefs.page = ui::Page::Calendar;
    prefs.calendar_view = ui::CalendarView::Week;
  }
  const auto service = std::make_shared<bench_postiva::ServiceTime>();
  postiva::worker::Options worker_options;
  worker_options.news_held = true;  // as the program does with the service
  started.app = ui::MailApp::make(std::make_unique<bench_postiva::TimedBackend>(
                                      std::make_unique<postiva::orbela::OrbelaBackend>(started.host->konto()), service),
                                  app::services(app::system_machine(), started.host, false), std::move(prefs),
                                  app::wake_window, std::time(nullptr) * 1000LL, worker_options);

  const gui::WindowOptions options = app::window_options();
  app::Window* window = nullptr;
  std::unique_ptr<plattform::text::FontLibrary> library;
  auto made = gui::Loop::create(options, [&](gui::Context& ctx) {
    started.fonts = library.get();
    auto main = std::make_unique<app::Window>(std::move(started));
    window = main.get();
    return std::make_unique<app::HostApp>(ctx, options, std::move(main), [](gui::Context&, std::vector<std::string>) {
      return std::make_unique<app::Window>(app::Started{});
    });
  }, app::loop_options(reading, library));
  if (!made) {
    std::fprintf(stderr, "bench_postiva_window: %s\n", made.error().message.c_str());
    return 1;
  }
  std::unique_ptr<gui::Loop> loop = std::move(*made);

  Commands commands;
  std::thread reader([&commands] {
    std::string line;
    while (std::getline(std::cin, line)) {
      {
        std::lock_guard l(commands.m);
        commands.lines.push_back(line);
      }
      app::wake_window();
    }
    std::lock_guard l(commands.m);
    commands.lines.emplace_back("quit");
    app::wake_window();
  });

  const gui::ViewportId root = gui::ViewportId::root();
  std::uint64_t steps = 0, presented = 0;
  bool list_told = false, events_told = false;
  std::int64_t mail_wall = 0, mail_cpu = 0;  // a switch to the mail page asked for, until it shows
  std::string waiting;  // the conversation asked for, until its body shows
  std::int64_t asked_wall = 0, asked_cpu = 0;
  std::uint64_t asked_frames = 0;  // frames built before the command
  std::int64_t asked_service = 0;  // service time for conversations before the command or its press
  bool quit = false, pressed = false;
  std::optional<gui::Vec2> held;  // where the pointer was pressed
  while (!quit && loop->running()) {
    loop->step(3600);
    ++steps;
    ui::MailApp& a = window->app();
    if (const std::uint64_t p = loop->presented(root); p != presented) {
      presented = p;
      const std::int64_t w = wall(), c = cpu();
      std::printf("frame %llu %lld %lld %llu\n", static_cast<unsigned long long>(p), static_cast<long long>(w),
                  static_cast<long long>(c), static_cast<unsigned long long>(loop->frames(root)));
      if (p == 1)
        std::printf("window %lld %lld\n", static_cast<long long>(w - start_wall), static_cast<long long>(c - start_cpu));
      if (!list_told && !a.threads.empty() && row_drawn()) {
        list_told = true;
        std::printf("list %lld %lld %lld\n", static_cast<long long>(w - start_wall), static_cast<long long>(c - start_cpu),
                    static_cast<long long>(service->list_ns.load()));
      }
      if (flood > 0 && !events_told && !a.calendar.loading && !a.calendar.events.empty()) {
        events_told = true;
        std::printf("events %zu %lld %lld\n", a.calendar.events.size(), static_cast<long long>(w - start_wall),
                    static_cast<long long>(c - start_cpu));
      }
      if (mail_wall != 0 && a.prefs.page == ui::Page::Mail) {
        std::printf("mail %lld %lld\n", static_cast<long long>(w - mail_wall), static_cast<long long>(c - mail_cpu));
        mail_wall = 0;
      }
      // A thread asked for by a press fades in from the press: its first frame shows it already.
      if (!waiting.empty() && body_shown(a, waiting) &&
          (loop->frames(root) >= asked_frames + 2 || a.opened->asked_at.has_value())) {
        std::printf("opened %lld %lld %lld\n", static_cast<long long>(w - asked_wall), static_cast<long long>(c - asked_cpu),
                    static_cast<long long>(service->open_ns.load() - asked_service));
        waiting.clear();
      }
      std::fflush(stdout);
    }
    std::string line;
    while (commands.take(line)) {
      if (line == "quit") {
        quit = true;
      } else if (line == "stats") {
        std::printf("stats %llu %llu %llu\n", static_cast<unsigned long long>(steps),
                    static_cast<unsigned long long>(loop->frames(root)), static_cast<unsigned long long>(presented));
        std::fflush(stdout);
      } else if (line.starts_with("open ")) {
        waiting = line.substr(5);
        asked_wall = wall();
        asked_cpu = cpu();
        asked_frames = loop->frames(root);
        if (!pressed) asked_service = service->open_ns.load();
        pressed = false;
        a.open_thread(a.mailbox, waiting, std::string(ui::inbox));
        loop->context().request_repaint(root);
      } else if (line.starts_with("press ")) {
        // The pointer pressed on the row as a user's would be, through the window's input.
        asked_service = service->open_ns.load();
        pressed = false;
        const std::string suffix = "/row/" + line.substr(6);
        for (const std::string& path : look::items_under(""))
          if (path.ends_with(suffix))
            if (const auto r = look::current_item(path)) {
              held = gui::Vec2{(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2};
              loop->inject(root, gui::Event::moved(*held));
              loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, *held));
              pressed = true;
            }
        if (!pressed) std::fprintf(stderr, "bench_postiva_window: no row %s in view\n", line.c_str() + 6);
        loop->context().request_repaint(root);
      } else if (line.starts_with("release ") && held) {
        waiting = line.substr(8);
        asked_wall = wall();
        asked_cpu = cpu();
        asked_frames = loop->frames(root);
        loop->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, *held));
        held.reset();
        pressed = false;
        loop->context().request_repaint(root);
      } else if (line == "mail") {
        mail_wall = wall();
        mail_cpu = cpu();
        a.prefs.page = ui::Page::Mail;
        loop->context().request_repaint(root);
      } else if (line == "close") {
        a.opened.reset();
        loop->context().request_repaint(root);
      }
    }
  }
  std::fflush(stdout);
  // The reader may still wait on stdin, the worker on the service: the process ends here.
  std::_Exit(0);
}
