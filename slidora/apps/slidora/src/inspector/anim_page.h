// What the Animate page's two faces share: the labels of effects and transition kinds, and
// the transition face drawn while nothing is selected.
#pragma once

#include <string_view>

#include "inspector/pages.h"
#include "slidora/model/deck.h"

namespace inspector {

// The catalogue key of an effect's label; the same for every class.
std::string_view effect_key(slidora::model::Effect e);
// The catalogue key of a transition kind's label.
std::string_view transition_key(slidora::model::TransitionKind k);

// The current slide's transition: kind, direction, duration, advancing, preview and "to all".
Requests transition_face(plattform::gui::Context& ui, const View& view, AnimateState& state);

}  // namespace inspector
