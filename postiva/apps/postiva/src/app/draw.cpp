// The window's frame is the shell's; here the views are handed to it.
#include "app/draw.h"

#include <imgui/imgui.h>

#include "plattform/gui/items.h"
#include "ui/shell/keys.h"
#include "ui/shell/shell.h"

namespace app {

const postiva::ui::shell::Views& views() {
  static const postiva::ui::shell::Views v{};
  return v;
}

void draw(postiva::ui::MailApp& app, plattform::gui::Context& ctx) { postiva::ui::shell::show(app, ctx, views()); }

void filter_input(std::vector<plattform::gui::Event>& events, bool& waiting) {
  const bool field = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
  postiva::ui::shell::drop_shortcut_text(events, waiting, field);
}

}  // namespace app
