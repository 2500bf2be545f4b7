// The window's file-store flow: saving to the store, sharing, and the store answers, the
// automatic save and the repeated save of each frame.
#include <atomic>
#include <utility>

#include "app/app.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/files.h"
#include "i18n/i18n.h"
#include "konto_ui/teilen_text.h"
#include "plattform/chars.h"
#include "plattform/dirs.h"

namespace app {

namespace gui = plattform::gui;

namespace {

std::string ui_tx(std::string_view key) { return std::string(i18n::t(key)); }
// The shared panels' own texts in the interface language.
std::string panel_text(std::string_view key) { return std::string(konto_ui::teilen_text::t(i18n::lang(), key)); }

std::weak_ptr<gui::Context>& context_slot() {
  static std::weak_ptr<gui::Context> slot;
  return slot;
}

std::string stem_of(const std::string& name) { return penmoro::doc::file_stem(std::filesystem::path(name)); }

}  // namespace

void set_shared_context(std::weak_ptr<gui::Context> ctx) { context_slot() = std::move(ctx); }
std::shared_ptr<gui::Context> shared_context() { return context_slot().lock(); }

bool App::signed_in() const { return orbela && orbela->signed_in(); }

bool App::store_target() const { return orbela_file.has_value() || (!editor.path && signed_in()); }

void App::save_to_orbela() {
  if (!orbela) return;
  if (!orbela->signed_in()) {
    orbela->konto.begin_sign_in(true, false);
    set_note(ui_tx("Sign in to Orbela to save there."), clock);
    return;
  }
  if (saving) {
    save_again = true;
    return;
  }
  if (editor.doc.author.empty()) editor.doc.author = settings.author;
  auto bytes = penmoro::doc::docx::write(editor.body().get());
  if (!bytes) {
    set_note("Could not save", std::move(bytes.error()), clock);
    return;
  }
  std::optional<orbela::Target> target;
  if (!copy_rule() && orbela_file) target = orbela::Target{orbela_file->id, orbela_file->version};
  orbela->save(std::move(*bytes), suggested_name(), std::move(target), editor.id);
  saving = true;
  save_again = false;
  saved_generation = editor.revision;
}

void App::share(gui::Context& ctx) {
  (void)ctx;
  if (!orbela) return;
  if (!orbela->signed_in()) {
    orbela->konto.begin_sign_in(true, false);
    set_note(panel_text("Sign in to Orbela to share this document."), clock);
    return;
  }
  if (shared) {
    set_note(panel_text("Only the person who owns this file can share it."), clock);
    return;
  }
  if (orbela_file && editor.doc.lost.empty() && !editor.modified) {
    open_share_dialog(orbela_file->id, stem_of(suggested_name()) + ".docx");
    return;
  }
  if (!orbela_file) set_note(panel_text("The document is saved to Orbela first, then you can share it."), clock);
  share_after_save = true;
  save_to_orbela();
}

void App::open_share_dialog(const std::string& id, std::string name) {
  if (!orbela) return;
  auto netz = std::make_shared<orbela::TeilenNetz>(orbela->konto);
  share_dialog = konto_ui::teilen::Dialog::neu(std::move(netz), id, std::move(name), i18n::lang(), shared_context(),
                                               orbela->worker.runner());
}

void App::saved_answer(orbela::reply::Saved&& s, std::vector<StoreNote>& messages, bool& again) {
  const bool was_again = std::exchange(save_again, false);
  saving = false;
  if (s.tag != editor.id) return;
  if (!s.file) {
    share_after_save = false;
    messages.emplace_back(std::move(s.file.error()));
    return;
  }
  const orbela::OrbelaFile& f = *s.file;
  const bool now_copy = copy_rule();
  if (s.reason) {
    switch (*s.reason) {
      case orbela::CopyReason::Conflict:
        messages.push_back(ui_tx("Someone changed it in Orbela meanwhile: saved as") + " " + f.name);
        break;
      case orbela::CopyReason::Gone:
        messages.push_back(panel_text(shared ? "You no longer have access to this file. Your version was saved as a copy."
                                             : "This file no longer exists in Orbela. Your version was saved as a new file.") +
                           " (" + f.name + ")");
        break;
      case orbela::CopyReason::ViewOnly:
        messages.push_back(panel_text("You may only view this file now. Your version was saved as a copy.") + " (" + f.name + ")");
        break;
    }
  }
  if (now_copy) {
    editor.doc.lost.clear();
    messages.push_back(ui_tx("Saved as") + " " + f.name + ". " + ui_tx("The original is unchanged."));
  }
  if (s.reason || now_copy) {
    shared.reset();
    // The window now holds the stored copy: its name is the copy's, not the local file's.
    editor.path.reset();
    editor.doc.title = stem_of(f.name);
  }
  orbela_file = OrbelaFile{.id = f.id, .version = f.version};
  if (saved_generation == editor.revision) editor.modified = false;
  if (std::exchange(share_after_save, false) && !shared) open_share_dialog(f.id, f.name);
  again = was_again && editor.revision != saved_generation;
}

void App::opened_answer(orbela::reply::Opened&& o) {
  auto& [file, bytes] = *o.file;
  auto local = orbela::write_local(orbela_downloads_dir(), file.name, bytes);
  if (!local) return;
  std::optional<Shared> share;
  if (!file.own()) share = Shared{file.right == konto::dateien::Right::Edit, file.owner};
  if (untouched()) {
    auto opened = penmoro::doc::open(*local);
    if (!opened) return;
    editor = new_editor(std::move(*opened), std::nullopt);
    editor.doc.title = stem_of(file.name);
    orbela_file = OrbelaFile{.id = file.id, .version = file.version};
    shared = std::move(share);
    saved_generation = seen_generation = editor.revision;
    layout_cache.layout.reset();
    gallery_open = false;
  } else if (services.new_window) {
    services.new_window(cloud_args(local->string(), file.id, file.version, share));
  }
  close<dialogs::CloudList>();
}

void App::cloud_step(gui::Context& ctx) {
  if (!orbela) return;
  if (orbela->waker) orbela->waker->aim(ctx.current_viewport());
  if (orbela->konto.lang() != i18n::lang()) orbela->konto.set_lang(i18n::lang());
  for (const konto::Event& e : orbela->konto.take_events()) {
    if (e.kind != konto::Event::Kind::SignedIn) continue;
    orbela->list();
    // The account's name stands in for an author nobody set.
    const konto::Status st = orbela->konto.status();
    if (st.signed_in() && plattform::trim(settings.author).empty() && !plattform::trim(st.account.name).empty()) {
      settings.author = st.account.name;
      save_settings();
    }
  }
  std::vector<StoreNote> messages;
  bool again = false;
  for (orbela::CloudReply& r : orbela->poll()) {
    if (auto* own = std::get_if<orbela::reply::OwnList>(&r)) {
      if (!own->files) messages.emplace_back(std::move(own->files.error()));
    } else if (auto* o = std::get_if<orbela::reply::Opened>(&r)) {
      if (!o->file)
        messages.emplace_back(std::move(o->file.error()));
      else
        opened_answer(std::move(*o));
    } else if (auto* s = std::get_if<orbela::reply::Saved>(&r)) {
      saved_answer(std::move(*s), messages, again);
    } else if (auto* e = std::get_if<orbela::reply::EmailLookup>(&r)) {
      if (e->error) messages.emplace_back(std::move(*e->error));
    } else if (auto* u = std::get_if<orbela::reply::Update>(&r)) {
      update = std::move(*u);
    } else if (auto* f = std::get_if<orbela::reply::Failed>(&r)) {
      messages.emplace_back(std::move(f->error));
    }
  }
  assistant_step(ctx);
  // The open-from-Orbela dialog lists what the store last gave; a picked file is fetched.
  cloud_files = listed_files(*orbela);
  if (auto choice = std::exchange(cloud_choice, std::nullopt)) {
    if (auto file = chosen_file(*orbela, *choice)) orbela->open(*file);
  }
  // Autosave: a few quiet seconds after the last edit of a store document of the user's own.
  const bool eligible = orbela_file && settings.autosave && editor.doc.lost.empty() && !shared;
  if (eligible && clock - changed_at > AUTOSAVE_DELAY && editor.modified && orbela->pending == 0 &&
      editor.revision != saved_generation) {
    save_to_orbela();
  } else if (eligible && editor.modified && editor.revision != saved_generation) {
    // Only while an autosave is still to come: a document that will not be saved on its own
    // keeps no window drawing.
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(0.8));
  }
  for (StoreNote& m : messages) {
    if (auto* failure = std::get_if<plattform::Error>(&m))
      set_note({}, std::move(*failure), clock);
    else
      set_note(std::get<std::string>(std::move(m)), clock);
  }
  if (again && !saving) save_to_orbela();
}

dialogs::CloudFiles listed_files(const orbela::Orbela& o) {
  dialogs::CloudFiles files;
  for (const orbela::OrbelaFile& f : o.mine) files.own.push_back({f.name, f.changed_shown()});
  for (const konto_ui::teilen::Geteilt& g : o.shared) files.shared.push_back({g.name, g.zeile(i18n::lang())});
  files.loading = o.pending > 0 && files.own.empty() && files.shared.empty();
  return files;
}

std::optional<orbela::OrbelaFile> chosen_file(const orbela::Orbela& o, const dialogs::CloudChoice& choice) {
  if (choice.shared) {
    if (choice.index >= o.shared.size()) return std::nullopt;
    return o.shared[choice.index].file();
  }
  if (choice.index >= o.mine.size()) return std::nullopt;
  return o.mine[choice.index];
}

std::filesystem::path orbela_downloads_dir() { return plattform::runtime_dir() / "penmoro-orbela"; }

}  // namespace app
