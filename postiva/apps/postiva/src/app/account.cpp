// The account thread and the account state as the window sees it.
#include "app/account.h"

#include <pthread.h>

#include <system_error>
#include <utility>

#include "plattform/log.h"

namespace app {

namespace ui = postiva::ui;

namespace {

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

constexpr std::string_view account_log = "postiva::account";

// A sign-in starts only for a handle that is not signed in yet.
void sign_in_unless_signed_in(konto::Konto& konto) {
  if (!konto.status().signed_in()) konto.begin_sign_in(true, false);
}

}  // namespace

std::string lookup_problem(plattform::ErrorKind kind) {
  using K = plattform::ErrorKind;
  switch (kind) {
    case K::Invalid: return "Please enter your e-mail address.";
    case K::NotFound: return "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.";
    case K::TooLarge: return "Too many attempts. Please try again in a few minutes.";
    case K::Offline: return "No connection. Please check your internet connection.";
    case K::Exists: return "Please sign out first.";
    default: return "That didn\u2019t work just now. Please try again in a few minutes.";
  }
}

plattform::Error account_problem(plattform::ErrorKind kind, std::string sentence) {
  std::string key = sentence;
  return plattform::Error{kind, std::move(sentence), std::move(key)};
}

ui::Account account_of(const konto::Konto& konto) {
  const konto::Status s = konto.status();
  switch (s.kind) {
    case konto::Status::Kind::SignedOut: {
      if (konto.looking_up()) return ui::account::LookingUp{};
      std::vector<std::string> names;
      for (const auto& f : konto.choices()) names.push_back(f.name);
      if (!names.empty()) return ui::account::Choose{std::move(names)};
      return ui::account::SignedOut{};
    }
    case konto::Status::Kind::SigningIn: return ui::account::SigningIn{s.in_app};
    case konto::Status::Kind::SignedIn: break;
  }
  std::string company;
  if (auto o = konto.origin(); o && o->kind == konto::Origin::Kind::Company) company = o->name;
  return ui::account::SignedIn{s.account.name, s.account.email, std::move(company)};
}

std::optional<plattform::Error> carry_out(konto::Konto& konto, const ui::AccountCommand& command) {
  return std::visit(
      Visit{[&](const ui::command::UseEmail& c) -> std::optional<plattform::Error> {
              // A service fixed by a setting needs no lookup: the address is not used.
              if (auto o = konto.origin(); o && o->kind == konto::Origin::Kind::Computer) {
                konto.begin_sign_in(true, false);
                return std::nullopt;
              }
              auto found = konto.use_email(c.address);
              if (!found) return plattform::outside_words(found.error().kind, lookup_problem(found.error().kind));
              if (found->kind == konto::firma::Found::Kind::One) sign_in_unless_signed_in(konto);
              return std::nullopt;
            },
            [&](const ui::command::ChooseCompany& c) -> std::optional<plattform::Error> {
              auto chosen = konto.choose_company(c.index);
              if (!chosen) return plattform::outside_words(chosen.error().kind, lookup_problem(chosen.error().kind));
              sign_in_unless_signed_in(konto);
              return std::nullopt;
            },
            [&](const ui::command::CancelSignIn&) -> std::optional<plattform::Error> {
              konto.cancel_sign_in();
              return std::nullopt;
            },
            [&](const ui::command::SignInWithBrowser&) -> std::optional<plattform::Error> {
              konto.sign_in_with_browser();
              return std::nullopt;
            },
            [&](const ui::command::SignOut&) -> std::optional<plattform::Error> {
              konto.sign_out();
              return std::nullopt;
            }},
      command);
}

Host::Host(konto::Konto konto, plattform::Lang lang, std::function<void()> wake)
    : konto_(std::move(konto)), wake_(std::move(wake)) {
  konto_.set_lang(lang);
  konto_.on_change([wake = wake_] {
    if (wake) wake();
  });
  auto [tx, rx] = plattform::channel<ui::AccountCommand>();
  commands_ = std::move(tx);
  try {
    thread_ = std::thread([this, rx = std::move(rx)]() mutable { serve(std::move(rx)); });
  } catch (const std::system_error& e) {
    // Signed out it still runs; the handle's own automatic sign-in may still work.
    plattform::log::error(account_log, "orbela: couldn't start signing in: {}", e.what());
    commands_.close();
  }
}

Host::~Host() {
  commands_.close();
  if (thread_.joinable()) thread_.join();
  konto_.on_change(nullptr);
}

void Host::serve(plattform::Receiver<ui::AccountCommand> commands) {
  ::pthread_setname_np(::pthread_self(), "orbela-account");
  while (true) {
    auto next = commands.recv();
    if (!next.value) return;
    {
      std::lock_guard hold(problem_lock_);
      problem_.reset();
    }
    // The handle's own sentence of the last command (a lookup's) goes too: a problem shows
    // until the next command.
    konto_.clear_problem();
    std::optional<plattform::Error> said = carry_out(konto_, *next.value);
    {
      std::lock_guard hold(problem_lock_);
      problem_ = std::move(said);
    }
    if (wake_) wake_();
  }
}

ui::Account Host::status() { return account_of(konto_); }

std::optional<plattform::Error> Host::problem() {
  {
    std::lock_guard hold(problem_lock_);
    if (problem_) return problem_;
  }
  // The account client's own sentences are English keys of the same texts.
  if (std::optional<std::string> said = konto_.problem())
    return account_problem(plattform::ErrorKind::Failed, std::move(*said));
  return std::nullopt;
}

void Host::send(ui::AccountCommand command) { commands_.send(std::move(command)); }

}  // namespace app
