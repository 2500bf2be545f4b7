// The codecs of the model's records and enumerations, for the record tables of any file of the
// library that holds one of them as a member.
#pragma once

#include <string>

#include "json_internal.h"
#include "slidora/model/color.h"
#include "slidora/model/deck.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"

namespace slidora::model::json {

#define MODEL_JSON_CODEC(T)                                  \
  template <>                                                \
  struct Codec<T> {                                          \
    static void write(std::string& out, const T& value);     \
    static Status read(Value&& v, T& out);                   \
  };

MODEL_JSON_CODEC(Color)
MODEL_JSON_CODEC(Fill)
MODEL_JSON_CODEC(Gradient)
MODEL_JSON_CODEC(Line)
MODEL_JSON_CODEC(Shadow)
MODEL_JSON_CODEC(TextBody)
MODEL_JSON_CODEC(Para)
MODEL_JSON_CODEC(Run)
MODEL_JSON_CODEC(RunStyle)
MODEL_JSON_CODEC(Bullet)
MODEL_JSON_CODEC(Path)
MODEL_JSON_CODEC(Seg)
MODEL_JSON_CODEC(Deck)
MODEL_JSON_CODEC(Slide)
MODEL_JSON_CODEC(Shape)
MODEL_JSON_CODEC(Kind)
MODEL_JSON_CODEC(Table)
MODEL_JSON_CODEC(Chart)
#undef MODEL_JSON_CODEC

// A shared style is written and read as the style it stands for.
template <>
struct Codec<Style> {
  static void write(std::string& out, const Style& value) { Codec<RunStyle>::write(out, value.get()); }
  static Status read(Value&& v, Style& out) {
    RunStyle style;
    if (auto r = Codec<RunStyle>::read(std::move(v), style); !r) return r;
    out = style;
    return {};
  }
};

template <>
struct UnitNames<Slot> {
  static constexpr VariantInfo names[] = {{"Dk1"},     {"Lt1"},     {"Dk2"},     {"Lt2"},
                                          {"Accent1"}, {"Accent2"}, {"Accent3"}, {"Accent4"},
                                          {"Accent5"}, {"Accent6"}, {"Link"},    {"FollowedLink"}};
};
template <>
struct UnitNames<Dash> {
  static constexpr VariantInfo names[] = {{"Solid"}, {"Dot"}, {"Dash"}, {"DashDot"}, {"LongDash"}};
};
template <>
struct UnitNames<Arrow> {
  static constexpr VariantInfo names[] = {{"None"}, {"Triangle"}, {"Open"}, {"Stealth"}, {"Diamond"}, {"Oval"}};
};
template <>
struct UnitNames<Align> {
  static constexpr VariantInfo names[] = {{"Left"}, {"Center"}, {"Right"}, {"Justify"}};
};
template <>
struct UnitNames<Anchor> {
  static constexpr VariantInfo names[] = {{"Top"}, {"Middle"}, {"Bottom"}};
};
template <>
struct UnitNames<Autofit> {
  static constexpr VariantInfo names[] = {{"None"}, {"Shrink"}, {"Resize"}};
};

template <> struct Codec<Slot> : UnitEnumCodec<Slot> {};
template <> struct Codec<Dash> : UnitEnumCodec<Dash> {};
template <> struct Codec<Arrow> : UnitEnumCodec<Arrow> {};
template <> struct Codec<Align> : UnitEnumCodec<Align> {};
template <> struct Codec<Anchor> : UnitEnumCodec<Anchor> {};
template <> struct Codec<Autofit> : UnitEnumCodec<Autofit> {};

}  // namespace slidora::model::json
