// Native services behind interfaces, so that tests replace them with the doubles below:
// file dialogs and alerts, the clipboard, opening URLs and files, desktop notifications.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/gui/basics.h"

namespace plattform::gui {

// [SECTION] Dialogs

struct FileFilter {
  std::string name;                   // "Arbeitsmappen"
  std::vector<std::string> patterns;  // "*.xlsx"
};

struct FileDialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
  std::filesystem::path folder;  // where the dialog starts; empty: its own choice
  std::string file_name;         // suggested name when saving
  bool multiple = false;         // open: several files
};

// The name a save dialog shows once the user picks a filter: an extension that belongs to
// another filter (or none) becomes the picked filter's first "*.ext"; other names stay.
std::string name_for_filter(const std::string& name, const std::vector<FileFilter>& filters, size_t picked);
// The name a save dialog gives back: one typed without any extension takes the picked
// filter's; an extension the user typed stays.
std::string accepted_name(const std::string& name, const std::vector<FileFilter>& filters, size_t picked);

enum class AlertKind { info, warning, error, question };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // An empty list or an empty optional means the user cancelled.
  virtual tl::expected<std::vector<std::filesystem::path>, Error> open(const FileDialogOptions& o) = 0;
  // Asks before replacing an existing file.
  virtual tl::expected<std::optional<std::filesystem::path>, Error> save(const FileDialogOptions& o) = 0;
  virtual tl::expected<std::optional<std::filesystem::path>, Error> folder(const FileDialogOptions& o) = 0;
  // Returns the index of the chosen button, or nullopt when the alert was dismissed.
  virtual tl::expected<std::optional<size_t>, Error> alert(AlertKind kind, const std::string& title,
                                                           const std::string& message,
                                                           const std::vector<std::string>& buttons) = 0;
};

std::unique_ptr<Dialogs> make_gtk_dialogs();

// Starts the dialogs' toolkit and builds one file chooser on a thread of its own, so that the
// first file dialog does not spend seconds loading the toolkit's modules, icons and volume
// monitors while the window waits. Returns at once; later calls do nothing.
void prepare_dialogs();

// [SECTION] Clipboard

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual tl::expected<void, Error> set_text(const std::string& text) = 0;
  virtual tl::expected<std::string, Error> text() = 0;  // empty when the clipboard holds no text
  // HTML with a plain-text alternative for programs that take only text.
  virtual tl::expected<void, Error> set_html(const std::string& html, const std::string& plain) = 0;
  virtual tl::expected<std::optional<std::string>, Error> html() = 0;
  virtual tl::expected<void, Error> set_image(const Image& image) = 0;
  virtual tl::expected<std::optional<Image>, Error> image() = 0;
};

// Text through SDL (the loop must run), HTML and pictures through GTK.
std::unique_ptr<Clipboard> make_system_clipboard();

// [SECTION] URLs and files

// Accepts an absolute URL whose scheme is one of `schemes` (case-insensitive); http and
// https need a host. Control characters and spaces are refused.
tl::expected<void, Error> check_url(std::string_view url, const std::vector<std::string>& schemes);

// A mailto URL with only the query fields a mail program should take from a link (subject,
// body, cc, bcc); others, such as attach=, could make it attach a local file. Other URLs
// come back unchanged.
std::string mailto_kept(std::string_view url);

class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual tl::expected<void, Error> open_url(const std::string& url) = 0;
  virtual tl::expected<void, Error> open_file(const std::filesystem::path& path) = 0;
};

// xdg-open started with an argument vector, never through a shell.
std::unique_ptr<Launcher> make_xdg_launcher(std::vector<std::string> schemes = {"http", "https", "mailto"});

// [SECTION] Notifications

class Notifier {
 public:
  virtual ~Notifier() = default;
  // The body is shown as plain text: markup in it is escaped.
  virtual tl::expected<void, Error> notify(const std::string& title, const std::string& body) = 0;
};

// Desktop notifications through libnotify on the session bus, sent as `app_name` (the first
// name given in a process stays). Needs no display. Waits at most two seconds for the
// notification server: one that does not answer, or no server at all, is an `Unavailable`
// error, and while a call to a silent server is still open the next ones fail at once.
std::unique_ptr<Notifier> make_libnotify_notifier(std::string app_name);

// [SECTION] Test doubles

class ScriptedDialogs : public Dialogs {
 public:
  struct Request {
    enum class Kind { open, save, folder, alert } kind;
    FileDialogOptions options;
    std::string message;
  };
  std::deque<std::vector<std::filesystem::path>> answers;  // one per call, front first; none left: cancel
  std::deque<std::optional<size_t>> alert_answers;
  std::vector<Request> requests;

  tl::expected<std::vector<std::filesystem::path>, Error> open(const FileDialogOptions& o) override;
  tl::expected<std::optional<std::filesystem::path>, Error> save(const FileDialogOptions& o) override;
  tl::expected<std::optional<std::filesystem::path>, Error> folder(const FileDialogOptions& o) override;
  tl::expected<std::optional<size_t>, Error> alert(AlertKind kind, const std::string& title, const std::string& message,
                                                   const std::vector<std::string>& buttons) override;

 private:
  std::vector<std::filesystem::path> next();
};

class MemoryClipboard : public Clipboard {
 public:
  std::string plain;
  std::optional<std::string> html_text;
  std::optional<Image> picture;

  tl::expected<void, Error> set_text(const std::string& text) override;
  tl::expected<std::string, Error> text() override { return plain; }
  tl::expected<void, Error> set_html(const std::string& html, const std::string& alt) override;
  tl::expected<std::optional<std::string>, Error> html() override { return html_text; }
  tl::expected<void, Error> set_image(const Image& image) override;
  tl::expected<std::optional<Image>, Error> image() override { return picture; }
};

class RecordingLauncher : public Launcher {
 public:
  explicit RecordingLauncher(std::vector<std::string> schemes = {"http", "https", "mailto"}) : schemes_(std::move(schemes)) {}
  std::vector<std::string> urls;
  std::vector<std::filesystem::path> files;
  tl::expected<void, Error> open_url(const std::string& url) override;
  tl::expected<void, Error> open_file(const std::filesystem::path& path) override;

 private:
  std::vector<std::string> schemes_;
};

class RecordingNotifier : public Notifier {
 public:
  struct Note {
    std::string title, body;
  };
  std::vector<Note> notes;
  tl::expected<void, Error> notify(const std::string& title, const std::string& body) override;
};

}  // namespace plattform::gui
