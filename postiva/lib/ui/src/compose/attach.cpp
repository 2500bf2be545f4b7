// Attachments: files checked against the size limit, read and uploaded on the worker (regular
// files only, never more than the limit), and each upload's answer given to its own draft.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "plattform/utf8.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose {

namespace {

constexpr std::uint64_t default_limit = 26'214'400;

plattform::Error file_error(int code) {
  using plattform::ErrorKind;
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return {ErrorKind::NotFound, "Die Datei ist nicht mehr vorhanden.", "The file is no longer there."};
    case EACCES:
    case EPERM:
      return {ErrorKind::Permission, "Keine Berechtigung, die Datei zu lesen.", "No permission to read the file."};
    default:
      return {ErrorKind::Io, std::string("Die Datei konnte nicht gelesen werden: ") + std::strerror(code),
              "The file could not be read: {}", {std::strerror(code)}};
  }
}

plattform::Error not_regular() {
  return {plattform::ErrorKind::Invalid, "Das ist keine gewöhnliche Datei.", "This is not a regular file."};
}

// The limit is written in the language of the window that asked.
plattform::Error too_large(std::uint64_t limit, plattform::Lang lang) {
  return {plattform::ErrorKind::TooLarge, "größer als " + text::size(limit, plattform::Lang::De), "larger than {}",
          {text::size(limit, lang)}};
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Adds a finished upload to an editor that holds its token; whether one did.
bool give(Compose& c, std::uint64_t token, const backend::Result<model::Upload>& result) {
  const auto at = std::find_if(c.uploading.begin(), c.uploading.end(), [token](const Pending& p) { return p.token == token; });
  if (at == c.uploading.end()) return false;
  c.uploading.erase(at);
  if (result) {
    c.draft.attachments.push_back(*result);
    c.edited = true;
    c.changed_at = 0.0;
  }
  return true;
}

// An upload for a draft no longer open: to the editor that has the draft now, else to the
// draft as its editor left it, which is stored again.
void give_orphan(MailApp& app, Orphan o, const model::Upload& upload) {
  auto open_with = [&o](Compose& c) { return c.draft.id == o.draft.id; };
  Compose* holder = app.compose && open_with(*app.compose) ? &*app.compose : nullptr;
  for (Compose& c : app.reopen)
    if (!holder && open_with(c)) holder = &c;
  if (holder) {
    holder->draft.attachments.push_back(upload);
    holder->edited = true;
    holder->changed_at = 0.0;
    return;
  }
  o.draft.attachments.push_back(upload);
  for (Orphan& other : app.desk.orphans)
    if (other.draft.id == o.draft.id) other.draft.attachments.push_back(upload);
  store(app, o.draft, Refresh{true});
}

}  // namespace

std::uint64_t size_limit(const MailApp& app) {
  // 0 from the service means it named no limit; the default keeps memory bounded.
  if (!app.start || app.start->upload_limit == 0) return default_limit;
  return app.start->upload_limit;
}

std::string file_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == ".." || !plattform::valid_utf8(name)) return "Datei";
  return name;
}

plattform::Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path, std::uint64_t limit,
                                                       plattform::Lang lang) {
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) return tl::unexpected(file_error(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return tl::unexpected(file_error(errno));
  if (!S_ISREG(st.st_mode)) return tl::unexpected(not_regular());
  if (static_cast<std::uint64_t>(st.st_size) > limit) return tl::unexpected(too_large(limit, lang));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  while (true) {
    const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return tl::unexpected(file_error(errno));
    if (n == 0) break;
    // A file that grows while it is read stops at the limit.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return tl::unexpected(too_large(limit, lang));
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

void attach(MailApp& app, std::vector<std::filesystem::path> paths) {
  const std::uint64_t limit = size_limit(app);
  if (!app.compose) return;
  const plattform::Lang lang = app.prefs.lang;
  std::vector<std::string> refused;
  for (const std::filesystem::path& path : paths) {
    const std::string name = file_name(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        app.alert(not_regular(), name + ": ");
        continue;
      }
      if (static_cast<std::uint64_t>(st.st_size) > limit) {
        refused.push_back(name);
        continue;
      }
    }
    const std::uint64_t token = ++app.desk.tokens;
    app.compose->uploading.push_back(Pending{token, name});
    app.worker.run([path, name, token, limit, lang](backend::Backend& b) {
      auto bytes = read_file(path, limit, lang);
      backend::Result<model::Upload> result =
          bytes ? b.upload(name, *bytes) : backend::Result<model::Upload>(tl::unexpected(bytes.error()));
      return Answer{answer::Uploaded{name, std::move(result), token}};
    });
  }
  for (const std::string& name : refused)
    app.alert(too_large(limit, lang), name + ": ", ".");
}

void uploaded(MailApp& app, std::uint64_t token, const std::string& name, backend::Result<model::Upload> result) {
  bool given = app.compose && give(*app.compose, token, result);
  for (Compose& c : app.reopen)
    if (!given) given = give(c, token, result);
  if (!given) {
    const auto at = std::find_if(app.desk.orphans.begin(), app.desk.orphans.end(),
                                 [token](const Orphan& o) { return o.token == token; });
    if (at != app.desk.orphans.end()) {
      Orphan o = std::move(*at);
      app.desk.orphans.erase(at);
      if (result) give_orphan(app, std::move(o), *result);
    }
  }
  if (!result) app.alert(std::move(result.error()), name + ": ");
}

}  // namespace postiva::ui::compose
