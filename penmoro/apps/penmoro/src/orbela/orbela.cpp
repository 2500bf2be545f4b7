// The file-store jobs over the kit's client in the program's words, and the window's client
// with its worker.
#include "orbela/orbela.h"

#include <utility>

#include "i18n/i18n.h"
#include "konto/dateien.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/text.h"
#include "plattform/files.h"
#include "plattform/catalogue.h"

namespace orbela {

namespace {

using Json = nlohmann::json;

constexpr std::string_view NO_CONNECTION = "No connection to Orbela.";
constexpr std::string_view SIGNED_OUT = "Your Orbela sign-in has ended. Please sign in again.";

const std::string* text_at(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// [SECTION] Requests

plattform::Error account_error(const plattform::Error& e) {
  if (e.kind == plattform::ErrorKind::SignedOut || e.message.empty())
    return plattform::Error{e.kind, std::string(konto_ui::text::account_text(SIGNED_OUT, i18n::lang())),
                            std::string(SIGNED_OUT)};
  return e;
}

const konto::dateien::Store& store() {
  static const konto::dateien::Store s = [] {
    konto::dateien::Words w;
    w.offline = NO_CONNECTION;
    w.status_words = true;
    w.not_json = {};
    w.no_record = {};
    w.account = account_error;
    return konto::dateien::Store{std::string(APP_ID), MAX_TIME, std::move(w)};
  }();
  return s;
}

plattform::Result<konto::http::Response> call(konto::Konto& konto, std::string_view method, std::string_view path,
                                              const konto::http::Headers& extra,
                                              const std::optional<std::string>& body) {
  return store().call(konto, method, path, extra, body);
}

std::string error_text(std::uint16_t status, std::string_view body) {
  // No answer has no status: the text the window shows for an unreachable store.
  if (status == 0 && text_at(konto::http::Response{0, std::string(body)}.json(), "error") == nullptr)
    return std::string(i18n::t(NO_CONNECTION));
  return i18n::words(refusal(status, body));
}

plattform::Error refusal(std::uint16_t status, std::string_view body) {
  return konto::dateien::refusal(plattform::ErrorKind::Refused, {status, std::string(body)}, store().words);
}

plattform::Result<OrbelaFile> upload(konto::Konto& konto, const std::string& bytes, const std::string& name) {
  return store().create(konto, name, bytes);
}

plattform::Result<std::vector<OrbelaFile>> own_list(konto::Konto& konto) { return store().list(konto); }

plattform::Result<konto_ui::client::Opened> download(konto::Konto& konto, OrbelaFile file) {
  return konto_ui::client::open(konto, store(), std::move(file));
}

std::string copy_name(std::string_view name) {
  std::string_view stem(name);
  while (stem.size() >= 5 && stem.substr(stem.size() - 5) == ".docx") stem.remove_suffix(5);
  return plattform::copy_name(stem, i18n::t("Copy (file)"), ".docx");
}

reply::Saved save_now(konto::Konto& konto, const std::string& bytes, const std::string& name,
                      const std::optional<Target>& target, std::uint64_t tag) {
  std::optional<konto::dateien::Target> into;
  if (target) into = konto::dateien::Target{target->id, target->version};
  // The user's version is never dropped because the store refused it: it becomes a new file.
  konto::dateien::Saved s = store().put(konto, into, name, bytes, copy_name(name));
  if (s.conflict) {
    using konto::dateien::Conflict;
    const CopyReason reason = *s.conflict == Conflict::Newer      ? CopyReason::Conflict
                              : *s.conflict == Conflict::ViewOnly ? CopyReason::ViewOnly
                                                                  : CopyReason::Gone;
    return reply::Saved{std::move(s.file), reason, tag};
  }
  // The store took the bytes but sent no record: the file stays, one version on.
  if (target && !s.file && s.file.error().kind == plattform::ErrorKind::Shape)
    return reply::Saved{OrbelaFile{target->id, name, "", target->version + 1}, std::nullopt, tag};
  return reply::Saved{std::move(s.file), std::nullopt, tag};
}

// [SECTION] The client

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx) {
  auto waker = std::make_shared<Waker>(ctx);
  konto.on_change([w = std::weak_ptr<Waker>(waker)] {
    if (auto s = w.lock()) s->wake();
  });
  auto worker = konto_ui::client::Worker<CloudReply>::start(
      konto, waker, [](plattform::Error e) -> CloudReply { return reply::Failed{std::move(e)}; });
  return Orbela{std::move(worker), {}, {}, std::move(konto), 0, std::move(waker)};
}

Orbela Orbela::start(plattform::gui::Context& ctx) {
  konto::Konto k = konto::Konto::start({std::string(APP_ID), std::string(APP_NAME), std::string(APP_VERSION)});
  return with(std::move(k), &ctx);
}

void Orbela::send(std::function<CloudReply(konto::Konto&)> body, std::function<CloudReply(plattform::Error)> failed) {
  // Without a worker the request is dropped: it must not hold back automatic saves for ever.
  (void)worker.send([body = std::move(body)](konto::Konto& k) -> std::optional<CloudReply> { return body(k); },
                    std::move(failed));
  pending = worker.pending();
}

void Orbela::list() {
  send([](konto::Konto& k) -> CloudReply { return reply::OwnList{own_list(k)}; },
       [](plattform::Error e) -> CloudReply { return reply::OwnList{tl::unexpected(std::move(e))}; });
  // A shared list that fails is an empty one, however it fails.
  send(
      [](konto::Konto& k) -> CloudReply {
        TeilenNetz netz(k);
        auto got = konto_ui::teilen::geteilt_laden(netz, APP_ID);
        return reply::SharedList{got ? std::move(*got) : std::vector<konto_ui::teilen::Geteilt>{}};
      },
      [](plattform::Error) -> CloudReply { return reply::SharedList{}; });
}

void Orbela::open(const OrbelaFile& file) {
  send([file](konto::Konto& k) -> CloudReply { return reply::Opened{download(k, file)}; },
       [](plattform::Error e) -> CloudReply { return reply::Opened{tl::unexpected(std::move(e))}; });
}

void Orbela::save(std::string bytes, std::string name, std::optional<Target> target, std::uint64_t tag) {
  send(
      [bytes = std::move(bytes), name = std::move(name), target = std::move(target), tag](konto::Konto& k) -> CloudReply {
        return save_now(k, bytes, name, target, tag);
      },
      [tag](plattform::Error e) -> CloudReply { return reply::Saved{tl::unexpected(std::move(e)), std::nullopt, tag}; });
}

std::vector<CloudReply> Orbela::poll() {
  std::vector<CloudReply> out = worker.take();
  pending = worker.pending();
  for (const CloudReply& r : out) {
    if (const auto* own = std::get_if<reply::OwnList>(&r); own != nullptr && own->files)
      mine = *own->files;
    else if (const auto* sh = std::get_if<reply::SharedList>(&r))
      shared = sh->files;
  }
  return out;
}

bool Orbela::signed_in() const { return konto.status().signed_in(); }

konto_ui::SignInHint Orbela::company() const { return konto_ui::sign_in_hint(konto); }

}  // namespace orbela
