// The demonstration office loaded into a mail state, for the shell's tests without a window.
#pragma once

#include <memory>

#include "postiva/engine/demo.h"
#include "testsupport/eventually.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::shell_demo {

// A state on the sample office whose start data and inbox list have arrived.
inline std::unique_ptr<MailApp> loaded(Prefs prefs = {}) {
  worker::Options o;
  o.wait_seconds = 1;
  auto app = MailApp::make(demo::Demo::sample(), Services{}, std::move(prefs), [] {}, 1'767'000'000'000, o);
  const bool ok = testsupport::eventually([&] {
    app->logic(Frame{1'767'000'000'000, 0});
    return app->start && !app->threads.empty() && !app->list_loading;
  });
  return ok ? std::move(app) : nullptr;
}

// Steps the logic until `done` holds.
template <class Done>
bool settle(MailApp& app, Done done) {
  return testsupport::eventually([&] {
    app.logic(Frame{1'767'000'000'000, 0});
    return done();
  });
}

}  // namespace postiva::ui::shell_demo
