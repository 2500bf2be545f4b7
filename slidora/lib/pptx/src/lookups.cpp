// Tables from file names to model kinds; every comparison is exact and case-sensitive.
#include "slidora/pptx/lookups.h"

#include <utility>

namespace slidora::pptx::read {

namespace {

using slidora::model::TransitionKind;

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

constexpr std::pair<std::string_view, slidora::model::Dash> kDashes[] = {
    {"dot", slidora::model::Dash::Dot},           {"sysDot", slidora::model::Dash::Dot},
    {"dash", slidora::model::Dash::Dash},         {"sysDash", slidora::model::Dash::Dash},
    {"dashDot", slidora::model::Dash::DashDot},   {"lgDashDot", slidora::model::Dash::DashDot},
    {"sysDashDot", slidora::model::Dash::DashDot}, {"lgDashDotDot", slidora::model::Dash::DashDot},
    {"sysDashDotDot", slidora::model::Dash::DashDot}, {"lgDash", slidora::model::Dash::LongDash},
};

constexpr std::pair<std::string_view, slidora::model::PhKind> kPlaceholders[] = {
    {"title", slidora::model::PhKind::Title}, {"ctrTitle", slidora::model::PhKind::CenterTitle},
    {"subTitle", slidora::model::PhKind::Subtitle}, {"body", slidora::model::PhKind::Body},
    {"pic", slidora::model::PhKind::Picture}, {"dt", slidora::model::PhKind::Date},
    {"ftr", slidora::model::PhKind::Footer}, {"sldNum", slidora::model::PhKind::Number},
};

}  // namespace

std::optional<TransitionKind> transition_kind(std::string_view name) {
  for (const auto& [n, k] : kTransitions)
    if (n == name) return k;
  return std::nullopt;
}

slidora::model::Dash dash_kind(std::string_view value) {
  for (const auto& [n, d] : kDashes)
    if (n == value) return d;
  return slidora::model::Dash::Solid;
}

slidora::model::PhKind ph_kind(const std::string* type) {
  if (!type) return slidora::model::PhKind::Body;
  for (const auto& [n, k] : kPlaceholders)
    if (n == *type) return k;
  return slidora::model::PhKind::Other;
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

}  // namespace slidora::pptx::read
