// Name tables: transitions, dashes, placeholder kinds and the main-part content types.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "pptx/lookups.h"

namespace pptx::read {
namespace {

using model::TransitionKind;

TEST(Lookups, Transitions) {
  const std::pair<const char*, std::optional<TransitionKind>> cases[] = {
      {"fade", TransitionKind::Fade},     {"Fade", std::nullopt},
      {"pull", TransitionKind::Reveal},   {"reveal", TransitionKind::Reveal},
      {"randomBar", TransitionKind::RandomBars}, {"gallery", TransitionKind::Gallery},
      {"morph", std::nullopt},            {"", std::nullopt},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(transition_kind(name), want) << name;
}

TEST(Lookups, Dashes) {
  const std::pair<const char*, model::Dash> cases[] = {
      {"dot", model::Dash::Dot},          {"sysDot", model::Dash::Dot},
      {"sysDash", model::Dash::Dash},     {"lgDash", model::Dash::LongDash},
      {"lgDashDotDot", model::Dash::DashDot}, {"sysDashDotDot", model::Dash::DashDot},
      {"solid", model::Dash::Solid},      {"Dot", model::Dash::Solid},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(dash_kind(name), want) << name;
}

TEST(Lookups, PlaceholderKinds) {
  EXPECT_EQ(ph_kind(nullptr), model::PhKind::Body);
  const std::pair<std::string, model::PhKind> cases[] = {
      {"title", model::PhKind::Title}, {"ctrTitle", model::PhKind::CenterTitle},
      {"subTitle", model::PhKind::Subtitle}, {"body", model::PhKind::Body},
      {"pic", model::PhKind::Picture}, {"dt", model::PhKind::Date},
      {"ftr", model::PhKind::Footer}, {"sldNum", model::PhKind::Number},
      {"obj", model::PhKind::Other}, {"Title", model::PhKind::Other},
  };
  for (const auto& [type, want] : cases) EXPECT_EQ(ph_kind(&type), want) << type;
}

TEST(Lookups, MainPartCandidates) {
  const std::string pml = "application/vnd.openxmlformats-officedocument.presentationml.";
  const std::map<std::string, std::string> types = {
      {"ppt/presentation.xml", pml + "presentation.main+xml"},
      {"ppt/template.xml", pml + "template.main+xml"},
      {"ppt/show.xml", pml + "slideshow.main+xml"},
      {"ppt/macro.xml", "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml"},
      {"ppt/slides/slide1.xml", pml + "slide+xml"},
  };
  std::vector<std::string> got;
  for (const auto* e : main_part_candidates(types)) got.push_back(e->first);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"ppt/presentation.xml", "ppt/show.xml", "ppt/template.xml"}));
  EXPECT_TRUE(main_part_candidates({}).empty());
}

}  // namespace
}  // namespace pptx::read
