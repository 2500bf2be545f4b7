// The window's side of the cloud files: the commands that list, save and share, the answers
// of the cloud worker applied to the document, and the autosave to the store.
#include <imgui/imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "app/app.h"

#include "app/sheets.h"
#include "app/start.h"
#include "command/ids.h"
#include "dialogs/dialog.h"
#include "cellaro/doc/xlsx_seam.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "konto/dateien.h"
#include "konto/update.h"
#include "konto_ui/teilen_text.h"
#include "orbela/list.h"
#include "orbela/panel.h"
#include "theme/theme.h"

namespace app {

namespace {

namespace gui = plattform::gui;
using namespace orbela;

// Autosave waits this long after the first unsaved change, and polls this often.
constexpr double SETTLE = 3.0;
constexpr double POLL = 0.5;
// After a failed save the autosave waits 5 s, then twice as long each time, at most 60 s.
constexpr double BACKOFF_FIRST = 5.0;
constexpr double BACKOFF_MOST = 60.0;

double backoff(std::uint32_t failures) {
  return std::min(BACKOFF_MOST, BACKOFF_FIRST * std::pow(2.0, std::min<double>(failures - 1, 8)));
}

// The English texts of the shared panels, in the interface language.
std::string shared_text(std::string_view key) {
  return std::string(konto_ui::teilen_text::t(plattform::interface_lang(), key));
}

std::string_view reason_key(CopyReason r, bool had_fremd) {
  switch (r) {
    case CopyReason::Newer:
      return "Someone saved a newer version in the meantime. Your version was saved as a copy.";
    case CopyReason::ViewOnly:
      return "You may only view this file now. Your version was saved as a copy.";
    case CopyReason::Gone:
      return had_fremd ? "You no longer have access to this file. Your version was saved as a copy."
                       : "This file no longer exists in Orbela. Your version was saved as a new file.";
  }
  return "";
}

std::weak_ptr<gui::Context>& shared_context() {
  static std::weak_ptr<gui::Context> c;
  return c;
}

// A later frame of this window.
void repaint_in(gui::Context* ctx, const Orbela& o, double seconds) {
  if (ctx == nullptr) return;
  const gui::ViewportId id = o.waker ? o.waker->viewport() : gui::ViewportId::root();
  ctx->request_repaint_after(id, std::chrono::duration<double>(seconds));
}

}  // namespace

void set_shared_context(std::weak_ptr<gui::Context> ctx) { shared_context() = std::move(ctx); }

std::shared_ptr<gui::Context> shared_ui() { return shared_context().lock(); }

bool App::in_use() const { return doc.path.has_value() || doc.dirty || doc.remote.has_value(); }

void App::orbela_open() {
  if (!orbela) return;
  orbela->own_files.reset();
  orbela->busy = true;
  if (!orbela->send(job::List{})) {
    orbela->busy = orbela->saving.has_value();
    orbela->last_error = konto::dateien::unreachable();
  }
  dialog = dialogs::Open{};
}

void App::save_to_orbela_named() {
  if (!orbela) return;
  if (doc.remote) {
    save_to_orbela();
    return;
  }
  std::string title = doc.title();
  if (title.ends_with(".xlsx")) title.resize(title.size() - 5);
  dialog = dialogs::CloudName{std::move(title)};
}

void App::save_to_orbela(std::optional<std::string> name) {
  if (!orbela) return;
  Orbela& o = *orbela;
  if (o.saving) {
    o.save_again = true;
    return;
  }
  doc.finish_recalc();  // the file gets the current values
  job::Save s{.copy_name = doc.copy_name(), .workbook = doc.book, .calc = doc.calc, .doc_id = doc.id};
  if (!doc.remote) {
    s.name = name ? std::move(*name) : doc.title();
    if (!s.name.ends_with(".xlsx")) s.name += ".xlsx";
  } else if (doc.view_only || (doc.keep_copy && !doc.path)) {
    // Someone else's file the user may only view, or a store file holding what Cellaro cannot
    // write back (writing over it would lose that): a new file, the original stays.
    s.name = s.copy_name;
  } else {
    s.id = doc.remote->id;
    s.name = doc.remote->name;
    s.version = doc.remote->version;
  }
  doc.edited = false;
  o.saving = doc.id;
  o.busy = true;
  // A save nobody takes is a failed save at once, never one that runs for ever.
  if (!o.send(std::move(s))) apply(done::SaveFailed{konto::dateien::unreachable(), doc.id});
}

void App::share() {
  if (!orbela) return;
  Orbela& o = *orbela;
  if (!o.signed_in()) {
    o.panel_open = true;
    o.last_error = i18n::failure(plattform::ErrorKind::SignedOut, "Sign in to Orbela to share this document.");
    return;
  }
  notice_closed = false;
  if (cellaro::doc::shared(doc)) {
    notice = shared_text("Only the person who owns this file can share it.");
    return;
  }
  if (doc.remote && !doc.view_only) {
    share_file(doc.remote->id, doc.remote->name);
    return;
  }
  o.share_after = doc.id;
  notice = shared_text("The document is saved to Orbela first, then you can share it.");
  save_to_orbela();
}

void App::share_file(std::string_view id, std::string name) {
  if (!orbela || !orbela->konto) return;
  auto netz = std::make_shared<TeilenNetz>(*orbela->konto);
  orbela->share_dialog =
      konto_ui::teilen::Dialog::neu(std::move(netz), id, std::move(name), plattform::interface_lang(),
                                    shared_context().lock(), orbela->worker.runner());
}

void App::open_choice(Choice choice) {
  if (!orbela) return;
  if (in_use()) {
    orbela::spawn_remote(choice);
    return;
  }
  orbela->busy = true;
  if (!orbela->send(job::Open{std::move(choice.file)})) {
    orbela->busy = orbela->saving.has_value();
    orbela->last_error = konto::dateien::unreachable();
  }
}

void App::apply(Done answer) {
  Orbela& o = *orbela;
  auto close_rule = [&] {
    if (!o.close_after_save) return;
    o.close_after_save = false;
    if (doc.edited) return;
    closing = true;
    to_window.push_back(gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  };
  std::visit(
      [&](auto& a) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, done::Listed>) {
          o.own_files = std::move(a.own);
          if (a.shared) {
            o.shared_files = std::move(*a.shared);
            o.shared_error.reset();
          } else {
            o.shared_files.clear();
            plattform::Error e = std::move(a.shared.error());
            // An absent service or account is told in the sharing panels' own words.
            const bool known = e.kind == plattform::ErrorKind::Offline || e.kind == plattform::ErrorKind::SignedOut;
            if (known) e.key = e.message;
            o.shared_error = std::move(e);
          }
        } else if constexpr (std::is_same_v<T, done::Opened>) {
          if (in_use()) {
            orbela::spawn_remote(Choice{std::move(a.file)});
            return;
          }
          auto wb = cellaro::doc::read_xlsx(a.bytes);
          if (!wb) {
            o.last_error = wb.error();
            // Told in front of the window, as a file from the disk that does not open is.
            alert(i18n::t("The file can't be opened."), a.file.name + ": " + i18n::words(wb.error()));
            return;
          }
          cellaro::doc::Doc next = cellaro::doc::Doc::new_(std::move(*wb));
          next.view_only = !a.file.writable();
          next.remote = std::move(a.file);
          load(std::move(next));
        } else if constexpr (std::is_same_v<T, done::Saved>) {
          const bool mine = a.doc_id == doc.id;
          const bool share_this = o.share_after == std::optional<std::uint64_t>(a.doc_id);
          const bool again = std::exchange(o.save_again, false);
          o.saving.reset();
          o.share_after.reset();
          o.failures = 0;
          o.retry_at.reset();
          if (o.failure_notice && notice == o.failure_notice) notice.reset();
          o.failure_notice.reset();
          o.failure_error.reset();
          if (!mine) {
            if (again) save_to_orbela();
            else close_rule();
            return;
          }
          o.last_saved = a.file.name;
          o.dirty_since.reset();
          const bool had_fremd = cellaro::doc::shared(doc);
          // A save in place keeps whose file it is; any other save made a file of the user's own.
          if (doc.remote && doc.remote->id == a.file.id) {
            a.file.owner = doc.remote->owner;
            a.file.right = doc.remote->right;
          } else {
            a.file.owner.clear();
            a.file.right = konto::dateien::Right::Own;
          }
          if (!a.reason) {
            if (share_this) {
              notice.reset();
              share_file(a.file.id, a.file.name);
            }
          } else {
            notice = shared_text(reason_key(*a.reason, had_fremd));
            notice_closed = false;
            if (share_this) share_file(a.file.id, a.file.name);
          }
          doc.remote = std::move(a.file);
          doc.view_only = false;
          // The store's file is now one Cellaro wrote itself.
          if (!doc.path) doc.keep_copy = false;
          if (!doc.path) doc.dirty = doc.edited;
          if (doc.edited && again) save_to_orbela();
          else close_rule();
        } else if constexpr (std::is_same_v<T, done::SaveFailed>) {
          o.saving.reset();
          o.save_again = false;
          if (o.share_after) notice.reset();
          o.share_after.reset();
          if (a.doc_id == doc.id && doc.remote) doc.edited = true;
          // The first failure in a row is told in the window, as a failed save to disk is;
          // the autosave's retries that fail again stay quiet.
          if (o.failures == 0 && a.doc_id == doc.id) {
            std::string name = doc.remote ? doc.remote->name : doc.title();
            notice = save_failure_notice(name, a.error);
            notice_closed = false;
            o.failure_notice = notice;
            o.failure_name = std::move(name);
            o.failure_error = a.error;
          }
          o.last_error = std::move(a.error);
          // The autosave backs off instead of trying again at once (timed in the next step).
          ++o.failures;
          o.retry_at.reset();
          // A close that waited for this save now asks what becomes of the changes.
          if (std::exchange(o.close_after_save, false)) o.ask_after_failure = true;
        } else if constexpr (std::is_same_v<T, done::Update>) {
          update = std::move(a);
        } else {
          if (a.opening) alert(i18n::t("The file can't be opened."), *a.opening + ": " + i18n::words(a.error));
          o.last_error = std::move(a.error);
          o.close_after_save = false;
        }
      },
      answer);
  o.busy = o.saving.has_value();
}

void App::orbela_step(double now, bool pointer_down) {
  if (!orbela) return;
  Orbela& o = *orbela;
  const bool signed_in = o.signed_in();
  for (Done& d : o.worker.take()) apply(std::move(d));
  if (o.failures > 0 && !o.retry_at) o.retry_at = now + backoff(o.failures);

  // Autosave of an own cloud file once the changes have settled.
  if (doc.remote && !cellaro::doc::shared(doc) && doc.edited && !edit && !o.busy && !o.saving) {
    if (o.retry_at && now < *o.retry_at) {
      repaint_in(ctx, o, *o.retry_at - now);
    } else if (!o.dirty_since) {
      o.dirty_since = now;
      repaint_in(ctx, o, POLL);
    } else if (now - *o.dirty_since > SETTLE && !pointer_down) {
      save_to_orbela();
    } else {
      repaint_in(ctx, o, POLL);
    }
  }

  if (signed_in && o.pending) {
    Choice p = std::move(*o.pending);
    o.pending.reset();
    o.busy = true;
    if (!o.send(job::Open{std::move(p.file)})) {
      o.busy = o.saving.has_value();
      o.last_error = konto::dateien::unreachable();
    }
  }
}

void App::account_button(gui::Context& ui, gui::Rect r) {
  if (!orbela) return;
  Orbela& o = *orbela;
  PanelView v;
  if (o.konto) {
    const konto::Konto& k = *o.konto;
    v.status = k.status();
    for (const auto& f : k.choices()) v.companies.push_back(f.name);
    auto origin = k.origin();
    v.configured = origin && origin->kind == konto::Origin::Kind::Computer;
    v.looking_up = k.looking_up();
    v.problem = k.problem();
  }
  if (o.last_error) v.last_error = i18n::words(*o.last_error);
  // After a failed save the last success is no news: the panel shows the failure alone.
  if (o.failures == 0) v.last_saved = o.last_saved;
  v.fremd = cellaro::doc::shared(doc);
  v.busy = o.busy;
  v.panel_open = o.panel_open;
  v.look = look;
  PanelAsked asked = orbela::account_button(v, o.email, r);
  if (asked.toggle) o.panel_open = !o.panel_open;
  else if (asked.close) o.panel_open = false;
  if (asked.job) {
    o.last_error.reset();
    if (o.konto) o.konto->clear_problem();
    (void)o.send(std::move(*asked.job));
  }
  if (asked.need_address) o.last_error = i18n::failure(plattform::ErrorKind::Invalid, "Please enter your e-mail address.");
  if (asked.open || asked.save || asked.share) o.panel_open = false;
  if (asked.open) run(ui, command::ORBELA_OPEN);
  if (asked.save) run(ui, command::ORBELA_SAVE);
  if (asked.share) run(ui, command::FILE_SHARE);
}

void App::orbela_frame(gui::Context& ui) {
  if (!orbela) return;
  bool down = false;
  if (ImGui::GetCurrentContext() != nullptr)
    for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) down = down || ImGui::IsMouseDown(b);
  if (orbela->waker) orbela->waker->aim(ui.current_viewport());
  // The account speaks the interface language, also after the user switched it.
  if (orbela->konto && orbela->konto->lang() != plattform::interface_lang())
    orbela->konto->set_lang(plattform::interface_lang());
  orbela_step(ui.time(), down);
  if (cloud_choice) open_choice(*std::exchange(cloud_choice, std::nullopt));
  ki_frame(ui, orbela->signed_in());
  if (orbela->share_dialog) {
    const look::Palette& p = theme::palette(look, std::nullopt);
    if (orbela->share_dialog->fenster(shared_context().lock(), p)) orbela->share_dialog.reset();
  }
}

void update_answer(App& app, konto_ui::UpdateAnswer answer) {
  if (answer == konto_ui::UpdateAnswer::Later) {
    app.update_dismissed = true;
  } else if (answer == konto_ui::UpdateAnswer::Download) {
    static const std::unique_ptr<gui::Launcher> browser = gui::make_xdg_launcher();
    if (browser) (void)browser->open_url(std::string(konto::update::DOWNLOAD_PAGE));
  }
}

}  // namespace app
