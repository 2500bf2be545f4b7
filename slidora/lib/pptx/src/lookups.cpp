// Tables from file names to model kinds; every comparison is exact and case-sensitive.
#include "pptx/lookups.h"

#include <utility>

namespace pptx::read {

namespace {

using model::TransitionKind;

constexpr std::pair<std::string_view, TransitionKind> kTransitions[] = {
    {"fade", TransitionKind::Fade},         {"push", TransitionKind::Push},
    {"wipe", TransitionKind::Wipe},         {"cover", TransitionKind::Cover},
    {"pull", TransitionKind::Reveal},       {"reveal", TransitionKind::Reveal},
    {"split", TransitionKind::Split},       {"zoom", TransitionKind::Zoom},
    {"dissolve", TransitionKind::Dissolve}, {"flip", TransitionKind::Flip},
    {"cut", TransitionKind::Cut},           {"flash", TransitionKind::Flash},
    {"randomBar", TransitionKind::RandomBars}, {"blinds", TransitionKind::Blinds},
    {"checker", TransitionKind::Checker},   {"comb", TransitionKind::Comb},
    {"circle", TransitionKind::Circle},     {"diamond", TransitionKind::Diamond},
    {"doors", TransitionKind::Doors},       {"window", TransitionKind::Window},
    {"gallery", TransitionKind::Gallery},
};

constexpr std::pair<std::string_view, model::Dash> kDashes[] = {
    {"dot", model::Dash::Dot},           {"sysDot", model::Dash::Dot},
    {"dash", model::Dash::Dash},         {"sysDash", model::Dash::Dash},
    {"dashDot", model::Dash::DashDot},   {"lgDashDot", model::Dash::DashDot},
    {"sysDashDot", model::Dash::DashDot}, {"lgDashDotDot", model::Dash::DashDot},
    {"sysDashDotDot", model::Dash::DashDot}, {"lgDash", model::Dash::LongDash},
};

constexpr std::pair<std::string_view, model::PhKind> kPlaceholders[] = {
    {"title", model::PhKind::Title}, {"ctrTitle", model::PhKind::CenterTitle},
    {"subTitle", model::PhKind::Subtitle}, {"body", model::PhKind::Body},
    {"pic", model::PhKind::Picture}, {"dt", model::PhKind::Date},
    {"ftr", model::PhKind::Footer}, {"sldNum", model::PhKind::Number},
};

}  // namespace

std::optional<TransitionKind> transition_kind(std::string_view name) {
  for (const auto& [n, k] : kTransitions)
    if (n == name) return k;
  return std::nullopt;
}

model::Dash dash_kind(std::string_view value) {
  for (const auto& [n, d] : kDashes)
    if (n == value) return d;
  return model::Dash::Solid;
}

model::PhKind ph_kind(const std::string* type) {
  if (!type) return model::PhKind::Body;
  for (const auto& [n, k] : kPlaceholders)
    if (n == *type) return k;
  return model::PhKind::Other;
}

std::vector<const std::pair<const std::string, std::string>*> main_part_candidates(
    const std::map<std::string, std::string>& content_types) {
  std::vector<const std::pair<const std::string, std::string>*> out;
  for (const auto& entry : content_types)
    if (entry.second.find(".main+xml") != std::string::npos &&
        entry.second.find("presentationml") != std::string::npos)
      out.push_back(&entry);
  return out;
}

}  // namespace pptx::read
