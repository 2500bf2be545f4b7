// Starting, finishing, failing and cancelling a sign-in attempt, and the automatic one.
#include "inner.h"
#include "plattform/chars.h"

namespace konto {

namespace {

constexpr std::string_view SIGNIN_LOG = "orbela_konto";
constexpr const char* SIGNIN_ENDED = "Your Orbela sign-in has ended. Please sign in again.";

// The thread "orbela-open" of an attempt.
void open_page(std::weak_ptr<Inner> weak, std::string page, std::uint64_t attempt, bool quiet, bool app) {
  auto k = weak.lock();
  if (!k) return;
  if (quiet) {
    bool ok = k->opener ? k->opener(page) : handoff::open_in_orbela_app(page);
    if (!ok) k->fail_sign_in("Couldn't open the Orbela app.");
    return;
  }
  auto [in_app, opened] = k->open(page, app);
  if (!opened) {
    k->fail_sign_in("Couldn't open the Orbela sign-in page.");
    return;
  }
  bool update = false;
  {
    std::lock_guard lock(k->mutex);
    if (k->state.pending && k->state.pending->attempt == attempt && k->state.status.kind == Status::Kind::SigningIn) {
      k->state.status.in_app = in_app;
      update = true;
    }
  }
  if (update) k->changed();
}

}  // namespace

void Konto::begin_sign_in(bool app, bool quiet) {
  Inner& k = *inner_;
  std::uint64_t attempt;
  handoff::Words words;
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind == Status::Kind::SignedIn) return;
    abandon(k.state);
    k.state.quiet = false;
    attempt = ++k.state.attempt;
    words = {k.app.name, k.state.lang};
  }
  std::weak_ptr<Inner> weak = inner_;
  auto pending = handoff::begin(k.app.id, k.dir, words, quiet, k.options.handoff,
                                [weak, attempt](handoff::Outcome out) {
                                  if (auto inner = weak.lock()) inner->finish_sign_in(attempt, std::move(out));
                                });
  if (!pending) {
    log::warn(SIGNIN_LOG, "orbela: {}", pending.error().message);
    k.fail_sign_in("Couldn't start signing in. Please try again.");
    return;
  }
  std::string page = handoff::page_url(k.server(), k.app.id, *pending);
  bool in_app = app && !k.opener && k.prefer_app && handoff::orbela_app_installed();
  {
    std::lock_guard lock(k.mutex);
    abandon(k.state);
    k.state.pending = PendingAttempt{std::move(*pending), attempt, page};
    k.state.quiet = quiet;
    if (!quiet) {
      k.state.status = Status{Status::Kind::SigningIn, in_app, {}};
      k.state.problem.reset();
    }
  }
  k.changed();
  spawn("orbela-open", [weak, page, attempt, quiet, app] { open_page(weak, page, attempt, quiet, app); });
}

void Konto::sign_in_with_browser() {
  Inner& k = *inner_;
  std::string page;
  {
    std::lock_guard lock(k.mutex);
    if (!k.state.pending) {
      page.clear();
    } else {
      page = k.state.pending->page;
      k.state.status = Status{Status::Kind::SigningIn, false, {}};
    }
  }
  if (page.empty()) {
    begin_sign_in(false, false);
    return;
  }
  k.changed();
  std::weak_ptr<Inner> weak = inner_;
  spawn("orbela-open", [weak, page] {
    auto inner = weak.lock();
    if (!inner) return;
    if (!inner->open(page, false).second) inner->fail_sign_in("Couldn't open the Orbela sign-in page in the browser.");
  });
}

void Konto::cancel_sign_in() {
  Inner& k = *inner_;
  {
    std::lock_guard lock(k.mutex);
    abandon(k.state);
    k.state.quiet = false;
    k.state.choices.clear();
    if (k.state.status.kind == Status::Kind::SigningIn) k.state.status = Status{};
  }
  k.changed();
}

bool Konto::auto_sign_in() {
  Inner& k = *inner_;
  if (!(k.opener || (k.prefer_app && handoff::orbela_app_installed()))) return false;
  if (!origin()) return false;
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind != Status::Kind::SignedOut || k.state.pending || k.state.looking_up ||
        !k.state.choices.empty())
      return false;
  }
  if (store::read_signed_out(k.dir).count(k.server())) {
    log::info(SIGNIN_LOG, "orbela: signed out on purpose, not signing in by itself");
    return false;
  }
  begin_sign_in(true, true);
  return true;
}

void Inner::fail_sign_in(const std::string& message) {
  {
    std::lock_guard lock(mutex);
    abandon(state);
    bool quiet = std::exchange(state.quiet, false);
    if (quiet) {
      log::info(SIGNIN_LOG, "orbela: no sign-in through the Orbela app ({})", message);
    } else {
      if (state.status.kind == Status::Kind::SigningIn) state.status = Status{};
      state.problem = message;
    }
  }
  changed();
}

void Inner::finish_sign_in(std::uint64_t attempt, handoff::Outcome outcome) {
  bool quiet;
  {
    std::lock_guard lock(mutex);
    if (!state.pending || state.pending->attempt != attempt) return;
    state.pending.reset();
    quiet = std::exchange(state.quiet, false);
  }
  if (quiet && outcome.kind != handoff::Outcome::Kind::Ticket) {
    log::info(SIGNIN_LOG, "orbela: the Orbela app didn't sign {} in by itself", app.name);
    changed();
    return;
  }
  std::optional<std::string> failure;  // a failure without message is an empty text
  std::optional<store::Saved> session;
  if (outcome.kind == handoff::Outcome::Kind::Cancelled) {
    failure = "";
  } else if (outcome.kind == handoff::Outcome::Kind::TimedOut) {
    failure = "The sign-in timed out. Please try again.";
  } else if (auto key = anon_key(); !key) {
    failure = key.error().kind == ErrorKind::SignedOut ? SIGNIN_ENDED : key.error().message;
  } else {
    auto r = request("POST", "/auth/v1/app-anmeldung/einloesen", {{"apikey", *key}},
                     nlohmann::json{{"ticket", outcome.ticket}, {"verifier", outcome.verifier}}, 60);
    if (!r || r->status >= 500) {
      failure = offline(r).message;
    } else if (r->status >= 200 && r->status <= 299) {
      session = session_of(r->json(), std::nullopt);
      if (!session) {
        log::warn(SIGNIN_LOG, "orbela: the sign-in answer is incomplete");
        failure = "Signing in to Orbela didn't work. Please try again.";
      }
    } else {
      log::warn(SIGNIN_LOG, "orbela: sign-in refused: {}", r->describe());
      failure = r->status == 400 ? std::string("The sign-in expired. Please try again.")
                                 : r->message().value_or("Orbela didn't accept the sign-in. Please try again.");
    }
    if (session && text::blank(session->name)) {
      auto p = request("GET", "/rest/v1/profiles?id=eq." + http::encode(session->user_id) + "&select=full_name",
                       {{"apikey", *key}, {"Authorization", "Bearer " + session->access}}, std::nullopt, 30);
      session->name.clear();
      const auto j = p ? p->json() : nlohmann::json();
      if (p && p->status >= 200 && p->status <= 299 && j.is_array() && !j.empty() && j[0].is_object() &&
          j[0].contains("full_name") && j[0]["full_name"].is_string())
        session->name = std::string(plattform::trim(j[0]["full_name"].get<std::string>()));
    }
    if (session) {
      auto lock = store::Lock::take(dir);
      if (auto kept = keep(*session); !kept)
        failure = kept.error().kind == ErrorKind::SignedOut ? SIGNIN_ENDED : kept.error().message;
    }
  }
  {
    std::lock_guard lock(mutex);
    if (!failure && session) {
      state.status = Status{Status::Kind::SignedIn, false, Account{session->user_id, session->email, session->name}};
      state.problem.reset();
      // Said once per run: the sign-in is not remembered past this program.
      if (state.memory && !std::exchange(state.told_memory, true)) state.problem = std::string(NOT_REMEMBERED);
      state.events.push_back({Event::Kind::SignedIn, true});
    } else {
      if (state.status.kind == Status::Kind::SigningIn) state.status = Status{};
      if (!quiet) {
        if (failure && !failure->empty()) state.problem = *failure;
        else state.problem.reset();
      }
    }
  }
  changed();
}

}  // namespace konto
