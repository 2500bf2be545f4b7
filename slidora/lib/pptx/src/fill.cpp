// Fills, outlines, shadows, backgrounds and style references; pictures go into the deck's
// media store once per import, whatever number of fills use them.
#include "slidora/pptx/fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plattform/picture_convert.h"
#include "slidora/pptx/lookups.h"

namespace slidora::pptx::read {

namespace {

constexpr std::string_view kFills[] = {"noFill", "solidFill", "gradFill", "blipFill", "pattFill", "grpFill"};

bool is_fill(std::string_view name) { return std::find(std::begin(kFills), std::end(kFills), name) != std::end(kFills); }

std::optional<slidora::model::Fill> solid(const std::optional<slidora::model::Color>& c) {
  if (!c) return std::nullopt;
  return slidora::model::Fill{slidora::model::Fill::Solid{*c}};
}

std::string extension_of(std::string_view target, std::string_view bytes) {
  const auto dot = target.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view ext = target.substr(dot + 1);
    if (!ext.empty() && ext.size() <= 5 && ext.find('/') == std::string_view::npos) {
      std::string out(ext);
      for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      return out;
    }
  }
  if (bytes.starts_with("\x89PNG")) return "png";
  if (bytes.starts_with("\xFF\xD8")) return "jpeg";
  if (bytes.starts_with("GIF")) return "gif";
  return "bin";
}

}  // namespace

std::optional<slidora::model::Fill> fill(R& r, const xml::El& e, const Ctx& ctx, const Placeholder& ph) {
  if (e.name == "noFill" || e.name == "grpFill") return slidora::model::Fill{slidora::model::Fill::None{}};
  if (e.name == "solidFill") return solid(read_color(e, ctx.colors, ph));
  if (e.name == "gradFill") {
    const xml::El* list = e.child("gsLst");
    if (!list) return std::nullopt;
    slidora::model::Gradient g;
    for (const xml::El& gs : list->children)
      if (gs.name == "gs")
        if (auto stop = gradient_stop(gs, ctx.colors, ph)) g.stops.push_back(*stop);
    if (g.stops.empty()) return std::nullopt;
    std::stable_sort(g.stops.begin(), g.stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const xml::El* lin = e.child("lin");
    const xml::El* path = e.child("path");
    auto ang = lin ? lin->num("ang") : std::nullopt;
    g.angle = ang ? static_cast<float>(*ang / 60000) : (path ? 0.0f : 90.0f);
    g.radial = path != nullptr;
    return slidora::model::Fill{std::move(g)};
  }
  if (e.name == "blipFill") {
    auto name = blip(r, e, ctx);
    if (!name) return std::nullopt;
    return slidora::model::Fill{slidora::model::Fill::Picture{*name, e.child("tile") != nullptr}};
  }
  if (e.name == "pattFill") {
    const xml::El* fg = e.child("fgClr");
    return fg ? solid(read_color(*fg, ctx.colors, ph)) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<slidora::model::Fill> first_fill(R& r, const xml::El* props, const Ctx& ctx, const Placeholder& ph) {
  if (!props) return std::nullopt;
  for (const xml::El& c : props->children)
    if (is_fill(c.name)) return fill(r, c, ctx, ph);
  return std::nullopt;
}

std::optional<slidora::model::Fill> style_ref(R& r, const xml::El& ref, const Ctx& ctx) {
  const std::optional<slidora::model::Color> color = read_color(ref, ctx.colors);
  auto idx_num = ref.num("idx");
  if (!idx_num) return slidora::model::Fill{slidora::model::Fill::None{}};
  const double clamped = std::clamp(std::trunc(*idx_num), 0.0, 4294967295.0);
  const auto idx = static_cast<std::uint32_t>(clamped);
  if (idx == 0) return slidora::model::Fill{slidora::model::Fill::None{}};
  static const std::vector<xml::El> none;
  const std::vector<xml::El>& list =
      !ctx.theme ? none : (idx <= 1000 ? ctx.theme->fill_styles : ctx.theme->bg_fill_styles);
  const std::size_t at = idx <= 1000 ? idx - 1 : idx - 1001;
  if (at >= list.size()) return solid(color);
  const xml::El& entry = list[at];
  if (entry.name == "blipFill" && entry.find("duotone")) return solid(color);
  // A theme picture resolves against the theme part's relationships.
  Ctx theme_ctx = ctx;
  if (ctx.theme) theme_ctx.rels = &ctx.theme->rels;
  if (auto f = fill(r, entry, theme_ctx, color)) return f;
  return solid(color);
}

std::optional<slidora::model::Fill> background(R& r, const xml::El& root, const Ctx& ctx) {
  const xml::El* bg = root.path({"cSld", "bg"});
  if (!bg) return std::nullopt;
  if (const xml::El* pr = bg->child("bgPr")) return first_fill(r, pr, ctx);
  if (const xml::El* ref = bg->child("bgRef")) return style_ref(r, *ref, ctx);
  return std::nullopt;
}

std::optional<std::string> blip(R& r, const xml::El& blip_fill, const Ctx& ctx) {
  const xml::El* b = blip_fill.child("blip");
  const std::string_view* id = b ? b->attr("r:embed") : nullptr;
  if (!id || !ctx.rels) return std::nullopt;
  auto target = ctx.rels->target(*id);
  if (!target) return std::nullopt;
  return media(r, *target);
}

bool is_metafile(std::string_view b) { return plattform::metafile_format(b).has_value(); }

std::optional<std::string> media(R& r, const std::string& target) {
  if (auto it = r.media_names.find(target); it != r.media_names.end()) return it->second;
  if (r.pkg.content_type(target).ends_with("xml")) return std::nullopt;
  auto bytes = r.pkg.media(target);
  if (!bytes || !*bytes) return std::nullopt;
  const std::string ext = extension_of(target, **bytes);
  // Kept for saving as they came; converted once, under the deck's budget, for every drawing of
  // them. One that does not convert (a converter missing, a broken file) is lost, and the user
  // is told by format; one that ran out of time is told by its name.
  bool undrawn = false;
  if (is_metafile(**bytes))
    if (auto ready = r.deck.metafiles->prepare(**bytes); !ready) {
      undrawn = ready.error().kind == plattform::ErrorKind::Timeout;
      if (undrawn)
        r.undrawn.push_back(target.substr(target.rfind('/') + 1));
      else
        r.lose(Loss::MetafilePictures);
    }
  std::string name = r.deck.add_media(std::move(**bytes), ext);
  if (undrawn) r.undrawn_media.push_back(name);
  r.media_names.emplace(target, name);
  return name;
}

slidora::model::Arrow arrow(std::string_view t) {
  if (t == "triangle") return slidora::model::Arrow::Triangle;
  if (t == "arrow") return slidora::model::Arrow::Open;
  if (t == "stealth") return slidora::model::Arrow::Stealth;
  if (t == "diamond") return slidora::model::Arrow::Diamond;
  if (t == "oval") return slidora::model::Arrow::Oval;
  return slidora::model::Arrow::None;
}

const std::string_view* child_attr(const LineSources& sources, std::string_view child, std::string_view attr) {
  for (const auto& [ln, ph] : sources) {
    const xml::El* c = ln ? ln->child(child) : nullptr;
    if (const std::string_view* v = c ? c->attr(attr) : nullptr) return v;
  }
  return nullptr;
}

slidora::model::Line line(const LineSources& sources, const ColorCtx& colors) {
  slidora::model::Line out;
  out.width = 0.75f;
  for (const auto& [ln, ph] : sources) {
    if (!ln) continue;
    const xml::El* decider = nullptr;
    for (const xml::El& c : ln->children)
      if (c.name == "solidFill" || c.name == "gradFill" || c.name == "pattFill" || c.name == "noFill") {
        decider = &c;
        break;
      }
    if (!decider) continue;
    if (decider->name == "solidFill") {
      out.color = read_color(*decider, colors, ph);
    } else if (decider->name == "gradFill") {
      const xml::El* gs = decider->path({"gsLst", "gs"});
      if (gs) out.color = read_color(*gs, colors, ph);
    } else if (decider->name == "pattFill") {
      const xml::El* fg = decider->child("fgClr");
      if (fg) out.color = read_color(*fg, colors, ph);
    }
    break;
  }
  for (const auto& [ln, ph] : sources)
    if (auto w = ln ? ln->num("w") : std::nullopt) {
      out.width = static_cast<float>(*w / 12700);
      break;
    }
  if (const std::string_view* dash = child_attr(sources, "prstDash", "val")) out.dash = dash_kind(*dash);
  if (const std::string_view* head = child_attr(sources, "headEnd", "type")) out.head = arrow(*head);
  if (const std::string_view* tail = child_attr(sources, "tailEnd", "type")) out.tail = arrow(*tail);
  return out;
}

void shape_style(R& r, const xml::El& shape, const xml::El* own, const std::vector<const xml::El*>& inherited,
                 const xml::El* style, const Ctx& ctx, slidora::model::Shape& out) {
  // Fill.
  std::optional<slidora::model::Fill> f;
  if (shape.flag("useBgFill").value_or(false)) {
    f = r.background;
  } else {
    f = first_fill(r, own, ctx);
    for (std::size_t i = 0; !f && i < inherited.size(); ++i) f = first_fill(r, inherited[i], ctx);
    if (!f && style)
      if (const xml::El* ref = style->child("fillRef")) f = style_ref(r, *ref, ctx);
  }
  out.fill = f.value_or(slidora::model::Fill{slidora::model::Fill::None{}});

  // Outline.
  LineSources sources;
  if (own)
    if (const xml::El* ln = own->child("ln")) sources.emplace_back(ln, std::nullopt);
  for (const xml::El* p : inherited)
    if (const xml::El* ln = p ? p->child("ln") : nullptr) sources.emplace_back(ln, std::nullopt);
  if (const xml::El* ref = style ? style->child("lnRef") : nullptr)
    if (auto idx = ref->num("idx"); idx && *idx >= 1 && ctx.theme) {
      const double at = std::trunc(*idx) - 1;
      if (at < static_cast<double>(ctx.theme->line_styles.size()))
        sources.emplace_back(&ctx.theme->line_styles[static_cast<std::size_t>(at)], read_color(*ref, ctx.colors));
    }
  if (sources.empty()) {
    out.line = slidora::model::Line{};
  } else {
    out.line = line(sources, ctx.colors);
  }

  // Shadow: only the shape's own.
  const xml::El* shadow = own ? own->path({"effectLst", "outerShdw"}) : nullptr;
  if (!shadow) {
    out.shadow.reset();
    return;
  }
  slidora::model::Shadow s;
  s.color = read_color(*shadow, ctx.colors).value_or(slidora::model::Color::rgb(0, 0, 0, 90));
  s.blur = static_cast<float>(shadow->num("blurRad").value_or(0) / 12700);
  s.distance = static_cast<float>(shadow->num("dist").value_or(0) / 12700);
  s.angle = static_cast<float>(shadow->num("dir").value_or(0) / 60000);
  out.shadow = s;
}

}  // namespace slidora::pptx::read
