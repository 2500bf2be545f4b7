// The lost-content scan: a walk over shape trees and text bodies beside the shape reader that
// counts what the model cannot keep.
#include "slidora/pptx/scan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace slidora::pptx::read {

using namespace std::string_view_literals;

namespace {

void lose(Tally& t, Loss k) { t[k] += 1; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool positive(const xml::El& e, std::string_view key) {
  auto v = e.num(key);
  return v && *v > 0;
}

bool has_effects(const xml::El& shape) {
  const xml::El* pr = shape.child("spPr");
  if (!pr) pr = shape.child("grpSpPr");
  if (!pr) return false;
  if (const xml::El* list = pr->child("effectLst"))
    for (const xml::El& c : list->children)
      if (c.name != "outerShdw") return true;
  if (pr->child("effectDag")) return true;
  if (const xml::El* sp3d = pr->child("sp3d"))
    if (sp3d->child("bevelT") || sp3d->child("bevelB") || positive(*sp3d, "extrusionH") || positive(*sp3d, "contourW"))
      return true;
  if (const xml::El* cam = pr->path({"scene3d", "camera"})) {
    const std::string_view* prst = cam->attr("prst");
    if (cam->child("rot") || !prst || *prst != "orthographicFront") return true;
  }
  return false;
}

bool nonzero(const xml::El& e, std::string_view key) {
  auto v = e.num(key);
  return v && *v != 0;
}

bool picture_effects(const xml::El& pic) {
  const xml::El* geom = pic.path({"spPr", "prstGeom"});
  const std::string_view* prst = geom ? geom->attr("prst") : nullptr;
  const bool rect = !prst || *prst == "rect";
  const xml::El* fill = pic.child("blipFill");
  const xml::El* b = fill ? fill->child("blip") : nullptr;
  if (b) {
    for (const xml::El& c : b->children) {
      if (c.name == "extLst" || c.name == "alphaModFix") continue;
      if (rect && (c.name == "lum" || c.name == "grayscl")) continue;
      if (rect && c.name == "hsl" && !nonzero(c, "hue") && !nonzero(c, "lum")) continue;
      return true;
    }
    if (b->find("imgProps")) return true;
  }
  if (const xml::El* src = fill ? fill->child("srcRect") : nullptr; src && !rect)
    for (const auto& [k, v] : src->attrs)
      if (v != "0") return true;
  return false;
}

void scan_media(const xml::El& nv, const Package& pkg, const Rels& rels, Tally& tally) {
  const xml::El* nvpr = nv.child("nvPr");
  if (!nvpr) return;
  const xml::El* m = nvpr->find("media");
  bool is_media = m != nullptr;
  for (std::string_view k : {"audioCd"sv, "videoFile"sv, "audioFile"sv, "wavAudioFile"sv, "quickTimeFile"sv})
    is_media = is_media || nvpr->child(k);
  if (!is_media) return;
  const std::string_view* id = m ? m->attr("r:embed") : nullptr;
  if (!id)
    if (const xml::El* v = nvpr->child("videoFile")) id = v->attr("r:link");
  if (!id)
    if (const xml::El* a = nvpr->child("audioFile")) id = a->attr("r:link");
  auto target = id ? rels.target(*id) : std::nullopt;
  if (target && pkg.index.contains(lowered(*target)) && !pkg.content_type(*target).ends_with("xml")) return;
  lose(tally, Loss::Media);
}

bool chart_kept(const xml::El& data, const Package& pkg, const Rels& rels) {
  if (const std::string_view* uri = data.attr("uri"); uri && uri->find("chartex") != std::string::npos) return false;
  const xml::El* c = data.child("chart");
  const std::string_view* id = c ? c->attr("r:id") : nullptr;
  auto target = id ? rels.target(*id) : std::nullopt;
  auto root = target ? pkg.xml(*target) : std::nullopt;
  if (!root) return false;
  const xml::El* plot = root->path({"chart", "plotArea"});
  if (!plot) return false;
  std::vector<const xml::El*> types;
  for (const xml::El& k : plot->children)
    if (k.name.ends_with("Chart")) types.push_back(&k);
  static constexpr std::string_view kKept[] = {"barChart",      "lineChart",   "areaChart",
                                               "pieChart",      "doughnutChart", "scatterChart"};
  if (types.size() != 1 || std::find(std::begin(kKept), std::end(kKept), types[0]->name) == std::end(kKept))
    return false;
  for (std::string_view extra : {"dPt"sv, "trendline"sv, "errBars"sv, "upDownBars"sv, "dropLines"sv, "hiLowLines"sv,
                                 "serLines"sv, "dTable"sv, "userShapes"sv}) {
    std::vector<const xml::El*> found;
    root->find_all(extra, found);
    for (const xml::El* e : found)
      if (chart_extra_shown(*e)) return false;
  }
  return root->child("externalData") == nullptr;
}


std::optional<std::string> side_key(const xml::El* tcpr, std::string_view side) {
  const xml::El* ln = tcpr ? tcpr->child(side) : nullptr;
  if (!ln) return std::nullopt;
  return border_key(*ln);
}

bool table_styled(const xml::El& tbl) {
  const xml::El* pr = tbl.child("tblPr");
  if (pr) {
    if (const xml::El* id = pr->child("tableStyleId")) {
      const std::string t(xml::trim(id->text));
      if (!t.empty() && lowered(t) != lowered("{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}")) return true;
    }
    if (pr->child("tblStyle")) return true;
    for (std::string_view k : {"lastRow"sv, "lastCol"sv, "bandCol"sv})
      if (pr->flag(k).value_or(false)) return true;
  }
  std::set<std::string> keys;
  bool diagonal = false;
  for (const xml::El& tr : tbl.children) {
    if (tr.name != "tr") continue;
    for (const xml::El& tc : tr.children) {
      if (tc.name != "tc" || !cell_shown(tc)) continue;
      const xml::El* tcpr = tc.child("tcPr");
      for (std::string_view side : {"lnL"sv, "lnR"sv, "lnT"sv, "lnB"sv})
        if (auto k = side_key(tcpr, side)) keys.insert(*k);
      for (std::string_view d : {"lnTlToBr"sv, "lnBlToTr"sv})
        if (side_key(tcpr, d)) diagonal = true;
    }
  }
  return keys.size() >= 2 || diagonal;
}

}  // namespace

bool chart_extra_shown(const xml::El& e) {
  const xml::El* pr = e.child("spPr");
  const bool own_fill =
      pr && (pr->child("solidFill") || pr->child("gradFill") || pr->child("pattFill") || pr->child("blipFill"));
  const xml::El* ln = pr ? pr->child("ln") : nullptr;
  const bool hidden = ln && ln->child("noFill");
  if (e.name == "dPt") {
    const xml::El* ex = e.child("explosion");
    return own_fill || e.child("marker") || (ex && positive(*ex, "val"));
  }
  if (e.name == "serLines" || e.name == "dropLines" || e.name == "hiLowLines") return !hidden;
  return true;
}

std::optional<std::string> border_key(const xml::El& ln) {
  const xml::El* fill = ln.child("solidFill");
  if (!fill || fill->children.empty()) return std::nullopt;
  const xml::El& c = fill->children.front();
  const std::string_view* w = ln.attr("w");
  const std::string_view* val = c.attr("val");
  return std::string(w ? *w : "") + "|" + std::string(c.name) + "|" + std::string(val ? *val : "");
}

bool cell_shown(const xml::El& tc) {
  if (tc.flag("hMerge").value_or(false)) return false;
  return !tc.flag("vMerge").value_or(false);
}

void scan_links(const xml::El::List& elements, const Rels& rels, Tally& tally) {
  for (const xml::El& e : elements) {
    if (e.name != "hlinkClick" && e.name != "hlinkHover" && e.name != "hlinkMouseOver") continue;
    const std::string_view* action = e.attr("action");
    const std::string a = action ? std::string(*action) : "";
    const bool acceptable = a.empty() || a.starts_with("ppaction://media") || a == "ppaction://noaction";
    const std::string_view* id = e.attr("r:id");
    auto rel = id ? rels.by_id.find(std::string(*id)) : rels.by_id.end();
    const bool has_rel = rel != rels.by_id.end();
    const bool sound = e.child("snd") != nullptr;
    const bool click = e.name == "hlinkClick";
    if (!sound) {
      if (click && acceptable && has_rel && rel->second.external) continue;
      if (click && acceptable && !has_rel) continue;
      if ((a.empty() || a == "ppaction://noaction") && !has_rel) continue;
    }
    lose(tally, Loss::SlideActions);
  }
}

void scan_text(const xml::El& body, const Rels& rels, Tally& tally) {
  if (const xml::El* warp = body.path({"bodyPr", "prstTxWarp"}))
    if (const std::string_view* prst = warp->attr("prst"); prst && *prst != "textNoShape") lose(tally, Loss::WordArt);
  for (const xml::El& p : body.children) {
    if (p.name != "p") continue;
    for (const xml::El& c : p.children) {
      if (c.name == "r" || c.name == "br" || c.name == "fld" || c.name == "endParaRPr") {
        if (c.name == "fld") {
          const std::string_view* type = c.attr("type");
          if (!type || *type != "slidenum") lose(tally, Loss::Fields);
        }
        if (const xml::El* rpr = c.child("rPr")) scan_links(rpr->children, rels, tally);
      } else if (c.name == "AlternateContent") {
        lose(tally, c.find("oMathPara") || c.find("oMath") ? Loss::Math : Loss::EmbeddedObjects);
      }
    }
  }
}

void scan_shapes(const xml::El& tree, const Package& pkg, const Rels& rels, bool skip_placeholders, Tally& tally,
                 int depth) {
  if (depth > 2 * 64) return;
  for (const xml::El& c : tree.children) {
    if (c.name == "contentPart") {
      lose(tally, Loss::Ink);
      continue;
    }
    if (c.name == "AlternateContent") {
      const xml::El* branch = choose_branch(c.children);
      const xml::El* choice = c.child("Choice");
      if (!choice || (branch && branch->name == "Choice")) {
        if (branch) scan_shapes(*branch, pkg, rels, skip_placeholders, tally, depth + 1);
      } else if (choice->find("contentPart")) {
        lose(tally, Loss::Ink);
      } else {
        std::vector<const xml::El*> data;
        choice->find_all("graphicData", data);
        const bool chart = std::any_of(data.begin(), data.end(), [](const xml::El* d) {
          const std::string_view* uri = d->attr("uri");
          return uri && uri->find("chart") != std::string::npos;
        });
        lose(tally, chart ? Loss::Charts : Loss::EmbeddedObjects);
      }
      continue;
    }
    if (c.name != "sp" && c.name != "pic" && c.name != "cxnSp" && c.name != "grpSp" && c.name != "graphicFrame")
      continue;
    const xml::El* nv = nullptr;
    for (const xml::El& k : c.children)
      if (k.name.starts_with("nv")) {
        nv = &k;
        break;
      }
    if (skip_placeholders && nv && nv->path({"nvPr", "ph"})) continue;
    if (const xml::El* cnv = nv ? nv->child("cNvPr") : nullptr) scan_links(cnv->children, rels, tally);
    bool effects = has_effects(c);
    if (!effects && c.name == "pic" && picture_effects(c)) effects = true;
    if (effects) lose(tally, Loss::Effects);
    if (const xml::El* body = c.child("txBody")) scan_text(*body, rels, tally);
    if (c.name == "pic" && nv) scan_media(*nv, pkg, rels, tally);
    if (c.name == "grpSp") scan_shapes(c, pkg, rels, skip_placeholders, tally, depth + 1);
    if (c.name == "graphicFrame") {
      const xml::El* data = c.path({"graphic", "graphicData"});
      if (!data) {
        lose(tally, Loss::EmbeddedObjects);
        continue;
      }
      if (const xml::El* tbl = data->child("tbl")) {
        if (table_styled(*tbl)) lose(tally, Loss::TableStyles);
        for (const xml::El& tr : tbl->children)
          if (tr.name == "tr")
            for (const xml::El& tc : tr.children)
              if (const xml::El* body = tc.child("txBody")) scan_text(*body, rels, tally);
      } else if (data->child("chart")) {
        if (!chart_kept(*data, pkg, rels)) lose(tally, Loss::Charts);
      } else if (data->child("relIds")) {
        lose(tally, Loss::SmartArt);
      } else {
        lose(tally, Loss::EmbeddedObjects);
      }
    }
  }
}

}  // namespace slidora::pptx::read
