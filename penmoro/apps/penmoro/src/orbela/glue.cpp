// The window's account glue: the e-mail sign-in, the assistant's access, the update check,
// and the private local copies of downloaded documents.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "i18n/i18n.h"
#include "plattform/files.h"
#include "konto/firma.h"
#include "konto/update.h"
#include "orbela/orbela.h"

namespace orbela {

void Orbela::use_email(std::string email) {
  send([email = std::move(email)](konto::Konto& k) -> CloudReply {
    auto found = k.use_email(email);
    if (!found) return reply::EmailLookup{std::move(found.error())};
    // One company is taken at once; several wait in the account as choices.
    if (found->kind == konto::firma::Found::Kind::One) k.begin_sign_in(true, false);
    return reply::EmailLookup{std::nullopt};
  }, [](plattform::Error e) -> CloudReply { return reply::EmailLookup{std::move(e)}; });
}

konto_ui::client::KiNetz ki_netz(konto::Konto konto) { return konto_ui::client::KiNetz(std::move(konto), account_error); }

void Orbela::account(konto_ui::AccountAction action) {
  (void)worker.send([action = std::move(action)](konto::Konto& k) mutable -> std::optional<CloudReply> {
    konto_ui::carry_out(k, action);
    return std::nullopt;
  });
  pending = worker.pending();
}

bool Orbela::check_update(std::string feed) {
  if (!konto::update::parts(BUILD_DATE) || std::getenv("TARVOLO_KEINE_UPDATES") != nullptr) return false;
  const std::string label = std::string(APP_NAME) + "/" + std::string(APP_VERSION);
  const bool sent = worker.send([feed = std::move(feed), label](konto::Konto&) -> std::optional<CloudReply> {
    auto offered = konto_ui::client::newer_release(BUILD_DATE, feed, label);
    if (!offered) return std::nullopt;
    return reply::Update{std::string(BUILD_DATE), std::move(*offered)};
  });
  pending = worker.pending();
  return sent;
}

std::string clean_name(std::string_view name) {
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return plattform::file_name(name, std::string(i18n::t("Document")) + ".docx");
}

namespace {

// One of the window's own sentences, worded again where it is shown.
tl::unexpected<plattform::Error> refuse(plattform::ErrorKind kind, std::string_view key) {
  return tl::unexpected(plattform::Error{kind, std::string(i18n::t(key)), std::string(key)});
}

// The system's own words for an errno value.
tl::unexpected<plattform::Error> system_failure(int err) {
  return plattform::fail_outside(plattform::kind_of_errno(err), std::strerror(err));
}

}  // namespace

plattform::Result<std::filesystem::path> write_local(const std::filesystem::path& dir, std::string_view name,
                                                     std::string_view bytes) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return system_failure(errno);
  struct stat st{};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return refuse(plattform::ErrorKind::Permission, "The folder for downloads is not private.");
  if ((st.st_mode & 0077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
    return refuse(plattform::ErrorKind::Permission, "The folder for downloads is not private.");
  const std::string clean = clean_name(name);
  const auto dot = clean.rfind('.');
  const std::string stem = dot == std::string::npos ? clean : clean.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : clean.substr(dot);
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path p = dir / (n == 1 ? clean : stem + " (" + std::to_string(n) + ")" + ext);
    // The name is taken first, so that no other file of that name is replaced; the bytes
    // come through the kit's writer, so that a download cut short leaves no half file.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return system_failure(errno);
    }
    ::close(fd);
    if (auto written = plattform::atomic_write(p, bytes, 0600); !written) {
      ::unlink(p.c_str());
      return tl::unexpected(std::move(written.error()));
    }
    return p;
  }
  return refuse(plattform::ErrorKind::Exists, "Too many downloads of the same name.");
}

}  // namespace orbela
