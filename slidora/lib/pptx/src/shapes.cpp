// Shape trees: which elements become shapes, where they lie, what placeholders inherit from
// their layout and master, and the kinds: preset and free geometry, pictures, media, tables,
// charts, groups and the preview pictures of embedded objects.
#include "slidora/pptx/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "slidora/pptx/chart.h"
#include "slidora/pptx/fill.h"
#include "slidora/pptx/geometry.h"
#include "slidora/pptx/lookups.h"
#include "slidora/pptx/text_body.h"

namespace slidora::pptx::read {

using namespace std::string_view_literals;

namespace {

const xml::El* nv_of(const xml::El& e) {
  for (const xml::El& c : e.children)
    if (c.name.starts_with("nv")) return &c;
  return nullptr;
}

const xml::El* ph_of(const xml::El& e) {
  const xml::El* nv = nv_of(e);
  return nv ? nv->path({"nvPr", "ph"}) : nullptr;
}

// The element a child of a tree stands for: the first child of the chosen branch of an
// alternative, else itself.
const xml::El* unwrap(const xml::El& c) {
  if (c.name != "AlternateContent") return &c;
  const xml::El* branch = choose_branch(c.children);
  if (!branch || branch->children.empty()) return nullptr;
  return &branch->children.front();
}

const xml::El* xfrm_source(const xml::El& e) {
  if (const xml::El* x = e.path({"spPr", "xfrm"})) return x;
  if (const xml::El* x = e.child("xfrm")) return x;
  return e.path({"grpSpPr", "xfrm"});
}

const Ph* match_text(const std::vector<Ph>& list, const std::string* type) {
  if (!type) return nullptr;
  for (const Ph& p : list)
    if (p.kind && *p.kind == *type) return &p;
  return nullptr;
}

const Ph* match_key(const std::vector<Ph>& list, const std::string* type) {
  const std::string_view key = ph_key(type);
  for (const Ph& p : list)
    if (ph_key(p.kind ? &*p.kind : nullptr) == key) return &p;
  return nullptr;
}

const Ph* match_type(const std::vector<Ph>& list, const std::string* type) {
  if (const Ph* p = match_text(list, type)) return p;
  return match_key(list, type);
}

bool has_shown_text(const xml::El& e) {
  std::vector<const xml::El*> ts;
  e.find_all("t", ts);
  for (const xml::El* t : ts)
    if (!xml::trim(t->text).empty()) return true;
  std::vector<const xml::El*> fields;
  e.find_all("fld", fields);
  for (const xml::El* f : fields)
    if (const std::string_view* type = f->attr("type"); type && *type == "slidenum") return true;
  return false;
}

std::vector<float> adjust_values(const xml::El* geom) {
  std::vector<std::pair<unsigned, float>> pairs;
  if (const xml::El* av = geom ? geom->child("avLst") : nullptr)
    for (const xml::El& gd : av->children)
      if (gd.name == "gd")
        if (auto g = adjust_guide(gd)) pairs.push_back(*g);
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<float> out;
  for (const auto& [i, v] : pairs) {
    if (i != out.size()) break;
    out.push_back(v);
  }
  return out;
}

const Levels* master_style(const Master& m, std::string_view key) {
  if (key == "title") return &m.title_style;
  if (key == "body") return &m.body_style;
  if (key == "dt" || key == "ftr" || key == "hdr" || key == "sldNum") return &m.other_style;
  return nullptr;
}

}  // namespace

std::vector<Ph> placeholders(const xml::El* tree, const Ctx& ctx) {
  std::vector<Ph> out;
  if (!tree) return out;
  for (const xml::El& c : tree->children) {
    const xml::El* e = unwrap(c);
    if (!e) continue;
    const xml::El* ph = ph_of(*e);
    if (!ph) continue;
    Ph p;
    p.element = *e;
    if (const std::string_view* t = ph->attr("type")) p.kind = *t;
    p.idx = ph_idx(*ph);
    const xml::El* list = e->path({"txBody", "lstStyle"});
    p.levels = list_style(list, ctx);
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<slidora::model::Shape> shapes(R& r, const xml::El& tree, const Ctx& ctx, Mode mode, Source source,
                                 const Placement& placement, IdMap& ids, int depth) {
  std::vector<slidora::model::Shape> out;
  // Room for every child that can be a shape, not the doubling of growth: a long deck keeps
  // these lists.
  out.reserve(static_cast<std::size_t>(std::count_if(tree.children.begin(), tree.children.end(), [](const xml::El& c) {
    return c.name != "nvGrpSpPr" && c.name != "grpSpPr" && c.name != "extLst";
  })));
  auto take = [&](const xml::El& e) {
    if (auto s = visible_shape(r, e, ctx, mode, source, placement, ids, depth)) out.push_back(std::move(*s));
  };
  for (const xml::El& c : tree.children) {
    if (c.name == "AlternateContent") {
      if (const xml::El* branch = choose_branch(c.children))
        for (const xml::El& b : branch->children) take(b);
    } else {
      take(c);
    }
  }
  return out;
}

namespace {

struct Inherit {
  const Ph* layout = nullptr;
  const Ph* master = nullptr;
  const Master* master_info = nullptr;
  const std::string* type = nullptr;  // effective
};

void read_picture(R& r, const xml::El& e, const xml::El* nv, const Ctx& ctx,
                  const std::vector<const xml::El*>& inherited, const xml::El* style, slidora::model::Shape& s,
                  bool& keep) {
  const xml::El* blip_fill = e.child("blipFill");
  std::optional<std::string> poster = blip_fill ? blip(r, *blip_fill, ctx) : std::nullopt;
  std::optional<std::string> link;
  if (const xml::El* nvpr = nv ? nv->child("nvPr") : nullptr) {
    const xml::El* m = nvpr->find("media");
    const std::string_view* id = m ? m->attr("r:embed") : nullptr;
    if (!id)
      for (std::string_view kind : {"videoFile"sv, "audioFile"sv})
        if (const xml::El* f = nvpr->child(kind))
          if ((id = f->attr("r:link"))) break;
    if (id && ctx.rels) link = ctx.rels->target(*id);
  }
  const xml::El* own = e.child("spPr");
  shape_style(r, e, own, inherited, style, ctx, s);
  std::optional<std::string> clip = link ? media(r, *link) : std::nullopt;
  if (clip) {
    s.kind.v = slidora::model::Kind::Media{*clip, r.pkg.content_type(*link), poster};
  } else if (!poster) {
    keep = false;
    return;
  } else {
    const xml::El* geom = own ? own->child("prstGeom") : nullptr;
    const std::string_view* prst = geom ? geom->attr("prst") : nullptr;
    if (!prst || *prst == "rect") {
      const xml::El* src = blip_fill ? blip_fill->child("srcRect") : nullptr;
      s.kind.v = slidora::model::Kind::Picture{*poster, {crop_side(src, "l"), crop_side(src, "t"), crop_side(src, "r"),
                                                crop_side(src, "b")}};
    } else {
      s.kind.v = slidora::model::Kind::Geom{std::string(*prst), {}};
      s.fill = slidora::model::Fill{slidora::model::Fill::Picture{*poster, false}};
    }
  }
  const BlipAdjust adj = blip_adjust(blip_fill ? blip_fill->child("blip") : nullptr);
  if (std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v) || std::holds_alternative<slidora::model::Kind::Media>(s.kind.v))
    s.adjust = adj.adjust;
  if (adj.alpha && !apply_opacity(s, *adj.alpha)) r.lose(Loss::Effects);
}

}  // namespace

std::optional<slidora::model::Shape> visible_shape(R& r, const xml::El& e, const Ctx& ctx, Mode mode, Source source,
                                          const Placement& placement, IdMap& ids, int depth) {
  static constexpr std::string_view kKinds[] = {"sp", "pic", "cxnSp", "grpSp", "graphicFrame"};
  if (std::find(std::begin(kKinds), std::end(kKinds), e.name) == std::end(kKinds) || e.children.empty())
    return std::nullopt;
  if (r.shapes_read >= kMaxShapes) {
    r.lose(Loss::DamagedParts);  // told as a part too large to read whole
    return std::nullopt;
  }
  const xml::El* nv = nv_of(e);
  const xml::El* cnv = nv ? nv->child("cNvPr") : nullptr;
  const xml::El* ph = nv ? nv->path({"nvPr", "ph"}) : nullptr;
  if (mode == Mode::LayoutPlaceholders && !ph) return std::nullopt;
  if (mode == Mode::Decoration && ph) return std::nullopt;

  Inherit in;
  const std::string_view* type_attr = ph ? ph->attr("type") : nullptr;
  const std::string own_type_text = type_attr ? std::string(*type_attr) : std::string();
  const std::string* own_type = type_attr ? &own_type_text : nullptr;
  std::optional<std::uint32_t> own_idx = ph ? ph_idx(*ph) : std::nullopt;
  if (ph) {
    if (mode == Mode::Slide && source.layout) {
      const auto& list = source.layout->placeholders;
      if (own_idx)
        for (const Ph& p : list)
          if (p.idx == own_idx && ph_key(p.kind ? &*p.kind : nullptr) == ph_key(own_type)) {
            in.layout = &p;
            break;
          }
      if (!in.layout) in.layout = match_type(list, own_type);
      in.master_info = source.layout->master.get();
      const std::string* t = in.layout ? (in.layout->kind ? &*in.layout->kind : nullptr) : own_type;
      if (in.master_info) in.master = match_type(in.master_info->placeholders, t);
      in.type = own_type ? own_type : (in.layout && in.layout->kind ? &*in.layout->kind : nullptr);
    } else if (mode == Mode::LayoutPlaceholders && source.master) {
      in.master_info = source.master;
      in.master = match_type(source.master->placeholders, own_type);
      in.type = own_type ? own_type : (in.master && in.master->kind ? &*in.master->kind : nullptr);
    } else {
      in.type = own_type;
    }
  }
  std::optional<slidora::model::Placeholder> placeholder;
  if (ph) {
    placeholder = slidora::model::Placeholder{ph_kind(in.type), own_idx.value_or(0)};
    const slidora::model::PhKind k = placeholder->kind;
    if (k == slidora::model::PhKind::Date || k == slidora::model::PhKind::Footer || k == slidora::model::PhKind::Number) {
      if (mode != Mode::Slide || !has_shown_text(e)) return std::nullopt;
    }
  }

  // Frame.
  std::optional<Xfrm> x;
  if (const xml::El* src = xfrm_source(e)) x = xfrm(*src);
  for (const Ph* p : {in.layout, in.master}) {
    if (x || !ph || !p) continue;
    if (const xml::El* src = xfrm_source(p->element)) x = xfrm(*src);
  }
  slidora::model::Rect frame{0, 0, r.deck.width, r.deck.height};
  float rot = 0;
  bool flip_h = false, flip_v = false;
  if (x) {
    frame = placement.map(x->x, x->y, x->w, x->h);
    double rr = std::fmod(placement.rotation + x->rot, 360.0);
    if (rr < 0) rr += 360;
    rot = static_cast<float>(rr);
    if (rot >= 360) rot = 0;
    flip_h = x->flip_h;
    flip_v = x->flip_v;
  }

  // Identity.
  ++r.shapes_read;
  slidora::model::Shape s;
  s.id = r.fresh_id();
  if (const std::string_view* id = ids.wanted && cnv ? cnv->attr("id") : nullptr) ids.by_id[std::string(*id)] = s.id;
  if (const std::string_view* name = cnv ? cnv->attr("name") : nullptr) s.name = *name;
  s.frame = frame;
  s.rot = rot;
  s.flip_h = flip_h;
  s.flip_v = flip_v;
  s.kind.v = slidora::model::Kind::Geom{"rect", {}};
  s.fill = slidora::model::Fill{slidora::model::Fill::None{}};
  s.line = slidora::model::Line{};
  s.placeholder = placeholder;
  s.hidden = cnv && cnv->flag("hidden").value_or(false);
  if (const std::string_view* alt = cnv ? cnv->attr("descr") : nullptr) s.alt = *alt;
  if (const xml::El* click = cnv ? cnv->child("hlinkClick") : nullptr)
    if (const std::string_view* rid = click->attr("r:id"); rid && ctx.rels)
      if (auto it = ctx.rels->by_id.find(std::string(*rid)); it != ctx.rels->by_id.end() && it->second.external)
        s.link = it->second.target;
  if (nv)
    for (const xml::El& c : nv->children)
      for (const xml::El& g : c.children)
        if (g.name.ends_with("Locks")) {
          if (g.flag("noMove").value_or(false) || g.flag("noSelect").value_or(false)) s.locked = true;
          break;
        }

  // Inherited parts.
  std::vector<const xml::El*> inherited;
  const xml::El* style = e.child("style");
  std::vector<const xml::El*> body_props;
  for (const Ph* p : {in.layout, in.master})
    if (p)
      if (const xml::El* sp = p->element.child("spPr")) inherited.push_back(sp);
  for (const Ph* p : {in.layout, in.master})
    if (!style && p) style = p->element.child("style");
  for (const Ph* p : {in.master, in.layout})
    if (p)
      if (const xml::El* bp = p->element.path({"txBody", "bodyPr"})) body_props.push_back(bp);

  if (e.name == "grpSp") {
    if (depth >= kMaxGroupDepth) {
      r.lose(Loss::DamagedParts);
      return std::nullopt;
    }
    const xml::El* gx = e.path({"grpSpPr", "xfrm"});
    const Placement child = gx ? Placement::group(placement, *gx) : placement;
    slidora::model::Kind::Group g;
    g.members = shapes(r, e, ctx, mode, source, child, ids, depth + 1);
    if (g.members.empty()) return std::nullopt;
    if (!gx) {
      s.frame = bounds(g.members);
      s.rot = 0;
    }
    s.kind.v = std::move(g);
    return s;
  }
  if (e.name == "pic") {
    bool keep = true;
    read_picture(r, e, nv, ctx, inherited, style, s, keep);
    if (!keep) return std::nullopt;
    return s;
  }
  if (e.name == "graphicFrame") {
    const xml::El* data = e.path({"graphic", "graphicData"});
    if (!data) return std::nullopt;
    if (const xml::El* tbl = data->child("tbl")) {
      s.kind.v = table(r, *tbl, s.frame, ctx);
      s.rot = 0;
      return s;
    }
    if (const xml::El* c = data->child("chart")) {
      const std::string_view* rid = c->attr("r:id");
      auto target = rid && ctx.rels ? ctx.rels->target(*rid) : std::nullopt;
      auto root = target ? r.pkg.xml(*target) : std::nullopt;
      auto ch = root ? chart(*root, ctx.colors, &r.pkg.budget()) : std::nullopt;
      if (!ch) return std::nullopt;
      s.kind.v = std::move(*ch);
      s.rot = 0;
      return s;
    }
    if (const xml::El* pic = data->find("pic")) {
      IdMap own{{}, false};
      auto preview = visible_shape(r, *pic, ctx, Mode::Decoration, Source{}, Placement{}, own, depth + 1);
      if (!preview) return std::nullopt;
      preview->id = s.id;
      preview->name = s.name;
      preview->frame = s.frame;
      preview->hidden = s.hidden;
      return preview;
    }
    return std::nullopt;
  }

  // "sp" and "cxnSp".
  const xml::El* own = e.child("spPr");
  const xml::El* geom_props = nullptr;
  for (const xml::El* p : {own, inherited.size() > 0 ? inherited[0] : nullptr, inherited.size() > 1 ? inherited[1] : nullptr})
    if (p && (p->child("prstGeom") || p->child("custGeom"))) {
      geom_props = p;
      break;
    }
  if (geom_props) {
    if (const xml::El* prst = geom_props->child("prstGeom")) {
      const std::string_view* name = prst->attr("prst");
      std::string preset(name ? *name : "rect");
      if (preset == "flowChartInputOutput") preset = "flowChartData";
      s.kind.v = slidora::model::Kind::Geom{std::move(preset), adjust_values(prst)};
    } else {
      auto paths = cust_geom(*geom_props->child("custGeom"), double(s.frame.w) * 12700, double(s.frame.h) * 12700,
                             &r.pkg.budget());
      if (!paths.empty()) s.kind.v = slidora::model::Kind::Path{std::move(paths)};
    }
  }
  shape_style(r, e, own, inherited, style, ctx, s);

  // Text.
  std::vector<const Levels*> chain;
  Levels ref_levels;
  if (ph && in.master_info) {
    chain.push_back(master_style(*in.master_info, ph_key(in.type)));
    if (in.master) chain.push_back(&in.master->levels);
    if (in.layout) chain.push_back(&in.layout->levels);
  } else {
    chain.push_back(r.default_text_style.get());
  }
  // The style's font reference lies over the inherited text styles, for placeholders as for
  // any shape: a placeholder styled with light text on an accent fill keeps its light text.
  if (const xml::El* ref = style ? style->child("fontRef") : nullptr) {
    ref_levels = font_ref(*ref, ctx);
    chain.push_back(&ref_levels);
  }
  if (const xml::El* body = e.child("txBody")) {
    s.text = text_body(body->children, chain, ctx, body_props, &r.text_memo);
    charge_text(r.pkg.budget(), *s.text);  // an import over its budget ends after the slide
  } else if (ph) {
    s.text = text_body({}, chain, ctx, body_props, &r.text_memo);
  }
  if (mode == Mode::LayoutPlaceholders && s.text && !s.text->paras.empty()) {
    slidora::model::Para first = std::move(s.text->paras.front());
    if (!first.runs.empty()) first.end = first.runs.front().style;
    first.runs.clear();
    s.text->paras.assign(1, std::move(first));
  }
  if (std::holds_alternative<slidora::model::Fill::Picture>(s.fill.v) && own) {
    const BlipAdjust adj = blip_adjust(own->path({"blipFill", "blip"}));
    if (adj.alpha && !apply_opacity(s, *adj.alpha)) r.lose(Loss::Effects);
  }
  return s;
}

}  // namespace slidora::pptx::read
