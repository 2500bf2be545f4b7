// The deck as JSON, with its properties, show settings, sections, layouts and theme. The media
// bytes are no part of it; the names the deck uses must have the form the deck makes them in,
// so that a name from a file can never act as a path.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

template <>
struct Record<Props> {
  static constexpr std::string_view name = "Props";
  static constexpr std::array fields{field<&Props::title>("title"), field<&Props::author>("author"),
                                     field<&Props::created>("created"), field<&Props::modified>("modified")};
};
template <> struct Codec<Props> : RecordCodec<Props> {};

template <>
struct Record<Section> {
  static constexpr std::string_view name = "Section";
  static constexpr std::array fields{field<&Section::name>("name"), field<&Section::first>("first")};
};
template <> struct Codec<Section> : RecordCodec<Section> {};

template <>
struct Record<ShowSetup> {
  static constexpr std::string_view name = "ShowSetup";
  static constexpr std::array fields{field<&ShowSetup::looped>("looped"), field<&ShowSetup::kiosk>("kiosk")};
};
template <> struct Codec<ShowSetup> : RecordCodec<ShowSetup> {};

template <>
struct Record<Layout> {
  static constexpr std::string_view name = "Layout";
  static constexpr std::array fields{field<&Layout::id>("id"), field<&Layout::name>("name"),
                                     field<&Layout::background>("background"), field<&Layout::shapes>("shapes")};
};
template <> struct Codec<Layout> : RecordCodec<Layout> {};

template <>
struct Record<Theme> {
  static constexpr std::string_view name = "Theme";
  static constexpr std::array fields{field<&Theme::name>("name"), field<&Theme::colors>("colors"),
                                     field<&Theme::heading_font>("heading_font"),
                                     field<&Theme::body_font>("body_font")};
};
template <> struct Codec<Theme> : RecordCodec<Theme> {};

template <>
struct Record<Deck> {
  static constexpr std::string_view name = "Deck";
  static constexpr std::array fields{
      field<&Deck::width>("width"),   field<&Deck::height>("height"),
      field<&Deck::theme>("theme"),   field<&Deck::layouts>("layouts"),
      field<&Deck::slides>("slides"), field<&Deck::props>("props"),
      field<&Deck::show>("show", Absent::Default), field<&Deck::sections>("sections", Absent::Default),
      field<&Deck::next_id>("next_id")};
};

namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool is_ext(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

// Sixteen hexadecimal digits of the content hash, a dot and a short lower-case extension.
bool is_media_name(std::string_view name) {
  constexpr std::size_t HASH = 16, MAX_EXT = 16;
  if (name.size() <= HASH || name.size() > HASH + 1 + MAX_EXT || name[HASH] != '.') return false;
  for (std::size_t i = 0; i < HASH; ++i)
    if (!is_hex(name[i])) return false;
  for (std::size_t i = HASH + 1; i < name.size(); ++i)
    if (!is_ext(name[i])) return false;
  return true;
}

}  // namespace

void Codec<Deck>::write(std::string& out, const Deck& d) { write_record(out, d); }

Status Codec<Deck>::read(Value&& v, Deck& out) {
  if (auto r = read_record(std::move(v), out); !r) return r;
  out.media.clear();
  for (const std::string& name : out.used_media()) {
    if (is_media_name(name)) continue;
    std::string found;
    write_string(found, name);
    return failure(plattform::ErrorKind::Shape, invalid_value("string " + found, "a media name"));
  }
  return {};
}

MODEL_JSON_INSTANCES(Deck)
MODEL_JSON_INSTANCES(Props)
MODEL_JSON_INSTANCES(Section)
MODEL_JSON_INSTANCES(ShowSetup)
MODEL_JSON_INSTANCES(Layout)
MODEL_JSON_INSTANCES(Theme)

}  // namespace slidora::model::json
