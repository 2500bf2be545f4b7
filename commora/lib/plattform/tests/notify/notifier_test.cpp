// Desktop notifications through libnotify, against a notification server of the test's own on
// a private session bus. A program of its own: the process keeps its first session bus.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/eventually.h"
#include "plattform/gui/services.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

using Clock = std::chrono::steady_clock;
using plattform::ErrorKind;

constexpr const char* SERVER_XML = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// A dbus-daemon of the test's own, with no services to start: what answers is what the test
// puts on it.
class PrivateBus {
 public:
  PrivateBus() {
    address = "unix:path=" + (folder_.path / "bus").string();
    testsupport::spit(folder_.path / "bus.conf",
                      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>" + address + "</listen><auth>EXTERNAL</auth>"
                      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    const std::string config = "--config-file=" + (folder_.path / "bus.conf").string();
    GError* err = nullptr;
    daemon_ = g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, &err, "dbus-daemon", config.c_str(), "--nofork", "--nopidfile",
                               nullptr);
    if (err != nullptr) g_error_free(err);
    // The daemon is up once its socket is there.
    if (daemon_ != nullptr) testsupport::eventually([&] { return std::filesystem::exists(folder_.path / "bus"); });
  }
  ~PrivateBus() {
    if (daemon_ == nullptr) return;
    g_subprocess_force_exit(daemon_);
    g_subprocess_wait(daemon_, nullptr, nullptr);
    g_object_unref(daemon_);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool up() const { return daemon_ != nullptr && std::filesystem::exists(folder_.path / "bus"); }

  std::string address;

 private:
  testsupport::TempDir folder_{"notify-bus", "/tmp"};  // socket paths have a short limit
  GSubprocess* daemon_ = nullptr;
};

// The notification server: owns org.freedesktop.Notifications on the bus, notes every
// notification; while `hold` is set it leaves Notify unanswered, as a hung server does.
class FakeServer {
 public:
  struct Note {
    std::string app, summary, body;
  };

  explicit FakeServer(const std::string& address) : context_(g_main_context_new()) {
    std::promise<bool> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, address, ready = std::move(ready)]() mutable {
      g_main_context_push_thread_default(context_);
      loop_ = g_main_loop_new(context_, FALSE);
      ready.set_value(connect(address));
      g_main_loop_run(loop_);
      release_held();
      if (bus_ != nullptr) {
        if (registration_ != 0) g_dbus_connection_unregister_object(bus_, registration_);
        g_dbus_connection_close_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
      }
      g_main_loop_unref(loop_);
      g_main_context_pop_thread_default(context_);
    });
    owned = started.get();
  }
  ~FakeServer() {
    g_main_context_invoke(
        context_, [](gpointer loop) -> gboolean { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return G_SOURCE_REMOVE; },
        loop_);
    thread_.join();
    g_main_context_unref(context_);
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  std::vector<Note> notes() {
    std::lock_guard lock(mutex_);
    return notes_;
  }

  bool owned = false;
  std::atomic<bool> hold{false};

 private:
  bool connect(const std::string& address) {
    GError* err = nullptr;
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &err);
    if (bus_ == nullptr) {
      g_error_free(err);
      return false;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(SERVER_XML, nullptr);
    static const GDBusInterfaceVTable vtable = {&FakeServer::call, nullptr, nullptr, {}};
    registration_ = g_dbus_connection_register_object(bus_, "/org/freedesktop/Notifications", node->interfaces[0],
                                                      &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* reply = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (reply == nullptr) return false;
    guint32 answer = 0;
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
    return registration_ != 0 && answer == 1;  // the primary owner
  }

  static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* args,
                   GDBusMethodInvocation* invocation, gpointer self_ptr) {
    auto* self = static_cast<FakeServer*>(self_ptr);
    const std::string m = method;
    if (m == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "tarvolo", "1", "1.2"));
    } else if (m == "GetCapabilities") {
      const gchar* caps[] = {"body", "body-markup"};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (m == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      g_variant_get(args, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr, nullptr, nullptr);
      std::lock_guard lock(self->mutex_);
      self->notes_.push_back({app, summary, body});
      if (self->hold) {
        self->held_.push_back(invocation);
        return;
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", static_cast<guint32>(self->notes_.size())));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  void release_held() {
    std::lock_guard lock(mutex_);
    for (GDBusMethodInvocation* i : held_)
      g_dbus_method_invocation_return_dbus_error(i, "org.freedesktop.DBus.Error.Failed", "stopped");
    held_.clear();
  }

  GMainContext* context_;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  GDBusConnection* bus_ = nullptr;
  guint registration_ = 0;
  std::mutex mutex_;
  std::vector<Note> notes_;
  std::vector<GDBusMethodInvocation*> held_;
};

// How long a call took and what it gave.
struct Timed {
  tl::expected<void, plattform::Error> result;
  Clock::duration took;
};

Timed timed_notify(plattform::gui::Notifier& n, const std::string& title, const std::string& body) {
  const auto start = Clock::now();
  auto result = n.notify(title, body);
  return {std::move(result), Clock::now() - start};
}

// The stages share the process's one session bus connection, so they run in this order in one test.
TEST(LibnotifyNotifier, ReachesTheServerOnTheSessionBusAndFailsInBoundedTime) {
  TESTSUPPORT_NEEDS(testsupport::have("dbus-daemon")) << "dbus-daemon is not installed";
  testsupport::EnvGuard env;
  testsupport::TempDir nowhere("notify-none", "/tmp");
  const std::string no_bus = "unix:path=" + (nowhere.path / "bus").string();
  env.set("DBUS_SESSION_BUS_ADDRESS", no_bus.c_str());
  env.set("DISPLAY", nullptr);  // a notification needs the bus, not a display
  env.set("WAYLAND_DISPLAY", nullptr);
  auto notifier = plattform::gui::make_libnotify_notifier("Tarvolo test");

  {
    SCOPED_TRACE("no session bus");
    const Timed t = timed_notify(*notifier, "Neue Mail", "Hallo");
    ASSERT_FALSE(t.result);
    EXPECT_EQ(t.result.error().kind, ErrorKind::Unavailable);
    EXPECT_LT(t.took, std::chrono::seconds(5));
  }

  PrivateBus bus;
  ASSERT_TRUE(bus.up()) << "dbus-daemon did not start";
  env.set("DBUS_SESSION_BUS_ADDRESS", bus.address.c_str());
  {
    SCOPED_TRACE("a bus without a notification server");
    const Timed t = timed_notify(*notifier, "Neue Mail", "Hallo");
    ASSERT_FALSE(t.result);
    EXPECT_EQ(t.result.error().kind, ErrorKind::Unavailable);
    EXPECT_LT(t.took, std::chrono::seconds(5));
  }

  FakeServer server(bus.address);
  ASSERT_TRUE(server.owned) << "the fake server did not get the notification name";
  {
    SCOPED_TRACE("the server shows it: the title as written, the body's markup escaped");
    const std::string title = "Neue Mail von \"Anna\" <anna@example.org> & Co.";
    const Timed t = timed_notify(*notifier, title, "<b>Hallo</b> & tschüss, Ağaç Żółw");
    ASSERT_TRUE(t.result) << t.result.error().message;
    const auto notes = server.notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].app, "Tarvolo test");
    EXPECT_EQ(notes[0].summary, title);
    EXPECT_EQ(notes[0].body, "&lt;b&gt;Hallo&lt;/b&gt; &amp; tschüss, Ağaç Żółw");
  }

  server.hold = true;
  {
    SCOPED_TRACE("a server that does not answer costs a bounded wait, and the next call fails at once");
    const Timed first = timed_notify(*notifier, "Termin", "in 5 Minuten");
    ASSERT_FALSE(first.result);
    EXPECT_EQ(first.result.error().kind, ErrorKind::Unavailable);
    EXPECT_GE(first.took, std::chrono::seconds(1));
    EXPECT_LT(first.took, std::chrono::seconds(10));
    const Timed next = timed_notify(*notifier, "Termin", "jetzt");
    ASSERT_FALSE(next.result);
    EXPECT_EQ(next.result.error().kind, ErrorKind::Unavailable);
    EXPECT_LT(next.took, std::chrono::milliseconds(500));
    EXPECT_EQ(server.notes().size(), 2u);  // the second never went out
  }
  // Leaving the scope stops the server and then the bus: the program lives on without them.
}

}  // namespace
