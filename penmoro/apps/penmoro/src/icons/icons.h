// The pictograms of the word processor's chrome, painted with the toolkit's painter into a
// square the caller lays out, in a colour the caller chooses. Positions scale with the square;
// stroke widths, small dots and corner radii stay in points.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/paint.h"

namespace icons {

// The shape of a pictogram and the helpers shared with every icon set and the widgets.
using look::Icon;
using look::at;
using look::text;
using look::text_width;

void align_left(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_center(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_right(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void justify(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void appearance(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void close_band(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void page_break(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void page_color(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void page_width(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void one_page(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void properties(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void orientation(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void page_border(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void page_number(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void margins(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void story_header(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void story_footer(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void new_doc(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void pdf(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void toc(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void watermark(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void table(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void table_add(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void table_remove(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void cut(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void copy(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void paste(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void brush(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void case_(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);  // "case" is a keyword
void grow(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void shrink(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void clear(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void symbol(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void pilcrow(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void words(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void spelling(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void bullets(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void numbers(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void indent(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void outdent(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void spacing(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void marker(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void search(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void replace(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void link(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void open(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void save(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void print(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void undo(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void redo(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void plus(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void minus(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void size(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void ruler(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void share(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void date(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void gear(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void info(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void picture(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void sidebar(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void keyboard(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void launcher(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);

// Every pictogram with its name, in the order above; what a sheet of them shows.
struct Named {
  std::string_view name;
  Icon paint;
};
std::span<const Named> all();

// The 17 points of an arc from `from` to `to` (radians, clockwise on screen), painted as an
// open path with the standard stroke; the points are returned for arrowheads.
std::vector<ImVec2> arc(ImDrawList* p, ImU32 c, ImVec2 centre, float radius, float from, float to);

}  // namespace icons
