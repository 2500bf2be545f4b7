// The mail editor's keeping while the user types: one keystroke into a body of 2,000 or 50,000
// characters at 5, 20 or 80 keys a second, with the editor's per-frame keeping (the draft put
// on the machine at most once a second, atomically, into a real drafts file) and saving to the
// demonstration service. The time per keystroke stays flat however fast the keys come: writes
// are coalesced, never one per key. `writes_per_key` counts the writes to the drafts file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "postiva/engine/demo.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/kept.h"
#include "postiva/ui/mail_app.h"

namespace compose_bench {
namespace {

namespace ui = postiva::ui;

class Host final : public ui::AccountHost {
 public:
  ui::Account status() override { return ui::account::SignedIn{"Anna", "anna@example.org", ""}; }
  std::optional<plattform::Error> problem() override { return std::nullopt; }
  void send(ui::AccountCommand) override {}
};

// A private folder for the drafts file, as the program's own under the user's configuration;
// removed when the run ends.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "compose-bench-XXXXXX").string();
    const char* got = mkdtemp(pattern.data());
    path = got != nullptr ? got : ".";
    setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  }
  ~Folder() {
    std::error_code ec;
    if (path != ".") std::filesystem::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

void BM_Keystroke(benchmark::State& state) {
  const auto body = static_cast<std::size_t>(state.range(0));
  const double per_second = static_cast<double>(state.range(1));
  const Folder folder;
  int writes = 0;
  ui::Services services;
  services.account_host = std::make_shared<Host>();
  services.keep_drafts = [&writes](const std::string& account, const std::vector<postiva::model::Draft>& d) {
    ++writes;
    return ui::write_kept(account, d);
  };
  services.kept_drafts = [](const std::string& account) { return ui::read_kept(account); };
  auto app = ui::MailApp::make(postiva::demo::Demo::sample(), std::move(services), ui::Prefs{}, [] {}, 1'767'225'600'000);
  for (int i = 0; i < 2000 && !app->start; ++i) {
    app->logic(ui::Frame{1'767'225'600'000, 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ui::compose::new_mail(*app);
  if (!app->compose) {
    state.SkipWithError("no editor");
    return;
  }
  app->compose->draft.to = {{"", "kai@kunde.example"}};
  app->compose->draft.text = std::string(body, 'x');
  double now = 1;
  long keys = 0;
  writes = 0;
  for (auto _ : state) {
    now += 1.0 / per_second;
    ui::compose::Compose& c = *app->compose;
    c.draft.text.push_back(static_cast<char>('a' + keys % 26));
    c.edited = true;
    c.changed_at = now;
    benchmark::DoNotOptimize(ui::compose::autosave(*app, now));
    ++keys;
    // The answers of the saves, as the frame takes them, now and then.
    if (keys % 64 == 0) app->logic(ui::Frame{1'767'225'600'000, now});
  }
  state.counters["writes_per_key"] = keys > 0 ? static_cast<double>(writes) / static_cast<double>(keys) : 0;
  app->flush();
}
BENCHMARK(BM_Keystroke)->ArgsProduct({{2'000, 50'000}, {5, 20, 80}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace compose_bench
