// The keyring through libsecret. Each call runs on a worker thread with a cancellable and
// a deadline, so that a keyring that hangs cannot hang the program. Nothing here unlocks
// or prompts: a locked or missing keyring is reported as Unavailable.
#include <libsecret/secret.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "konto/store.h"
#include "text.h"

namespace konto::store {

namespace {

constexpr std::string_view LOG = "orbela_konto::store";

const SecretSchema SCHEMA = {
    "org.tarvolo.Orbela",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

template <class T>
struct Unref {
  void operator()(T* p) const { if (p) g_object_unref(p); }
};
template <class T>
using GPtr = std::unique_ptr<T, Unref<T>>;

struct GErrorPtr {
  GError* e = nullptr;
  ~GErrorPtr() { if (e) g_error_free(e); }
  std::string text() const { return e && e->message ? e->message : "unknown error"; }
};

plattform::Error unavailable(std::string why) {
  return plattform::keyed_error(plattform::ErrorKind::Unavailable, "the keyring is unavailable: {}", {std::move(why)});
}

// The collection refers to its service without holding it, so both travel together.
struct Opened {
  GPtr<SecretService> service;
  GPtr<SecretCollection> coll;
  SecretCollection* get() const { return coll.get(); }
};

// The default collection, unlocked; else why not.
plattform::Result<Opened> open_default(GCancellable* cancel) {
  GErrorPtr err;
  // A service object of our own per call: the shared one caches the locked state and
  // learns of changes only through a main loop that nobody runs here.
  GPtr<SecretService> service(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, cancel, &err.e));
  if (!service) return tl::unexpected(unavailable(err.text()));
  GPtr<SecretCollection> coll(secret_collection_for_alias_sync(
      service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel, &err.e));
  if (!coll) return tl::unexpected(unavailable(err.e ? err.text() : "there is no default keyring"));
  if (secret_collection_get_locked(coll.get())) return tl::unexpected(unavailable("it is locked"));
  return Opened{std::move(service), std::move(coll)};
}

GHashTable* attributes(const std::string& server) {
  GHashTable* a = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(a, const_cast<char*>("service"), const_cast<char*>("Orbela"));
  g_hash_table_insert(a, const_cast<char*>("account"), const_cast<char*>(server.c_str()));
  return a;
}

// The items of this server in the unlocked default collection.
plattform::Result<GList*> find(SecretCollection* coll, const std::string& server, bool secrets,
                               GCancellable* cancel) {
  GErrorPtr err;
  GHashTable* attrs = attributes(server);
  int flags = SECRET_SEARCH_ALL | (secrets ? SECRET_SEARCH_LOAD_SECRETS : 0);
  GList* items = secret_collection_search_sync(coll, &SCHEMA, attrs, static_cast<SecretSearchFlags>(flags),
                                               cancel, &err.e);
  g_hash_table_unref(attrs);
  if (err.e) return tl::unexpected(unavailable(err.text()));
  return items;
}

// Runs `work` on its own thread; after `timeout` the call is cancelled and reported as
// unavailable. The thread keeps only shared state, so it may finish after we returned.
template <class T>
plattform::Result<T> with_deadline(std::chrono::milliseconds timeout,
                                   std::function<plattform::Result<T>(GCancellable*)> work) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    std::optional<plattform::Result<T>> result;
    GCancellable* cancel = g_cancellable_new();
    ~Shared() { g_object_unref(cancel); }
  };
  auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, work = std::move(work)] {
      auto r = work(shared->cancel);
      std::lock_guard lock(shared->m);
      shared->result = std::move(r);
      shared->cv.notify_all();
    }).detach();
  } catch (const std::exception& e) {
    return tl::unexpected(unavailable(e.what()));
  }
  std::unique_lock lock(shared->m);
  if (!shared->cv.wait_for(lock, timeout, [&] { return shared->result.has_value(); })) {
    g_cancellable_cancel(shared->cancel);
    return tl::unexpected(unavailable("it did not answer in time"));
  }
  return std::move(*shared->result);
}

}  // namespace

plattform::Result<std::optional<Saved>> Keychain::load(const std::string& server) {
  return with_deadline<std::optional<Saved>>(timeout_, [server](GCancellable* cancel)
                                                           -> plattform::Result<std::optional<Saved>> {
    auto coll = open_default(cancel);
    if (!coll) return tl::unexpected(coll.error());
    auto items = find(coll->get(), server, true, cancel);
    if (!items) return tl::unexpected(items.error());
    std::optional<Saved> out;
    bool locked = false;
    for (GList* l = *items; l; l = l->next) {
      auto* item = static_cast<SecretItem*>(l->data);
      if (secret_item_get_locked(item)) { locked = true; continue; }
      SecretValue* value = secret_item_get_secret(item);
      if (!value) continue;
      gsize len = 0;
      const gchar* bytes = secret_value_get(value, &len);
      out = Saved::decode(plattform::repair_utf8(std::string_view(bytes, len)));
      secret_value_unref(value);
      break;
    }
    g_list_free_full(*items, g_object_unref);
    if (!out && locked) return tl::unexpected(unavailable("it is locked"));
    return out;
  });
}

plattform::Result<void> Keychain::save(const std::string& server, const Saved& saved) {
  if (text::has_space(server) || server.find_first_of("\"'") != std::string::npos)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "Orbela's address can't be kept in the keychain.");
  std::string secret = saved.encode();
  auto done = with_deadline<bool>(timeout_, [server, secret](GCancellable* cancel) -> plattform::Result<bool> {
    auto coll = open_default(cancel);
    if (!coll) return tl::unexpected(coll.error());
    GErrorPtr err;
    SecretValue* value = secret_value_new(secret.c_str(), static_cast<gssize>(secret.size()), "text/plain");
    GHashTable* attrs = attributes(server);
    GPtr<SecretItem> item(secret_item_create_sync(coll->get(), &SCHEMA, attrs, "Orbela", value,
                                                  SECRET_ITEM_CREATE_REPLACE, cancel, &err.e));
    g_hash_table_unref(attrs);
    secret_value_unref(value);
    if (!item) return plattform::fail_outside(plattform::ErrorKind::Failed, err.text());  // the keyring's own words
    return true;
  });
  if (!done) {
    log::warn(LOG, "orbela: keychain: {}", done.error().message);
    return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "Couldn't keep the sign-in in the keychain.");
  }
  return {};
}

plattform::Result<void> Keychain::remove(const std::string& server) {
  auto done = with_deadline<bool>(timeout_, [server](GCancellable* cancel) -> plattform::Result<bool> {
    auto coll = open_default(cancel);
    if (!coll) return tl::unexpected(coll.error());
    auto items = find(coll->get(), server, false, cancel);
    if (!items) return tl::unexpected(items.error());
    std::optional<plattform::Error> failed;
    for (GList* l = *items; l; l = l->next) {
      GErrorPtr err;
      if (!secret_item_delete_sync(static_cast<SecretItem*>(l->data), cancel, &err.e))
        failed = plattform::outside_words(plattform::ErrorKind::Failed, err.text());
    }
    g_list_free_full(*items, g_object_unref);
    if (failed) return tl::unexpected(*failed);
    return true;
  });
  if (!done) return tl::unexpected(done.error());
  return {};
}

}  // namespace konto::store
