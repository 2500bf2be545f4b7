// A small program with the window host, the menu strip and the single-instance socket:
//   orbela_fenster_demo [--bericht FILE] [--bis-fenster N] [--sekunden S] [FILE ...]
// A second start hands its files to the running one and exits. The report file lists the
// titles of the open windows, one per line, whenever they change.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fenster/einzeln.h"
#include "plattform/gui/loop.h"
#include "plattform/signals.h"
#include "test_fenster.h"

namespace {

using fenster::test::TestFenster;
using App = fenster::host::App<TestFenster>;

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  std::string bericht;
  std::size_t bis_fenster = 0;
  double sekunden = 30;
  std::vector<std::string> dateien;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bericht" && i + 1 < argc) bericht = argv[++i];
    else if (a == "--bis-fenster" && i + 1 < argc) bis_fenster = std::stoul(argv[++i]);
    else if (a == "--sekunden" && i + 1 < argc) sekunden = std::stod(argv[++i]);
    else dateien.push_back(a);
  }

  std::shared_ptr<plattform::gui::Context> ctx;
  auto start = fenster::einzeln::starte("orbela-fenster-demo", dateien, [&ctx] {
    if (auto c = std::atomic_load(&ctx)) c->request_repaint();
  });
  if (!start) {
    std::fprintf(stderr, "orbela_fenster_demo: %s\n", start.error().message.c_str());
    return 2;
  }
  if (start->uebergeben) {
    std::puts("übergeben");
    return 0;
  }
  std::unique_ptr<fenster::einzeln::Instanz> instanz = std::move(start->instanz);

  plattform::gui::WindowOptions o;
  o.title = "Demo";
  o.inner_size = {480, 320};
  o.position = plattform::gui::Vec2{60, 60};
  auto loop = plattform::gui::Loop::create(o, [&](plattform::gui::Context& c) {
    auto main = std::make_unique<TestFenster>();
    if (!dateien.empty()) main->doc = dateien.front();
    auto app = std::make_unique<App>(c, o, std::move(main),
                                     [](plattform::gui::Context&, std::vector<std::string> args) {
                                       auto w = std::make_unique<TestFenster>();
                                       if (!args.empty()) w->doc = args.front();
                                       return w;
                                     });
    app->host().set_quelle([&instanz] { return instanz->ereignisse(); });
    return app;
  });
  if (!loop) {
    std::fprintf(stderr, "orbela_fenster_demo: %s\n", loop.error().message.c_str());
    return 2;
  }
  std::atomic_store(&ctx, (*loop)->shared_context());
  auto& host = dynamic_cast<App&>((*loop)->app()).host();
  std::string letzter;
  auto ende = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekunden);
  while ((*loop)->running() && std::chrono::steady_clock::now() < ende) {
    (*loop)->step(0.05);
    std::string jetzt;
    if (host.haupt()) jetzt += host.haupt()->title() + "\n";
    std::size_t gezeigt = 0;
    for (const auto& p : host.plaetze()) {
      jetzt += p.optionen.title + "\n";
      gezeigt += p.shown ? 1 : 0;
    }
    if (!bericht.empty() && jetzt != letzter) {
      std::ofstream(bericht + ".tmp") << jetzt;
      std::rename((bericht + ".tmp").c_str(), bericht.c_str());
      letzter = jetzt;
    }
    if (bis_fenster > 0 && gezeigt >= bis_fenster) break;
  }
  std::atomic_store(&ctx, std::shared_ptr<plattform::gui::Context>());
  return 0;
}
