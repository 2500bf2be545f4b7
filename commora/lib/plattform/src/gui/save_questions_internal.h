// The save questions' helpers that the library keeps to itself and its tests.
#pragma once

#include <span>

#include "plattform/gui/save_questions.h"

namespace plattform::gui {

// The rows of these texts, for the catalogue check.
std::span<const TextRow> save_question_texts() noexcept;

}  // namespace plattform::gui
