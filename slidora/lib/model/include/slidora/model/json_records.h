// Writing and reading the model's records and enumerations as JSON: the object form is written,
// the object and the array form are read; errors of this stage carry no place.
#pragma once

#include <string>

#include "slidora/model/json.h"
#include "plattform/result.h"

namespace slidora::model::json {

// Defined for Slot, Color, Fill, Gradient, Line, Dash, Arrow, Shadow, TextBody, Para, Run,
// RunStyle, Align, Anchor, Autofit, Bullet, Path, Seg, Deck, Props, Section, ShowSetup, Layout,
// Theme, Slide, Transition, Anim, Comment, Reply, TransitionKind, Dir, AnimClass, Effect, Start,
// Shape, Rect, Adjust, Placeholder, PhKind, Kind, Table, Row, Cell, Chart, Series and ChartKind.
// A deck read holds no media bytes.
template <class T>
void serialize(std::string& out, const T& value);

// Consumes the generic value; no part of a failed read is returned.
template <class T>
plattform::Result<T> deserialize(Value&& value);

}  // namespace slidora::model::json
