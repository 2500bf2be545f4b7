// The window's bands around the sheet: title band with toolbar, sheet tabs, formula bar,
// notice band and status bar.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace chrome {

using plattform::gui::Context;
using plattform::gui::Rect;

// The title band's height and the left inset for the system window buttons.
std::pair<float, float> title_band();
void toolbar(app::App& app, Context& ctx, Rect area);
void tabs(app::App& app, Context& ctx, Rect area);
void formula_bar(app::App& app, Context& ctx, Rect area);
std::optional<std::string> notice_text(const app::App& app);
float notice_height(const app::App& app, Context& ctx);
void notice(app::App& app, Context& ctx, Rect area);
void status(app::App& app, Context& ctx, Rect area);

}  // namespace chrome
