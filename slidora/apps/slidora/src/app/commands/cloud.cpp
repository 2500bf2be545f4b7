// The cloud commands, the per-frame intake of the file worker's answers, saving into the store
// with its outcomes and the automatic save, and the sharing dialog's host.
#include <imgui/imgui.h>

#include <chrono>
#include <memory>
#include <utility>
#include <variant>

#include "app/cloud.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "konto_ui/draw.h"
#include "konto_ui/teilen_text.h"
#include "konto_ui/text.h"
#include "plattform/catalogue.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "slidora/pptx/write.h"

namespace app {

namespace gui = plattform::gui;

// The service's own words come as they are; the sharing hints are the sharing panel's texts.
std::string shown_text(std::string_view text) {
  if (const std::string_view own = slidora::i18n::t(text); own != text) return std::string(own);
  if (const std::string_view share = konto_ui::teilen_text::t(slidora::i18n::lang(), text); share != text)
    return std::string(share);
  return std::string(konto_ui::text::account_text(text, slidora::i18n::lang()));
}

std::string shown_error(const plattform::Error& error) {
  if (!error.key.empty() && slidora::i18n::has(error.key)) return slidora::i18n::words(error);
  // The account client's and the sharing panels' failures, with their arguments.
  static const plattform::Catalogue account{konto_ui::teilen_text::rows(), konto_ui::text::account_rows()};
  if (!error.key.empty() && account.find(error.key)) return account.words(error, slidora::i18n::lang());
  if (!error.key.empty() && error.message.empty()) return shown_text(error.key);
  return error.message;
}

namespace {

// Seconds since the program's start on the document's monotonic clock (tests set their own).
double monotonic(const App& a) { return slidora::doc::seconds_since_start(a.doc.clock()); }

std::string untitled() { return std::string(slidora::i18n::t("Untitled")); }

plattform::Error unreachable() {
  return plattform::Error{plattform::ErrorKind::Offline, std::string(orbela::UNREACHABLE), std::string(orbela::UNREACHABLE)};
}

std::string panels(std::string_view english) { return std::string(konto_ui::teilen_text::t(slidora::i18n::lang(), english)); }

orbela::Browser* browser(App& a) { return a.dialog ? std::get_if<orbela::Browser>(&*a.dialog) : nullptr; }

bool signed_in(const App& a) { return a.orbela && a.orbela->signed_in(); }

// What the window does after the answer of a save.
void carry(App& a, gui::Context& ctx, orbela::After o) {
  if (o.saved_as)
    a.notify_owned(slidora::i18n::fill(slidora::i18n::t("Saved to Orbela as “{}”. The original stays unchanged."), {*o.saved_as}),
                   a.clock);
  if (o.refusal_text)
    a.dialog = dialogs::Message{.title = "Orbela", .text = "{}", .text_value = panels(*o.refusal_text) + " „" + o.name + "“"};
  switch (o.next) {
    case orbela::After::Next::Nothing: break;
    case orbela::After::Next::Upload: upload_document(a, false); break;
    case orbela::After::Next::RunCommand:
      a.commands.push_back(std::move(*o.command));
      ctx.request_repaint(ctx.current_viewport());
      break;
    case orbela::After::Next::AskConflict: a.dialog = dialogs::CloudConflict{o.version}; break;
  }
}

// The toolkit context for the sharing dialog's requests, which ask it for repaints; it owns
// nothing: the requests run on the window's worker, which ends with the window.
std::shared_ptr<gui::Context> unowned(gui::Context& ctx) { return std::shared_ptr<gui::Context>(std::shared_ptr<void>(), &ctx); }

void open_share_dialog(App& a, gui::Context& ctx) {
  auto netz = std::make_shared<orbela::TeilenNetz>(a.orbela->konto);
  konto_ui::Runner runner = a.orbela->runner();
  // Without the worker the dialog runs each request on a thread of its own, which may
  // outlive the window: it gets no context then and its answers show with the next frame.
  std::shared_ptr<gui::Context> wake = runner ? unowned(ctx) : nullptr;
  a.share_dialog = konto_ui::teilen::Dialog::neu(std::move(netz), a.doc.cloud->id, a.doc.cloud->name, a.lang,
                                                 std::move(wake), std::move(runner));
}

}  // namespace

// [SECTION] Saving

void save_failed(App& a, const plattform::Error& error) {
  if (orbela::save_failed(a.cloud, error.key.empty() ? error.message : error.key, monotonic(a)))
    a.notify_failure(error, a.clock);
}

void upload_document(App& a, bool force) {
  if (a.cloud.saving) {
    a.cloud.save_again = true;
    return;
  }
  orbela::job::Save s = orbela::plan_save(a.cloud, a.doc, untitled(), slidora::i18n::t("{} (Copy)"), force);
  if (!a.orbela) {
    save_failed(a, unreachable());
    return;
  }
  auto bytes = slidora::pptx::write::write_package(a.doc.deck);
  if (!bytes) {
    save_failed(a, bytes.error());
    return;
  }
  s.bytes = std::move(*bytes);
  if (a.orbela->send(std::move(s)))
    a.cloud.saving = a.doc.changes;
  else
    save_failed(a, unreachable());
}

void autosave(App& a, gui::Context& ctx, double now) {
  const auto due = orbela::autosave_due(a.cloud, a.doc, {a.prefs.autosave, a.orbela.has_value(), signed_in(a)});
  if (!due) return;
  if (now >= *due)
    upload_document(a, false);
  else
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*due - now));
}

bool save_to_cloud(App& a) {
  if (!a.doc.cloud && !a.cloud.saving) return false;
  a.cloud.failures = 0;
  upload_document(a, false);
  return true;
}

// [SECTION] The worker's answers

void opened(App& a, const orbela::OrbelaFile& file, const std::string& bytes) {
  orbela::Browser* b = browser(a);
  if (b == nullptr) return;
  if (a.doc.dirty && !b->discard) {
    a.dialog = dialogs::SavePrompt{.then = command::FILE_ORBELA_OPEN};
    return;
  }
  // The store's name only chooses the reader: it never becomes a path or a recent file.
  const std::vector<std::string> recent = a.prefs.recent;
  if (!a.open_bytes(orbela::local_name(file.name), bytes)) return;
  a.prefs.recent = recent;
  a.save_prefs();
  a.doc.path.reset();
  a.doc.cloud = orbela::with_share(a.cloud, slidora::doc::CloudFile{file.id, file.name, {}, file.version});
  a.doc.dirty = false;
  // Writing back what the import could not keep would lose it in the store: a copy instead.
  a.cloud.copy_only = !a.doc.lost.empty();
  a.dialog.reset();
}

void files_takt(App& a, gui::Context& ctx) {
  if (!a.orbela) return;
  const double input_time = ctx.time();
  for (orbela::Done& d : a.orbela->take()) {
    std::visit(
        [&](auto& x) {
          using T = std::decay_t<decltype(x)>;
          namespace done = orbela::done;
          if constexpr (std::is_same_v<T, done::Listed>) {
            a.cloud.shared_list = std::move(x.shared);
            if (orbela::Browser* b = browser(a)) {
              b->own = std::move(x.own);
              b->loading = false;
            }
          } else if constexpr (std::is_same_v<T, done::Opened>) {
            opened(a, x.file, x.bytes);
          } else if constexpr (std::is_same_v<T, done::Failed>) {
            if (orbela::Browser* b = browser(a)) b->loading = false;
            a.notify_failure(x.error, a.clock);
          } else if constexpr (std::is_same_v<T, done::Saved>) {
            carry(a, ctx, orbela::on_saved(a.cloud, a.doc, x.file, input_time));
          } else if constexpr (std::is_same_v<T, done::Conflict>) {
            carry(a, ctx, orbela::on_conflict(a.cloud, x.version));
          } else if constexpr (std::is_same_v<T, done::Refused>) {
            carry(a, ctx, orbela::on_refused(a.cloud, a.doc, x.kind));
          } else if constexpr (std::is_same_v<T, done::SaveFailed>) {
            if (a.cloud.saving) save_failed(a, x.error);
          }
        },
        d);
  }
  // The browser's busy mark turns while it waits.
  if (const orbela::Browser* b = browser(a); b != nullptr && b->loading)
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::milliseconds(40));
  autosave(a, ctx, monotonic(a));
}

// [SECTION] Commands

void run_cloud_open(App& a, gui::Context&, std::string_view) {
  if (!signed_in(a)) {
    a.commands.emplace_back(command::APP_ACCOUNT);
    return;
  }
  a.dialog = orbela::Browser{};
  a.cloud.shared_list.reset();
  if (!a.orbela->send(orbela::job::List{})) {
    browser(a)->loading = false;
    a.notify(orbela::UNREACHABLE, a.clock);
  }
}

void run_cloud_save(App& a, gui::Context&, std::string_view) {
  if (!signed_in(a)) {
    a.commands.emplace_back(command::APP_ACCOUNT);
    return;
  }
  a.cloud.failures = 0;
  upload_document(a, false);
}


std::pair<bool, std::string_view> share_offered(const App& a) {
  if (slidora::doc::shared(a.doc)) return {false, "Only the person who owns this file can share it."};
  if (!signed_in(a)) return {true, "Sign in to Orbela to share this document."};
  if (!a.doc.cloud || a.cloud.copy_only || a.cloud.refusal_kind != orbela::NO_REFUSAL)
    return {true, "The document is saved to Orbela first, then you can share it."};
  return {true, "Share with people or chats in your organisation"};
}

bool share_enabled(const App& a) { return share_offered(a).first; }

void run_share(App& a, gui::Context& ctx, std::string_view) {
  if (slidora::doc::shared(a.doc)) {
    a.notify_owned(panels("Only the person who owns this file can share it."), a.clock);
    return;
  }
  if (!signed_in(a)) {
    a.notify_owned(panels("Sign in to Orbela to share this document."), a.clock);
    a.commands.emplace_back(command::APP_ACCOUNT);
    return;
  }
  if (!a.doc.cloud || a.cloud.copy_only || a.cloud.refusal_kind != orbela::NO_REFUSAL) {
    a.notify_owned(panels("The document is saved to Orbela first, then you can share it."), a.clock);
    a.cloud.after_save = command::FILE_SHARE;
    a.cloud.failures = 0;
    upload_document(a, false);
    return;
  }
  open_share_dialog(a, ctx);
}

void share_window(App& a, gui::Context& ctx, const look::Palette& l) {
  if (!a.share_dialog) return;
  if (!a.doc.cloud || konto_ui::teilen::reduce_id(a.doc.cloud->id) != a.share_dialog->datei_id) {
    a.share_dialog.reset();
    return;
  }
  a.share_dialog->lang = a.lang;
  const look::ItemScope scope("teilen");
  const bool threaded = static_cast<bool>(a.share_dialog->runner);
  if (a.share_dialog->fenster(threaded ? unowned(ctx) : nullptr, l)) a.share_dialog.reset();
}

// [SECTION] The cloud dialogs

std::optional<dialogs::Choice> browser_body(App& a, const look::Palette& l, orbela::Browser& b, float width) {
  look::dialog_title(l, slidora::i18n::t("Open from Orbela"), width);
  look::dialog_gap(8);
  look::text_field("##orbela_search", b.search, {.width = width, .hint = std::string(slidora::i18n::t("Find…"))});
  look::dialog_gap(4);
  const auto chosen = orbela::file_lists(l, b, a.cloud.shared_list, a.lang, a.clock);
  if (chosen && a.orbela && a.orbela->send(orbela::job::Open{*chosen})) b.loading = true;
  look::dialog_gap(10);
  const look::ButtonRow row = look::button_row(l, width, {{.label = std::string(slidora::i18n::t("Cancel")), .cancel = true}});
  if (row.chosen) return dialogs::Choice::cancel;
  return std::nullopt;
}

std::optional<dialogs::Choice> conflict_body(App& a, const look::Palette& l, dialogs::CloudConflict& d, float width) {
  look::dialog_title(l, slidora::i18n::t("The presentation has been changed in Orbela in the meantime."), width);
  look::dialog_gap(4);
  look::dialog_note(l, slidora::i18n::fill(slidora::i18n::t("Orbela now holds version {}."), {d.version}), width);
  look::dialog_gap(10);
  const bool own = !slidora::doc::shared(a.doc);
  bool copy = false;
  if (own) {
    const float y = ImGui::GetCursorPosY();
    copy = look::dialog_button(l, slidora::i18n::t("Save a Copy"), false).clicked;
    ImGui::SetCursorPosY(y);
  }
  const std::string first = std::string(slidora::i18n::t(own ? "Save My Version" : "Save a Copy"));
  const look::ButtonRow row =
      look::button_row(l, width, {{.label = first, .primary = true}, {.label = std::string(slidora::i18n::t("Later")), .cancel = true}});
  if (row.chosen) {
    if (*row.chosen == 1) return dialogs::Choice::cancel;
    return own ? dialogs::Choice::confirm : dialogs::Choice::other;
  }
  if (copy) return dialogs::Choice::other;
  return std::nullopt;
}

void answer_conflict(App& a, const dialogs::CloudConflict&, dialogs::Choice c) {
  switch (c) {
    case dialogs::Choice::confirm:
      a.cloud.failures = 0;
      upload_document(a, true);
      return;
    case dialogs::Choice::other:
      a.cloud.copy_only = true;
      a.commands.emplace_back(command::FILE_ORBELA_SAVE);
      return;
    case dialogs::Choice::cancel:
      a.cloud.retry_after = monotonic(a) + orbela::MAX_BACKOFF;
      return;
  }
}

}  // namespace app
