// A slide's animations as the time tree of the slide part: click groups of parallel groups
// of effects, each effect with its preset numbers and its explicit behaviours.
#include <algorithm>

#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

using slidora::model::AnimClass;
using slidora::model::Dir;
using slidora::model::Effect;

struct Kept {
  const slidora::model::Anim* anim;
  std::uint32_t spid;
};
using ParGroup = std::vector<std::size_t>;  // indices into the kept list
using ClickGroup = std::vector<ParGroup>;

struct Behaviour {
  bool filter = false;
  std::string name;  // filter or attribute
  std::string from, to;
};

std::string target(std::uint32_t spid) {
  return "<p:tgtEl><p:spTgt spid=\"" + std::to_string(spid) + "\"/></p:tgtEl>";
}

std::string set_element(std::uint32_t id, std::int64_t dur, std::int64_t delay, std::uint32_t spid,
                        std::string_view attr, std::string_view value) {
  return "<p:set><p:cBhvr><p:cTn id=\"" + std::to_string(id) + "\" dur=\"" + std::to_string(dur) +
         "\" fill=\"hold\"><p:stCondLst><p:cond delay=\"" + std::to_string(delay) + "\"/></p:stCondLst></p:cTn>" +
         target(spid) + "<p:attrNameLst><p:attrName>" + std::string(attr) +
         "</p:attrName></p:attrNameLst></p:cBhvr><p:to><p:strVal val=\"" + std::string(value) +
         "\"/></p:to></p:set>";
}

std::vector<Behaviour> entrance_behaviours(const slidora::model::Anim& a) {
  auto prop = [](std::string n, std::string f, std::string t) { return Behaviour{false, std::move(n), std::move(f), std::move(t)}; };
  auto filt = [](std::string n) { return Behaviour{true, std::move(n), {}, {}}; };
  switch (a.effect) {
    case Effect::Appear: return {};
    case Effect::Fade:
    case Effect::Pulse:
    case Effect::Teeter: return {filt("fade")};
    case Effect::Fly: {
      static constexpr std::string_view X[] = {"0-#ppt_w/2", "1+#ppt_w/2", "#ppt_x", "#ppt_x"};
      static constexpr std::string_view Y[] = {"#ppt_y", "#ppt_y", "0-#ppt_h/2", "1+#ppt_h/2"};
      const auto d = static_cast<std::size_t>(a.dir);
      return {prop("ppt_x", std::string(X[d]), "#ppt_x"), prop("ppt_y", std::string(Y[d]), "#ppt_y")};
    }
    case Effect::Float:
      return {filt("fade"), prop("ppt_y", a.dir == Dir::Up ? "#ppt_y-.1" : "#ppt_y+.1", "#ppt_y")};
    case Effect::Wipe: {
      static constexpr std::string_view W[] = {"wipe(right)", "wipe(left)", "wipe(down)", "wipe(up)"};
      return {filt(std::string(W[static_cast<std::size_t>(a.dir)]))};
    }
    case Effect::Zoom: return {prop("ppt_w", "0", "#ppt_w"), prop("ppt_h", "0", "#ppt_h"), filt("fade")};
    case Effect::Grow:
      return {prop("ppt_w", "0", "#ppt_w"), prop("ppt_h", "0", "#ppt_h"), prop("style.rotation", "-90", "0"),
              filt("fade")};
    case Effect::Spin: return {prop("style.rotation", "-720", "0"), filt("fade")};
    case Effect::Bounce: return {prop("ppt_y", "#ppt_y-.25", "#ppt_y"), filt("fade")};
    case Effect::Split: return {filt("barn(inVertical)")};
  }
  return {};
}

std::pair<int, int> preset_of(const slidora::model::Anim& a) {
  if (a.class_ == AnimClass::Emphasis) {
    switch (a.effect) {
      case Effect::Fade: return {9, 0};
      case Effect::Grow: return {6, 0};
      case Effect::Spin: return {8, 0};
      case Effect::Teeter: return {32, 0};
      default: return {26, 0};
    }
  }
  static constexpr int S[] = {8, 2, 1, 4};
  const int s = S[static_cast<std::size_t>(a.dir)];
  switch (a.effect) {
    case Effect::Appear: return {1, 0};
    case Effect::Fade: return {10, 0};
    case Effect::Fly: return {2, s};
    case Effect::Float: return {a.dir == Dir::Up ? 47 : 42, 0};
    case Effect::Wipe: return {22, s};
    case Effect::Zoom: return {53, 16};
    case Effect::Grow: return {31, 0};
    case Effect::Spin: return {49, 0};
    case Effect::Pulse: return {10, 0};
    case Effect::Bounce: return {26, 0};
    case Effect::Split: return {16, 21};
    case Effect::Teeter: return {10, 0};
  }
  return {1, 0};
}

std::string_view class_word(AnimClass c) {
  switch (c) {
    case AnimClass::Entrance: return "entr";
    case AnimClass::Emphasis: return "emph";
    case AnimClass::Exit: return "exit";
  }
  return "entr";
}

struct Writer {
  std::uint32_t next = 2;
  std::string out;

  std::uint32_t take() { return ++next; }

  void behaviours(const slidora::model::Anim& a, std::uint32_t spid, std::int64_t W) {
    const std::string tgt = target(spid);
    const std::string w = std::to_string(W);
    if (a.class_ == AnimClass::Emphasis) {
      const std::uint32_t id = take();
      const std::string idt = std::to_string(id);
      auto quarter = std::max<std::int64_t>(W / 4, 1), half = std::max<std::int64_t>(W / 2, 1);
      switch (a.effect) {
        case Effect::Fade: out += set_element(id, W, 0, spid, "style.opacity", "0.5"); break;
        case Effect::Spin:
          out += "<p:animRot by=\"21600000\"><p:cBhvr><p:cTn id=\"" + idt + "\" dur=\"" + w + "\" fill=\"hold\"/>" +
                 tgt + "<p:attrNameLst><p:attrName>r</p:attrName></p:attrNameLst></p:cBhvr></p:animRot>";
          break;
        case Effect::Grow:
          out += "<p:animScale><p:cBhvr><p:cTn id=\"" + idt + "\" dur=\"" + w + "\" fill=\"hold\"/>" + tgt +
                 "</p:cBhvr><p:by x=\"150000\" y=\"150000\"/></p:animScale>";
          break;
        case Effect::Teeter:
          out += "<p:animRot by=\"240000\"><p:cBhvr><p:cTn id=\"" + idt + "\" dur=\"" + std::to_string(quarter) +
                 "\" autoRev=\"1\" repeatCount=\"2000\" fill=\"hold\"/>" + tgt +
                 "<p:attrNameLst><p:attrName>r</p:attrName></p:attrNameLst></p:cBhvr></p:animRot>";
          break;
        default:
          out += "<p:animScale><p:cBhvr><p:cTn id=\"" + idt + "\" dur=\"" + std::to_string(half) +
                 "\" autoRev=\"1\" fill=\"hold\"/>" + tgt + "</p:cBhvr><p:by x=\"105000\" y=\"105000\"/></p:animScale>";
      }
      return;
    }
    const bool entrance = a.class_ == AnimClass::Entrance;
    if (entrance) out += set_element(take(), 1, 0, spid, "style.visibility", "visible");
    for (const auto& b : entrance_behaviours(a)) {
      const std::string id = std::to_string(take());
      if (b.filter) {
        out += "<p:animEffect transition=\"" + std::string(entrance ? "in" : "out") + "\" filter=\"" + b.name +
               "\"><p:cBhvr><p:cTn id=\"" + id + "\" dur=\"" + w + "\"/>" + tgt + "</p:cBhvr></p:animEffect>";
      } else {
        const std::string& from = entrance ? b.from : b.to;
        const std::string& to = entrance ? b.to : b.from;
        out += "<p:anim calcmode=\"lin\" valueType=\"num\"><p:cBhvr additive=\"base\"><p:cTn id=\"" + id +
               "\" dur=\"" + w + "\" fill=\"hold\"/>" + tgt + "<p:attrNameLst><p:attrName>" + b.name +
               "</p:attrName></p:attrNameLst></p:cBhvr><p:tavLst><p:tav tm=\"0\"><p:val><p:strVal val=\"" + from +
               "\"/></p:val></p:tav><p:tav tm=\"100000\"><p:val><p:strVal val=\"" + to +
               "\"/></p:val></p:tav></p:tavLst></p:anim>";
      }
    }
    if (!entrance) {
      const std::int64_t delay = a.effect == Effect::Appear ? 0 : W - 1;
      out += set_element(take(), 1, delay, spid, "style.visibility", "hidden");
    }
  }
};

}  // namespace

void write_timing(const std::vector<slidora::model::Anim>& anims, const PartCtx& ctx, std::string& out) {
  std::vector<Kept> kept;
  for (const auto& a : anims)
    if (const auto it = ctx.anim_ids.find(a.shape); it != ctx.anim_ids.end()) kept.push_back(Kept{&a, it->second});
  if (kept.empty()) return;

  std::vector<ClickGroup> clicks;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto start = kept[i].anim->start;
    if (i == 0 || start == slidora::model::Start::OnClick) {
      clicks.push_back(ClickGroup{ParGroup{i}});
    } else if (start == slidora::model::Start::WithPrevious) {
      if (clicks.back().empty())
        clicks.back().push_back(ParGroup{i});
      else
        clicks.back().back().push_back(i);
    } else {
      clicks.back().push_back(ParGroup{i});
    }
  }

  Writer w;
  for (std::size_t ci = 0; ci < clicks.size(); ++ci) {
    const auto& click = clicks[ci];
    const std::uint32_t c = w.take();
    std::string X;
    if (ci == 0 && kept[click.front().front()].anim->start != slidora::model::Start::OnClick)
      X = "<p:cond evt=\"onBegin\" delay=\"0\"><p:tn val=\"2\"/></p:cond>";
    w.out += "<p:par><p:cTn id=\"" + std::to_string(c) + "\" fill=\"hold\"><p:stCondLst><p:cond delay=\"indefinite\"/>" +
             X + "</p:stCondLst><p:childTnLst>";
    std::int64_t T = 0;
    for (std::size_t gi = 0; gi < click.size(); ++gi) {
      const auto& group = click[gi];
      const std::uint32_t g = w.take();
      w.out += "<p:par><p:cTn id=\"" + std::to_string(g) + "\" fill=\"hold\"><p:stCondLst><p:cond delay=\"" +
               std::to_string(T) + "\"/></p:stCondLst><p:childTnLst>";
      std::int64_t longest = 0;
      for (std::size_t ai = 0; ai < group.size(); ++ai) {
        const auto& k = kept[group[ai]];
        const slidora::model::Anim& a = *k.anim;
        const std::int64_t D = ms(a.duration), L = ms(a.delay);
        const std::int64_t W = D < 2 ? 1 : D;
        longest = std::max(longest, L + D);
        std::string_view node;
        if (ai > 0)
          node = "withEffect";
        else if (gi > 0)
          node = "afterEffect";
        else
          node = a.start == slidora::model::Start::OnClick ? "clickEffect"
                 : a.start == slidora::model::Start::WithPrevious ? "withEffect"
                                                         : "afterEffect";
        const auto [preset, subtype] = preset_of(a);
        const std::uint32_t e = w.take();
        w.out += "<p:par><p:cTn id=\"" + std::to_string(e) + "\" presetID=\"" + std::to_string(preset) +
                 "\" presetClass=\"" + std::string(class_word(a.class_)) + "\" presetSubtype=\"" +
                 std::to_string(subtype) + "\" fill=\"hold\" grpId=\"0\" nodeType=\"" + std::string(node) +
                 "\"><p:stCondLst><p:cond delay=\"" + std::to_string(L) + "\"/></p:stCondLst><p:childTnLst>";
        w.behaviours(a, k.spid, W);
        w.out += "</p:childTnLst></p:cTn></p:par>";
      }
      w.out += "</p:childTnLst></p:cTn></p:par>";
      T += longest;
    }
    w.out += "</p:childTnLst></p:cTn></p:par>";
  }

  out += "<p:timing><p:tnLst><p:par><p:cTn id=\"1\" dur=\"indefinite\" restart=\"never\" nodeType=\"tmRoot\">"
         "<p:childTnLst><p:seq concurrent=\"1\" nextAc=\"seek\"><p:cTn id=\"2\" dur=\"indefinite\" "
         "nodeType=\"mainSeq\"><p:childTnLst>";
  out += w.out;
  out += "</p:childTnLst></p:cTn><p:prevCondLst><p:cond evt=\"onPrev\" delay=\"0\"><p:tgtEl><p:sldTgt/></p:tgtEl>"
         "</p:cond></p:prevCondLst><p:nextCondLst><p:cond evt=\"onNext\" delay=\"0\"><p:tgtEl><p:sldTgt/></p:tgtEl>"
         "</p:cond></p:nextCondLst></p:seq></p:childTnLst></p:cTn></p:par></p:tnLst>";
  std::vector<std::uint32_t> build;
  for (const auto& k : kept)
    if (ctx.text_ids.count(k.spid)) build.push_back(k.spid);
  std::sort(build.begin(), build.end());
  build.erase(std::unique(build.begin(), build.end()), build.end());
  if (!build.empty()) {
    out += "<p:bldLst>";
    for (auto spid : build) out += "<p:bldP spid=\"" + std::to_string(spid) + "\" grpId=\"0\" animBg=\"1\"/>";
    out += "</p:bldLst>";
  }
  out += "</p:timing>";
}

}  // namespace slidora::pptx::write
