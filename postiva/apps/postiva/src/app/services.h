// The machine's abilities handed to the window: the kit's file dialogs, xdg-open, libnotify,
// the drafts kept on the machine and the private folder of opened attachments.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "plattform/gui/services.h"
#include "postiva/ui/services.h"

namespace app {

// What the services are made of; tests hand in the kit's doubles.
struct Machine {
  std::shared_ptr<plattform::gui::Dialogs> dialogs;
  std::shared_ptr<plattform::gui::Launcher> launcher;
  std::shared_ptr<plattform::gui::Notifier> notifier;
};

// The real ones: GTK dialogs, xdg-open (web and mail links only), libnotify as "Postiva".
Machine system_machine();

// The record for the window. Demonstration mode keeps no drafts and has no account.
postiva::ui::Services services(const Machine& machine, std::shared_ptr<postiva::ui::AccountHost> host,
                               bool keep_drafts);

// Whether a link is one the window opens: web and mail links, scheme in any case.
bool opens_link(std::string_view link);

}  // namespace app
