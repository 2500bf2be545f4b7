// The Bild and Diagramm pages: crop and corrections of a picture, kind and elements of a chart.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "command/ids.h"
#include "slidora/doc/cmd_shapes_format.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/i18n/i18n.h"
#include "inspector/format_rows.h"
#include "look/items.h"

namespace inspector {

namespace {

constexpr float MEDIA_SLIDER = 76;

struct CropPreset {
  std::string_view label, preset;
};
constexpr std::array<CropPreset, 8> CROP_SHAPES{{{"Oval", "ellipse"},
                                                 {"Rounded Rectangle", "roundRect"},
                                                 {"Triangle", "triangle"},
                                                 {"Diamond", "diamond"},
                                                 {"Hexagon", "hexagon"},
                                                 {"Star", "star5"},
                                                 {"Heart", "heart"},
                                                 {"Legend", "wedgeRoundRectCallout"}}};

struct KindLabel {
  slidora::model::ChartKind kind;
  std::string_view label;
};
constexpr std::array<KindLabel, 7> CHART_KINDS{{{slidora::model::ChartKind::Column, "Columns"},
                                                {slidora::model::ChartKind::Bar, "Bar"},
                                                {slidora::model::ChartKind::Line, "Line"},
                                                {slidora::model::ChartKind::Area, "Area"},
                                                {slidora::model::ChartKind::Pie, "Pie"},
                                                {slidora::model::ChartKind::Doughnut, "Doughnut"},
                                                {slidora::model::ChartKind::Scatter, "Scatter"}}};

std::string tr_media(std::string_view key) { return std::string(slidora::i18n::t(key)); }

}  // namespace

void picture_content(Frame& f) {
  const look::Palette& l = f.look();
  const auto* picture = std::get_if<slidora::model::Kind::Picture>(&f.first->kind.v);
  if (picture == nullptr) return;
  section(l, "Picture");
  if (push_button("Replace…")) f.picture(ask::PictureUse::Replace);

  section(l, "Crop");
  const std::string_view sides[] = {"Left", "Top", "Right", "Bottom"};
  for (std::size_t i = 0; i < 4; ++i) {
    row_label(l, sides[i]);
    float value = picture->crop[i] * 100;
    const std::string id = "##crop" + std::to_string(i);
    if (const Dragged d = percent(f.state, id.c_str(), value, 0, slidora::doc::MAX_CROP * 100, MEDIA_SLIDER); d.changed)
      f.live(slidora::doc::LiveField::Crop, d.goes_on, slidora::doc::set_crop_side(i, value / 100));
  }

  section(l, "Corrections");
  const slidora::model::Adjust& adjust = f.first->adjust;
  struct Row {
    std::string_view label;
    float value;
    slidora::doc::AdjustField field;
  };
  const Row rows[] = {{"Brightness", adjust.brightness, slidora::doc::AdjustField::Brightness},
                      {"Contrast", adjust.contrast, slidora::doc::AdjustField::Contrast},
                      {"Saturation", adjust.saturation, slidora::doc::AdjustField::Saturation}};
  for (const Row& r : rows) {
    row_label(l, r.label);
    float value = r.value * 100;
    const std::string id = "##" + std::string(r.label);
    if (const Dragged d = percent(f.state, id.c_str(), value, -100, 100, MEDIA_SLIDER); d.changed)
      f.live(slidora::doc::LiveField::Adjust, d.goes_on, slidora::doc::set_adjust_field(r.field, value / 100));
  }
  bool grey = adjust.grayscale;
  if (check_box("Greyscale", grey)) f.live(slidora::doc::LiveField::Adjust, false, slidora::doc::set_adjust_field(slidora::doc::AdjustField::Grayscale, grey ? 1 : 0));

  if (push_button("Reset Picture")) f.shapes(slidora::doc::set_adjust({}));
  wrap(button_width("Crop to Shape"), false);
  if (push_button("Crop to Shape")) ImGui::OpenPopup("cropshape");
  if (ImGui::BeginPopup("cropshape")) {
    for (const CropPreset& c : CROP_SHAPES)
      if (ImGui::Selectable(tr_media(c.label).c_str())) {
        const std::string preset(c.preset);
        f.edit([preset](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
          slidora::doc::crop_to_shape(d, slide, ids, preset);
        });
      }
    ImGui::EndPopup();
  }
  if (push_button("Reset Crop")) f.shapes(slidora::doc::set_crop({}));
}

void chart_content(Frame& f) {
  const look::Palette& l = f.look();
  const auto* chart = std::get_if<slidora::model::Chart>(&f.first->kind.v);
  if (chart == nullptr) return;
  section(l, "Chart Type");
  std::string shown;
  for (const KindLabel& k : CHART_KINDS)
    if (k.kind == chart->kind) shown = tr_media(k.label);
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::BeginCombo("##charttype", shown.c_str())) {
    for (const KindLabel& k : CHART_KINDS)
      if (ImGui::Selectable(tr_media(k.label).c_str(), k.kind == chart->kind)) f.shapes(slidora::doc::set_chart_kind(k.kind));
    ImGui::EndCombo();
  }
  look::note_item("charttype", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});

  section(l, "Elements");
  // Each element changes on its own; the charts keep their other settings and their data.
  const auto flag = [&](std::string_view label, bool on, slidora::doc::ChartFlag which) {
    if (check_box(label, on)) f.live(slidora::doc::LiveField::Chart, false, slidora::doc::set_chart_flag(which, on));
  };
  flag("Legend", chart->legend, slidora::doc::ChartFlag::Legend);
  flag("Data Labels", chart->labels, slidora::doc::ChartFlag::Labels);
  if (slidora::doc::stackable(chart->kind)) flag("Stacked", chart->stacked, slidora::doc::ChartFlag::Stacked);
  bool titled = chart->title.has_value();
  if (check_box("Title", titled)) {
    f.live(slidora::doc::LiveField::Chart, false, slidora::doc::set_chart_title(titled ? std::optional(tr_media("Chart Title")) : std::nullopt));
  } else if (chart->title) {
    std::string title = *chart->title;
    if (const Dragged d = text_field(f.state, "##charttitle", title, "", false); d.changed)
      f.live(slidora::doc::LiveField::Chart, d.goes_on, slidora::doc::set_chart_title(title));
  }
  ImGui::Dummy({0, 6});
  // The chart's data are edited in the chart data dialog.
  if (push_button("Edit Data…")) f.run(command::CHART_DATA);
}

}  // namespace inspector
