// What the navigator asks beyond the slide commands: a section folded or unfolded, its edge
// dragged, typing and level steps in its outline.
#include "app/commands.h"

#include "slidora/doc/outline.h"
#include "slidora/doc/section_fold.h"
#include "look/panel.h"

namespace app {

void take_navigator_view(App& a, const navigator::Asked& asked) {
  if (asked.fold) slidora::doc::toggle_fold(a.folded_sections, *asked.fold);
  if (asked.width_dx != 0)
    a.navigator_width = look::dragged_width(a.navigator_width, asked.width_dx, false, navigator::MIN_WIDTH, navigator::MAX_WIDTH);
  if (asked.outline_text) {
    const auto& t = *asked.outline_text;
    slidora::doc::set_outline_text(a.doc, t.slide, t.shape, t.text);
  }
  if (asked.outline_level) {
    const auto& s = *asked.outline_level;
    slidora::doc::shift_outline_level(a.doc, s.slide, s.shape, s.para, s.deeper);
  }
}

}  // namespace app
