// GTK 3 and libnotify services. GTK lives on a thread of its own that runs its main loop, so
// the clipboard keeps answering other programs while our SDL loop sleeps; callers wait for
// the answer, which makes the dialogs modal as native dialogs are.
#include <SDL2/SDL.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <libnotify/notify.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "plattform/chars.h"
#include "plattform/gui/services.h"
#include "services_internal.h"
#include "plattform/lang.h"
#include "x11_errors.h"

// glibc's count of loaded catalogues: moving it makes a change of LANGUAGE take effect.
extern "C" int _nl_msg_cat_cntr;

namespace plattform::gui {

namespace {

// [SECTION] The GTK thread

class GtkThread {
 public:
  static GtkThread& get() {
    static GtkThread* t = new GtkThread();  // lives until the process ends
    return *t;
  }

  // Waits for GTK's start the first time.
  bool ready() const { return ready_.get(); }

  template <class F>
  auto call(F f) -> decltype(f()) {
    using R = decltype(f());
    std::packaged_task<R()> task(std::move(f));
    auto fut = task.get_future();
    auto* job = new std::function<void()>([&task] { task(); });
    g_main_context_invoke(context_, &GtkThread::run_job, job);
    return fut.get();
  }

  // Runs `job` on the GTK thread without waiting for it, once GTK has started (or at once
  // when it has); `done` runs after it, also when GTK could not start.
  void post(std::function<void()> job, std::function<void()> done) {
    std::lock_guard lock(mutex_);
    if (!started_) {
      first_.push_back([job = std::move(job), done = std::move(done)](bool ok) {
        if (ok) job();
        done();
      });
      return;
    }
    if (!ready_.get()) {
      done();
      return;
    }
    auto* run = new std::function<void()>([job = std::move(job), done = std::move(done)] {
      job();
      done();
    });
    g_main_context_invoke(context_, &GtkThread::run_job, run);
  }

 private:
  GtkThread() : context_(g_main_context_default()) {
    std::promise<bool> started;
    ready_ = started.get_future().share();
    prepare_dialog_environment();
    // The GTK thread is the one thread GTK allows; it runs until the process ends.
    std::thread([this, started = std::move(started)]() mutable {
      bool ok = gtk_init_check(nullptr, nullptr);
      // GDK puts its X error handler in front of the window's filter, and it ends the process
      // on a message to a vanished window of the window's connection.
      if (ok && GDK_IS_X11_DISPLAY(gdk_display_get_default()))
        filter_x_errors_after_toolkit(gdk_x11_display_get_xdisplay(gdk_display_get_default()));
      started.set_value(ok);
      std::vector<std::function<void(bool)>> first;
      {
        std::lock_guard lock(mutex_);
        started_ = true;
        first.swap(first_);
      }
      for (auto& f : first) f(ok);
      if (ok) gtk_main();
    }).detach();
  }

  static gboolean run_job(gpointer data) {
    auto* job = static_cast<std::function<void()>*>(data);
    (*job)();
    delete job;
    return G_SOURCE_REMOVE;
  }

  GMainContext* context_ = nullptr;
  std::shared_future<bool> ready_;
  std::mutex mutex_;
  bool started_ = false;
  std::vector<std::function<void(bool)>> first_;
};

Error no_gtk() { return plattform::keyed_error(plattform::ErrorKind::Unavailable, "no desktop session for dialogs and the clipboard"); }

void drain_events() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// [SECTION] Dialogs

struct FilterWatch {
  const std::vector<FileFilter>* filters;
  std::vector<GtkFileFilter*> made;
};

// Picking a type in the save dialog changes the typed name's extension to that type's.
void filter_picked(GObject* object, GParamSpec*, gpointer data) {
  auto* watch = static_cast<FilterWatch*>(data);
  auto* chooser = GTK_FILE_CHOOSER(object);
  GtkFileFilter* now = gtk_file_chooser_get_filter(chooser);
  for (size_t i = 0; i < watch->made.size(); ++i) {
    if (watch->made[i] != now) continue;
    gchar* name = gtk_file_chooser_get_current_name(chooser);
    if (!name) return;
    const std::string renamed = name_for_filter(name, *watch->filters, i);
    if (renamed != name) gtk_file_chooser_set_current_name(chooser, renamed.c_str());
    g_free(name);
  }
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& p : f.patterns) gtk_file_filter_add_pattern(filter, p.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// GTK's own words (buttons, places, columns) in the interface language rather than the
// system's: its translations follow LANGUAGE, which gettext reads at each lookup. Set on the
// GTK thread while the caller waits, and only when it changes.
void speak_interface_lang() {
  const Lang l = interface_lang();
  const char* code = l == Lang::De ? "de" : l == Lang::Tr ? "tr" : l == Lang::Pl ? "pl" : "en";
  const char* now = g_getenv("LANGUAGE");
  if (now != nullptr && std::strcmp(now, code) == 0) return;
  g_setenv("LANGUAGE", code, TRUE);
  ++_nl_msg_cat_cntr;
}

std::vector<std::filesystem::path> run_chooser(GtkFileChooserAction action, const FileDialogOptions& o) {
  speak_interface_lang();
  const char* accept = g_dgettext("gtk30", action == GTK_FILE_CHOOSER_ACTION_SAVE ? "_Save" : "_Open");
  GtkWidget* dialog = gtk_file_chooser_dialog_new(o.title.c_str(), nullptr, action, g_dgettext("gtk30", "_Cancel"),
                                                  GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (action == GTK_FILE_CHOOSER_ACTION_OPEN) gtk_file_chooser_set_select_multiple(chooser, o.multiple);
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!o.file_name.empty()) gtk_file_chooser_set_current_name(chooser, o.file_name.c_str());
  }
  // Without a folder of its own the chooser would start on its list of recent files, empty for
  // a new user: the documents folder instead, else home.
  if (!o.folder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, o.folder.c_str());
  } else if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
             documents != nullptr && std::filesystem::is_directory(documents)) {
    gtk_file_chooser_set_current_folder(chooser, documents);
  } else {
    gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
  }
  add_filters(chooser, o.filters);
  FilterWatch watch{&o.filters, {}};
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    GSList* made = gtk_file_chooser_list_filters(chooser);
    for (GSList* it = made; it; it = it->next) watch.made.push_back(static_cast<GtkFileFilter*>(it->data));
    g_slist_free(made);
    g_signal_connect(chooser, "notify::filter", G_CALLBACK(filter_picked), &watch);
  }
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  // A name typed without an extension takes the picked type's. When that names a file that
  // is there already, the dialog shows again with it, so that it asks before replacing it.
  while (response == GTK_RESPONSE_ACCEPT && action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    GtkFileFilter* now = gtk_file_chooser_get_filter(chooser);
    const auto picked = std::find(watch.made.begin(), watch.made.end(), now) - watch.made.begin();
    gchar* name = gtk_file_chooser_get_current_name(chooser);
    const std::string typed = name ? name : "";
    g_free(name);
    const std::string named = accepted_name(typed, o.filters, static_cast<size_t>(picked));
    if (named == typed) break;
    gtk_file_chooser_set_current_name(chooser, named.c_str());
    gchar* folder = gtk_file_chooser_get_current_folder(chooser);
    std::error_code ec;
    const bool there = folder && std::filesystem::exists(std::filesystem::path(folder) / named, ec);
    g_free(folder);
    if (!there) break;
    response = gtk_dialog_run(GTK_DIALOG(dialog));
  }
  std::vector<std::filesystem::path> out;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* it = files; it; it = it->next) {
      out.emplace_back(static_cast<char*>(it->data));
      g_free(it->data);
    }
    g_slist_free(files);
  }
  gtk_widget_destroy(dialog);
  drain_events();
  return out;
}

class GtkDialogs : public Dialogs {
 public:
  tl::expected<std::vector<std::filesystem::path>, Error> open(const FileDialogOptions& o) override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    return GtkThread::get().call([&] { return run_chooser(GTK_FILE_CHOOSER_ACTION_OPEN, o); });
  }
  tl::expected<std::optional<std::filesystem::path>, Error> save(const FileDialogOptions& o) override {
    return single(GTK_FILE_CHOOSER_ACTION_SAVE, o);
  }
  tl::expected<std::optional<std::filesystem::path>, Error> folder(const FileDialogOptions& o) override {
    return single(GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, o);
  }
  tl::expected<std::optional<size_t>, Error> alert(AlertKind kind, const std::string& title, const std::string& message,
                                                   const std::vector<std::string>& buttons) override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    return GtkThread::get().call([&]() -> std::optional<size_t> {
      GtkMessageType type = kind == AlertKind::warning  ? GTK_MESSAGE_WARNING
                            : kind == AlertKind::error  ? GTK_MESSAGE_ERROR
                            : kind == AlertKind::question ? GTK_MESSAGE_QUESTION
                                                          : GTK_MESSAGE_INFO;
      // "%s" keeps the message from being read as a format or as markup.
      GtkWidget* d = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", title.c_str());
      gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(d), "%s", message.c_str());
      for (size_t i = 0; i < buttons.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(d), buttons[i].c_str(), static_cast<int>(i));
      if (buttons.empty()) gtk_dialog_add_button(GTK_DIALOG(d), "OK", 0);
      gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
      // The window manager's title bar shows what the alert is about, not an empty name.
      gtk_window_set_title(GTK_WINDOW(d), title.c_str());
      int r = gtk_dialog_run(GTK_DIALOG(d));
      gtk_widget_destroy(d);
      drain_events();
      if (r < 0 || (!buttons.empty() && static_cast<size_t>(r) >= buttons.size())) return std::nullopt;
      return static_cast<size_t>(r);
    });
  }

 private:
  tl::expected<std::optional<std::filesystem::path>, Error> single(GtkFileChooserAction a, const FileDialogOptions& o) {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    auto files = GtkThread::get().call([&] { return run_chooser(a, o); });
    if (files.empty()) return std::nullopt;
    return files.front();
  }
};

// [SECTION] Clipboard

struct HtmlData {
  std::string html, plain;
};

enum Target : guint { target_html = 1, target_text = 2 };

void html_get(GtkClipboard*, GtkSelectionData* sel, guint info, gpointer data) {
  auto* d = static_cast<HtmlData*>(data);
  if (info == target_html)
    gtk_selection_data_set(sel, gtk_selection_data_get_target(sel), 8,
                           reinterpret_cast<const guchar*>(d->html.data()), static_cast<gint>(d->html.size()));
  else
    gtk_selection_data_set_text(sel, d->plain.c_str(), static_cast<gint>(d->plain.size()));
}

void html_clear(GtkClipboard*, gpointer data) { delete static_cast<HtmlData*>(data); }

class SystemClipboard : public Clipboard {
 public:
  tl::expected<void, Error> set_text(const std::string& text) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "no window system");
    if (SDL_SetClipboardText(text.c_str()) != 0) return plattform::fail_outside(plattform::ErrorKind::Unavailable, SDL_GetError());  // SDL's own words
    return {};
  }

  tl::expected<std::string, Error> text() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "no window system");
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
  }

  tl::expected<void, Error> set_html(const std::string& html, const std::string& plain) override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    return GtkThread::get().call([&]() -> tl::expected<void, Error> {
      static const GtkTargetEntry targets[] = {
          {const_cast<gchar*>("text/html"), 0, target_html},
          {const_cast<gchar*>("UTF8_STRING"), 0, target_text},
          {const_cast<gchar*>("text/plain;charset=utf-8"), 0, target_text},
          {const_cast<gchar*>("STRING"), 0, target_text},
      };
      auto* data = new HtmlData{html, plain};
      GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
      if (!gtk_clipboard_set_with_data(cb, targets, G_N_ELEMENTS(targets), html_get, html_clear, data)) {
        delete data;
        return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "clipboard refused the data");
      }
      gtk_clipboard_set_can_store(cb, nullptr, 0);
      return {};
    });
  }

  tl::expected<std::optional<std::string>, Error> html() override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    return GtkThread::get().call([]() -> std::optional<std::string> {
      GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
      GtkSelectionData* sel = gtk_clipboard_wait_for_contents(cb, gdk_atom_intern_static_string("text/html"));
      if (!sel) return std::nullopt;
      gint len = 0;
      const guchar* bytes = gtk_selection_data_get_data_with_length(sel, &len);
      std::optional<std::string> out;
      if (bytes && len >= 0) out = std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(len));
      gtk_selection_data_free(sel);
      return out;
    });
  }

  tl::expected<void, Error> set_image(const Image& image) override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
      return plattform::fail_keyed(plattform::ErrorKind::Invalid, "empty or inconsistent image");
    return GtkThread::get().call([&]() -> tl::expected<void, Error> {
      GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
      if (!pb) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "out of memory for the picture");
      int stride = gdk_pixbuf_get_rowstride(pb);
      guchar* px = gdk_pixbuf_get_pixels(pb);
      for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<size_t>(y) * image.width * 4], image.width * 4, px + y * stride);
      gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pb);
      g_object_unref(pb);
      return {};
    });
  }

  tl::expected<std::optional<Image>, Error> image() override {
    if (!GtkThread::get().ready()) return tl::unexpected(no_gtk());
    return GtkThread::get().call([]() -> std::optional<Image> {
      GdkPixbuf* pb = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
      if (!pb) return std::nullopt;
      Image img;
      img.width = gdk_pixbuf_get_width(pb);
      img.height = gdk_pixbuf_get_height(pb);
      int channels = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
      const guchar* px = gdk_pixbuf_get_pixels(pb);
      img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          const guchar* s = px + y * stride + x * channels;
          uint8_t* d = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          d[3] = channels == 4 ? s[3] : 255;
        }
      g_object_unref(pb);
      return img;
    });
  }
};

// [SECTION] Notifications

// libnotify needs the session bus, not a display: its calls run on a thread of their own with
// a main loop of its own (the bus's answers and the server's signals are taken there), so a
// notification needs no toolkit and never waits on the dialogs' thread.
class NotifyThread {
 public:
  static NotifyThread& get() {
    static NotifyThread* t = new NotifyThread();  // lives until the process ends
    return *t;
  }

  void post(std::function<void()> job) {
    auto* j = new std::function<void()>(std::move(job));
    g_main_context_invoke_full(context_, G_PRIORITY_DEFAULT, &NotifyThread::run_job, j, nullptr);
  }

 private:
  NotifyThread() : context_(g_main_context_new()) {
    std::thread([context = context_] {
      g_main_context_push_thread_default(context);
      g_main_loop_run(g_main_loop_new(context, FALSE));
    }).detach();
  }

  static gboolean run_job(gpointer data) {
    auto* job = static_cast<std::function<void()>*>(data);
    (*job)();
    delete job;
    return G_SOURCE_REMOVE;
  }

  GMainContext* context_;
};

// How long a caller waits for the notification server's answer. A server that holds the call
// (the bus gives it 25 s) costs the window this once; while that call is open, further
// notifications fail at once.
constexpr auto NOTIFY_WAIT = std::chrono::seconds(2);

Error no_notifications(std::string_view key) { return plattform::keyed_error(plattform::ErrorKind::Unavailable, key); }
// GLib's own words for why, else ours.
Error no_notifications(GError* err, std::string_view key) {
  return err ? plattform::outside_words(plattform::ErrorKind::Unavailable, err->message) : no_notifications(key);
}

class LibnotifyNotifier : public Notifier {
 public:
  explicit LibnotifyNotifier(std::string app) : app_(std::move(app)) {}

  tl::expected<void, Error> notify(const std::string& title, const std::string& body) override {
    using Clock = std::chrono::steady_clock;
    // When the call the notification thread is in began (0: it is in none), and the call a
    // caller gave up waiting for: while that one is open, nobody waits again.
    static std::atomic<Clock::rep> busy_since{0}, given_up{0};
    if (const Clock::rep open = busy_since; open != 0 && open == given_up)
      return tl::unexpected(no_notifications("the notification service does not answer"));
    auto answer = std::make_shared<std::promise<tl::expected<void, Error>>>();
    auto result = answer->get_future();
    // The job owns copies of what it shows: the caller may have gone when it runs.
    NotifyThread::get().post([app = app_, title, body = escape_markup(body), answer] {
      busy_since = Clock::now().time_since_epoch().count();
      answer->set_value(show(app, title, body));
      busy_since = 0;
    });
    if (result.wait_for(NOTIFY_WAIT) != std::future_status::ready) {
      given_up = busy_since.load();
      return tl::unexpected(no_notifications("the notification service does not answer"));
    }
    return result.get();
  }

 private:
  // The title is plain text to the server; the body may hold markup, so it comes escaped.
  static tl::expected<void, Error> show(const std::string& app, const std::string& title, const std::string& body) {
    // GLib ends the whole program when the shared session bus connection closes; a bus that
    // goes away must cost the notifications, not the open windows. Kept for the process.
    static GDBusConnection* bus = nullptr;
    if (bus == nullptr) {
      GError* err = nullptr;
      bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &err);
      if (bus == nullptr) {
        Error why = no_notifications(err, "no session bus");
        if (err) g_error_free(err);
        return tl::unexpected(std::move(why));
      }
      g_dbus_connection_set_exit_on_close(bus, FALSE);
    }
    if (!notify_is_initted() && !notify_init(app.c_str()))
      return tl::unexpected(no_notifications("notification service unavailable"));
    NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* err = nullptr;
    const bool ok = notify_notification_show(n, &err);
    g_object_unref(n);
    if (!ok) {
      Error why = no_notifications(err, "notification not shown");
      if (err) g_error_free(err);
      return tl::unexpected(std::move(why));
    }
    return {};
  }

  std::string app_;
};

std::atomic<bool> prepared{false};

}  // namespace

void prepare_dialog_environment() {
  // The dialogs draw without GL: GDK would otherwise load the GL driver (and its shader
  // compiler, tens of megabytes) only to pick visuals. A value of the user's own stays.
  setenv("GDK_GL", "disable", 0);
  // Empty reads as unset to gettext until a dialog names the interface language.
  setenv("LANGUAGE", "", 0);
}

void prepare_dialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    GtkThread::get().post(
        [] {
          // Building the chooser loads what its first showing would: the file system
          // modules, the places sidebar's volume monitor, the icon theme, recent files.
          GtkWidget* d = gtk_file_chooser_dialog_new("", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
          gtk_widget_realize(d);
          gtk_widget_destroy(d);
          drain_events();
        },
        [] { prepared = true; });
  });
}

bool dialogs_prepared() { return prepared; }

std::unique_ptr<Dialogs> make_gtk_dialogs() { return std::make_unique<GtkDialogs>(); }
std::unique_ptr<Clipboard> make_system_clipboard() { return std::make_unique<SystemClipboard>(); }
std::unique_ptr<Notifier> make_libnotify_notifier(std::string app_name) {
  return std::make_unique<LibnotifyNotifier>(std::move(app_name));
}

}  // namespace plattform::gui
