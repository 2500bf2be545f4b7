#include "installer/admin.h"

#include <unistd.h>

#include "plattform/process.h"

namespace installer {

namespace fs = std::filesystem;
using plattform::ErrorKind;
using plattform::fail;

std::vector<std::string> admin_argv(const fs::path& helper, plattform::Lang lang, const fs::path& archive,
                                    bool allow_downgrade) {
  std::vector<std::string> argv{"pkexec", helper.string(), "--lang", lang == plattform::Lang::De ? "de" : "en",
                                archive.empty() ? "--remove" : archive.string()};
  if (!archive.empty() && allow_downgrade) argv.emplace_back("--allow-downgrade");
  return argv;
}

plattform::Result<HelperArgs> parse_helper_args(const std::vector<std::string>& args) {
  auto usage = [] {
    return fail(ErrorKind::Invalid, "Usage: tarvolo-install-helper --lang de/en ARCHIVE [--allow-downgrade] or --remove",
                "Usage: tarvolo-install-helper --lang de/en ARCHIVE [--allow-downgrade] or --remove");
  };
  if (args.size() < 3 || args.size() > 4 || args[0] != "--lang" || (args[1] != "de" && args[1] != "en"))
    return usage();
  HelperArgs h{args[1] == "de" ? plattform::Lang::De : plattform::Lang::En, {}, false};
  if (args[2] == "--remove") {
    if (args.size() != 3) return usage();
    return h;
  }
  if (args[2].empty() || args[2].front() != '/') return usage();
  if (args.size() == 4 && args[3] != "--allow-downgrade") return usage();
  h.archive = fs::path(args[2]).lexically_normal();
  h.allow_downgrade = args.size() == 4;
  return h;
}

plattform::Result<void> install_as_administrator(const fs::path& helper, plattform::Lang lang, const fs::path& archive,
                                                 bool allow_downgrade) {
  std::error_code ec;
  if (!helper.is_absolute() || !fs::is_regular_file(helper, ec))
    return fail(ErrorKind::NotFound, std::string(HELPER_NAME) + " is missing from the installer.",
                "{} is missing from the installer.", {HELPER_NAME});
  plattform::ProcessOptions o;
  o.timeout = std::chrono::minutes(30);  // the password dialog waits for the user
  auto ran = plattform::run_process(admin_argv(helper, lang, archive.empty() ? archive : fs::absolute(archive), allow_downgrade), o);
  if (!ran) return tl::unexpected(ran.error());
  if (ran->ok()) return {};
  // pkexec: 126 when the dialog was dismissed, 127 when not authorised.
  if (ran->exit_code == 126) return fail(ErrorKind::Cancelled, "Cancelled.", "Cancelled.");
  std::string line = ran->err;
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  if (const auto last = line.rfind('\n'); last != std::string::npos) line = line.substr(last + 1);
  if (line.empty()) line = "pkexec " + std::to_string(ran->exit_code);
  // pkexec's own last line.
  return plattform::fail_outside(ErrorKind::Failed, line);
}

plattform::Result<Manifest> install_or_ask(const fs::path& archive, const Layout& layout, const fs::path& helper,
                                           plattform::Lang lang, const InstallOptions& options) {
  // Decided before anything is touched: only a target this user cannot write asks for the
  // password, and only for the two targets the helper knows (a folder of the user's choice
  // stays the user's). Once the install has begun, its failure is the answer.
  auto writable = can_write(layout.target);
  if (writable || (layout.target != user_layout().target && layout.target != system_layout().target))
    return install(archive, layout, options);
  if (auto asked = install_as_administrator(helper, lang, archive, options.allow_downgrade); !asked)
    return tl::unexpected(asked.error());
  return read_manifest(archive);
}

plattform::Result<std::vector<std::string>> remove_or_ask(const Layout& layout, const fs::path& helper, plattform::Lang lang) {
  if (layout.target != system_layout().target || access(layout.target.c_str(), W_OK) == 0) return remove_suite(layout);
  // The suite for everyone is only the helper's to take away; it checks the record is there.
  if (!read_record(layout.target)) return remove_suite(layout);
  if (auto done = install_as_administrator(helper, lang, {}); !done) return tl::unexpected(done.error());
  return std::vector<std::string>{};
}

}  // namespace installer
