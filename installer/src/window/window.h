// The installer's one window.
#pragma once

#include <filesystem>
#include <memory>

#include "installer/views.h"
#include "plattform/gui/context.h"

#include "plattform/lang.h"

namespace installer::window {

// What one window works on: the archive beside the installer, its programs, the view.
struct Session;
std::shared_ptr<Session> prepare_session(const std::filesystem::path& self, plattform::Lang lang);
plattform::gui::AppFactory window_factory(std::shared_ptr<Session> session);
View shown_view(const Session& session);

// Shows the window until the user quits; in snapshot mode writes its picture and returns.
int run(const std::filesystem::path& self, plattform::Lang lang);

}  // namespace installer::window
