// Text in the theme's baked faces, measured and painted by the shell's cards and sidebar.
#include "postiva/ui/shell/faces.h"

#include "plattform/gui/glyphs.h"

namespace postiva::ui::shell {

ImVec2 text_size(theme::Cut cut, float size, std::string_view text) {
  return theme::face(cut, size)->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
}

void text_at(ImDrawList* dl, theme::Cut cut, float size, ImVec2 at, theme::Color colour, std::string_view text) {
  plattform::gui::want_glyphs(text);
  dl->AddText(theme::face(cut, size), size, at, colour.to_im(), text.data(), text.data() + text.size());
}

}  // namespace postiva::ui::shell
