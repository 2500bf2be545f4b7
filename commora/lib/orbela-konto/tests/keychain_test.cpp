// The keyring through the Secret Service of a real gnome-keyring on the test's own bus:
// what we keep is what secret-tool finds, and a locked, absent or hanging keyring is
// "unavailable", never "nothing saved".
#include <libsecret/secret.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "konto/store.h"
#include "plattform/base64.h"
#include "plattform/process.h"
#include "support.h"

namespace konto::store {
namespace {

const Saved ADA{"u1", "ada@example.org", "Ada", "acc-1", "ref-1", 1900000000};

std::string secret_tool_lookup(const std::string& account) {
  auto r = plattform::run_process({"secret-tool", "lookup", "service", "Orbela", "account", account});
  return r && r->ok() ? r->out : "<none>";
}

std::string probe(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv{KONTO_PROBE};
  argv.insert(argv.end(), args.begin(), args.end());
  plattform::ProcessOptions opt;
  opt.env_set = env;
  opt.timeout = std::chrono::seconds(20);
  auto r = plattform::run_process(argv, opt);
  return r ? r->out : "<failed: " + r.error().message + ">";
}

// Locking needs no password; unlocking without a prompt goes through gnome-keyring's own
// interface with the password the test keyring was made with, as a login would.
void unlock_keyring() {
  GError* err = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  ASSERT_NE(bus, nullptr);
  GVariant* opened = g_dbus_connection_call_sync(
      bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "OpenSession",
      g_variant_new("(sv)", "plain", g_variant_new_string("")), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &err);
  ASSERT_NE(opened, nullptr) << err->message;
  GVariant* out = nullptr;
  const char* session = nullptr;
  g_variant_get(opened, "(v&o)", &out, &session);
  const guchar password[] = {'t', 'e', 's', 't'};
  GVariant* secret = g_variant_new(
      "(o@ay@ays)", session, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, nullptr, 0, 1),
      g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, password, sizeof password, 1), "text/plain");
  GVariant* done = g_dbus_connection_call_sync(
      bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
      "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
      g_variant_new("(o@(oayays))", "/org/freedesktop/secrets/collection/login", secret), nullptr,
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &err);
  ASSERT_NE(done, nullptr) << err->message;
  g_variant_unref(done);
  g_variant_unref(out);
  g_variant_unref(opened);
  g_object_unref(bus);
}

void lock_default_collection() {
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  ASSERT_NE(service, nullptr);
  SecretCollection* coll =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, nullptr);
  ASSERT_NE(coll, nullptr);
  GList* objects = g_list_append(nullptr, coll);
  GError* err = nullptr;
  secret_service_lock_sync(service, objects, nullptr, nullptr, &err);
  ASSERT_EQ(err, nullptr) << err->message;
  g_list_free(objects);
  g_object_unref(coll);
  g_object_unref(service);
}

TEST(Keychain, KeepsWhatSecretToolFindsAndForgetsIt) {
  Keychain kc;
  const std::string server = "https://orbela.example.org";
  auto none = kc.load(server);
  ASSERT_TRUE(none) << none.error().message;
  EXPECT_EQ(*none, std::nullopt);
  ASSERT_TRUE(kc.save(server, ADA));
  EXPECT_EQ(secret_tool_lookup(server), ADA.encode());
  EXPECT_EQ(konto::testing::must_load(kc, server), ADA);
  Saved newer = ADA;
  newer.access = "acc-2";
  ASSERT_TRUE(kc.save(server, newer));
  EXPECT_EQ(konto::testing::must_load(kc, server), newer);  // replaced, not a second item
  EXPECT_EQ(secret_tool_lookup(server), newer.encode());
  EXPECT_EQ(konto::testing::must_load(kc, "https://other.example.org"), std::nullopt);
  ASSERT_TRUE(kc.remove(server));
  EXPECT_EQ(konto::testing::must_load(kc, server), std::nullopt);
  EXPECT_EQ(secret_tool_lookup(server), "<none>");
  EXPECT_TRUE(kc.remove(server));  // a missing item is no error
}

TEST(Keychain, ItemsWrittenByOthersAreReadWithTheDecoderRules) {
  Keychain kc;
  auto store = [](const std::string& account, const std::string& secret) {
    plattform::ProcessOptions opt;
    opt.input = secret;
    auto r = plattform::run_process({"secret-tool", "store", "--label=Orbela", "service", "Orbela", "account", account}, opt);
    ASSERT_TRUE(r && r->ok());
  };
  store("https://a.example.org", "kein base64!");
  EXPECT_EQ(konto::testing::must_load(kc, "https://a.example.org"), std::nullopt);
  // JSON without a refresh token is no sign-in.
  store("https://b.example.org", plattform::base64::encode(R"({"user_id":"u"})"));
  EXPECT_EQ(konto::testing::must_load(kc, "https://b.example.org"), std::nullopt);
  store("https://c.example.org", " " + ADA.encode() + "\n");
  EXPECT_EQ(konto::testing::must_load(kc, "https://c.example.org"), ADA);
}

TEST(Keychain, AnAddressWithABlankIsRefusedAtOnce) {
  Keychain kc;
  for (const char* bad : {"https://a b", "https://a\"b", "https://a'b", "https://a\xC2\xA0" "b"}) {
    auto r = kc.save(bad, ADA);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "Orbela's address can't be kept in the keychain.");
  }
}

TEST(Keychain, ALockedKeyringIsUnavailableNotEmpty) {
  Keychain kc;
  const std::string server = "https://locked.example.org";
  ASSERT_TRUE(kc.save(server, ADA));
  lock_default_collection();
  auto loaded = kc.load(server);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().kind, plattform::ErrorKind::Unavailable);
  auto missing = kc.load("https://never.example.org");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, plattform::ErrorKind::Unavailable);
  auto saved = kc.save(server, ADA);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, "Couldn't keep the sign-in in the keychain.");
  EXPECT_FALSE(kc.remove(server));
  unlock_keyring();
  auto again = kc.load(server);
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(*again, ADA);  // nothing was lost
}

TEST(Keychain, NoSecretServiceIsUnavailable) {
  // A bus address where nothing listens, in a process of its own.
  EXPECT_EQ(probe({"load", "https://x.example.org", "5000"}, {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"}),
            "unavailable\n");
}

TEST(Keychain, AKeyringThatDoesNotAnswerTimesOut) {
  konto::testing::TempDir t;
  std::string path = (t / "bus").string();
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 4), 0);  // accepts connections and never answers
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(probe({"load", "https://x.example.org", "300"}, {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + path}),
            "unavailable\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ::close(fd);
}

}  // namespace
}  // namespace konto::store

namespace konto::store {
namespace {

TEST(Keychain, ManyThreadsAtOnce) {
  Keychain kc;
  ASSERT_TRUE(kc.save("https://viele.example.org", ADA));
  std::atomic<int> failures{0};
  std::string last;
  std::mutex m;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10; ++i) {
        auto r = kc.load("https://viele.example.org");
        if (!r || !*r) {
          ++failures;
          std::lock_guard l(m);
          last = r ? "none" : r.error().message;
        }
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0) << last;
}

}  // namespace
}  // namespace konto::store
