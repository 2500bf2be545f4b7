// A mail program's conversation rows as the kit's benchmarks draw them: an avatar with
// initials, the sender, the time, the subject, a preview and a rule under each row, the row
// under the pointer lit, every third one marked unread.
#pragma once

#include <string>

#include <imgui/imgui.h>

#include "plattform/gui/painter.h"

namespace bench_mail {

// The rows `row` points tall between `left` and `right`, clipped to `top` and `bottom`, scrolled
// by `scroll`.
inline void draw_rows(ImDrawList* list, float left, float right, float top, float bottom, float row, float scroll,
                      float pointer_y) {
  using plattform::gui::Color;
  using plattform::gui::Rect;
  plattform::gui::Painter p(list);
  list->PushClipRect({left, top}, {right, bottom}, true);
  for (int i = static_cast<int>(scroll / row); static_cast<float>(i) * row - scroll < bottom - top; ++i) {
    const float y = top + static_cast<float>(i) * row - scroll;
    if (pointer_y >= y && pointer_y < y + row)
      p.rect_filled(Rect::from_size({left + 8, y + 1}, {right - left - 16, row - 2}), Color::rgb(226, 236, 255), 9);
    if (i % 3 == 0) p.circle_filled({left + 18, y + 29}, 3.5f, Color::rgb(40, 90, 220));
    p.circle_filled({left + 46, y + 29}, 17, Color::rgb(static_cast<uint8_t>(90 + i * 37 % 120), 140, 190));
    p.text({left + 38, y + 22}, Color::rgb(255, 255, 255), "PL");
    p.text({left + 74, y + 11}, Color::rgb(20, 20, 30), "Petra Lindner " + std::to_string(i));
    p.text({right - 60, y + 13}, Color::rgb(120, 120, 130), "09:4" + std::to_string(i % 10));
    p.text({left + 74, y + 32}, Color::rgb(20, 20, 30), "Angebot Dachsanierung Ahornweg " + std::to_string(i));
    p.text({left + 74, y + 52}, Color::rgb(100, 100, 110), "Sehr geehrte Frau Brandt, anbei die Unterlagen " + std::to_string(i));
    p.line({left + 74, y + row - 0.5f}, {right - 18, y + row - 0.5f}, Color::rgb(222, 222, 228), 1);
  }
  list->PopClipRect();
}

}  // namespace bench_mail
