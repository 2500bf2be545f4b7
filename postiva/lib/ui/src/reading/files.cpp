// Saving originals and attachments, and opening attachments from the private folder.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "plattform/files.h"
#include "plattform/chars.h"
#include "postiva/ui/files/files.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui {

namespace {

constexpr std::string_view REFUSED_DE = "Diese Art von Anhang öffnet Postiva nicht direkt. Sie können ihn sichern.";
constexpr std::string_view REFUSED_EN = "Postiva does not open this kind of attachment directly. You can save it.";

std::string_view as_text(const backend::Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Writes a chosen path, replacing a file that is there.
Answer write_chosen(const std::filesystem::path& path, const backend::Bytes& bytes) {
  if (auto written = plattform::atomic_write(path, as_text(bytes)); !written)
    return Answer{answer::File{true, {}, false, std::move(written.error())}};
  return Answer{answer::File{false, path.string(), false}};
}

}  // namespace

void MailApp::save_original(const model::Message& message) {
  std::string subject(plattform::trim(message.subject));
  if (subject.empty()) subject = "Nachricht";
  const std::string proposed = files::safe_name(subject + ".eml");
  if (!services.save_file) return;
  const std::optional<std::filesystem::path> chosen = services.save_file(proposed);
  if (!chosen) return;
  worker.run([id = message.id, path = *chosen](backend::Backend& b) {
    backend::Result<backend::Bytes> raw = b.original(id);
    if (!raw) return Answer{answer::File{true, {}, false, std::move(raw.error())}};
    return write_chosen(path, *raw);
  });
}

void MailApp::save_attachment(const std::string& message, const model::Attachment& attachment, bool open) {
  if (open) {
    if (std::optional<std::string> name = files::open_name(attachment.name)) {
      worker.run([message, id = attachment.id, name = std::move(*name), folder = opened_folder,
                  lang = prefs.lang](backend::Backend& b) {
        backend::Result<backend::Bytes> got = b.attachment(message, id);
        if (!got) return Answer{answer::File{true, {}, true, std::move(got.error())}};
        // A program or script under a harmless name is kept off the desktop's opener as well.
        if (files::runs_as_program(*got)) return Answer{answer::File{true, {}, true, text::failure(backend::ErrorKind::Refused, lang, REFUSED_DE, REFUSED_EN)}};
        auto written = files::write_private(folder, name, *got);
        if (!written) return Answer{answer::File{true, {}, true, std::move(written.error())}};
        return Answer{answer::File{false, written->string(), true}};
      });
      return;
    }
    toast(std::string(text::t(prefs.lang, REFUSED_DE, REFUSED_EN)));
  }
  if (!services.save_file) return;
  // The dialog proposes a name without separators, hidden dots or control characters; it asks
  // before a file is replaced.
  const std::optional<std::filesystem::path> chosen = services.save_file(files::safe_name(attachment.name));
  if (!chosen) return;
  worker.run([message, id = attachment.id, path = *chosen](backend::Backend& b) {
    backend::Result<backend::Bytes> got = b.attachment(message, id);
    if (!got) return Answer{answer::File{true, {}, false, std::move(got.error())}};
    return write_chosen(path, *got);
  });
}

pictures::Picture& MailApp::picture(const std::string& key,
                                          std::function<backend::Result<backend::Bytes>(backend::Backend&)> fetch) {
  if (pictures::Picture* there = pictures::find(pictures, key)) return *there;
  worker.run([key, fetch = std::move(fetch), who = account, of = pictures.conversation](backend::Backend& b) {
    backend::Result<backend::Bytes> got = fetch(b);
    std::optional<plattform::gui::Image> image;
    if (got) image = pictures::decode(*got);
    return Answer{answer::Picture{key, std::move(image), who, of}};
  });
  return pictures::start(pictures, key);
}

}  // namespace postiva::ui
