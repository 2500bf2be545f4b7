// Panel fonts: the system UI font in a regular and a semibold weight as two named families,
// installed into a program's font definitions, and the lookups the panels call per frame.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace konto_ui::fonts {

inline constexpr std::string_view REGULAR_FAMILY = "orbela-konto";
inline constexpr std::string_view SEMIBOLD_FAMILY = "orbela-konto-semibold";
inline constexpr std::string_view REGULAR_DATA = "orbela-konto-sf";
inline constexpr std::string_view SEMIBOLD_DATA = "orbela-konto-sf-semibold";

struct Family {
  enum class Kind { proportional, monospace, named };
  Kind kind = Kind::proportional;
  std::string name;  // named families only

  static Family proportional() { return {}; }
  static Family named(std::string_view n) { return {Kind::named, std::string(n)}; }
  auto operator<=>(const Family&) const = default;
};

struct Axis {
  char tag[5] = {};  // "wght", "opsz"
  float value = 0;
  bool operator==(const Axis&) const = default;
};

struct FontData {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  std::vector<Axis> axes;
};

// A program's font definitions: font data by name, and families as ordered lists of names.
struct FontDefinitions {
  std::map<std::string, FontData, std::less<>> data;
  std::map<Family, std::vector<std::string>> families;
};

// A font at a size in a family, resolved to a baked font when drawing (im_font).
struct FontId {
  float size = 13;
  Family family;
  bool operator==(const FontId&) const = default;
};

// The system UI font's bytes, read once per process; none when it cannot be read.
const std::vector<std::uint8_t>* system_font();

// Adds the two font data entries (when the system font is readable) and sets the two families;
// `semibold_fallback` names the family the semibold family falls back to. Kept public.
void add_fonts(FontDefinitions& defs, std::optional<std::string_view> semibold_fallback = std::nullopt);

// The same with the font bytes given (none: the font file was unreadable).
void add_fonts_from(FontDefinitions& defs, std::optional<std::string_view> semibold_fallback,
                    std::shared_ptr<const std::vector<std::uint8_t>> font);

// Both named families are among the definitions.
bool added(const FontDefinitions& defs);

// The fonts of the current GUI context: the definitions it was built from and the baked
// fonts by family and size. A program calls this after baking; without it the panels draw
// in the context's default font.
struct BakedFont {
  Family family;
  float size = 0;
  ImFont* font = nullptr;
};
void use_fonts(const FontDefinitions& defs, std::vector<BakedFont> baked);  // kept public

// The font of a size in the named family once installed, else in the proportional family.
// The "installed" answer is computed at most once per frame of the context.
FontId regular(float size);
FontId semibold(float size);

// The baked font nearest in size of the id's family (else of the proportional family, else
// the context's current font); null without a GUI context.
ImFont* im_font(const FontId& id);

}  // namespace konto_ui::fonts
