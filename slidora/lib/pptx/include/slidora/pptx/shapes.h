// Shape trees: placeholders of masters and layouts, the placement of group children, and the
// reading of every kind of shape with its inherited frame, geometry, style and text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/pptx/levels.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

// One placeholder of a master or layout.
struct Ph {
  xml::El element;
  std::optional<std::string> kind;  // the "type" text
  std::optional<std::uint32_t> idx;
  Levels levels{};
};

struct Master {
  Levels title_style{}, body_style{}, other_style{};
  std::vector<Ph> placeholders;
  std::optional<slidora::model::Fill> background;
  ColorCtx colors;
  Rels rels;
  xml::El element;
  std::shared_ptr<const ThemeInfo> theme;
};

struct LayoutInfo {
  std::vector<Ph> placeholders;
  ColorCtx colors;
  std::shared_ptr<const Master> master;
  std::uint64_t layout_id = 0;
  slidora::model::Fill background;  // the model layout's
};

enum class Mode : std::uint8_t { Slide, LayoutPlaceholders, Decoration };

// From the coordinates of the tree being read to page points.
struct Placement {
  double m[2][2]{{1, 0}, {0, 1}};
  double tx = 0, ty = 0;
  double sx = 1, sy = 1;
  double rotation = 0;
  static Placement group(const Placement& parent, const xml::El& xfrm);
  slidora::model::Rect map(double x, double y, double w, double h) const;
};

// File shape id text → model id. Only animations look shapes up by the file's ids: a slide
// without a timing tree gathers none (`wanted` false), which spares a table entry a shape.
struct IdMap {
  std::unordered_map<std::string, std::uint64_t> by_id;
  bool wanted = true;
};

// What placeholders inherit from: a layout on slides, a master on layouts.
struct Source {
  const LayoutInfo* layout = nullptr;
  const Master* master = nullptr;
};

struct Xfrm {
  double x = 0, y = 0, w = 0, h = 0, rot = 0;
  bool flip_h = false, flip_v = false;
};

std::vector<Ph> placeholders(const xml::El* tree, const Ctx& ctx);
std::vector<slidora::model::Shape> shapes(R& r, const xml::El& tree, const Ctx& ctx, Mode mode, Source source,
                                 const Placement& placement, IdMap& ids, int depth = 0);
std::optional<slidora::model::Shape> visible_shape(R& r, const xml::El& e, const Ctx& ctx, Mode mode, Source source,
                                          const Placement& placement, IdMap& ids, int depth = 0);

std::optional<Xfrm> xfrm(const xml::El& e);
slidora::model::Rect bounds(const std::vector<slidora::model::Shape>& shapes);
std::string_view ph_key(const std::string* type);
// The placeholder's idx: clamped to 32 bits; nothing when absent or no number.
std::optional<std::uint32_t> ph_idx(const xml::El& ph);
float crop_side(const xml::El* src, std::string_view letter);

struct BlipAdjust {
  slidora::model::Adjust adjust;
  std::optional<float> alpha;
};
BlipAdjust blip_adjust(const xml::El* blip);
// Sets the opacity and rescales the colours drawn over it; false when some cannot be carried.
bool apply_opacity(slidora::model::Shape& shape, float alpha);
Levels font_ref(const xml::El& ref, const Ctx& ctx);

// A "tbl" of a graphic frame placed at `frame`.
slidora::model::Table table(R& r, const xml::El& tbl, const slidora::model::Rect& frame, const Ctx& ctx);

}  // namespace slidora::pptx::read
