// The mail editor's tests share one state over the demonstration office, with a scripted
// backend in front of it and the office's store at hand to see what the service holds.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "scripted_backend.h"
#include "testsupport/eventually.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::compose_fixture {

using harness::at;

class Fixture : public testing::Test {
 protected:
  void SetUp() override {
    auto demo = demo::Demo::sample();
    store = demo->store();
    app = MailApp::make(std::make_unique<scripted::Backend>(script, std::move(demo)),
                        harness::services(machine, nullptr), Prefs{}, [] {}, harness::epoch, harness::quick());
    ASSERT_TRUE(until([&] { return app->start.has_value(); }));
    ASSERT_TRUE(settled());
  }
  void TearDown() override {
    script->close();
    app.reset();
  }
  bool until(const std::function<bool()>& done, double seconds = 0) { return harness::steps_until(*app, done, at(seconds)); }
  bool settled(double seconds = 0) { return harness::settles(*app, at(seconds)); }
  std::optional<model::Draft> on_service(const std::string& id) {
    std::lock_guard hold(store->lock);
    for (const model::Draft& d : store->state.drafts)
      if (d.id == id) return d;
    return std::nullopt;
  }
  // A change typed at `seconds`, as the editor window stamps it.
  void type(const std::string& text, double seconds) {
    app->compose->draft.text = text;
    app->compose->edited = true;
    app->compose->changed_at = seconds;
  }

  std::shared_ptr<scripted::Script> script = std::make_shared<scripted::Script>();
  std::shared_ptr<harness::Machine> machine = std::make_shared<harness::Machine>();
  std::shared_ptr<demo::Store> store;
  std::unique_ptr<MailApp> app;
};

}  // namespace postiva::ui::compose_fixture
