// The theme bakes its sizes into the atlas in the order of `baked_sizes`, nothing else: the
// atlas's fonts are found again by that order.
#include "ui/shell/faces.h"

#include <vector>

namespace postiva::ui::shell {

namespace {

theme::Fonts baked() {
  const std::vector<theme::Sized>& sizes = theme::baked_sizes();
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  std::vector<ImFont*> fonts;
  if (atlas != nullptr && static_cast<std::size_t>(atlas->Fonts.Size) == sizes.size())
    fonts.assign(atlas->Fonts.begin(), atlas->Fonts.end());
  return theme::Fonts(sizes, std::move(fonts));
}

}  // namespace

ImFont* font(theme::Cut cut, float size) {
  if (ImFont* f = baked().get(cut, size)) return f;
  return ImGui::GetFont();
}

ImVec2 text_size(theme::Cut cut, float size, std::string_view text) {
  return font(cut, size)->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
}

void text_at(ImDrawList* dl, theme::Cut cut, float size, ImVec2 at, theme::Color colour, std::string_view text) {
  dl->AddText(font(cut, size), size, at, colour.to_im(), text.data(), text.data() + text.size());
}

look::Palette palette() {
  const theme::Fonts f = baked();
  look::Palette p = theme::palette();
  auto pick = [&](theme::Cut cut, float size) {
    ImFont* got = f.get(cut, size);
    return got;
  };
  p.faces = {pick(theme::Cut::regular, 14), pick(theme::Cut::semibold, 13.5f), pick(theme::Cut::bold, 12.5f),
             pick(theme::Cut::extrabold, 17)};
  return p;
}

}  // namespace postiva::ui::shell
