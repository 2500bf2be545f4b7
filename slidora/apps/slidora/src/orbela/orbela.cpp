// The file-store jobs over the kit's client, the answers they become, and the window's
// connection with its one worker.
#include "orbela/orbela.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "slidora/doc/names.h"
#include "konto/dateien.h"
#include "konto_ui/konto_bruecke.h"
#include "plattform/gui/context.h"
#include "plattform/log.h"

namespace orbela {

namespace {

Done list(konto::Konto& k) {
  auto got = konto_ui::client::list(k, store());
  if (!got) return done::Failed{std::move(got.error())};
  return done::Listed{std::move(got->own), std::move(got->shared)};
}

Done open(konto::Konto& k, const OrbelaFile& file) {
  auto got = konto_ui::client::open(k, store(), file);
  if (!got) return done::Failed{std::move(got.error())};
  return done::Opened{std::move(got->file), std::move(got->bytes)};
}

Done save(konto::Konto& k, const job::Save& s) {
  std::optional<konto::dateien::Target> target;
  // Only the owner may overwrite without the version check.
  if (s.id) target = konto::dateien::Target{*s.id, s.version, !s.force};
  konto::dateien::Saved r = store().put(k, target, s.name, s.bytes);
  if (r.conflict) {
    switch (*r.conflict) {
      case konto::dateien::Conflict::Newer: return done::Conflict{r.current != 0 ? r.current : s.version + 1};
      case konto::dateien::Conflict::ViewOnly: return done::Refused{done::VIEW_ONLY};
      case konto::dateien::Conflict::Gone: return done::Refused{done::GONE};
    }
  }
  if (!r.file) return done::SaveFailed{r.file.error()};
  return done::Saved{std::move(*r.file)};
}

}  // namespace

std::string local_name(std::string_view name) {
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string out;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  out.erase(0, std::min(out.find_first_not_of(". "), out.size()));
  if (out.empty()) out = "Präsentation";
  if (slidora::doc::is_pptx_name(out) || slidora::doc::extension_lower(out) == "slidora") return out;
  return out + ".pptx";
}

const konto::dateien::Store& store() {
  static const konto::dateien::Store s = [] {
    konto::dateien::Words w;
    w.offline = UNREACHABLE;
    w.signed_out = SIGNED_OUT;
    w.account_words = true;
    w.not_accepted = {};
    w.locked = SUSPENDED;
    w.try_later = TRY_LATER;
    w.not_json = TRY_LATER;
    w.no_record = NOT_ACCEPTED;
    return konto::dateien::Store{std::string(APP_ID), MAX_TIME, std::move(w)};
  }();
  return s;
}

std::string refusal(const konto::http::Response& answer) {
  return konto::dateien::refusal(plattform::ErrorKind::Refused, answer, store().words).message;
}

Done work(konto::Konto& konto, const Job& job) {
  return std::visit(
      [&](const auto& j) -> Done {
        using T = std::decay_t<decltype(j)>;
        if constexpr (std::is_same_v<T, job::List>) return list(konto);
        else if constexpr (std::is_same_v<T, job::Open>) return open(konto, j.file);
        else return save(konto, j);
      },
      job);
}

// [SECTION] The connection

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx, plattform::Lang lang) {
  auto waker = std::make_shared<Waker>(ctx);
  // The callback runs on the account's threads; it only asks for a repaint, and not after the
  // window is gone.
  konto.on_change([w = std::weak_ptr<Waker>(waker)] {
    if (auto s = w.lock()) s->wake();
  });
  Files files = Files::start(konto, waker, [](plattform::Error e) -> Done { return done::Failed{std::move(e)}; });
  Orbela o{konto, waker, std::move(files), lang};
  if (!o.files.runner()) plattform::log::error("slidora_ui::orbela", "orbela: Anmeldung nicht gestartet: {}", "kein Thread");
  o.set_lang(lang);
  return o;
}

Orbela Orbela::start(plattform::gui::Context* ctx, plattform::Lang lang) {
  return with(konto::Konto::start({std::string(APP_ID), std::string(APP_NAME), std::string(APP_VERSION)}), ctx, lang);
}

void Orbela::set_lang(plattform::Lang l) {
  lang = l;
  konto.set_lang(plattform::code(l));
  konto.set_lang(l == plattform::Lang::De ? "de" : "en");
}

bool Orbela::signed_in() const { return konto.status().signed_in(); }

bool Orbela::send(Job job) {
  return files.send([job = std::move(job)](konto::Konto& k) -> std::optional<Done> { return work(k, job); });
}

std::vector<Done> Orbela::take() { return files.take(); }

void Orbela::act(konto_ui::AccountAction action) {
  // Dropped silently when the worker could not start.
  (void)files.send([action = std::move(action)](konto::Konto& k) -> std::optional<Done> {
    konto_ui::carry_out(k, action);
    return std::nullopt;
  });
}

std::optional<konto::update::Check> update_check(const std::shared_ptr<Waker>& waker, std::string feed) {
  if (!konto::update::parts(BUILD_DATE) || std::getenv("TARVOLO_KEINE_UPDATES") != nullptr) return std::nullopt;
  const std::string label = std::string(APP_NAME) + "/" + std::string(APP_VERSION);
  return konto::update::Check::start_as(std::string(BUILD_DATE), std::move(feed), label,
                                        [w = std::weak_ptr<Waker>(waker)] {
                                          if (auto s = w.lock()) s->wake();
                                        });
}

konto_ui::client::KiNetz ki_netz(konto::Konto konto) {
  return konto_ui::client::KiNetz(std::move(konto),
                                  [](const plattform::Error& e) { return konto::dateien::signed_out(e, store().words); });
}

}  // namespace orbela
