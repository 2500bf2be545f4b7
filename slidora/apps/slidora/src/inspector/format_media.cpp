// The Bild and Diagramm pages: crop and corrections of a picture, kind and elements of a chart.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "command/ids.h"
#include "doc/cmd_shapes_format.h"
#include "doc/inspect_style.h"
#include "i18n/i18n.h"
#include "inspector/format_rows.h"
#include "look/items.h"

namespace inspector {

namespace {

constexpr float MEDIA_SLIDER = 76;

struct CropPreset {
  std::string_view label, preset;
};
constexpr std::array<CropPreset, 8> CROP_SHAPES{{{"Ellipse", "ellipse"},
                                                 {"Abgerundetes Rechteck", "roundRect"},
                                                 {"Dreieck", "triangle"},
                                                 {"Raute", "diamond"},
                                                 {"Sechseck", "hexagon"},
                                                 {"Stern", "star5"},
                                                 {"Herz", "heart"},
                                                 {"Legende", "wedgeRoundRectCallout"}}};

struct KindLabel {
  model::ChartKind kind;
  std::string_view label;
};
constexpr std::array<KindLabel, 7> CHART_KINDS{{{model::ChartKind::Column, "Säulen"},
                                                {model::ChartKind::Bar, "Balken"},
                                                {model::ChartKind::Line, "Linie"},
                                                {model::ChartKind::Area, "Fläche"},
                                                {model::ChartKind::Pie, "Kreis"},
                                                {model::ChartKind::Doughnut, "Ring|Diagramm"},
                                                {model::ChartKind::Scatter, "Punkte|Diagramm"}}};

std::string tr_media(std::string_view german) { return std::string(i18n::t(german)); }

}  // namespace

void picture_content(Frame& f) {
  const look::Palette& l = f.look();
  const auto* picture = std::get_if<model::Kind::Picture>(&f.first->kind.v);
  if (picture == nullptr) return;
  section(l, "Bild");
  if (push_button("Ersetzen …")) f.picture(ask::PictureUse::Replace);

  section(l, "Zuschneiden");
  const std::string_view sides[] = {"Links", "Oben", "Rechts", "Unten"};
  for (std::size_t i = 0; i < 4; ++i) {
    row_label(l, sides[i]);
    float value = picture->crop[i] * 100;
    const std::string id = "##crop" + std::to_string(i);
    if (const Dragged d = percent(f.state, id.c_str(), value, 0, doc::MAX_CROP * 100, MEDIA_SLIDER); d.changed)
      f.live(doc::LiveField::Crop, d.goes_on, doc::set_crop_side(i, value / 100));
  }

  section(l, "Korrekturen");
  const model::Adjust& adjust = f.first->adjust;
  struct Row {
    std::string_view label;
    float value;
    doc::AdjustField field;
  };
  const Row rows[] = {{"Helligkeit", adjust.brightness, doc::AdjustField::Brightness},
                      {"Kontrast", adjust.contrast, doc::AdjustField::Contrast},
                      {"Sättigung", adjust.saturation, doc::AdjustField::Saturation}};
  for (const Row& r : rows) {
    row_label(l, r.label);
    float value = r.value * 100;
    const std::string id = "##" + std::string(r.label);
    if (const Dragged d = percent(f.state, id.c_str(), value, -100, 100, MEDIA_SLIDER); d.changed)
      f.live(doc::LiveField::Adjust, d.goes_on, doc::set_adjust_field(r.field, value / 100));
  }
  bool grey = adjust.grayscale;
  if (check_box("Graustufen", grey)) f.live(doc::LiveField::Adjust, false, doc::set_adjust_field(doc::AdjustField::Grayscale, grey ? 1 : 0));

  if (push_button("Bild zurücksetzen")) f.shapes(doc::set_adjust({}));
  wrap(button_width("Auf Form zuschneiden"), false);
  if (push_button("Auf Form zuschneiden")) ImGui::OpenPopup("cropshape");
  if (ImGui::BeginPopup("cropshape")) {
    for (const CropPreset& c : CROP_SHAPES)
      if (ImGui::Selectable(tr_media(c.label).c_str())) {
        const std::string preset(c.preset);
        f.edit([preset](doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
          doc::crop_to_shape(d, slide, ids, preset);
        });
      }
    ImGui::EndPopup();
  }
  if (push_button("Zuschnitt zurücksetzen")) f.shapes(doc::set_crop({}));
}

void chart_content(Frame& f) {
  const look::Palette& l = f.look();
  const auto* chart = std::get_if<model::Chart>(&f.first->kind.v);
  if (chart == nullptr) return;
  section(l, "Diagrammtyp");
  std::string shown;
  for (const KindLabel& k : CHART_KINDS)
    if (k.kind == chart->kind) shown = tr_media(k.label);
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::BeginCombo("##charttype", shown.c_str())) {
    for (const KindLabel& k : CHART_KINDS)
      if (ImGui::Selectable(tr_media(k.label).c_str(), k.kind == chart->kind)) f.shapes(doc::set_chart_kind(k.kind));
    ImGui::EndCombo();
  }
  look::note_item("charttype", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});

  section(l, "Elemente");
  // Each element changes on its own; the charts keep their other settings and their data.
  const auto flag = [&](std::string_view label, bool on, doc::ChartFlag which) {
    if (check_box(label, on)) f.live(doc::LiveField::Chart, false, doc::set_chart_flag(which, on));
  };
  flag("Legende", chart->legend, doc::ChartFlag::Legend);
  flag("Datenbeschriftungen", chart->labels, doc::ChartFlag::Labels);
  if (doc::stackable(chart->kind)) flag("Gestapelt", chart->stacked, doc::ChartFlag::Stacked);
  bool titled = chart->title.has_value();
  if (check_box("Titel", titled)) {
    f.live(doc::LiveField::Chart, false, doc::set_chart_title(titled ? std::optional(tr_media("Diagrammtitel")) : std::nullopt));
  } else if (chart->title) {
    std::string title = *chart->title;
    if (const Dragged d = text_field(f.state, "##charttitle", title, "", false); d.changed)
      f.live(doc::LiveField::Chart, d.goes_on, doc::set_chart_title(title));
  }
  ImGui::Dummy({0, 6});
  // The chart's data are edited in the chart data dialog.
  if (push_button("Daten bearbeiten …")) f.run(command::CHART_DATA);
}

}  // namespace inspector
