// Slides as JSON, with the records a slide carries for the show and for review: transition,
// animations, comments and their replies, and the five enumerations they use.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

template <>
struct UnitNames<TransitionKind> {
  static constexpr VariantInfo names[] = {
      {"None"},   {"Fade"},  {"Push"},       {"Wipe"},   {"Cover"},   {"Reveal"}, {"Split"},
      {"Zoom"},   {"Dissolve"}, {"Flip"},    {"Cut"},    {"Flash"},   {"RandomBars"}, {"Blinds"},
      {"Checker"}, {"Comb"}, {"Circle"},     {"Diamond"}, {"Doors"},  {"Window"}, {"Gallery"}};
};
template <>
struct UnitNames<Dir> {
  static constexpr VariantInfo names[] = {{"Left"}, {"Right"}, {"Up"}, {"Down"}};
};
template <>
struct UnitNames<AnimClass> {
  static constexpr VariantInfo names[] = {{"Entrance"}, {"Emphasis"}, {"Exit"}};
};
template <>
struct UnitNames<Effect> {
  static constexpr VariantInfo names[] = {{"Appear"}, {"Fade"},  {"Fly"},   {"Float"}, {"Wipe"},  {"Zoom"},
                                          {"Grow"},   {"Spin"},  {"Pulse"}, {"Bounce"}, {"Split"}, {"Teeter"}};
};
template <>
struct UnitNames<Start> {
  static constexpr VariantInfo names[] = {{"OnClick"}, {"WithPrevious"}, {"AfterPrevious"}};
};
template <> struct Codec<TransitionKind> : UnitEnumCodec<TransitionKind> {};
template <> struct Codec<Dir> : UnitEnumCodec<Dir> {};
template <> struct Codec<AnimClass> : UnitEnumCodec<AnimClass> {};
template <> struct Codec<Effect> : UnitEnumCodec<Effect> {};
template <> struct Codec<Start> : UnitEnumCodec<Start> {};

template <>
struct Record<Transition> {
  static constexpr std::string_view name = "Transition";
  static constexpr std::array fields{field<&Transition::kind>("kind"), field<&Transition::dir>("dir"),
                                     field<&Transition::duration>("duration"),
                                     field<&Transition::on_click>("on_click"), field<&Transition::after>("after")};
};
template <> struct Codec<Transition> : RecordCodec<Transition> {};

template <>
struct Record<Anim> {
  static constexpr std::string_view name = "Anim";
  static constexpr std::array fields{field<&Anim::shape>("shape"),       field<&Anim::class_>("class"),
                                     field<&Anim::effect>("effect"),     field<&Anim::dir>("dir"),
                                     field<&Anim::start>("start"),       field<&Anim::duration>("duration"),
                                     field<&Anim::delay>("delay")};
};
template <> struct Codec<Anim> : RecordCodec<Anim> {};

template <>
struct Record<Reply> {
  static constexpr std::string_view name = "Reply";
  static constexpr std::array fields{field<&Reply::author>("author"), field<&Reply::text>("text"),
                                     field<&Reply::date>("date")};
};
template <> struct Codec<Reply> : RecordCodec<Reply> {};

template <>
struct Record<Comment> {
  static constexpr std::string_view name = "Comment";
  static constexpr std::array fields{field<&Comment::author>("author"), field<&Comment::text>("text"),
                                     field<&Comment::x>("x"),           field<&Comment::y>("y"),
                                     field<&Comment::date>("date"),
                                     field<&Comment::replies>("replies", Absent::Default),
                                     field<&Comment::done>("done", Absent::Default)};
};
template <> struct Codec<Comment> : RecordCodec<Comment> {};

template <>
struct Record<Slide> {
  static constexpr std::string_view name = "Slide";
  static constexpr std::array fields{
      field<&Slide::id>("id"),           field<&Slide::layout>("layout"),
      field<&Slide::background>("background"), field<&Slide::shapes>("shapes"),
      field<&Slide::notes>("notes"),     field<&Slide::transition>("transition"),
      field<&Slide::anims>("anims"),     field<&Slide::hidden>("hidden"),
      field<&Slide::comments>("comments")};
};

void Codec<Slide>::write(std::string& out, const Slide& s) { write_record(out, s); }
Status Codec<Slide>::read(Value&& v, Slide& out) { return read_record(std::move(v), out); }

MODEL_JSON_INSTANCES(Slide)
MODEL_JSON_INSTANCES(Transition)
MODEL_JSON_INSTANCES(Anim)
MODEL_JSON_INSTANCES(Comment)
MODEL_JSON_INSTANCES(Reply)
MODEL_JSON_INSTANCES(TransitionKind)
MODEL_JSON_INSTANCES(Dir)
MODEL_JSON_INSTANCES(AnimClass)
MODEL_JSON_INSTANCES(Effect)
MODEL_JSON_INSTANCES(Start)

}  // namespace slidora::model::json
