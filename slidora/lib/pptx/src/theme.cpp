// The theme part: colours of the colour scheme as RGB, the latin fonts of the font scheme and
// the style lists of the format scheme; the design "Orbela" fills every gap.
#include "slidora/pptx/theme.h"

#include "slidora/model/design.h"

namespace slidora::pptx::read {

namespace {

constexpr std::string_view kSlots[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                       "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};

std::vector<xml::El> children_of(const xml::El* e) {
  return e ? std::vector<xml::El>(e->children.begin(), e->children.end()) : std::vector<xml::El>{};
}

}  // namespace

slidora::model::Theme ThemeInfo::model_theme() const {
  slidora::model::Theme t;
  t.name = name;
  t.colors = colors;
  t.heading_font = heading_font;
  t.body_font = body_font;
  return t;
}

ThemeInfo fallback_theme(std::string path) {
  const slidora::model::Theme orbela = slidora::model::templates::theme(slidora::model::templates::design("Orbela"));
  ThemeInfo t;
  t.path = std::move(path);
  t.name = orbela.name;
  t.heading_font = orbela.heading_font;
  t.body_font = orbela.body_font;
  t.colors = orbela.colors;
  return t;
}

ThemeInfo read_theme(const Package& pkg, const std::string& path) {
  ThemeInfo t = fallback_theme(path);
  std::optional<xml::El> root = path.empty() ? std::nullopt : pkg.xml(path);
  const xml::El* e = root ? root->child("themeElements") : nullptr;
  if (e) {
    if (const xml::El* scheme = e->child("clrScheme")) {
      ColorCtx ctx;
      ctx.colors = t.colors;
      for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        const xml::El* slot = scheme->child(kSlots[i]);
        if (!slot) continue;
        auto c = read_color(*slot, ctx);
        if (const auto* rgb = c ? std::get_if<slidora::model::Color::Rgb>(&c->v) : nullptr) t.colors[i] = {rgb->r, rgb->g, rgb->b};
      }
    }
    auto typeface = [&](std::string_view font) -> const std::string_view* {
      const xml::El* latin = e->path({"fontScheme", font, "latin"});
      const std::string_view* face = latin ? latin->attr("typeface") : nullptr;
      return face && !face->empty() ? face : nullptr;
    };
    if (const std::string_view* body = typeface("minorFont")) t.body_font = *body;
    const std::string_view* heading = typeface("majorFont");
    t.heading_font = heading ? *heading : t.body_font;
    if (const xml::El* fmt = e->child("fmtScheme")) {
      t.fill_styles = children_of(fmt->child("fillStyleLst"));
      t.line_styles = children_of(fmt->child("lnStyleLst"));
      t.bg_fill_styles = children_of(fmt->child("bgFillStyleLst"));
    }
  }
  if (root)
    if (const std::string_view* name = root->attr("name"); name && !name->empty()) t.name = *name;
  if (!path.empty()) t.rels = read_rels(pkg, path);
  return t;
}

}  // namespace slidora::pptx::read
