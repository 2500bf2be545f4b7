// Test doubles of the native services: scripted answers, recorded requests.
#include "plattform/gui/services.h"

#include "plattform/chars.h"

namespace plattform::gui {

std::vector<std::filesystem::path> ScriptedDialogs::next() {
  if (answers.empty()) return {};
  auto a = std::move(answers.front());
  answers.pop_front();
  return a;
}

tl::expected<std::vector<std::filesystem::path>, Error> ScriptedDialogs::open(const FileDialogOptions& o) {
  requests.push_back({Request::Kind::open, o, {}});
  auto a = next();
  if (!o.multiple && a.size() > 1) a.resize(1);
  return a;
}

tl::expected<std::optional<std::filesystem::path>, Error> ScriptedDialogs::save(const FileDialogOptions& o) {
  requests.push_back({Request::Kind::save, o, {}});
  auto a = next();
  if (a.empty()) return std::nullopt;
  return a.front();
}

tl::expected<std::optional<std::filesystem::path>, Error> ScriptedDialogs::folder(const FileDialogOptions& o) {
  requests.push_back({Request::Kind::folder, o, {}});
  auto a = next();
  if (a.empty()) return std::nullopt;
  return a.front();
}

tl::expected<std::optional<size_t>, Error> ScriptedDialogs::alert(AlertKind, const std::string& title,
                                                                  const std::string& message,
                                                                  const std::vector<std::string>& buttons) {
  FileDialogOptions o;
  o.title = title;
  requests.push_back({Request::Kind::alert, o, message});
  if (alert_answers.empty()) return std::nullopt;
  auto a = alert_answers.front();
  alert_answers.pop_front();
  if (a && *a >= buttons.size()) return std::nullopt;
  return a;
}

tl::expected<void, Error> MemoryClipboard::set_text(const std::string& text) {
  plain = text;
  html_text.reset();
  picture.reset();
  return {};
}

tl::expected<void, Error> MemoryClipboard::set_html(const std::string& html, const std::string& alt) {
  plain = alt;
  html_text = html;
  picture.reset();
  return {};
}

tl::expected<void, Error> MemoryClipboard::set_image(const Image& image) {
  plain.clear();
  html_text.reset();
  picture = image;
  return {};
}

tl::expected<void, Error> RecordingLauncher::open_url(const std::string& url) {
  if (auto ok = check_url(url, schemes_); !ok) return ok;
  urls.push_back(mailto_kept(url));
  return {};
}

tl::expected<void, Error> RecordingLauncher::open_file(const std::filesystem::path& path) {
  files.push_back(path);
  return {};
}

tl::expected<void, Error> RecordingNotifier::notify(const std::string& title, const std::string& body) {
  notes.push_back({title, escape_markup(body)});
  return {};
}

}  // namespace plattform::gui
