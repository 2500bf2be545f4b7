// The Bild and Diagramm pages: crop and corrections of a picture, kind and elements of a chart.
#include <imgui/imgui.h>

#include <array>
#include <string>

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
  const look::Look& l = f.look();
  const auto* picture = std::get_if<model::Kind::Picture>(&f.first->kind.v);
  if (picture == nullptr) return;
  section(l, "Bild");
  if (push_button("Ersetzen …")) f.picture(ask::PictureUse::Replace);

  section(l, "Zuschneiden");
  std::array<float, 4> crop = picture->crop;
  Dragged cropped;
  const std::string_view sides[] = {"Links", "Oben", "Rechts", "Unten"};
  for (std::size_t i = 0; i < 4; ++i) {
    row_label(l, sides[i]);
    float value = crop[i] * 100;
    const std::string id = "##crop" + std::to_string(i);
    if (const Dragged d = percent(f.state, id.c_str(), value, 0, doc::MAX_CROP * 100, MEDIA_SLIDER); d.changed) {
      crop[i] = value / 100;
      cropped = d;
    }
  }
  if (cropped.changed) f.live(doc::LiveField::Crop, cropped.goes_on, doc::set_crop(crop));

  section(l, "Korrekturen");
  model::Adjust adjust = f.first->adjust;
  Dragged adjusted;
  const std::pair<std::string_view, float*> rows[] = {
      {"Helligkeit", &adjust.brightness}, {"Kontrast", &adjust.contrast}, {"Sättigung", &adjust.saturation}};
  for (const auto& [label, field] : rows) {
    row_label(l, label);
    float value = *field * 100;
    const std::string id = "##" + std::string(label);
    if (const Dragged d = percent(f.state, id.c_str(), value, -100, 100, MEDIA_SLIDER); d.changed) {
      *field = value / 100;
      adjusted = d;
    }
  }
  if (check_box("Graustufen", adjust.grayscale)) adjusted = {true, false};
  if (adjusted.changed) f.live(doc::LiveField::Adjust, adjusted.goes_on, doc::set_adjust(adjust));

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
  const look::Look& l = f.look();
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
  model::Chart copy = *chart;
  Dragged changed;
  if (check_box("Legende", copy.legend)) changed = {true, false};
  if (check_box("Datenbeschriftungen", copy.labels)) changed = {true, false};
  if (doc::stackable(copy.kind) && check_box("Gestapelt", copy.stacked)) changed = {true, false};
  bool titled = copy.title.has_value();
  if (check_box("Titel", titled)) {
    if (titled) copy.title = tr_media("Diagrammtitel");
    else copy.title.reset();
    changed = {true, false};
  } else if (copy.title) {
    if (const Dragged d = text_field(f.state, "##charttitle", *copy.title, "", false); d.changed) changed = d;
  }
  if (changed.changed) f.live(doc::LiveField::Chart, changed.goes_on, doc::set_chart_elements(copy));
  ImGui::Dummy({0, 6});
  // The chart's data are edited in a dialog of their own, which has no place in this window yet.
  (void)push_button("Daten bearbeiten …", false);
}

}  // namespace inspector
