// Chart shapes: the chart part with its data as literal caches over a sheet "Tabelle1", our
// own extension that keeps every category and series, and the frame in the slide.
#include <algorithm>
#include <cmath>

#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

using slidora::model::ChartKind;

struct KindInfo {
  std::string_view plot;
  std::string_view cat_pos, val_pos;  // empty: no axes (pie, doughnut) or two value axes
};

KindInfo info(ChartKind k) {
  switch (k) {
    case ChartKind::Column: return {"barChart", "b", "l"};
    case ChartKind::Bar: return {"barChart", "l", "b"};
    case ChartKind::Line: return {"lineChart", "b", "l"};
    case ChartKind::Area: return {"areaChart", "b", "l"};
    case ChartKind::Pie: return {"pieChart", {}, {}};
    case ChartKind::Doughnut: return {"doughnutChart", {}, {}};
    case ChartKind::Scatter: return {"scatterChart", {}, {}};
  }
  return {"barChart", "b", "l"};
}

constexpr std::string_view AX_IDS = "<c:axId val=\"111111111\"/><c:axId val=\"222222222\"/>";

std::string opening(const slidora::model::Chart& c) {
  const bool bar = c.kind == ChartKind::Column || c.kind == ChartKind::Bar;
  const std::string grouping = c.stacked ? "stacked" : bar ? "clustered" : "standard";
  switch (c.kind) {
    case ChartKind::Column:
    case ChartKind::Bar:
      return std::string("<c:barDir val=\"") + (c.kind == ChartKind::Column ? "col" : "bar") +
             "\"/><c:grouping val=\"" + grouping + "\"/><c:varyColors val=\"0\"/>";
    case ChartKind::Line:
    case ChartKind::Area: return "<c:grouping val=\"" + grouping + "\"/><c:varyColors val=\"0\"/>";
    case ChartKind::Pie:
    case ChartKind::Doughnut: return "<c:varyColors val=\"1\"/>";
    case ChartKind::Scatter: return "<c:scatterStyle val=\"lineMarker\"/><c:varyColors val=\"0\"/>";
  }
  return {};
}

std::string closing(const slidora::model::Chart& c) {
  switch (c.kind) {
    case ChartKind::Column:
    case ChartKind::Bar:
      return std::string("<c:gapWidth val=\"150\"/>") + (c.stacked ? "<c:overlap val=\"100\"/>" : "") +
             std::string(AX_IDS);
    case ChartKind::Line: return "<c:marker val=\"1\"/>" + std::string(AX_IDS);
    case ChartKind::Area:
    case ChartKind::Scatter: return std::string(AX_IDS);
    case ChartKind::Pie: return "<c:firstSliceAng val=\"0\"/>";
    case ChartKind::Doughnut: return "<c:firstSliceAng val=\"0\"/><c:holeSize val=\"50\"/>";
  }
  return {};
}

void val_axis(std::string& out, std::string_view id, std::string_view pos, std::string_view grid,
              std::string_view cross) {
  out += "<c:valAx><c:axId val=\"";
  out += id;
  out += "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"";
  out += pos;
  out += "\"/>";
  out += grid;
  out +=
      "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:majorTickMark val=\"none\"/><c:minorTickMark "
      "val=\"none\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"";
  out += cross;
  out += "\"/><c:crosses val=\"autoZero\"/><c:crossBetween val=\"between\"/></c:valAx>";
}

void fill_text(std::string& out, const slidora::model::Color& color, float alpha) {
  out += "<a:solidFill>";
  write_color(scale_alpha(color, alpha), out);
  out += "</a:solidFill>";
}

}  // namespace

std::string column_letters(std::size_t column) {
  std::string out;
  while (column > 0) {
    --column;
    out.insert(out.begin(), static_cast<char>('A' + column % 26));
    column /= 26;
  }
  return out;
}

void write_num_ref(std::string& out, std::string_view element, std::size_t column, const std::vector<double>& values) {
  const std::string c = column_letters(column);
  const std::string l = std::to_string(values.size());
  out += "<c:" + std::string(element) + "><c:numRef><c:f>Tabelle1!$" + c + "$2:$" + c + "$" +
         std::to_string(values.size() + 1) + "</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"" +
         l + "\"/>";
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!std::isfinite(values[k])) continue;
    out += "<c:pt idx=\"" + std::to_string(k) + "\"><c:v>" + number_text(values[k]) + "</c:v></c:pt>";
  }
  out += "</c:numCache></c:numRef></c:" + std::string(element) + ">";
}

void write_chart_part(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id) {
  const auto& chart = std::get<slidora::model::Chart>(shape.kind.v);
  const std::uint64_t n = ++ctx.package.chart_count;
  const std::string part = "ppt/charts/chart" + std::to_string(n) + ".xml";
  const KindInfo ki = info(chart.kind);
  const bool round = chart.kind == ChartKind::Pie || chart.kind == ChartKind::Doughnut;
  const bool scatter = chart.kind == ChartKind::Scatter;

  // The text in the colour shown, as written: another program's own default is black, which a
  // dark design would hide.
  slidora::model::Color::Rgb ink = slidora::model::Color(slidora::model::Color::Theme{ctx.text_slot, 0, 255}).resolve(ctx.deck.theme);
  ink.a = 255;

  std::string x(XML_DECL);
  x += "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
       "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><c:date1904 val=\"0\"/>"
       "<c:lang val=\"de-DE\"/><c:roundedCorners val=\"0\"/><c:chart>";
  if (chart.title) {
    x += "<c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz=\"1400\" b=\"0\">";
    fill_text(x, slidora::model::Color(ink), 1);
    x += "</a:defRPr></a:pPr><a:r><a:rPr lang=\"de-DE\"/><a:t>";
    append_escaped(x, *chart.title);
    x += "</a:t></a:r></a:p></c:rich></c:tx><c:overlay val=\"0\"/></c:title><c:autoTitleDeleted val=\"0\"/>";
  } else {
    x += "<c:autoTitleDeleted val=\"1\"/>";
  }
  x += "<c:plotArea><c:layout/><c:";
  x += ki.plot;
  x += '>';
  x += opening(chart);

  std::vector<const slidora::model::Series*> written;
  std::vector<double> xs;
  if (scatter) {
    if (chart.series.size() == 1) {
      written.push_back(&chart.series[0]);
      for (std::size_t k = 0; k < chart.series[0].values.size(); ++k) xs.push_back(static_cast<double>(k + 1));
    } else if (chart.series.size() > 1) {
      xs = chart.series[0].values;
      for (std::size_t k = 1; k < chart.series.size(); ++k) written.push_back(&chart.series[k]);
    }
  } else {
    for (const auto& s : chart.series) {
      written.push_back(&s);
      if (round) break;
    }
  }
  std::size_t N = chart.categories.size();
  for (const auto& s : chart.series) N = std::max(N, s.values.size());

  for (std::size_t i = 0; i < written.size(); ++i) {
    const slidora::model::Series& s = *written[i];
    const std::string C = column_letters(i + 2);
    x += "<c:ser><c:idx val=\"" + std::to_string(i) + "\"/><c:order val=\"" + std::to_string(i) +
         "\"/><c:tx><c:strRef><c:f>Tabelle1!$" + C +
         "$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>";
    append_escaped(x, s.name);
    x += "</c:v></c:pt></c:strCache></c:strRef></c:tx>";
    std::optional<slidora::model::Color> color = s.color;
    if (!color && !round && ctx.alpha < 1) {
      const auto slot = static_cast<slidora::model::Slot>(static_cast<int>(slidora::model::Slot::Accent1) + static_cast<int>(i % 6));
      color = slidora::model::Color(slidora::model::Color::Theme{slot, i < 6 ? 0.0f : -0.3f, 255});
    }
    if (color) {
      std::string fill;
      fill_text(fill, *color, ctx.alpha);
      if (chart.kind == ChartKind::Line)
        x += "<c:spPr><a:ln w=\"28575\" cap=\"rnd\">" + fill + "<a:round/></a:ln></c:spPr>";
      else if (scatter)
        x += "<c:spPr><a:ln w=\"19050\"><a:noFill/></a:ln></c:spPr><c:marker><c:symbol val=\"circle\"/><c:size "
             "val=\"7\"/><c:spPr>" +
             fill + "</c:spPr></c:marker>";
      else
        x += "<c:spPr>" + fill + "</c:spPr>";
    } else if (scatter) {
      x += "<c:spPr><a:ln w=\"19050\"><a:noFill/></a:ln></c:spPr>";
    }
    if (chart.kind == ChartKind::Column || chart.kind == ChartKind::Bar) x += "<c:invertIfNegative val=\"0\"/>";
    if (scatter) {
      write_num_ref(x, "xVal", 1, xs);
      write_num_ref(x, "yVal", i + 2, s.values);
      x += "<c:smooth val=\"0\"/>";
    } else {
      x += "<c:cat><c:strRef><c:f>Tabelle1!$A$2:$A$" + std::to_string(N + 1) + "</c:f><c:strCache><c:ptCount val=\"" +
           std::to_string(N) + "\"/>";
      for (std::size_t k = 0; k < chart.categories.size(); ++k) {
        x += "<c:pt idx=\"" + std::to_string(k) + "\"><c:v>";
        append_escaped(x, chart.categories[k]);
        x += "</c:v></c:pt>";
      }
      x += "</c:strCache></c:strRef></c:cat>";
      write_num_ref(x, "val", i + 2, s.values);
      if (chart.kind == ChartKind::Line) x += "<c:smooth val=\"0\"/>";
    }
    x += "</c:ser>";
  }
  x += std::string("<c:dLbls><c:showLegendKey val=\"0\"/><c:showVal val=\"") + (chart.labels ? "1" : "0") +
       "\"/><c:showCatName val=\"0\"/><c:showSerName val=\"0\"/><c:showPercent val=\"0\"/><c:showBubbleSize "
       "val=\"0\"/></c:dLbls>";
  x += closing(chart);
  x += "</c:";
  x += ki.plot;
  x += '>';
  if (scatter) {
    val_axis(x, "111111111", "b", {}, "222222222");
    val_axis(x, "222222222", "l", "<c:majorGridlines/>", "111111111");
  } else if (!round) {
    x += "<c:catAx><c:axId val=\"111111111\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete "
         "val=\"0\"/><c:axPos val=\"";
    x += ki.cat_pos;
    x += "\"/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:majorTickMark val=\"none\"/><c:minorTickMark "
         "val=\"none\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"222222222\"/><c:crosses val=\"autoZero\"/>"
         "<c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>";
    val_axis(x, "222222222", ki.val_pos, "<c:majorGridlines/>", "111111111");
  }
  x += "</c:plotArea>";
  if (chart.legend) x += "<c:legend><c:legendPos val=\"b\"/><c:overlay val=\"0\"/></c:legend>";
  x += "<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart><c:txPr><a:bodyPr/><a:lstStyle/><a:p><a:pPr>"
       "<a:defRPr sz=\"1000\">";
  fill_text(x, slidora::model::Color(ink), 1);
  x += "</a:defRPr></a:pPr><a:endParaRPr lang=\"de-DE\"/></a:p></c:txPr>";
  if (round || scatter) {
    x += "<c:extLst><c:ext uri=\"{9C7E1F2A-41B6-4D0E-8A35-6F2B7D90C1E4}\" xmlns:sl=\"";
    x += OWN_NAMESPACE;
    x += "\"><sl:orbelaChart>";
    for (const auto& cat : chart.categories) {
      x += "<sl:orbelaCat v=\"";
      append_escaped(x, cat);
      x += "\"/>";
    }
    for (const auto& s : chart.series) {
      x += "<sl:orbelaSer name=\"";
      append_escaped(x, s.name);
      x += "\" v=\"";
      for (std::size_t k = 0; k < s.values.size(); ++k) {
        if (k) x += ' ';
        x += number_text(s.values[k]);
      }
      x += "\">";
      if (s.color) fill_text(x, *s.color, ctx.alpha);
      x += "</sl:orbelaSer>";
    }
    x += "</sl:orbelaChart></c:ext></c:extLst>";
  }
  x += "</c:chartSpace>";
  add_part(ctx.package, part, std::string(ct::CHART), std::move(x));

  const std::string rel = add_rel(ctx, "chart", "../charts/chart" + std::to_string(n) + ".xml");
  write_graphic_frame_head(ctx, out, shape, xml_id);
  out += "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" +
         rel + "\"/></a:graphicData></a:graphic></p:graphicFrame>";
}

}  // namespace slidora::pptx::write
