// The shape tree of a slide or layout: non-visual properties, transforms, geometry, fills,
// outlines, pictures, groups, clips and tables.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

using namespace std::string_view_literals;

namespace {

constexpr std::string_view SHAPE_TYPES[] = {
    "line", "lineInv", "triangle", "rtTriangle", "rect", "diamond", "parallelogram", "trapezoid",
    "nonIsoscelesTrapezoid", "pentagon", "hexagon", "heptagon", "octagon", "decagon", "dodecagon", "star4",
    "star5", "star6", "star7", "star8", "star10", "star12", "star16", "star24", "star32", "roundRect",
    "round1Rect", "round2SameRect", "round2DiagRect", "snipRoundRect", "snip1Rect", "snip2SameRect",
    "snip2DiagRect", "plaque", "ellipse", "teardrop", "homePlate", "chevron", "pieWedge", "pie", "blockArc",
    "donut", "noSmoking", "rightArrow", "leftArrow", "upArrow", "downArrow", "stripedRightArrow",
    "notchedRightArrow", "bentUpArrow", "leftRightArrow", "upDownArrow", "leftUpArrow", "leftRightUpArrow",
    "quadArrow", "leftArrowCallout", "rightArrowCallout", "upArrowCallout", "downArrowCallout",
    "leftRightArrowCallout", "upDownArrowCallout", "quadArrowCallout", "bentArrow", "uturnArrow",
    "circularArrow", "leftCircularArrow", "leftRightCircularArrow", "curvedRightArrow", "curvedLeftArrow",
    "curvedUpArrow", "curvedDownArrow", "swooshArrow", "cube", "can", "lightningBolt", "heart", "sun", "moon",
    "smileyFace", "irregularSeal1", "irregularSeal2", "foldedCorner", "bevel", "frame", "halfFrame", "corner",
    "diagStripe", "chord", "arc", "leftBracket", "rightBracket", "leftBrace", "rightBrace", "bracketPair",
    "bracePair", "straightConnector1", "bentConnector2", "bentConnector3", "bentConnector4", "bentConnector5",
    "curvedConnector2", "curvedConnector3", "curvedConnector4", "curvedConnector5", "callout1", "callout2",
    "callout3", "accentCallout1", "accentCallout2", "accentCallout3", "borderCallout1", "borderCallout2",
    "borderCallout3", "accentBorderCallout1", "accentBorderCallout2", "accentBorderCallout3",
    "wedgeRectCallout", "wedgeRoundRectCallout", "wedgeEllipseCallout", "cloudCallout", "cloud", "ribbon",
    "ribbon2", "ellipseRibbon", "ellipseRibbon2", "leftRightRibbon", "verticalScroll", "horizontalScroll",
    "wave", "doubleWave", "plus", "flowChartProcess", "flowChartDecision", "flowChartInputOutput",
    "flowChartPredefinedProcess", "flowChartInternalStorage", "flowChartDocument", "flowChartMultidocument",
    "flowChartTerminator", "flowChartPreparation", "flowChartManualInput", "flowChartManualOperation",
    "flowChartConnector", "flowChartPunchedCard", "flowChartPunchedTape", "flowChartSummingJunction",
    "flowChartOr", "flowChartCollate", "flowChartSort", "flowChartExtract", "flowChartMerge",
    "flowChartOfflineStorage", "flowChartOnlineStorage", "flowChartMagneticTape", "flowChartMagneticDisk",
    "flowChartMagneticDrum", "flowChartDisplay", "flowChartDelay", "flowChartAlternateProcess",
    "flowChartOffpageConnector", "actionButtonBlank", "actionButtonHome", "actionButtonHelp",
    "actionButtonInformation", "actionButtonForwardNext", "actionButtonBackPrevious", "actionButtonEnd",
    "actionButtonBeginning", "actionButtonReturn", "actionButtonDocument", "actionButtonSound",
    "actionButtonMovie", "gear6", "gear9", "funnel", "mathPlus", "mathMinus", "mathMultiply", "mathDivide",
    "mathEqual", "mathNotEqual", "cornerTabs", "squareTabs", "plaqueTabs", "chartX", "chartStar", "chartPlus",
};
static_assert(std::size(SHAPE_TYPES) == 187);

// Presets whose only handle is called "adj".
constexpr std::string_view SINGLE_HANDLE[] = {
    "roundRect", "triangle", "parallelogram", "trapezoid", "hexagon", "octagon", "plus", "donut", "can", "cube",
    "chevron", "homePlate", "star4", "star5", "star6", "star7", "star8", "star10", "star12", "star16", "star24",
    "star32", "snip1Rect", "round1Rect", "plaque", "bevel", "foldedCorner", "smileyFace", "sun", "moon",
    "noSmoking", "diagStripe", "teardrop", "bracketPair", "bracePair", "leftBracket", "rightBracket",
    "verticalScroll", "horizontalScroll", "flowChartOffpageConnector",
};
static_assert(std::size(SINGLE_HANDLE) == 40);

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

constexpr std::string_view RECT_GEOMETRY = "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>";

std::string_view ph_type(slidora::model::PhKind kind) {
  switch (kind) {
    case slidora::model::PhKind::Title: return "title";
    case slidora::model::PhKind::CenterTitle: return "ctrTitle";
    case slidora::model::PhKind::Subtitle: return "subTitle";
    case slidora::model::PhKind::Body: return {};
    case slidora::model::PhKind::Picture: return "pic";
    case slidora::model::PhKind::Date: return "dt";
    case slidora::model::PhKind::Footer: return "ftr";
    case slidora::model::PhKind::Number: return "sldNum";
    case slidora::model::PhKind::Other: return "obj";
  }
  return {};
}

std::string_view prompt_of(slidora::model::PhKind kind) {
  switch (kind) {
    case slidora::model::PhKind::Title:
    case slidora::model::PhKind::CenterTitle: return "Klicken Sie, um Titel hinzuzufügen";
    case slidora::model::PhKind::Subtitle: return "Klicken Sie, um Untertitel hinzuzufügen";
    case slidora::model::PhKind::Picture: return "Klicken Sie auf das Symbol, um ein Bild hinzuzufügen";
    default: return "Klicken Sie, um Text hinzuzufügen";
  }
}

std::string_view dash_value(slidora::model::Dash d) {
  switch (d) {
    case slidora::model::Dash::Solid: return "solid";
    case slidora::model::Dash::Dot: return "sysDot";
    case slidora::model::Dash::Dash: return "dash";
    case slidora::model::Dash::DashDot: return "dashDot";
    case slidora::model::Dash::LongDash: return "lgDash";
  }
  return "solid";
}

std::string_view arrow_value(slidora::model::Arrow a) {
  switch (a) {
    case slidora::model::Arrow::None: return {};
    case slidora::model::Arrow::Triangle: return "triangle";
    case slidora::model::Arrow::Open: return "arrow";
    case slidora::model::Arrow::Stealth: return "stealth";
    case slidora::model::Arrow::Diamond: return "diamond";
    case slidora::model::Arrow::Oval: return "oval";
  }
  return {};
}

std::string_view anchor_value(slidora::model::Anchor a) {
  switch (a) {
    case slidora::model::Anchor::Top: return "t";
    case slidora::model::Anchor::Middle: return "ctr";
    case slidora::model::Anchor::Bottom: return "b";
  }
  return "t";
}

std::optional<slidora::model::PhKind> ph_kind_of(const slidora::model::Shape& s) {
  if (!s.placeholder) return std::nullopt;
  return s.placeholder->kind;
}

void num(std::string& out, std::int64_t v) { append_int(out, v); }

// The transform of a frame; a shape's own turn and flips come in apart, so that callers
// that write a frame other than the shape's own need no copy of the shape.
void xfrm(std::string& out, std::string_view tag, const slidora::model::Rect& frame, float rot, bool flip_h, bool flip_v,
          bool child_frame) {
  out += '<';
  out += tag;
  if (const auto r = angle(rot); r >= 1 && r <= 21599999) number_attr(out, " rot=\"", r);
  if (flip_h) out += " flipH=\"1\"";
  if (flip_v) out += " flipV=\"1\"";
  const auto x = emu(frame.x, Range::Position), y = emu(frame.y, Range::Position);
  const auto cx = emu(frame.w, Range::Size), cy = emu(frame.h, Range::Size);
  number_attr(out, "><a:off x=\"", x);
  number_attr(out, " y=\"", y);
  number_attr(out, "/><a:ext cx=\"", cx);
  number_attr(out, " cy=\"", cy);
  out += "/>";
  if (child_frame) {
    number_attr(out, "<a:chOff x=\"", x);
    number_attr(out, " y=\"", y);
    number_attr(out, "/><a:chExt cx=\"", cx);
    number_attr(out, " cy=\"", cy);
    out += "/>";
  }
  out += "</";
  out += tag;
  out += '>';
}

void point(std::string& out, float x, float y) {
  out += "<a:pt x=\"";
  num(out, round_f(x * 100000.0f));
  out += "\" y=\"";
  num(out, round_f(y * 100000.0f));
  out += "\"/>";
}

bool has_visible_text(const slidora::model::TextBody& body) {
  for (const auto& p : body.paras)
    for (const auto& r : p.runs)
      if (!r.text.empty()) return true;
  return false;
}

void write_geometry_shape(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id,
                          bool layout_mode, std::string_view geometry) {
  const auto* geom = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v);
  const bool connector =
      !shape.text && shape.is_line() && !shape.placeholder && !(geom && geom->preset == "arc");
  if (connector) {
    out += "<p:cxnSp><p:nvCxnSpPr>";
    write_c_nv_pr_linked(ctx, out, shape, xml_id);
    out += "<p:cNvCxnSpPr>";
    out += locks_element("a:cxnSpLocks", std::nullopt, shape.locked, {});
    out += "</p:cNvCxnSpPr><p:nvPr/></p:nvCxnSpPr>";
    write_sp_pr(ctx, out, shape, geometry);
    out += "</p:cxnSp>";
    return;
  }
  const bool no_line = !shape.line.color || !(shape.line.width > 0);
  const bool text_box = !shape.placeholder && shape.text && std::holds_alternative<slidora::model::Fill::None>(shape.fill.v) &&
                        no_line && geom && geom->preset == "rect";
  out += "<p:sp><p:nvSpPr>";
  write_c_nv_pr_linked(ctx, out, shape, xml_id);
  out += "<p:cNvSpPr";
  if (text_box) out += " txBox=\"1\"";
  out += '>';
  out += locks_element("a:spLocks", ph_kind_of(shape), shape.locked, {});
  out += "</p:cNvSpPr>";
  write_nv_pr(out, shape.placeholder);
  out += "</p:nvSpPr>";
  write_sp_pr(ctx, out, shape, geometry);
  if (shape.text) {
    if (has_visible_text(*shape.text)) ctx.text_ids.insert(xml_id);
    std::optional<std::string_view> prompt;
    if (layout_mode && shape.placeholder) prompt = prompt_of(shape.placeholder->kind);
    write_text_body(ctx, out, "p:txBody", *shape.text, prompt);
  } else if (shape.placeholder) {
    write_text_body(ctx, out, "p:txBody", slidora::model::TextBody{}, std::nullopt);
  }
  out += "</p:sp>";
}

void write_member(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, bool layout_mode) {
  const std::uint32_t id = ctx.next_id++;
  ctx.ids[shape.id] = id;
  const float saved = ctx.alpha;
  if (std::isfinite(shape.opacity)) ctx.alpha = saved * std::clamp(shape.opacity, 0.0f, 1.0f);
  const std::size_t before = out.size();
  write_shape(ctx, out, shape, id, layout_mode);
  ctx.alpha = saved;
  if (out.size() == before) ctx.ids.erase(shape.id);
}

void enter_members(PartCtx& ctx, const slidora::model::Shape& shape, std::uint32_t id) {
  const auto* g = shape.group();
  if (!g) return;
  for (const auto& m : g->members) {
    ctx.anim_ids[m.id] = id;
    enter_members(ctx, m, id);
  }
}

void write_group(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, bool layout_mode) {
  const auto& members = shape.group()->members;
  if (members.empty()) return;
  slidora::model::Rect frame = shape.frame;
  if (!(shape.frame.w > 0) || !(shape.frame.h > 0)) {
    float l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const auto& m : members) {
      const auto& f = m.frame;
      if (!std::isnan(f.x)) l = std::min(l, f.x);
      if (!std::isnan(f.y)) t = std::min(t, f.y);
      if (!std::isnan(f.x + f.w)) r = std::max(r, f.x + f.w);
      if (!std::isnan(f.y + f.h)) b = std::max(b, f.y + f.h);
    }
    frame = slidora::model::Rect{std::isfinite(l) ? l : 0, std::isfinite(t) ? t : 0, std::isfinite(r - l) ? r - l : 0,
                        std::isfinite(b - t) ? b - t : 0};
  }
  out += "<p:grpSp><p:nvGrpSpPr>";
  write_c_nv_pr_linked(ctx, out, shape, xml_id);
  out += "<p:cNvGrpSpPr>";
  out += locks_element("a:grpSpLocks", ph_kind_of(shape), shape.locked, {});
  out += "</p:cNvGrpSpPr><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>";
  xfrm(out, "a:xfrm", frame, shape.rot, shape.flip_h, shape.flip_v, true);
  out += "</p:grpSpPr>";
  for (const auto& m : members) write_member(ctx, out, m, layout_mode);
  out += "</p:grpSp>";
}

void write_picture(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, bool layout_mode) {
  const auto& pic = std::get<slidora::model::Kind::Picture>(shape.kind.v);
  const auto rel = image_rel(ctx, pic.media);
  if (!rel) {
    slidora::model::Shape rect = shape;
    rect.kind.v = slidora::model::Kind::Geom{"rect", {}};
    write_geometry_shape(ctx, out, rect, xml_id, layout_mode, RECT_GEOMETRY);
    return;
  }
  out += "<p:pic><p:nvPicPr>";
  write_c_nv_pr_linked(ctx, out, shape, xml_id);
  out += "<p:cNvPicPr>";
  out += locks_element("a:picLocks", ph_kind_of(shape), shape.locked, " noChangeAspect=\"1\"");
  out += "</p:cNvPicPr>";
  write_nv_pr(out, shape.placeholder);
  out += "</p:nvPicPr><p:blipFill>";
  out += blip_element(*rel, shape.adjust, ctx.alpha);
  if (std::any_of(pic.crop.begin(), pic.crop.end(), [](float c) { return c != 0; })) {
    out += "<a:srcRect l=\"";
    num(out, fraction(pic.crop[0]));
    out += "\" t=\"";
    num(out, fraction(pic.crop[1]));
    out += "\" r=\"";
    num(out, fraction(pic.crop[2]));
    out += "\" b=\"";
    num(out, fraction(pic.crop[3]));
    out += "\"/>";
  }
  out += "<a:stretch><a:fillRect/></a:stretch></p:blipFill>";
  write_sp_pr(ctx, out, shape, RECT_GEOMETRY);
  out += "</p:pic>";
}

void write_media(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id) {
  const auto& media = std::get<slidora::model::Kind::Media>(shape.kind.v);
  const auto part = media_part(ctx.package, ctx.deck, media.media, media.mime);
  if (!part) return;
  const std::string target = "../media/" + part->substr(std::strlen("ppt/media/"));
  const std::string_view kind = media.mime.starts_with("audio") ? "audio" : "video";
  const std::string link = add_rel(ctx, kind, target);
  const std::string embed = add_rel(ctx, "http://schemas.microsoft.com/office/2007/relationships/media", target);
  std::optional<std::string> poster;
  if (media.poster) poster = image_rel(ctx, *media.poster);
  if (!poster) {
    ensure_poster(ctx.package);
    poster = add_rel(ctx, "image", "../media/poster.png");
  }
  out += "<p:pic><p:nvPicPr>";
  write_c_nv_pr(out, shape, xml_id, "<a:hlinkClick r:id=\"\" action=\"ppaction://media\"/>");
  out += "<p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr><a:";
  out += kind;
  out += "File r:link=\"" + link + "\"/>";
  out += "<p:extLst><p:ext uri=\"{DAA4B4D4-6D71-4841-9C94-3DE66D3A2EB8}\"><p14:media "
         "xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" r:embed=\"" +
         embed + "\"/></p:ext></p:extLst></p:nvPr></p:nvPicPr><p:blipFill>";
  out += blip_element(*poster, shape.adjust, ctx.alpha);
  out += "<a:stretch><a:fillRect/></a:stretch></p:blipFill>";
  write_sp_pr(ctx, out, shape, RECT_GEOMETRY);
  out += "</p:pic>";
}

}  // namespace

void write_c_nv_pr(std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, std::string_view inner) {
  number_attr(out, "<p:cNvPr id=\"", xml_id);
  out += " name=\"";
  append_escaped(out, shape.name);
  out += '"';
  if (!shape.alt.empty()) {
    out += " descr=\"";
    append_escaped(out, shape.alt);
    out += '"';
  }
  if (shape.hidden) out += " hidden=\"1\"";
  if (inner.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  out += inner;
  out += "</p:cNvPr>";
}

void write_c_nv_pr_linked(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id) {
  if (!shape.link || shape.link->empty()) return write_c_nv_pr(out, shape, xml_id, {});
  write_c_nv_pr(out, shape, xml_id, "<a:hlinkClick r:id=\"" + link_rel(ctx, *shape.link) + "\"/>");
}

std::string locks_element(std::string_view tag, std::optional<slidora::model::PhKind> placeholder, bool locked,
                          std::string_view extra) {
  std::string attrs(extra);
  if (tag == "a:spLocks" && placeholder) attrs += " noGrp=\"1\"";
  if (locked) attrs += " noMove=\"1\" noResize=\"1\"";
  if (attrs.empty()) return {};
  return "<" + std::string(tag) + attrs + "/>";
}

void write_nv_pr(std::string& out, const std::optional<slidora::model::Placeholder>& placeholder) {
  if (!placeholder) {
    out += "<p:nvPr/>";
    return;
  }
  out += "<p:nvPr><p:ph";
  if (const auto type = ph_type(placeholder->kind); !type.empty()) {
    out += " type=\"";
    out += type;
    out += '"';
  }
  if (placeholder->idx != 0) number_attr(out, " idx=\"", placeholder->idx);
  out += "/></p:nvPr>";
}

void write_xfrm(std::string& out, std::string_view tag, const slidora::model::Shape& shape, bool child_frame) {
  xfrm(out, tag, shape.frame, shape.rot, shape.flip_h, shape.flip_v, child_frame);
}

void write_graphic_frame_head(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id) {
  out += "<p:graphicFrame><p:nvGraphicFramePr>";
  write_c_nv_pr_linked(ctx, out, shape, xml_id);
  out += "<p:cNvGraphicFramePr>";
  out += locks_element("a:graphicFrameLocks", ph_kind_of(shape), shape.locked, " noGrp=\"1\"");
  out += "</p:cNvGraphicFramePr>";
  write_nv_pr(out, shape.placeholder);
  out += "</p:nvGraphicFramePr>";
  xfrm(out, "p:xfrm", shape.frame, 0, false, false, false);
}

void write_sp_pr(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::string_view geometry) {
  out += "<p:spPr>";
  write_xfrm(out, "a:xfrm", shape, false);
  out += geometry;
  write_fill(ctx, out, shape.fill, ctx.alpha);
  write_line(out, "a:ln", shape.line, ctx.alpha);
  if (shape.shadow) {
    const auto& s = *shape.shadow;
    auto dir = angle(s.angle);
    if (dir > 21599999) dir = 0;
    number_attr(out, "<a:effectLst><a:outerShdw blurRad=\"", emu(s.blur, Range::Size));
    number_attr(out, " dist=\"", emu(s.distance, Range::Size));
    number_attr(out, " dir=\"", dir);
    out += " algn=\"ctr\" rotWithShape=\"0\">";
    write_color(scale_alpha(s.color, ctx.alpha), out);
    out += "</a:outerShdw></a:effectLst>";
  }
  out += "</p:spPr>";
}

std::string preset_geometry(std::string_view preset, const std::vector<float>& adj) {
  std::string_view name = preset == "flowChartData" ? std::string_view("flowChartInputOutput") : preset;
  if (!listed(SHAPE_TYPES, name)) name = "rect";
  std::string out = "<a:prstGeom prst=\"" + std::string(name) + "\"><a:avLst>";
  const bool single = adj.size() == 1 && listed(SINGLE_HANDLE, name);
  for (std::size_t j = 0; j < adj.size(); ++j) {
    if (!std::isfinite(adj[j])) continue;
    out += "<a:gd name=\"";
    out += single ? std::string("adj") : "adj" + std::to_string(j + 1);
    out += "\" fmla=\"val " + std::to_string(round_f(adj[j])) + "\"/>";
  }
  out += "</a:avLst></a:prstGeom>";
  return out;
}

std::string custom_geometry(const std::vector<slidora::model::Path>& paths) {
  std::string out =
      "<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/><a:pathLst>";
  for (const auto& path : paths) {
    out += "<a:path w=\"100000\" h=\"100000\"";
    if (!path.fill) out += " fill=\"none\"";
    if (!path.stroke) out += " stroke=\"0\"";
    out += '>';
    bool current = false;
    for (const auto& seg : path.segs) {
      if (const auto* m = std::get_if<slidora::model::Seg::Move>(&seg.v)) {
        out += "<a:moveTo>";
        point(out, m->x, m->y);
        out += "</a:moveTo>";
        current = true;
      } else if (const auto* l = std::get_if<slidora::model::Seg::Line>(&seg.v)) {
        out += current ? "<a:lnTo>"sv : "<a:moveTo>"sv;
        point(out, l->x, l->y);
        out += current ? "</a:lnTo>"sv : "</a:moveTo>"sv;
        current = true;
      } else if (const auto* c = std::get_if<slidora::model::Seg::Cubic>(&seg.v)) {
        if (!current) {
          out += "<a:moveTo>";
          point(out, c->x1, c->y1);
          out += "</a:moveTo>";
        }
        out += "<a:cubicBezTo>";
        point(out, c->x1, c->y1);
        point(out, c->x2, c->y2);
        point(out, c->x, c->y);
        out += "</a:cubicBezTo>";
        current = true;
      } else if (current) {
        out += "<a:close/>";
      }
    }
    out += "</a:path>";
  }
  out += "</a:pathLst></a:custGeom>";
  return out;
}

void write_line(std::string& out, std::string_view element, const slidora::model::Line& line, float alpha) {
  out += '<';
  out += element;
  if (!line.color || !(line.width > 0)) {
    out += "><a:noFill/></";
  } else {
    number_attr(out, " w=\"", std::min<std::int64_t>(emu(line.width, Range::Size), 20116800));
    out += "><a:solidFill>";
    write_color(scale_alpha(*line.color, alpha), out);
    out += "</a:solidFill><a:prstDash val=\"";
    out += dash_value(line.dash);
    out += "\"/><a:round/>";
    if (line.head != slidora::model::Arrow::None) {
      out += "<a:headEnd type=\"";
      out += arrow_value(line.head);
      out += "\"/>";
    }
    if (line.tail != slidora::model::Arrow::None) {
      out += "<a:tailEnd type=\"";
      out += arrow_value(line.tail);
      out += "\"/>";
    }
    out += "</";
  }
  out += element;
  out += '>';
}

void write_fill(PartCtx& ctx, std::string& out, const slidora::model::Fill& fill, float alpha) {
  if (std::holds_alternative<slidora::model::Fill::None>(fill.v)) {
    out += "<a:noFill/>";
  } else if (const auto* s = std::get_if<slidora::model::Fill::Solid>(&fill.v)) {
    out += "<a:solidFill>";
    write_color(scale_alpha(s->color, alpha), out);
    out += "</a:solidFill>";
  } else if (const auto* g = std::get_if<slidora::model::Gradient>(&fill.v)) {
    auto stops = g->stops;
    if (stops.empty()) {
      stops = {{0.0f, slidora::model::Color::rgb(255, 255, 255)}, {1.0f, slidora::model::Color::rgb(255, 255, 255)}};
    } else if (stops.size() == 1) {
      stops.emplace_back(1.0f, stops[0].second);
    }
    out += "<a:gradFill rotWithShape=\"1\"><a:gsLst>";
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (const auto& [pos, color] : stops) {
      const float p = std::isnan(pos) ? 0.0f : std::clamp(pos, 0.0f, 1.0f);
      out += "<a:gs pos=\"" + std::to_string(fraction(p)) + "\">";
      write_color(scale_alpha(color, a), out);
      out += "</a:gs>";
    }
    out += "</a:gsLst>";
    if (g->radial) {
      out += "<a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"50000\" r=\"50000\" b=\"50000\"/></a:path>";
    } else {
      auto ang = angle(g->angle);
      if (ang > 21599999) ang = 0;
      out += "<a:lin ang=\"" + std::to_string(ang) + "\" scaled=\"0\"/>";
    }
    out += "</a:gradFill>";
  } else {
    const auto& p = std::get<slidora::model::Fill::Picture>(fill.v);
    const auto rel = image_rel(ctx, p.media);
    if (!rel) {
      out += "<a:noFill/>";
      return;
    }
    out += "<a:blipFill dpi=\"0\" rotWithShape=\"1\">";
    out += blip_element(*rel, slidora::model::Adjust{}, alpha);
    out += "<a:srcRect/>";
    out += p.tile ? "<a:tile tx=\"0\" ty=\"0\" sx=\"100000\" sy=\"100000\" flip=\"none\" algn=\"tl\"/>"
                  : "<a:stretch><a:fillRect/></a:stretch>";
    out += "</a:blipFill>";
  }
}

std::string blip_element(std::string_view rel_id, const slidora::model::Adjust& adjust, float alpha) {
  std::string inner;
  if (adjust.grayscale) inner += "<a:grayscl/>";
  if (adjust.saturation != 0) {
    const float s = std::isnan(adjust.saturation) ? 0.0f : std::clamp(adjust.saturation, -1.0f, 1.0f);
    inner += "<a:hsl hue=\"0\" sat=\"" + std::to_string(fraction(s)) + "\" lum=\"0\"/>";
  }
  if (adjust.brightness != 0 || adjust.contrast != 0) {
    auto clamp1 = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); };
    inner += "<a:lum bright=\"" + std::to_string(fraction(clamp1(adjust.brightness))) + "\" contrast=\"" +
             std::to_string(fraction(clamp1(adjust.contrast))) + "\"/>";
  }
  if (alpha < 1) inner += "<a:alphaModFix amt=\"" + std::to_string(fraction(std::max(alpha, 0.0f))) + "\"/>";
  std::string out = "<a:blip r:embed=\"" + std::string(rel_id) + "\"";
  if (inner.empty()) return out + "/>";
  return out + ">" + inner + "</a:blip>";
}

void write_shape(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, bool layout_mode) {
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, slidora::model::Kind::Geom>) {
          write_geometry_shape(ctx, out, shape, xml_id, layout_mode, preset_geometry(k.preset, k.adj));
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Path>) {
          write_geometry_shape(ctx, out, shape, xml_id, layout_mode, custom_geometry(k.paths));
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Picture>) {
          write_picture(ctx, out, shape, xml_id, layout_mode);
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Group>) {
          write_group(ctx, out, shape, xml_id, layout_mode);
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Media>) {
          write_media(ctx, out, shape, xml_id);
        } else if constexpr (std::is_same_v<K, slidora::model::Table>) {
          write_graphic_frame_head(ctx, out, shape, xml_id);
          write_table(ctx, out, shape);
        } else {
          write_chart_part(ctx, out, shape, xml_id);
        }
      },
      shape.kind.v);
}

void write_sp_tree(PartCtx& ctx, std::string& out, const std::vector<slidora::model::Shape>& shapes, bool layout_mode) {
  out +=
      "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>"
      "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" "
      "cy=\"0\"/></a:xfrm></p:grpSpPr>";
  for (const auto& s : shapes) write_member(ctx, out, s, layout_mode);
  out += "</p:spTree>";
  for (const auto& s : shapes) {
    const auto it = ctx.ids.find(s.id);
    if (it == ctx.ids.end()) continue;
    ctx.anim_ids[s.id] = it->second;
    enter_members(ctx, s, it->second);
  }
}

void write_table(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape) {
  const auto& table = std::get<slidora::model::Table>(shape.kind.v);
  std::size_t C = table.cols.size();
  for (const auto& row : table.rows) C = std::max(C, row.cells.size());
  C = std::max<std::size_t>(C, 1);
  const std::size_t R = table.rows.size();
  float def_width = 100;
  if (!table.cols.empty()) {
    float sum = 0;
    for (float w : table.cols) sum += w;
    def_width = sum / static_cast<float>(table.cols.size());
  }
  struct Pos {
    bool covered = false;
    std::size_t orow = 0, ocol = 0;
    std::size_t rs = 1, cs = 1;
  };
  std::vector<Pos> grid(R * C);
  for (std::size_t r = 0; r < R; ++r) {
    const auto& cells = table.rows[r].cells;
    for (std::size_t c = 0; c < cells.size() && c < C; ++c) {
      if (grid[r * C + c].covered || cells[c].row_span == 0 || cells[c].col_span == 0) continue;
      const std::size_t rs = std::min<std::size_t>(cells[c].row_span, R - r);
      const std::size_t cs = std::min<std::size_t>(cells[c].col_span, C - c);
      grid[r * C + c].rs = rs;
      grid[r * C + c].cs = cs;
      for (std::size_t i = r; i < r + rs; ++i)
        for (std::size_t j = c; j < c + cs; ++j) {
          if ((i == r && j == c) || grid[i * C + j].covered) continue;
          grid[i * C + j] = Pos{true, r, c, 1, 1};
        }
    }
  }
  const slidora::model::Cell blank_cell;
  out += "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl>";
  out += table.header ? "<a:tblPr firstRow=\"1\""sv : "<a:tblPr firstRow=\"0\""sv;
  out += table.first_col ? " firstCol=\"1\""sv : " firstCol=\"0\""sv;
  out += table.banded ? " bandRow=\"1\"/><a:tblGrid>"sv : " bandRow=\"0\"/><a:tblGrid>"sv;
  for (std::size_t c = 0; c < C; ++c) {
    const float w = c < table.cols.size() ? table.cols[c] : def_width;
    number_attr(out, "<a:gridCol w=\"", emu(w, Range::Size));
    out += "/>";
  }
  out += "</a:tblGrid>";
  for (std::size_t r = 0; r < R; ++r) {
    const auto& row = table.rows[r];
    number_attr(out, "<a:tr h=\"", emu(row.height, Range::Size));
    out += '>';
    for (std::size_t c = 0; c < C; ++c) {
      const slidora::model::Cell& cell = c < row.cells.size() ? row.cells[c] : blank_cell;
      const Pos& pos = grid[r * C + c];
      out += "<a:tc";
      if (pos.covered) {
        if (c > pos.ocol) out += " hMerge=\"1\"";
        if (r > pos.orow) out += " vMerge=\"1\"";
      } else {
        if (pos.cs > 1) number_attr(out, " gridSpan=\"", static_cast<std::int64_t>(pos.cs));
        if (pos.rs > 1) number_attr(out, " rowSpan=\"", static_cast<std::int64_t>(pos.rs));
      }
      out += '>';
      write_text_body(ctx, out, "a:txBody", pos.covered ? blank_cell.text : cell.text, std::nullopt);
      const auto& in = cell.text.inset();
      number_attr(out, "<a:tcPr marL=\"", emu(in[0], Range::Position));
      number_attr(out, " marR=\"", emu(in[2], Range::Position));
      number_attr(out, " marT=\"", emu(in[1], Range::Position));
      number_attr(out, " marB=\"", emu(in[3], Range::Position));
      out += " anchor=\"";
      out += anchor_value(cell.text.anchor());
      out += "\">";
      for (std::string_view e : {"a:lnL", "a:lnR", "a:lnT", "a:lnB"}) write_line(out, e, table.border, ctx.alpha);
      write_fill(ctx, out, cell.fill, ctx.alpha);
      out += "</a:tcPr></a:tc>";
    }
    out += "</a:tr>";
  }
  out += "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

}  // namespace slidora::pptx::write
