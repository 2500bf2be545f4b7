// Name tables: transitions, dashes, placeholder kinds and the main-part content types.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "slidora/pptx/lookups.h"

namespace slidora::pptx::read {
namespace {

using slidora::model::TransitionKind;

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
  const std::pair<const char*, slidora::model::Dash> cases[] = {
      {"dot", slidora::model::Dash::Dot},          {"sysDot", slidora::model::Dash::Dot},
      {"sysDash", slidora::model::Dash::Dash},     {"lgDash", slidora::model::Dash::LongDash},
      {"lgDashDotDot", slidora::model::Dash::DashDot}, {"sysDashDotDot", slidora::model::Dash::DashDot},
      {"solid", slidora::model::Dash::Solid},      {"Dot", slidora::model::Dash::Solid},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(dash_kind(name), want) << name;
}

TEST(Lookups, PlaceholderKinds) {
  EXPECT_EQ(ph_kind(nullptr), slidora::model::PhKind::Body);
  const std::pair<std::string, slidora::model::PhKind> cases[] = {
      {"title", slidora::model::PhKind::Title}, {"ctrTitle", slidora::model::PhKind::CenterTitle},
      {"subTitle", slidora::model::PhKind::Subtitle}, {"body", slidora::model::PhKind::Body},
      {"pic", slidora::model::PhKind::Picture}, {"dt", slidora::model::PhKind::Date},
      {"ftr", slidora::model::PhKind::Footer}, {"sldNum", slidora::model::PhKind::Number},
      {"obj", slidora::model::PhKind::Other}, {"Title", slidora::model::PhKind::Other},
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
}  // namespace slidora::pptx::read
