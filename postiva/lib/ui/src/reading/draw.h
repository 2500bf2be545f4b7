// What the reading pane's sections share while they draw: the frame's pen (state, language,
// palette, the request list) and small drawing helpers over the kit's widgets.
#pragma once

#include <imgui/imgui.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "look/items.h"
#include "look/notice.h"
#include "look/palette.h"
#include "look/widgets.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/reading/kept.h"
#include "postiva/ui/reading/reading.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::reading::draw {

using plattform::gui::Color;
using theme::Cut;

// One frame of the pane: read the state, record requests.
struct Pen {
  MailApp& app;
  const Ui& ui;
  look::Palette palette;
  plattform::Lang lang;
  std::vector<Do>& todo;
  model::Time day = 0;  // the start of the clock's day
};

// The colour for the draw list at the style's opacity (a thread fading in).
ImU32 im(Color c);
// A hover value that runs from 0 to 1 over `seconds` while `on` and back, kept per id.
float hover(const Ui& ui, ImGuiID id, bool on, float seconds = 0.12f);
ImFont* font(const Ui& ui, Cut cut, float size);

// One line at the cursor, cut with "…" past `max_width` (0: the room to the right); its size.
ImVec2 line(const Ui& ui, Cut cut, float size, Color colour, std::string_view text, float max_width = 0);
// `text` on one line cut to `room` (0: not cut) in the face, unless `line` already holds it so;
// with its extent.
const KeptLine& cut(KeptLine& line, ImFont* f, float size, std::string_view text, float room = 0);
// `line` above with a kept cut.
ImVec2 line(const Ui& ui, KeptLine& kept, Cut cut, float size, Color colour, std::string_view text, float max_width = 0);
// Text wrapped at the right edge of the layout.
void wrapped(const Ui& ui, Cut cut, float size, Color colour, std::string_view text);
// The width of one line.
float width_of(const Ui& ui, Cut cut, float size, std::string_view text);

bool icon_button(const Pen& pen, Icon icon, std::string_view label, Color colour, float size = 28);
bool button(const Pen& pen, look::ButtonKind kind, std::string_view label, std::optional<Icon> icon, float height);
// A notice band; the index of the action clicked.
std::optional<std::size_t> notice(const Pen& pen, Icon icon, Color ink, Color fill, std::string_view text,
                                  std::span<const look::NoticeAction> actions = {});
// A turning arc centred on the point; asks for the next frame.
void spinner(const Ui& ui, ImVec2 centre, float radius);

// A framed box across the width available whose fill and border are painted behind its
// content once the content's height is known; the content lies in a one-column table, so
// that the widgets inside know the box's inner width.
struct BoxLook {
  ImVec2 padding{0, 0};  // left and right, top and bottom
  float rounding = 0;
  Color fill, border;
  std::optional<theme::Shadow> shadow{};
};
struct Box {
  ImDrawListSplitter split;
  ImVec2 min{0, 0};
  float width = 0;
  BoxLook look;
  bool open = false;
};
void begin_box(Box& box, const char* id, const BoxLook& look, float width = 0);
void end_box(Box& box);

}  // namespace postiva::ui::reading::draw
