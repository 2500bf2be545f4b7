// Masters, layouts and slides: a layout joins the master's decoration, its own and its
// placeholders; a slide links its layout and reads its background, shapes, transition,
// animations, comments and notes.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "plattform/utf8.h"
#include "slidora/pptx/fill.h"
#include "slidora/pptx/lookups.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/scan.h"
#include "slidora/pptx/shapes.h"
#include "slidora/pptx/timing.h"

namespace slidora::pptx::read {

namespace {

const slidora::model::Fill kLt1{slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255})}};

const xml::El* tree_of(const xml::El& root) { return root.path({"cSld", "spTree"}); }

std::shared_ptr<const Master> read_master(R& r, const std::string& part) {
  if (auto it = r.masters.find(part); it != r.masters.end()) return it->second;
  auto root = r.pkg.xml(part);
  if (!root) return nullptr;
  auto m = std::make_shared<Master>();
  m->rels = read_rels(r.pkg, part);
  const std::string theme_part = m->rels.first("theme").value_or(r.theme_part);
  m->theme = r.theme(theme_part);
  ColorCtx colors;
  colors.keep_theme = theme_part == r.theme_part;
  colors.colors = m->theme->colors;
  m->colors = read_color_map(colors, root->child("clrMap"));
  Ctx ctx{&m->rels, m->colors, m->theme};
  if (const xml::El* styles = root->child("txStyles")) {
    m->title_style = list_style(styles->child("titleStyle"), ctx);
    m->body_style = list_style(styles->child("bodyStyle"), ctx);
    m->other_style = list_style(styles->child("otherStyle"), ctx);
  }
  m->placeholders = placeholders(tree_of(*root), ctx);
  m->background = background(r, *root, ctx);
  if (const xml::El* tree = tree_of(*root)) scan_shapes(*tree, r.pkg, m->rels, true, r.losses);
  m->element = std::move(*root);
  r.masters.emplace(part, m);
  return m;
}

void add_comments(R& r, const Rels& rels, slidora::model::Slide& s) {
  for (const auto& [id, rel] : rels.by_id) {
    if (rel.kind != "comments" || rel.external) continue;
    auto root = r.pkg.xml(rel.target);
    if (!root) continue;
    // (author id, idx) of the top-level comments read so far → the first one's position.
    std::map<std::pair<std::string, std::string>, std::size_t> tops;
    for (const xml::El& cm : root->children) {
      if (cm.name != "cm") continue;
      const xml::El* text = cm.child("text");
      if (!text) {
        r.lose(Loss::Comments);
        continue;
      }
      const std::string_view* author_id = cm.attr("authorId");
      std::string author;
      if (author_id)
        if (auto a = r.comment_authors.find(std::string(*author_id)); a != r.comment_authors.end()) author = a->second;
      const std::string_view* dt = cm.attr("dt");
      std::string date = dt ? std::string(*dt) : std::string();
      if (const xml::El* parent = cm.find("parentCm")) {
        const std::string_view* pa = parent->attr("authorId");
        const std::string_view* pi = parent->attr("idx");
        if (auto it = tops.find({std::string(pa ? *pa : ""), std::string(pi ? *pi : "")}); it != tops.end()) {
          s.comments[it->second].replies.push_back(slidora::model::Reply{author, std::string(text->text), date});
          continue;
        }
      }
      slidora::model::Comment c;
      c.author = author;
      c.text = text->text;
      c.date = date;
      if (const xml::El* ext = cm.child("extLst"))
        for (const xml::El& x : ext->children)
          if (x.name == "ext")
            if (const std::string_view* uri = x.attr("uri"); uri && *uri == "{6A1C3E52-9B7D-4F0A-8E21-5D4C7B9A2F13}")
              c.done = true;
      if (const xml::El* pos = cm.child("pos")) {
        c.x = static_cast<float>(pos->num("x").value_or(0) * 0.125);
        c.y = static_cast<float>(pos->num("y").value_or(0) * 0.125);
      }
      const std::string_view* idx = cm.attr("idx");
      tops.emplace(std::pair{author_id ? *author_id : "", idx ? *idx : ""}, s.comments.size());
      s.comments.push_back(std::move(c));
    }
  }
}

std::string notes_text(R& r, const Rels& rels) {
  auto part = rels.first("notesSlide");
  auto root = part ? r.pkg.xml(*part) : std::nullopt;
  const xml::El* tree = root ? tree_of(*root) : nullptr;
  if (!tree) return {};
  for (const xml::El& sp : tree->children) {
    if (sp.name != "sp") continue;
    const xml::El* ph = sp.path({"nvSpPr", "nvPr", "ph"});
    const std::string_view* type = ph ? ph->attr("type") : nullptr;
    if (!type || *type != "body") continue;
    const xml::El* body = sp.child("txBody");
    if (!body) return {};
    std::string out;
    bool first = true;
    for (const xml::El& p : body->children) {
      if (p.name != "p") continue;
      if (!first) out += '\n';
      first = false;
      for (const xml::El& c : p.children) {
        if (c.name == "r" || c.name == "fld") {
          if (const xml::El* t = c.child("t")) out += t->text;
        } else if (c.name == "br") {
          out += '\n';
        }
      }
    }
    return plattform::repair_utf8(out);
  }
  return {};
}

slidora::model::Transition transition(R& r, const xml::El& root) {
  std::vector<const xml::El*> candidates;
  for (const xml::El& c : root.children)
    if (c.name == "transition") candidates.push_back(&c);
  for (const xml::El& c : root.children)
    if (c.name == "AlternateContent")
      for (const xml::El& branch : c.children)
        for (const xml::El& t : branch.children)
          if (t.name == "transition") candidates.push_back(&t);

  // The loss check looks at one element only.
  const xml::El* checked = root.child("transition");
  if (!checked)
    for (const xml::El& c : root.children)
      if (c.name == "AlternateContent")
        if (const xml::El* b = choose_branch(c.children))
          if ((checked = b->child("transition"))) break;
  if (checked) {
    const xml::El* effect = nullptr;
    for (const xml::El& c : checked->children)
      if (c.name != "extLst" && c.name != "sndAc") {
        effect = &c;
        break;
      }
    const bool unknown = effect && !transition_kind(effect->name);
    if (unknown || checked->child("sndAc")) r.lose(Loss::Transitions);
  }

  slidora::model::Transition t;
  t.duration = 0.7f;
  if (candidates.empty()) return t;
  const xml::El* chosen = candidates.front();
  for (const xml::El* c : candidates)
    if (!c->children.empty() && transition_kind(c->children.front().name)) {
      chosen = c;
      break;
    }
  const xml::El* effect = chosen->children.empty() ? nullptr : &chosen->children.front();
  t.kind = !effect ? slidora::model::TransitionKind::None : transition_kind(effect->name).value_or(slidora::model::TransitionKind::Fade);
  using K = slidora::model::TransitionKind;
  const std::string_view* dir = effect ? effect->attr("dir") : nullptr;
  if (t.kind == K::Split) {
    const std::string_view* orient = effect->attr("orient");
    t.dir = orient && *orient == "vert" ? slidora::model::Dir::Left : slidora::model::Dir::Up;
  } else if (t.kind == K::RandomBars || t.kind == K::Blinds || t.kind == K::Checker || t.kind == K::Comb ||
             t.kind == K::Doors || t.kind == K::Window) {
    t.dir = dir && *dir == "vert" ? slidora::model::Dir::Up : slidora::model::Dir::Left;
  } else if (dir && (*dir == "r" || *dir == "ru" || *dir == "rd")) {
    t.dir = slidora::model::Dir::Right;
  } else if (dir && *dir == "u") {
    t.dir = slidora::model::Dir::Up;
  } else if (dir && *dir == "d") {
    t.dir = slidora::model::Dir::Down;
  } else {
    t.dir = slidora::model::Dir::Left;
  }
  std::optional<double> seconds;
  for (const xml::El* c : candidates)
    if (auto dur = c->num("dur")) {
      seconds = *dur / 1000;
      break;
    }
  if (!seconds) {
    const std::string_view* spd = chosen->attr("spd");
    seconds = !spd ? 0.5 : *spd == "slow" ? 1.0 : *spd == "med" ? 0.75 : 0.5;
  }
  t.duration = static_cast<float>(std::clamp(*seconds, 0.0, 60.0));
  t.on_click = chosen->flag("advClick").value_or(true);
  if (auto adv = chosen->num("advTm")) t.after = static_cast<float>(std::clamp(*adv / 1000, 0.0, 86400.0));
  return t;
}

void collect_ids(const std::vector<slidora::model::Shape>& list, std::unordered_set<std::uint64_t>& out) {
  for (const slidora::model::Shape& s : list) {
    out.insert(s.id);
    if (const auto* g = s.group()) collect_ids(g->members, out);
  }
}

}  // namespace

std::shared_ptr<const LayoutInfo> R::layout(const std::string& part) {
  if (auto it = layouts.find(part); it != layouts.end()) return it->second;
  auto root = pkg.xml(part);
  if (!root) return nullptr;
  const Rels rels = read_rels(pkg, part);
  auto master_part = rels.first("slideMaster");
  if (!master_part) return nullptr;
  auto master = read_master(*this, *master_part);
  if (!master) return nullptr;

  auto info = std::make_shared<LayoutInfo>();
  info->master = master;
  info->colors = master->colors;
  if (const xml::El* ovr = root->child("clrMapOvr"))
    if (const xml::El* o = ovr->child("overrideClrMapping")) info->colors = read_color_map(master->colors, o);
  info->layout_id = fresh_id();
  const Ctx ctx{&rels, info->colors, master->theme};
  const Ctx master_ctx{&master->rels, master->colors, master->theme};
  const xml::El* tree = tree_of(*root);
  info->placeholders = placeholders(tree, ctx);

  slidora::model::Layout layout;
  layout.id = info->layout_id;
  std::optional<slidora::model::Fill> bg = read::background(*this, *root, ctx);
  if (!bg) bg = master->background;
  layout.background = bg.value_or(kLt1);
  background = layout.background;
  info->background = layout.background;

  IdMap ids{{}, false};  // a layout's animations are not read
  const std::string_view* show = root->attr("showMasterSp");
  if (!(show && *show == "0"))
    if (const xml::El* mt = tree_of(master->element))
      layout.shapes = shapes(*this, *mt, master_ctx, Mode::Decoration, Source{}, Placement{}, ids);
  if (tree) {
    scan_shapes(*tree, pkg, rels, true, losses);
    for (auto& s : shapes(*this, *tree, ctx, Mode::Decoration, Source{}, Placement{}, ids))
      layout.shapes.push_back(std::move(s));
    for (auto& s : shapes(*this, *tree, ctx, Mode::LayoutPlaceholders, Source{nullptr, master.get()}, Placement{}, ids))
      layout.shapes.push_back(std::move(s));
  }
  const xml::El* csld = root->child("cSld");
  const std::string_view* name = csld ? csld->attr("name") : nullptr;
  layout.name = name && !name->empty() ? *name : "Layout " + std::to_string(deck.layouts.size() + 1);
  deck.layouts.push_back(std::move(layout));
  layouts.emplace(part, info);
  return info;
}

void read_layout(R& r, const std::string& part) { (void)r.layout(part); }

slidora::model::Slide read_slide(R& r, const std::string& part) {
  slidora::model::Slide s;
  auto root = r.pkg.xml(part);
  if (!root) {
    r.lose(Loss::DamagedParts);
    s.id = r.fresh_id();
    s.layout = r.deck.layouts.empty() ? 0 : r.deck.layouts.front().id;
    s.transition.duration = 0.7f;
    return s;
  }
  const Rels rels = read_rels(r.pkg, part);
  std::shared_ptr<const LayoutInfo> layout;
  if (auto l = rels.first("slideLayout")) layout = r.layout(*l);
  s.id = r.fresh_id();
  s.layout = layout ? layout->layout_id : r.deck.layouts.empty() ? 0 : r.deck.layouts.front().id;
  auto theme = layout ? layout->master->theme : r.theme(r.theme_part);
  ColorCtx colors;
  if (layout) {
    colors = layout->colors;
  } else {
    colors.colors = theme->colors;
  }
  if (const xml::El* ovr = root->child("clrMapOvr")) colors = read_color_map(colors, ovr->child("overrideClrMapping"));
  const std::string_view* show = root->attr("show");
  s.hidden = show && *show == "0";
  const Ctx ctx{&rels, colors, theme};

  s.background = background(r, *root, ctx);
  if (s.background) {
    r.background = *s.background;
  } else {
    r.background = layout ? layout->background : kLt1;
  }
  s.transition = transition(r, *root);

  // Shapes are looked up by their file ids only for the slide's animations.
  const bool animated = root->child("timing") != nullptr;
  IdMap ids{{}, animated};
  if (const xml::El* tree = tree_of(*root)) {
    s.shapes = shapes(r, *tree, ctx, Mode::Slide, Source{layout.get(), nullptr}, Placement{}, ids);
    scan_shapes(*tree, r.pkg, rels, false, r.losses);
  }
  std::unordered_set<std::uint64_t> shown;
  if (animated) collect_ids(s.shapes, shown);
  s.anims = timing(*root, ids, shown, r.losses);
  add_comments(r, rels, s);
  s.notes = notes_text(r, rels);
  return s;
}

}  // namespace slidora::pptx::read
