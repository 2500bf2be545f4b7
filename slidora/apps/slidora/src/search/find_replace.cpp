// The find-and-replace dialog in the kit's dialog frame.
#include "search/find_replace.h"

#include <vector>

#include <imgui/imgui.h>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"

namespace find {

namespace {

constexpr float WIDTH = 420;

std::string tr(std::string_view key) { return std::string(slidora::i18n::t(key)); }

}  // namespace

Asked dialog(const look::Palette& l, State& state) {
  Asked asked;
  look::DialogFrame frame;
  frame.width = WIDTH;
  frame.colours = &l;
  const bool shown = look::begin_dialog("find", frame);
  if (shown) {
    const look::ItemScope scope("find");
    ImGui::TextUnformatted(tr(state.replace ? "Replace" : "Find").c_str());
    ImGui::Spacing();
    look::TextField needle;
    needle.width = WIDTH;
    needle.hint = tr("Find what");
    needle.take_keyboard_on_open = true;
    (void)look::text_field("##needle", state.needle, needle);
    if (state.replace) {
      look::TextField with;
      with.width = WIDTH;
      with.hint = tr("Replace with");
      (void)look::text_field("##replacement", state.replacement, with);
    }
    ImGui::TextDisabled("%s", state.message.c_str());
    ImGui::Spacing();
    std::vector<look::DialogButton> buttons{{tr("Find Next"), true, !state.needle.empty(), false}};
    if (state.replace) {
      buttons.push_back({tr("Replace"), false, !state.needle.empty(), false});
      buttons.push_back({tr("Replace All"), false, !state.needle.empty(), false});
    }
    buttons.push_back({tr("Close"), false, true, true});
    const look::ButtonRow row = look::button_row(l, WIDTH, buttons);
    if (row.chosen) {
      const std::size_t i = *row.chosen;
      if (i + 1 == buttons.size()) asked.close = true;
      else if (i == 0) asked.next = true;
      else if (i == 1) asked.replace_one = true;
      else asked.replace_all = true;
    }
  }
  look::end_dialog(shown, asked.close);
  return asked;
}

}  // namespace find
