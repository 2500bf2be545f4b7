// A window's keys and clipboard events become queued commands: shortcuts by the table, the
// toolkit's clipboard events, and Ctrl+V released while the pasteboard holds no text.
#include <gtest/gtest.h>

#include "app/window.h"
#include "command/command.h"
#include "menue/leiste.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace gui = plattform::gui;

std::optional<std::string> CLIPBOARD;
std::optional<std::string> read_clipboard() { return CLIPBOARD; }

class WindowKeys : public testing::Test {
 protected:
  WindowKeys() {
    env_.set("ORBELA_SPRACHE", "de");
    menue::set_clipboard_reader(read_clipboard);
  }
  ~WindowKeys() override { menue::set_clipboard_reader(nullptr); }

  std::vector<std::string> keys(std::vector<gui::Event> events) {
    app::Window w{app::App::with_args({}, tmp_.path / "Slidora")};
    gui::RawInput raw;
    raw.events = std::move(events);
    w.input(ctx_, gui::ViewportId::root(), raw);
    return w.app.key_commands;
  }
  static gui::Event event(gui::Event::Kind k) {
    gui::Event e;
    e.kind = k;
    return e;
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-keys"};
  gui::Context ctx_{[] {}};
};

TEST_F(WindowKeys, ClipboardEventsAndThePasteOnRelease) {
  using V = std::vector<std::string>;
  const gui::Mods ctrl{.ctrl = true};
  EXPECT_EQ(keys({event(gui::Event::Kind::copy), event(gui::Event::Kind::cut)}), (V{command::EDIT_COPY, command::EDIT_CUT}));

  // Only shapes on the pasteboard: the release pastes.
  CLIPBOARD.reset();
  EXPECT_EQ(keys({gui::Event::key_event(gui::Key::v, false, ctrl)}), V{command::EDIT_PASTE});
  CLIPBOARD = "";
  EXPECT_EQ(keys({gui::Event::key_event(gui::Key::v, false, ctrl)}), V{command::EDIT_PASTE});
  // Text on it: the toolkit's paste event pastes, the release does nothing.
  CLIPBOARD = "Hallo";
  EXPECT_EQ(keys({event(gui::Event::Kind::paste), gui::Event::key_event(gui::Key::v, false, ctrl)}), V{command::EDIT_PASTE});
  CLIPBOARD.reset();
  EXPECT_EQ(keys({gui::Event::key_event(gui::Key::v, false, {.ctrl = true, .shift = true})}), V{});
  EXPECT_EQ(keys({gui::Event::key_event(gui::Key::v, false, {.alt = true, .ctrl = true})}), V{});
}

}  // namespace
