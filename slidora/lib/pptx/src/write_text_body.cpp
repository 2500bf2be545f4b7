// Text bodies: body properties, list style, paragraphs with their properties, runs, line
// breaks and slide-number fields.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plattform/utf8.h"
#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

using namespace std::string_view_literals;

namespace {

constexpr std::string_view NUMBER_SCHEMES[] = {
    "alphaLcParenBoth", "alphaUcParenBoth", "alphaLcParenR", "alphaUcParenR", "alphaLcPeriod",
    "alphaUcPeriod", "arabicParenBoth", "arabicParenR", "arabicPeriod", "arabicPlain", "romanLcParenBoth",
    "romanUcParenBoth", "romanLcParenR", "romanUcParenR", "romanLcPeriod", "romanUcPeriod",
    "circleNumDbPlain", "circleNumWdBlackPlain", "circleNumWdWhitePlain", "arabicDbPeriod", "arabicDbPlain",
    "ea1ChsPeriod", "ea1ChsPlain", "ea1ChtPeriod", "ea1ChtPlain", "ea1JpnChsDbPeriod", "ea1JpnKorPlain",
    "ea1JpnKorPeriod", "arabic1Minus", "arabic2Minus", "hebrew2Minus", "thaiAlphaPeriod", "thaiAlphaParenR",
    "thaiAlphaParenBoth", "thaiNumPeriod", "thaiNumParenR", "thaiNumParenBoth", "hindiAlphaPeriod",
    "hindiNumPeriod", "hindiNumParenR", "hindiAlpha1Period",
};
static_assert(std::size(NUMBER_SCHEMES) == 41);

constexpr std::string_view FIELD_MARK = "\u2039#\u203A";  // ‹#›

std::string_view anchor_word(slidora::model::Anchor a) {
  switch (a) {
    case slidora::model::Anchor::Top: return "t";
    case slidora::model::Anchor::Middle: return "ctr";
    case slidora::model::Anchor::Bottom: return "b";
  }
  return "t";
}

std::string_view align_word(slidora::model::Align a) {
  switch (a) {
    case slidora::model::Align::Left: return "l";
    case slidora::model::Align::Center: return "ctr";
    case slidora::model::Align::Right: return "r";
    case slidora::model::Align::Justify: return "just";
  }
  return "l";
}

std::int64_t spacing_points(float v) {
  if (std::isnan(v) || v < 0) return 0;
  return std::min<std::int64_t>(round_f(v * 100.0f), 158400);
}

// Splits at vertical tab and line separator.
std::vector<std::string_view> line_segments(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 0;
    if (text[i] == '\v')
      len = 1;
    else if (text.substr(i).starts_with("\u2028"))
      len = 3;
    if (len) {
      out.push_back(text.substr(start, i - start));
      i += len;
      start = i;
    } else {
      ++i;
    }
  }
  out.push_back(text.substr(start));
  return out;
}

void write_piece(PartCtx& ctx, std::string& out, std::string_view piece, const slidora::model::RunStyle& style) {
  // Most runs hold no line break (a vertical tab, or U+2028, which starts with 0xE2).
  if (!piece.empty() && piece.find_first_of("\v\xE2"sv) == std::string_view::npos) {
    out += "<a:r>";
    write_run_props(ctx, out, "a:rPr", style);
    out += "<a:t>";
    append_escaped(out, piece);
    out += "</a:t></a:r>";
    return;
  }
  const auto segments = line_segments(piece);
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (k > 0) {
      out += "<a:br>";
      write_run_props(ctx, out, "a:rPr", style);
      out += "</a:br>";
    }
    if (segments[k].empty()) continue;
    out += "<a:r>";
    write_run_props(ctx, out, "a:rPr", style);
    out += "<a:t>";
    append_escaped(out, segments[k]);
    out += "</a:t></a:r>";
  }
}

void write_field(PartCtx& ctx, std::string& out, const slidora::model::RunStyle& style) {
  const std::uint32_t n = ++ctx.package.field_count;
  char id[64];
  std::snprintf(id, sizeof id, "{%08X-5C1E-4D2A-9E61-A71A5000%04X}", n, n & 0xFFFFu);
  out += "<a:fld id=\"";
  out += id;
  out += "\" type=\"slidenum\">";
  write_run_props(ctx, out, "a:rPr", style);
  out += "<a:t>";
  append_escaped(out, ctx.number_text);
  out += "</a:t></a:fld>";
}

}  // namespace

void write_text_body(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::TextBody& body,
                     std::optional<std::string_view> prompt) {
  out += '<';
  out += element;
  out += "><a:bodyPr wrap=\"";
  out += body.wrap() ? "square"sv : "none"sv;
  out += '"';
  number_attr(out, " lIns=\"", emu(body.inset()[0], Range::Position));
  number_attr(out, " tIns=\"", emu(body.inset()[1], Range::Position));
  number_attr(out, " rIns=\"", emu(body.inset()[2], Range::Position));
  number_attr(out, " bIns=\"", emu(body.inset()[3], Range::Position));
  out += " anchor=\"";
  out += anchor_word(body.anchor());
  out += "\" rtlCol=\"0\"";
  if (body.vertical()) out += " vert=\"vert\"";
  if (body.columns() > 1) number_attr(out, " numCol=\"", std::min<int>(body.columns(), 16));
  out += '>';
  switch (body.autofit()) {
    case slidora::model::Autofit::Resize: out += "<a:spAutoFit/>"; break;
    case slidora::model::Autofit::Shrink:
      if (body.scale() < 1)
        out += "<a:normAutofit fontScale=\"" + std::to_string(std::clamp<std::int64_t>(fraction(body.scale()), 1000, 100000)) +
               "\"/>";
      else
        out += "<a:normAutofit/>";
      break;
    case slidora::model::Autofit::None: out += "<a:noAutofit/>"; break;
  }
  out += "</a:bodyPr>";
  if (!prompt) {
    out += "<a:lstStyle/>";
    if (body.paras.empty()) write_paragraph(ctx, out, slidora::model::Para{});
    for (const auto& p : body.paras) write_paragraph(ctx, out, p);
  } else {
    slidora::model::Para p = body.paras.empty() ? slidora::model::Para{} : body.paras.front().props();
    out += "<a:lstStyle>";
    write_para_props(ctx, out, "a:lvl1pPr", p, &p.end.get());
    out += "</a:lstStyle>";
    p.runs = {slidora::model::Run{std::string(*prompt), p.end}};
    write_paragraph(ctx, out, p);
  }
  out += "</";
  out += element;
  out += '>';
}

void write_paragraph(PartCtx& ctx, std::string& out, const slidora::model::Para& para) {
  out += "<a:p>";
  write_para_props(ctx, out, "a:pPr", para, nullptr);
  for (const auto& run : para.runs) {
    std::string_view rest = run.text;
    bool first = true;
    while (true) {
      const auto at = rest.find(FIELD_MARK);
      const std::string_view piece = rest.substr(0, at);
      if (!first) write_field(ctx, out, run.style);
      write_piece(ctx, out, piece, run.style);
      first = false;
      if (at == std::string_view::npos) break;
      rest = rest.substr(at + FIELD_MARK.size());
    }
  }
  write_run_props(ctx, out, "a:endParaRPr", para.end);
  out += "</a:p>";
}

void write_para_props(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::Para& para,
                      const slidora::model::RunStyle* end) {
  out += '<';
  out += element;
  number_attr(out, " marL=\"", std::clamp<std::int64_t>(emu(para.margin(), Range::Position), 0, 51206400));
  number_attr(out, " indent=\"", std::clamp<std::int64_t>(emu(para.indent(), Range::Position), -51206400, 51206400));
  if (element == "a:pPr") number_attr(out, " lvl=\"", std::min<int>(para.level(), 8));
  out += " algn=\"";
  out += align_word(para.align());
  out += "\"><a:lnSpc><a:spcPct val=\"";
  append_int(out, std::clamp<std::int64_t>(fraction(para.line_spacing()), 0, 13200000));
  out += "\"/></a:lnSpc><a:spcBef><a:spcPts val=\"";
  append_int(out, spacing_points(para.space_before()));
  out += "\"/></a:spcBef><a:spcAft><a:spcPts val=\"";
  append_int(out, spacing_points(para.space_after()));
  out += "\"/></a:spcAft>";
  if (const auto* c = std::get_if<slidora::model::Bullet::Char>(&para.bullet().v)) {
    std::string ch;
    plattform::append_utf8(ch, c->c);
    std::string esc = xml_escape(ch);
    out += "<a:buFont typeface=\"Arial\"/><a:buChar char=\"";
    out += esc.empty() ? std::string("\u2022") : esc;
    out += "\"/>";
  } else if (const auto* n = std::get_if<slidora::model::Bullet::Number>(&para.bullet().v)) {
    const bool known = std::find(std::begin(NUMBER_SCHEMES), std::end(NUMBER_SCHEMES), n->scheme) !=
                       std::end(NUMBER_SCHEMES);
    out += "<a:buFont typeface=\"+mj-lt\"/><a:buAutoNum type=\"";
    out += known ? n->scheme.str() : std::string("arabicPeriod");
    out += "\"/>";
  } else {
    out += "<a:buNone/>";
  }
  if (end) write_run_props(ctx, out, "a:defRPr", *end);
  out += "</";
  out += element;
  out += '>';
}

void write_run_props(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::RunStyle& s) {
  // Every field the style leaves open takes its default here: 18 points, the theme's minor
  // font, and off for the switches.
  const float size = s.size.value_or(18.0f);
  out += '<';
  out += element;
  number_attr(out, " lang=\"de-DE\" sz=\"", std::clamp<std::int64_t>(round_f(size * 100.0f), 100, 400000));
  out += s.bold.value_or(false) ? " b=\"1\""sv : " b=\"0\""sv;
  out += s.italic.value_or(false) ? " i=\"1\""sv : " i=\"0\""sv;
  out += s.underline.value_or(false) ? " u=\"sng\""sv : " u=\"none\""sv;
  out += s.strike.value_or(false) ? " strike=\"sngStrike\""sv : " strike=\"noStrike\""sv;
  if (s.caps) out += *s.caps ? " cap=\"all\""sv : " cap=\"none\""sv;
  if (s.spacing) {
    const std::int64_t spc = std::isnan(*s.spacing) ? 0 : std::clamp<std::int64_t>(round_f(*s.spacing * 100.0f), -400000, 400000);
    number_attr(out, " spc=\"", spc);
  }
  if (s.baseline) number_attr(out, " baseline=\"", static_cast<int>(*s.baseline) * 1000);
  out += " dirty=\"0\">";
  if (s.color) {
    out += "<a:solidFill>";
    write_color(scale_alpha(*s.color, ctx.alpha), out);
    out += "</a:solidFill>";
  }
  if (s.highlight) {
    out += "<a:highlight>";
    write_color(scale_alpha(*s.highlight, ctx.alpha), out);
    out += "</a:highlight>";
  }
  out += "<a:latin typeface=\"";
  if (s.font && !s.font->empty())
    append_escaped(out, *s.font);
  else
    out += "+mn-lt";
  out += "\"/>";
  if (s.link && !s.link->empty()) {
    out += "<a:hlinkClick r:id=\"";
    out += link_rel(ctx, *s.link);
    out += "\"/>";
  }
  out += "</";
  out += element;
  out += '>';
}

}  // namespace slidora::pptx::write
