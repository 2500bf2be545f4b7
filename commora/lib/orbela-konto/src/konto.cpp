// The account handle: construction, the state queries, the watcher of the shared files and
// the rules that turn a change of those files into a change of status.
#include <pthread.h>

#include <cstdlib>

#include "inner.h"
#include "plattform/files.h"
#include "plattform/utf8.h"

namespace konto {

namespace {

constexpr std::string_view ACCOUNT_LOG = "orbela_konto";

std::string settings_bytes(const std::filesystem::path& dir) {
  auto b = plattform::read_file(dir / "orbela.json", 16 << 20);
  return b ? *b : std::string();
}

plattform::Lang lang_of_code(std::string_view code) {
  if (code.size() < 2) return plattform::Lang::En;
  if (code.size() > 2 && (static_cast<unsigned char>(code[2]) & 0xC0) == 0x80) return plattform::Lang::En;
  std::string two = text::lower_ascii(code.substr(0, 2));
  if (two == "de") return plattform::Lang::De;
  if (two == "tr") return plattform::Lang::Tr;
  if (two == "pl") return plattform::Lang::Pl;
  return plattform::Lang::En;
}

plattform::Lang lang_of_environment() {
  const char* v = std::getenv("LANG");
  if (!v || !plattform::valid_utf8(v)) return plattform::Lang::En;
  return lang_of_code(v);
}

void watch(std::weak_ptr<Inner> weak, std::shared_ptr<Inner::Stop> stop, std::chrono::milliseconds tick) {
  name_thread("orbela-konto");
  if (auto k = weak.lock()) {
    k->reconcile();
    ++k->watched;
  }
  while (stop->sleep(tick)) {
    auto k = weak.lock();
    if (!k) return;
    std::string settings = settings_bytes(k->dir);
    bool seen;
    {
      std::lock_guard lock(k->mutex);
      seen = settings == k->state.settings_seen;
    }
    if (!seen) {
      Place place = setting(k->dir, k->fixed_server);
      bool same;
      {
        std::lock_guard lock(k->place_mutex);
        same = place == k->place;
      }
      bool move = false;
      {
        std::lock_guard lock(k->mutex);
        if (same) k->state.settings_seen = settings;
        else if (k->state.status.kind == Status::Kind::SignedOut && !k->state.looking_up) move = true;
      }
      if (move) {
        log::info(ACCOUNT_LOG, "orbela: the Orbela for this computer is now {}", place.server);
        k->switch_to(place);
        std::lock_guard lock(k->mutex);
        k->state.email_hint.reset();
      }
    }
    std::string notes = store::note_bytes(k->dir);
    bool changed;
    {
      std::lock_guard lock(k->mutex);
      changed = notes != k->state.notes_seen;
    }
    if (changed) k->note_changed(notes);
    ++k->watched;
  }
}

}  // namespace

std::int64_t now_seconds() {
  auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return s < 0 ? 0 : static_cast<std::int64_t>(s);
}

void name_thread(const char* name) { ::pthread_setname_np(::pthread_self(), name); }

bool spawn(const char* name, std::function<void()> body, std::string* error) {
  try {
    std::thread([name, body = std::move(body)] {
      name_thread(name);
      body();
    }).detach();
    return true;
  } catch (const std::system_error& e) {
    if (error) *error = e.what();
    return false;
  }
}

void abandon(State& s) {
  if (s.pending && s.pending->handover.cancel) s.pending->handover.cancel->store(true);
  s.pending.reset();
}

Inner::~Inner() {
  {
    std::lock_guard lock(stop->m);
    stop->stopping = true;
  }
  stop->cv.notify_all();
  abandon(state);
  if (watcher.joinable()) {
    if (watcher.get_id() == std::this_thread::get_id()) watcher.detach();
    else watcher.join();
  }
}

// [SECTION] Construction

Konto Konto::start(AppInfo app, std::optional<std::string> server) {
  Options opt;
  opt.server = std::move(server);
  const char* way = std::getenv("ORBELA_SIGN_IN");
  opt.prefer_app = !(way && plattform::valid_utf8(way) && text::lower_ascii(way) == "browser");
  opt.auto_sign_in = true;
  if (auto lookup = lookup_address(std::getenv("ORBELA_LEITSTAND"), std::getenv("ORBELA_SERVER")))
    opt.lookup = std::move(*lookup);
  return in_dir(std::move(app), store::shared_dir(), std::make_shared<store::Keychain>(), std::move(opt));
}

Konto Konto::in_dir(AppInfo app, std::filesystem::path dir, std::shared_ptr<store::Secrets> secrets, Options options) {
  auto k = std::make_shared<Inner>();
  k->dir = std::move(dir);
  k->secrets = std::move(secrets);
  k->app = std::move(app);
  k->opener = options.opener;
  k->prefer_app = options.prefer_app;
  k->place = setting(k->dir, options.server);
  k->fixed_server = options.server;
  k->lookup = options.lookup.empty() ? std::string(DEFAULT_LOOKUP) : options.lookup;
  k->state.lang = lang_of_environment();
  k->state.notes_seen = store::note_bytes(k->dir);
  auto notes = store::read_notes(k->dir);
  if (auto it = notes.find(k->place.server); it != notes.end()) {
    k->state.status = Status{Status::Kind::SignedIn, false,
                             Account{it->second.user_id, it->second.email, it->second.name}};
  }
  k->state.settings_seen = settings_bytes(k->dir);
  k->options = options;
  try {
    k->watcher = std::thread(watch, std::weak_ptr<Inner>(k), k->stop, options.tick);
  } catch (const std::system_error& e) {
    log::warn(ACCOUNT_LOG, "orbela: couldn't watch the shared sign-in: {}", e.what());
  }
  Konto handle(k);
  if (options.auto_sign_in) {
    std::weak_ptr<Inner> weak = k;
    auto stop = k->stop;
    auto delay = options.auto_delay;
    std::string err;
    if (!spawn("orbela-auto", [weak, stop, delay] {
          if (!stop->sleep(delay)) return;
          if (auto inner = weak.lock()) Konto(inner).auto_sign_in();
        }, &err))
      log::warn(ACCOUNT_LOG, "orbela: couldn't try the sign-in by itself: {}", err);
  }
  return handle;
}

// [SECTION] Queries

Status Konto::status() const {
  std::lock_guard lock(inner_->mutex);
  return inner_->state.status;
}

std::optional<Origin> Konto::origin() const {
  std::lock_guard lock(inner_->place_mutex);
  return inner_->place.origin;
}

std::string Konto::server() const { return inner_->server(); }

std::vector<firma::Firma> Konto::choices() const {
  std::lock_guard lock(inner_->mutex);
  return inner_->state.choices;
}

std::optional<std::string> Konto::problem() const {
  std::lock_guard lock(inner_->mutex);
  return inner_->state.problem;
}

void Konto::clear_problem() {
  std::lock_guard lock(inner_->mutex);
  inner_->state.problem.reset();
}

bool Konto::looking_up() const {
  std::lock_guard lock(inner_->mutex);
  return inner_->state.looking_up;
}

std::string Konto::user_agent() const { return inner_->user_agent(); }

void Konto::set_lang(std::string_view code) { set_lang(lang_of_code(code)); }

void Konto::set_lang(plattform::Lang lang) {
  std::lock_guard lock(inner_->mutex);
  inner_->state.lang = lang;
}

plattform::Lang Konto::lang() const {
  std::lock_guard lock(inner_->mutex);
  return inner_->state.lang;
}

void Konto::on_change(std::function<void()> callback) {
  auto shared = callback ? std::make_shared<std::function<void()>>(std::move(callback)) : nullptr;
  std::lock_guard lock(inner_->callback_mutex);
  inner_->on_change = std::move(shared);
}

std::vector<Event> Konto::take_events() {
  std::lock_guard lock(inner_->mutex);
  return std::exchange(inner_->state.events, {});
}

const std::filesystem::path& Konto::dir() const { return inner_->dir; }
const AppInfo& Konto::app() const { return inner_->app; }

std::string Inner::server() const {
  std::lock_guard lock(place_mutex);
  return place.server;
}

std::string Inner::user_agent() const { return app.name + "/" + app.version + " (Linux)"; }

void Inner::changed() {
  std::shared_ptr<std::function<void()>> cb;
  {
    std::lock_guard lock(callback_mutex);
    cb = on_change;
  }
  if (cb && *cb) (*cb)();
}

// [SECTION] Shared files

void Inner::note_changed(const std::string& bytes) {
  auto notes = store::read_notes(dir);
  std::string srv = server();
  auto it = notes.find(srv);
  {
    std::lock_guard lock(mutex);
    state.notes_seen = bytes;
    if (it == notes.end()) {
      // A sign-in kept in memory has no note; another program's change leaves it alone.
      if (state.status.kind == Status::Kind::SignedIn && !state.memory) {
        state.status = Status{};
        state.token.reset();
        state.events.push_back({Event::Kind::SignedOut, false});
      }
    } else {
      Account account{it->second.user_id, it->second.email, it->second.name};
      bool other = state.status.kind != Status::Kind::SignedIn || state.status.account.user_id != account.user_id;
      state.status = Status{Status::Kind::SignedIn, false, account};
      if (other) {
        state.memory.reset();
        abandon(state);
        state.quiet = false;
        state.choices.clear();
        state.token.reset();
        state.problem.reset();
        state.events.push_back({Event::Kind::SignedIn, false});
      }
    }
  }
  changed();
}

void Inner::reconcile() {
  std::string srv = server();
  auto notes = store::read_notes(dir);
  bool noted = notes.count(srv) > 0;
  auto saved = secrets->load(srv);
  // A keyring that cannot be asked tells nothing: leave both as they are.
  if (saved) {
    if (!noted && *saved) {
      auto lock = store::Lock::take(dir);
      if (!store::read_notes(dir).count(srv)) {
        if (store::read_signed_out(dir).count(srv)) {
          // The user signed out here but the keyring kept the item (it was locked then):
          // finish the sign-out instead of bringing the sign-in back.
          (void)secrets->remove(srv);
        } else {
          const auto& s = **saved;
          (void)store::write_note(dir, srv, store::Note{s.user_id, s.email, s.name});
        }
      }
    } else if (noted && !*saved) {
      auto lock = store::Lock::take(dir);
      auto again = secrets->load(srv);
      if (again && !*again) (void)store::write_note(dir, srv, std::nullopt);
    }
  }
  std::string bytes = store::note_bytes(dir);
  bool differ;
  {
    std::lock_guard lock(mutex);
    differ = bytes != state.notes_seen;
  }
  if (differ) note_changed(bytes);
}

void Inner::switch_to(Place next) {
  {
    std::lock_guard lock(mutex);
    if (state.status.kind != Status::Kind::SignedOut) return;
    abandon(state);
    state.quiet = false;
    {
      std::lock_guard p(place_mutex);
      place = std::move(next);
    }
    state.choices.clear();
    state.problem.reset();
    state.token.reset();
    state.rejected_token.reset();
    state.anon_key.reset();
    state.settings_seen = settings_bytes(dir);
    state.notes_seen = std::string(1, '\0');
  }
  reconcile();
  changed();
}

std::pair<bool, bool> Inner::open(const std::string& url, bool try_app) {
  std::string page;
  {
    std::lock_guard lock(mutex);
    page = state.email_hint ? handoff::with_email(url, *state.email_hint) : url;
  }
  if (opener) return {false, opener(page)};
  if (try_app && prefer_app && handoff::open_in_orbela_app(url)) return {true, true};
  return {false, handoff::open_in_browser(page)};
}

}  // namespace konto
