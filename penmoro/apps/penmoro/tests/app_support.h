// A window's state for tests: preferences in a private folder, recording doubles for the
// system services, and a GUI context without a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "plattform/gui/services.h"
#include "testsupport/files.h"

struct Recorded {
  std::vector<std::vector<std::string>> windows;  // arguments of every new-window request
  int quits = 0;
  bool host_running = false;
};

struct AppFixture {
  testsupport::TempDir dir{"penmoro-app"};
  std::shared_ptr<Recorded> rec = std::make_shared<Recorded>();
  plattform::gui::Context ctx{[] {}};
  plattform::gui::ScriptedDialogs* dialogs = nullptr;  // owned by the last app made
  plattform::gui::RecordingLauncher* launcher = nullptr;

  std::filesystem::path settings_file() const { return dir.path / "einstellungen.json"; }

  penmoro::settings::Settings settings() const {
    penmoro::settings::Settings s = penmoro::settings::Settings::defaults();
    s.author = "Eva";
    s.language = "en";
    s.gallery = true;
    return s;
  }

  app::Services services() {
    app::Services s;
    auto d = std::make_unique<plattform::gui::ScriptedDialogs>();
    dialogs = d.get();
    s.dialogs = std::move(d);
    s.clipboard = std::make_unique<plattform::gui::MemoryClipboard>();
    auto l = std::make_unique<plattform::gui::RecordingLauncher>();
    launcher = l.get();
    s.launcher = std::move(l);
    s.settings_file = settings_file();
    auto r = rec;
    s.new_window = [r](std::vector<std::string> args) { r->windows.push_back(std::move(args)); };
    s.host_running = [r] { return r->host_running; };
    s.quit = [r] { ++r->quits; };
    return s;
  }

  app::App make(const app::Launch& launch = app::Launch{app::Launch::Blank{}}) {
    return app::App::make(launch, settings(), services());
  }
  app::App make(const app::Launch& launch, penmoro::settings::Settings s) { return app::App::make(launch, std::move(s), services()); }

  // A document file in the private folder.
  std::string write(const std::string& name, const std::string& text) {
    const auto p = dir.path / name;
    testsupport::spit(p, text);
    return p.string();
  }
};
