// Bullets and numbering of paragraphs.
#include "slidora/doc/cmd_lists.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace slidora::doc {

namespace {

// A margin from a file may be NaN; the list's own margin stands then.
float at_least(float margin, float floor) { return std::isnan(margin) ? floor : std::max(margin, floor); }

}  // namespace

ParaChange clear_list() {
  return [](slidora::model::Para& p) {
    p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::None{}});
    p.set_margin(0);
    p.set_indent(0);
  };
}

ParaChange set_bullets(char32_t c) {
  return [c](slidora::model::Para& p) {
    p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::Char{c}});
    p.set_margin(at_least(p.margin(), 27.0f * static_cast<float>(p.level()) + 22));
    p.set_indent(-22);
  };
}

ParaChange set_numbering() {
  return [](slidora::model::Para& p) {
    p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::Number{"arabicPeriod"}});
    p.set_margin(at_least(p.margin(), 27.0f * static_cast<float>(p.level()) + 26));
    p.set_indent(-26);
  };
}

ParaChange set_number_scheme(std::string scheme) {
  return [scheme = std::move(scheme)](slidora::model::Para& p) { p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::Number{scheme}}); };
}

ParaChange toggle_bullets(bool on_now) { return on_now ? clear_list() : set_bullets(); }
ParaChange toggle_numbering(bool on_now) { return on_now ? clear_list() : set_numbering(); }

}  // namespace slidora::doc
