// The main sequence of the timing tree as whole-shape animations; triggered sequences, motion
// paths, unknown presets and paragraph builds are counted as simplified or lost.
#include "slidora/pptx/timing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace slidora::pptx::read {

namespace {

constexpr unsigned kEntrance[] = {1, 2, 7, 10, 16, 22, 23, 26, 31, 42, 47, 49, 53, 55};
constexpr unsigned kOther[] = {6, 8, 9, 26, 32};

unsigned as_unsigned(const xml::El& e, std::string_view key) {
  auto v = e.num(key);
  if (!v) return 0;
  return static_cast<unsigned>(std::clamp(std::trunc(*v), 0.0, 4294967295.0));
}

slidora::model::Dir subtype_dir(unsigned sub) {
  using D = slidora::model::Dir;
  constexpr D kDirs[] = {D::Up, D::Right, D::Right, D::Down, D::Down, D::Right,
                         D::Down, D::Left, D::Left, D::Down, D::Down, D::Left};
  return sub >= 1 && sub <= 12 ? kDirs[sub - 1] : D::Down;
}

float duration(const xml::El& node) {
  const xml::El* list = node.child("childTnLst");
  if (list) {
    for (bool with_set : {false, true}) {
      for (const xml::El& b : list->children) {
        if (!with_set && b.name == "set") continue;
        const xml::El* ctn = b.path({"cBhvr", "cTn"});
        auto dur = ctn ? ctn->num("dur") : std::nullopt;
        if (!dur) continue;
        double d = *dur;
        if (ctn->flag("autoRev").value_or(false)) d *= 2;
        if (auto rep = ctn->num("repeatCount")) d *= *rep / 1000;
        d /= 1000;
        if (std::isnan(d)) d = 0;
        return static_cast<float>(std::clamp(d, 0.0, 600.0));
      }
    }
  }
  return 0.5f;
}

}  // namespace

std::vector<slidora::model::Anim> timing(const xml::El& root, const IdMap& ids, const std::unordered_set<std::uint64_t>& shown,
                                Tally& tally) {
  std::vector<slidora::model::Anim> out;
  const xml::El* t = root.child("timing");
  if (!t) return out;
  auto lose = [&](Loss k, std::uint64_t n = 1) {
    if (n) tally[k] += n;
  };
  std::vector<const xml::El*> all;
  t->find_all("cTn", all);
  const auto p = static_cast<std::uint64_t>(std::count_if(all.begin(), all.end(), [](const xml::El* e) {
    return e->attr("presetClass") != nullptr;
  }));
  std::vector<const xml::El*> media;
  t->find_all("video", media);
  t->find_all("audio", media);
  lose(Loss::Media, media.size());
  const xml::El* main = nullptr;
  for (const xml::El* e : all)
    if (const std::string_view* type = e->attr("nodeType"); type && *type == "mainSeq") {
      main = e;
      break;
    }
  if (!main) {
    lose(Loss::Animations, p);
    return out;
  }
  std::vector<const xml::El*> effects;
  main->find_all("cTn", effects);
  std::erase_if(effects, [](const xml::El* e) { return e->attr("presetClass") == nullptr; });
  if (effects.size() < p) lose(Loss::Animations, p - effects.size());

  // (shape, class, effect) of the animations kept, for paragraph builds.
  std::set<std::tuple<std::uint64_t, slidora::model::AnimClass, slidora::model::Effect>> kept;
  for (const xml::El* e : effects) {
    const std::string_view cls = *e->attr("presetClass");
    slidora::model::AnimClass c;
    if (cls == "entr") c = slidora::model::AnimClass::Entrance;
    else if (cls == "emph") c = slidora::model::AnimClass::Emphasis;
    else if (cls == "exit") c = slidora::model::AnimClass::Exit;
    else {
      lose(Loss::Animations);
      continue;
    }
    const xml::El* target = e->find("spTgt");
    if (!target) {
      lose(Loss::Animations);
      continue;
    }
    const std::string_view* spid = target->attr("spid");
    auto it = spid ? ids.by_id.find(std::string(*spid)) : ids.by_id.end();
    if (it == ids.by_id.end() || !shown.contains(it->second)) {
      lose(Loss::Animations);
      continue;
    }
    const unsigned preset = as_unsigned(*e, "presetID");
    const bool in_entrance = std::find(std::begin(kEntrance), std::end(kEntrance), preset) != std::end(kEntrance);
    const bool in_other = std::find(std::begin(kOther), std::end(kOther), preset) != std::end(kOther);
    // An exit names its effect by the entrance's number, as PowerPoint and our writer save it
    // (Fade Out is 10, Fly Out 2, Bounce Out 26); the numbers entrances do not use follow emphasis.
    const bool entrance = c == slidora::model::AnimClass::Entrance ||
                          (c == slidora::model::AnimClass::Exit && in_entrance);
    const bool known = entrance ? in_entrance : in_other;
    if (!target->children.empty() || !known) lose(Loss::Animations);
    const slidora::model::Dir sub = subtype_dir(as_unsigned(*e, "presetSubtype"));
    slidora::model::Effect effect = slidora::model::Effect::Fade;
    slidora::model::Dir dir = slidora::model::Dir::Left;
    using E = slidora::model::Effect;
    if (entrance) {
      switch (preset) {
        case 1: effect = E::Appear; break;
        case 2:
        case 7: effect = E::Fly, dir = sub; break;
        case 10: effect = E::Fade; break;
        case 16: effect = E::Split; break;
        case 22: effect = E::Wipe, dir = sub; break;
        case 23:
        case 53: effect = E::Zoom; break;
        case 26: effect = E::Bounce; break;
        case 31:
        case 55: effect = E::Grow; break;
        case 42: effect = E::Float, dir = slidora::model::Dir::Down; break;
        case 47: effect = E::Float, dir = slidora::model::Dir::Up; break;
        case 49: effect = E::Spin; break;
        default: effect = E::Fade;
      }
    } else {
      effect = preset == 6 ? E::Grow : preset == 8 ? E::Spin : preset == 9 ? E::Fade : preset == 32 ? E::Teeter : E::Pulse;
    }
    const auto key = std::tuple{it->second, c, effect};
    if (target->child("txEl") && kept.contains(key)) continue;
    kept.insert(key);
    slidora::model::Anim a;
    a.shape = it->second;
    a.class_ = c;
    a.effect = effect;
    a.dir = dir;
    const std::string_view* node_type = e->attr("nodeType");
    a.start = !node_type                     ? slidora::model::Start::OnClick
              : *node_type == "withEffect"  ? slidora::model::Start::WithPrevious
              : *node_type == "afterEffect" ? slidora::model::Start::AfterPrevious
                                            : slidora::model::Start::OnClick;
    if (const xml::El* cond = e->path({"stCondLst", "cond"})) {
      auto delay = cond->num("delay");
      a.delay = delay ? static_cast<float>(std::clamp(*delay / 1000, 0.0, 3600.0)) : 0.0f;
    }
    a.duration = duration(*e);
    out.push_back(a);
  }
  return out;
}

}  // namespace slidora::pptx::read
