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

namespace penmoro::layout {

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
  // Every other family of the machine's font folders, with the faces closest to each style;
  // inserted like `system`, after it, under names not taken yet.
  std::vector<FamilySource> installed;
  // This machine's files: Source Sans 3 and Source Serif 4 from the npm font packages
  // (falling back to Noto when setup could not fetch them), JetBrains Mono and Inter from
  // Debian, and the metric-compatible stand-ins for the office families. The word bundle's
  // families (Aptos, Calibri, Consolas) have no files here.
  static FontSources system_default();
  // The families of the faces in these folders (fontconfig's caches where current), each
  // style's file the closest face by the CSS rules; a style whose closest face is of another
  // weight or slant is left to the regular face.
  // With `recorded`, each folder's scan is kept in the user's cache and stands in for the next
  // scan while nothing in the folder changed (the system's folders; not a test's).
  static std::vector<FamilySource> installed_in(const std::vector<std::string>& folders, bool recorded = false);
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

// A family's faces are found at load (the first readable file of each style) but read on
// first use, so that a document holds only the faces it draws. A file that has vanished or
// changed since then leaves its face absent: the closest face of the family or the text
// engine's fallback stands in.
class FontSet {
 public:
  static FontSet load();
  static FontSet load(const FontSources& sources);

  std::string resolve(std::string_view name) const;
  FamilyChoice family(std::string_view name, bool bold, bool italic) const;
  // The bytes behind a toolkit family made by family(); the proportional family ("" or
  // "proportional") gives Inter Regular.
  FontBytes data(std::string_view toolkit_family) const;
  FontDefinitions definitions() const;  // kept public
  // Registers every face name with a text engine, so that "Arial#1" finds its face; the
  // engine reads a face's file when the face is first asked for.
  void install(plattform::text::FontLibrary& fonts) const;

  // The families in name order.
  std::vector<std::string> names() const;
  // Every family's faces, all read now.
  const std::map<std::string, Faces>& families() const;
  bool has(std::string_view family) const;

  struct Store;

 private:
  std::shared_ptr<Store> store_;
};

// "<family>#<n>"
std::string face_name(std::string_view family, unsigned style);

}  // namespace penmoro::layout
