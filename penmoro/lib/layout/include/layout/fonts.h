// The word processor's font set: the families it carries, the office families found on the
// system, how a document's font name maps to one of them, and the bytes behind each face.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plattform::text {
class FontLibrary;
}

namespace layout {

using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Faces by style index: 0 regular, 1 bold, 2 italic, 3 bold italic (bold + 2 x italic).
using Faces = std::array<FontBytes, 4>;

// Where a family's faces come from: for each style, files tried in order (the first one that
// can be read wins; none readable leaves the face absent).
struct FamilySource {
  std::string family;
  std::array<std::vector<std::string>, 4> files;
};

struct FontSources {
  std::vector<FamilySource> builtin;  // always inserted, even with faces missing
  std::vector<FamilySource> system;   // inserted only when the regular face was read
  // This machine's files: Source Sans 3 and Source Serif 4 from the npm font packages
  // (falling back to Noto when setup could not fetch them), JetBrains Mono and Inter from
  // Debian, and the metric-compatible stand-ins for the office families. The word bundle's
  // families (Aptos, Calibri, Consolas) have no files here.
  static FontSources system_default();
};

struct FamilyChoice {
  std::string family;  // the toolkit family: "<resolved family>#<style index>"
  bool synthesize_italic = false;
};

// Named font data and families as ordered fallback lists, ready for a text engine.
struct FontDefinitions {
  std::vector<std::pair<std::string, FontBytes>> fonts;
  std::map<std::string, std::vector<std::string>> families;
};

class FontSet {
 public:
  static FontSet load();
  static FontSet load(const FontSources& sources);

  std::string resolve(std::string_view name) const;
  FamilyChoice family(std::string_view name, bool bold, bool italic) const;
  // The bytes behind a toolkit family made by family(); the proportional family ("" or
  // "proportional") gives Inter Regular.
  FontBytes data(std::string_view toolkit_family) const;
  FontDefinitions definitions() const;
  // Registers every face name with a text engine, so that "Arial#1" finds its face.
  void install(plattform::text::FontLibrary& fonts) const;

  const std::map<std::string, Faces>& families() const { return families_; }
  bool has(std::string_view family) const { return families_.count(std::string(family)) != 0; }

 private:
  std::map<std::string, Faces> families_;
};

// "<family>#<n>"
std::string face_name(std::string_view family, unsigned style);

}  // namespace layout
