// The inspector: the fixed-width panel at the window's right with the page of the chosen tab.
#pragma once

#include "inspector/pages.h"
#include "settings/stored_prefs.h"

namespace inspector {

inline constexpr float WIDTH = 268;

// Every page's state, kept by the window.
struct State {
  FormatState format;
  AnimateState animate;
  DocumentState document;
};

// The panel for `tab` whose right edge is at `right`, from `top` down to `bottom`.
Requests panel(plattform::gui::Context& ui, const View& view, State& state, prefs::InspectorTab tab, float right,
               float top, float bottom);

}  // namespace inspector
