#include "chrome/chrome.h"

#include "app/app.h"

namespace chrome {

std::pair<float, float> title_band() { return {38.0f, 0.0f}; }
void toolbar(app::App&, Context&, Rect) {}
void tabs(app::App&, Context&, Rect) {}
void formula_bar(app::App&, Context&, Rect) {}
std::optional<std::string> notice_text(const app::App& app) {
  if (app.notice_closed) return std::nullopt;
  return app.notice;
}
float notice_height(const app::App&, Context&) { return 30.0f; }
void notice(app::App&, Context&, Rect) {}
void status(app::App&, Context&, Rect) {}

}  // namespace chrome
