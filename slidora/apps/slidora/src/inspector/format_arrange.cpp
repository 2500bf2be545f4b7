// The Anordnen content: order, alignment and distribution, size, position, rotation, name.
#include <imgui/imgui.h>

#include <cfloat>
#include <string>

#include "command/ids.h"
#include "slidora/doc/cmd_shapes_format.h"
#include "inspector/format_rows.h"
#include "inspector/icons.h"

namespace inspector {

void arrange_content(Frame& f) {
  const look::Palette& l = f.look();
  const slidora::model::Shape& s = *f.first;
  section(l, "Order#arrange");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  struct Order {
    look::Icon icon;
    std::string_view tip;
    const char* command;
  };
  const Order orders[] = {{icons::front, "Bring to Front", command::ARR_FRONT},
                          {icons::up, "Bring Forward One Layer", command::ARR_FORWARD},
                          {icons::down, "Send Backward One Layer", command::ARR_BACKWARD},
                          {icons::back, "Send to Back", command::ARR_BACK}};
  for (const Order& o : orders) {
    if (icon_toggle(l, o.icon, o.tip, false)) f.run(o.command);
    ImGui::SameLine();
  }
  ImGui::NewLine();
  ImGui::PopStyleVar();

  if (f.view.selection.size() >= 2) {
    section(l, "Align");
    const std::string_view modes[] = {"Left", "Centre", "Right", "Top", "Middle", "Bottom"};
    for (std::size_t i = 0; i < std::size(modes); ++i) {
      wrap(button_width(modes[i]), i == 0);
      if (push_button(modes[i])) {
        const auto how = static_cast<slidora::doc::AlignTo>(i);
        f.edit([how](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
          if (const auto bounds = slidora::doc::selection_bounds(d.deck.slides[slide], ids)) slidora::doc::align_shapes(d, slide, ids, *bounds, how);
        });
      }
    }
    for (const bool horizontal : {true, false}) {
      const std::string_view label = horizontal ? "Distribute Horizontally" : "Distribute Vertically";
      wrap(button_width(label), horizontal);
      if (push_button(label))
        f.edit([horizontal](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
          slidora::doc::distribute(d, slide, ids, horizontal);
        });
    }
    if (push_button("Group")) f.run(command::ARR_GROUP);
  } else if (s.group() != nullptr) {
    ImGui::Dummy({0, 6});
    if (push_button("Ungroup")) f.run(command::ARR_UNGROUP);
  }

  section(l, "Size");
  row_label(l, "Width / Height");
  slidora::doc::Size size{s.frame.w, s.frame.h};
  const bool lock = f.state.aspect_lock.value_or(std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v));
  const Dragged w = drag(f.state, "##width", size.w, 0.5f, 0, slidora::doc::MAX_SIZE, "%.1f pt", 72);
  ImGui::SameLine();
  const Dragged h = drag(f.state, "##height", size.h, 0.5f, 0, slidora::doc::MAX_SIZE, "%.1f pt", 72);
  // Only the field that changed reaches the shapes; the lock derives each one's other extent.
  if (w.changed || h.changed)
    f.live(slidora::doc::LiveField::Size, w.goes_on || h.goes_on,
           slidora::doc::set_size_fields(w.changed ? std::optional(size.w) : std::nullopt, h.changed ? std::optional(size.h) : std::nullopt, lock));
  bool locked = lock;
  if (check_box("Lock Aspect Ratio", locked)) f.state.aspect_lock = locked;

  section(l, "Position");
  row_label(l, "X / Y");
  float x = s.frame.x, y = s.frame.y;
  const Dragged dx = drag(f.state, "##x", x, 0.5f, -1e6f, 1e6f, "%.1f pt", 72);
  ImGui::SameLine();
  const Dragged dy = drag(f.state, "##y", y, 0.5f, -1e6f, 1e6f, "%.1f pt", 72);
  if (dx.changed || dy.changed)
    f.live(slidora::doc::LiveField::Pos, dx.goes_on || dy.goes_on,
           slidora::doc::set_position_fields(dx.changed ? std::optional(x) : std::nullopt, dy.changed ? std::optional(y) : std::nullopt));

  section(l, "Rotate");
  float rot = s.rot;
  if (const Dragged d = drag(f.state, "##rot", rot, 0.5f, 0, slidora::doc::MAX_ROTATION, "%.1f°", 80); d.changed)
    f.live(slidora::doc::LiveField::Rot, d.goes_on, slidora::doc::set_rotation(rot));
  ImGui::SameLine();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  if (icon_toggle(l, icons::flip_h, "Mirror Horizontally", s.flip_h)) f.shapes(slidora::doc::flip_horizontal());
  ImGui::SameLine();
  if (icon_toggle(l, icons::flip_v, "Mirror Vertically", s.flip_v)) f.shapes(slidora::doc::flip_vertical());
  ImGui::SameLine();
  if (icon_toggle(l, icons::lock, "Protect", s.locked)) f.shapes(slidora::doc::toggle_locked());
  ImGui::PopStyleVar();

  section(l, "Name and Description");
  std::string name = s.name;
  if (const Dragged d = text_field(f.state, "##name", name, "", false); d.changed)
    f.live(slidora::doc::LiveField::Name, d.goes_on, slidora::doc::set_name(name));
  std::string alt = s.alt;
  if (const Dragged d = text_field(f.state, "##alt", alt, "Alt Text", true); d.changed)
    f.live(slidora::doc::LiveField::Alt, d.goes_on, slidora::doc::set_alt(alt));
}

}  // namespace inspector
