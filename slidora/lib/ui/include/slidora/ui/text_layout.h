// A text body laid out for the canvas, one galley per paragraph, and the queries the editor
// asks of it (hit, row edges, row steps, selection); the bullet and number labels.
// Lengths are screen pixels at the caller's zoom; positions are the body's flat positions,
// in which every paragraph end counts as one character.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "slidora/model/color.h"
#include "slidora/model/text.h"
#include "plattform/text/layout.h"

namespace slidora::layout {

// The running list counters of one body, innermost level last. Counters belong to levels, not
// to numbering schemes, so a change of scheme at the same level continues the count.
struct Counters {
  std::vector<std::pair<std::uint8_t, unsigned>> stack;

  // The label of the next paragraph in body order (none for a paragraph without bullet or with
  // a scheme that gives no label), advancing the counters.
  std::optional<std::string> label(const slidora::model::Para& para);
};

// The labels of all paragraphs of a body, in order.
std::vector<std::optional<std::string>> labels(std::span<const slidora::model::Para> paras);

struct LPara {
  std::shared_ptr<const plattform::text::Galley> galley;
  std::uint32_t start = 0;  // flat position of the first character
  std::uint32_t len = 0;    // characters as stored, before any display substitution
  std::shared_ptr<const plattform::text::Galley> bullet;
  float bullet_x = 0;
  float x = 0;  // galley origin, relative to the text origin
  float y = 0;
};

struct SelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const SelRect&) const = default;
};

struct Laid {
  std::vector<LPara> paras;
  float height = 0;

  // The flat position nearest to a point.
  std::uint32_t hit(float x, float y) const;
  // The start (or end) of the visual row holding `pos`.
  std::uint32_t line_edge(std::uint32_t pos, bool end) const;
  // The position one visual row below (or above) at the caret's horizontal centre; the first
  // and last rows step onto themselves.
  std::uint32_t line_step(std::uint32_t pos, bool down) const;
  // One rectangle per visual row touched by from..to; a selected paragraph end widens its
  // row by a marker.
  std::vector<SelRect> selection(std::uint32_t from, std::uint32_t to) const;
};

// The family a run draws with, and whether its glyphs are to be slanted (an italic run whose
// face is missing); wired to the window's document fonts.
struct Face {
  std::string family;
  bool slant = false;
};
using FaceOf = std::function<Face(std::string_view name, bool bold, bool italic)>;

struct LayoutParams {
  const slidora::model::Theme* theme = nullptr;
  unsigned slide_number = 0;
  std::optional<std::string> prompt;  // shown while the body is empty
  float zoom = 1;                     // pixels per point
};

// A run's style over the defaults: the body font, 18 pt, the theme's first dark colour.
slidora::model::RunStyle resolved(const slidora::model::RunStyle& style);

// The text format of one run at a zoom and font scale. The paragraph's line spacing is not
// part of it: the layout job applies it, once.
plattform::text::TextFormat run_format(const FaceOf& face_of, const slidora::model::RunStyle& style,
                                       const slidora::model::Theme& theme, float zoom, float scale);

// Lays the whole body out; `width` is the wrapping width in pixels before left margins.
Laid layout(plattform::text::FontLibrary& fonts, const FaceOf& face_of, const slidora::model::TextBody& body,
            const LayoutParams& params, float width);

}  // namespace slidora::layout
