// Session tokens: reading a token answer, keeping a session in the keyring and the shared
// note, handing out valid access tokens with one refresh across all programs, sign-out.
#include "inner.h"

namespace konto {

namespace {

constexpr std::string_view SESSION_LOG = "orbela_konto";
constexpr const char* SESSION_ENDED = "Your Orbela sign-in has ended. Please sign in again.";
constexpr const char* NOT_KEPT_LOG = "orbela: the sign-in lasts for this run only: {}";

const nlohmann::json* at(const nlohmann::json& j, const char* pointer) {
  const nlohmann::json* cur = &j;
  std::string_view p(pointer);
  while (!p.empty()) {
    p.remove_prefix(1);
    auto slash = p.find('/');
    std::string key(p.substr(0, slash));
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(key);
    if (it == cur->end()) return nullptr;
    cur = &*it;
    p = slash == std::string_view::npos ? std::string_view() : p.substr(slash);
  }
  return cur;
}

std::optional<std::int64_t> int64_of(const nlohmann::json* v) {
  if (!v || !v->is_number_integer()) return std::nullopt;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  return v->get<std::int64_t>();
}

}  // namespace

std::optional<store::Saved> Inner::session_of(const nlohmann::json& answer,
                                              const std::optional<store::Saved>& previous) {
  store::Saved s;
  if (auto e = int64_of(answer.is_object() ? at(answer, "/expires_at") : nullptr)) {
    s.expires_at = *e;
  } else {
    std::int64_t in = int64_of(answer.is_object() ? at(answer, "/expires_in") : nullptr).value_or(300);
    s.expires_at = now_seconds() + in;
  }
  bool same = false;
  const auto* uid = at(answer, "/user/id");
  if (uid && uid->is_string()) {
    s.user_id = uid->get<std::string>();
    if (s.user_id.empty()) return std::nullopt;
    same = previous && previous->user_id == s.user_id;
  } else if (previous && !previous->user_id.empty()) {
    s.user_id = previous->user_id;
    same = true;
  } else {
    return std::nullopt;
  }
  const auto* email = at(answer, "/user/email");
  if (email && email->is_string()) s.email = email->get<std::string>();
  else if (same) s.email = previous->email;
  const auto* full = at(answer, "/user/user_metadata/full_name");
  if (full && full->is_string() && !text::blank(full->get_ref<const std::string&>())) s.name = full->get<std::string>();
  else if (same) s.name = previous->name;
  const auto* access = at(answer, "/access_token");
  if (!access || !access->is_string()) return std::nullopt;
  s.access = access->get<std::string>();
  const auto* refresh = at(answer, "/refresh_token");
  if (!refresh || !refresh->is_string() || refresh->get_ref<const std::string&>().empty()) return std::nullopt;
  s.refresh = refresh->get<std::string>();
  return s;
}

tl::expected<void, Error> Inner::keep(const store::Saved& session) {
  std::string srv = server();
  if (auto saved = secrets->save(srv, session); !saved) {
    // Without a keyring the sign-in still works until the program ends. It is written
    // nowhere, not even as the shared note: no other program could use it.
    log::warn(SESSION_LOG, NOT_KEPT_LOG, saved.error().message);
    std::lock_guard lock(mutex);
    state.memory = session;
    state.token = session.access;
    state.token_expires = session.expires_at;
    state.rejected_token.reset();
    return {};
  }
  std::lock_guard lock(mutex);
  state.memory.reset();
  store::Note note{session.user_id, session.email, session.name};
  auto notes = store::read_notes(dir);
  auto it = notes.find(srv);
  if (it == notes.end() || !(it->second == note)) {
    if (auto w = store::write_note(dir, srv, note); !w)
      log::warn(SESSION_LOG, "orbela: couldn't note the sign-in: {}", w.error().message);
  }
  if (auto w = store::write_signed_out(dir, srv, false); !w)
    log::warn(SESSION_LOG, "orbela: couldn't note the sign-in: {}", w.error().message);
  state.notes_seen = store::note_bytes(dir);
  state.token = session.access;
  state.token_expires = session.expires_at;
  state.rejected_token.reset();
  return {};
}

void Inner::lost(bool remove_note) {
  {
    std::lock_guard lock(mutex);
    // The note goes under the main lock together with `notes_seen`, so that the watcher
    // never takes our own removal for another program's sign-out (and drops the problem).
    if (remove_note) (void)store::write_note(dir, server(), std::nullopt);
    state.notes_seen = store::note_bytes(dir);
    state.token.reset();
    state.memory.reset();
    if (state.status.kind == Status::Kind::SignedIn) {
      state.status = Status{};
      state.problem = SESSION_ENDED;
      state.events.push_back({Event::Kind::SignedOut, false});
    }
  }
  changed();
}

tl::expected<std::string, Error> Konto::access_token() {
  Inner& k = *inner_;
  auto fresh = [&]() -> std::optional<std::string> {
    const auto& s = k.state;
    if (s.token && s.token_expires - now_seconds() > 60 && s.token != s.rejected_token) return *s.token;
    return std::nullopt;
  };
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind != Status::Kind::SignedIn) return tl::unexpected(Error{ErrorKind::SignedOut, ""});
    if (auto t = fresh()) return *t;
  }
  std::lock_guard refresh(k.refresh);
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind != Status::Kind::SignedIn) return tl::unexpected(Error{ErrorKind::SignedOut, ""});
    if (auto t = fresh()) return *t;
  }
  auto file_lock = store::Lock::take(k.dir);
  std::string srv = k.server();
  std::optional<store::Saved> found;
  {
    std::lock_guard lock(k.mutex);
    found = k.state.memory;
  }
  if (!found) {
    auto loaded = k.secrets->load(srv);
    if (!loaded) {
      // The keyring cannot be asked: that is no sign-out.
      log::warn(SESSION_LOG, "orbela: {}", loaded.error().message);
      return plattform::fail_keyed(ErrorKind::Unavailable, KEYRING_UNUSABLE);
    }
    if (!*loaded) {
      k.lost(true);
      return tl::unexpected(Error{ErrorKind::SignedOut, ""});
    }
    found = **loaded;
  }
  const store::Saved stored = *found;
  std::optional<std::string> rejected;
  {
    std::lock_guard lock(k.mutex);
    rejected = k.state.rejected_token;
  }
  if (stored.expires_at - now_seconds() > 60 && !stored.access.empty() && stored.access != rejected) {
    std::lock_guard lock(k.mutex);
    k.state.token = stored.access;
    k.state.token_expires = stored.expires_at;
    return stored.access;
  }
  auto key = k.anon_key();
  if (!key) return tl::unexpected(key.error());
  auto r = k.request("POST", "/auth/v1/token?grant_type=refresh_token", {{"apikey", *key}},
                     nlohmann::json{{"refresh_token", stored.refresh}}, 30);
  if (!r || r->status >= 500) return tl::unexpected(k.offline(r));
  if (r->status >= 200 && r->status <= 299) {
    if (auto session = k.session_of(r->json(), stored)) {
      auto kept = k.keep(*session);
      if (!kept) return tl::unexpected(kept.error());
      return session->access;
    }
  } else if (r->status == 423) {
    // The service's own words when it gives them.
    if (auto said = r->message()) return plattform::fail_outside(ErrorKind::Refused, *said);
    return plattform::fail_keyed(ErrorKind::Refused, "Orbela has put your account on hold. Open Orbela to release it.");
  } else if (r->status == 429) {
    return plattform::fail_keyed(ErrorKind::Offline, "Orbela is busy. Please try again in a few minutes.");
  }
  log::info(SESSION_LOG, "orbela: session ended ({})", r->describe());
  (void)k.secrets->remove(srv);
  k.lost(true);
  return tl::unexpected(Error{ErrorKind::SignedOut, ""});
}

void Konto::token_rejected(const std::string& token) {
  std::lock_guard lock(inner_->mutex);
  if (inner_->state.token == token) inner_->state.token.reset();
  inner_->state.rejected_token = token;
}

void Konto::sign_out() {
  Inner& k = *inner_;
  auto file_lock = store::Lock::take(k.dir);
  std::string srv = k.server();
  std::optional<store::Saved> session;
  {
    std::lock_guard lock(k.mutex);
    session = k.state.memory;
  }
  if (!session) {
    auto loaded = k.secrets->load(srv);
    if (loaded) session = *loaded;
  }
  // A locked keyring keeps its item for now; the watcher removes it once it can (the
  // server is listed as signed out below).
  (void)k.secrets->remove(srv);
  {
    std::lock_guard lock(k.mutex);
    if (auto w = store::write_note(k.dir, srv, std::nullopt); !w)
      log::warn(SESSION_LOG, "orbela: couldn't note the sign-out: {}", w.error().message);
    if (auto w = store::write_signed_out(k.dir, srv, true); !w)
      log::warn(SESSION_LOG, "orbela: couldn't note the sign-out: {}", w.error().message);
    k.state.notes_seen = store::note_bytes(k.dir);
    abandon(k.state);
    k.state.quiet = false;
    k.state.status = Status{};
    k.state.token.reset();
    k.state.memory.reset();
    k.state.problem.reset();
    k.state.email_hint.reset();
    k.state.events.push_back({Event::Kind::SignedOut, true});
  }
  file_lock.release();
  k.changed();
  if (session) {
    auto strong = inner_;
    spawn("orbela-sign-out", [strong, s = *session] { strong->end_on_server(s); });
  }
}

void Inner::end_on_server(const store::Saved& session) {
  auto key = anon_key();
  if (!key) return;
  std::string token = session.access;
  if (session.expires_at - now_seconds() < 30) {
    auto r = request("POST", "/auth/v1/token?grant_type=refresh_token", {{"apikey", *key}},
                     nlohmann::json{{"refresh_token", session.refresh}}, 30);
    const auto j = r ? r->json() : nlohmann::json();
    if (r && r->status >= 200 && r->status <= 299 && j.is_object() && j.contains("access_token") && j["access_token"].is_string())
      token = j["access_token"].get<std::string>();
  }
  auto r = request("POST", "/auth/v1/logout?scope=local", {{"apikey", *key}, {"Authorization", "Bearer " + token}},
                   nlohmann::json::object(), 30);
  if (!r) log::info(SESSION_LOG, "orbela: sign-out on the server: {}", r.error().message);
  else if (r->status < 200 || r->status > 299) log::info(SESSION_LOG, "orbela: sign-out on the server: {}", r->describe());
}

}  // namespace konto
