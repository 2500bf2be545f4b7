// The program's services over the kit's dialogs, launcher and notifier.
#include "app/services.h"

#include <system_error>
#include <utility>

#include "plattform/dirs.h"
#include "plattform/log.h"
#include "postiva/ui/kept.h"

namespace app {

namespace ui = postiva::ui;

namespace {
constexpr std::string_view app_log = "postiva";

// The link as a log line shows it: quotes, backslashes and control characters escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

Machine system_machine() {
  return Machine{std::shared_ptr<plattform::gui::Dialogs>(plattform::gui::make_gtk_dialogs()),
                 std::shared_ptr<plattform::gui::Launcher>(plattform::gui::make_xdg_launcher()),
                 std::shared_ptr<plattform::gui::Notifier>(plattform::gui::make_libnotify_notifier("Postiva"))};
}

bool opens_link(std::string_view link) {
  std::string head(link.substr(0, 8));
  for (char& c : head)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return head.starts_with("https://") || head.starts_with("http://") || head.starts_with("mailto:");
}

ui::Services services(const Machine& machine, std::shared_ptr<ui::AccountHost> host, bool keep_drafts) {
  ui::Services s;
  if (auto dialogs = machine.dialogs) {
    s.pick_files = [dialogs]() -> std::vector<std::filesystem::path> {
      plattform::gui::FileDialogOptions o;
      o.multiple = true;
      auto picked = dialogs->open(o);
      return picked ? *picked : std::vector<std::filesystem::path>{};
    };
    s.save_file = [dialogs](const std::string& suggested) -> std::optional<std::filesystem::path> {
      plattform::gui::FileDialogOptions o;
      o.file_name = suggested;
      auto chosen = dialogs->save(o);
      return chosen ? *chosen : std::nullopt;
    };
  }
  if (auto launcher = machine.launcher) {
    s.open_file = [launcher](const std::filesystem::path& path) {
      auto r = launcher->open_file(path);
      if (!r) plattform::log::warn(app_log, "xdg-open: {}", r.error().message);
      return r.has_value();
    };
    s.open_link = [launcher](const std::string& link) {
      if (!opens_link(link)) {
        plattform::log::warn(app_log, "refused to open \"{}\"", escaped(link));
        return;
      }
      if (auto r = launcher->open_url(link); !r) plattform::log::warn(app_log, "xdg-open: {}", r.error().message);
    };
  }
  if (auto notifier = machine.notifier) {
    s.notify = [notifier](const std::string& title, const std::string& text) {
      // A desktop without a notification server shows nothing; the mail is in the list anyway.
      if (auto r = notifier->notify(title, text); !r) plattform::log::info(app_log, "notify: {}", r.error().message);
    };
  }
  s.account_host = std::move(host);
  if (keep_drafts) {
    s.keep_drafts = [](const std::string& account, const std::vector<postiva::model::Draft>& drafts) {
      return ui::write_kept(account, drafts);
    };
    s.kept_drafts = [](const std::string& account) { return ui::read_kept(account); };
  }
  return s;
}

}  // namespace app
