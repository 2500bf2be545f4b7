// The theme, the one master with the deck's layouts, and the slides with their transitions,
// notes slides and comments.
#include <algorithm>
#include <cmath>
#include <limits>

#include "plattform/chars.h"
#include "plattform/utf8.h"
#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

constexpr std::string_view EMPTY_GROUP_HEAD =
    "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
    "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/>"
    "</a:xfrm></p:grpSpPr>";
constexpr std::string_view CLR_MAP =
    "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" "
    "accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" "
    "folHlink=\"folHlink\"/>";
constexpr std::string_view DONE_EXT_URI = "{6A1C3E52-9B7D-4F0A-8E21-5D4C7B9A2F13}";
constexpr std::string_view THREAD_EXT_URI = "{C676402C-5697-4E1C-873F-D02D1690AC5C}";

void hex_rgb(std::string& out, const std::array<std::uint8_t, 3>& c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (auto b : c) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
}

std::string theme_gradient(std::string_view p, std::string_view q) {
  return "<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:schemeClr val=\"phClr\">" + std::string(p) +
         "</a:schemeClr></a:gs><a:gs pos=\"100000\"><a:schemeClr val=\"phClr\">" + std::string(q) +
         "</a:schemeClr></a:gs></a:gsLst><a:lin ang=\"5400000\" scaled=\"0\"/></a:gradFill>";
}

std::vector<slidora::model::Layout> layouts_of(const slidora::model::Deck& deck) {
  if (!deck.layouts.empty()) return deck.layouts;
  slidora::model::Layout blank;
  blank.id = std::numeric_limits<std::uint64_t>::max();
  blank.name = "Leer";
  blank.background.v = slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255})};
  return {blank};
}

void placeholder_shape(std::string& out, int id, std::string_view name, std::string_view ph, float x, float y,
                       float cx, float cy, std::string_view anchor, std::string_view prompt) {
  out += "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + std::string(name) +
         "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr><p:ph " + std::string(ph) +
         "/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" + std::to_string(emu(x, Range::Position)) + "\" y=\"" +
         std::to_string(emu(y, Range::Position)) + "\"/><a:ext cx=\"" + std::to_string(emu(cx, Range::Size)) +
         "\" cy=\"" + std::to_string(emu(cy, Range::Size)) +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr vert=\"horz\" "
         "lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\" anchor=\"" +
         std::string(anchor) + "\"><a:normAutofit/></a:bodyPr><a:lstStyle/><a:p><a:r><a:rPr lang=\"de-DE\"/><a:t>" +
         std::string(prompt) + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

std::string_view d1(slidora::model::Dir d) {
  switch (d) {
    case slidora::model::Dir::Left: return "l";
    case slidora::model::Dir::Right: return "r";
    case slidora::model::Dir::Up: return "u";
    case slidora::model::Dir::Down: return "d";
  }
  return "l";
}
bool horizontal(slidora::model::Dir d) { return d == slidora::model::Dir::Left || d == slidora::model::Dir::Right; }

std::string effect_element(const slidora::model::Transition& t) {
  const std::string dir1(d1(t.dir));
  const std::string d2 = horizontal(t.dir) ? "horz" : "vert";
  const std::string d3 = horizontal(t.dir) ? "vert" : "horz";
  const std::string lr = t.dir == slidora::model::Dir::Right ? "r" : "l";
  using K = slidora::model::TransitionKind;
  switch (t.kind) {
    case K::None: return {};
    case K::Fade: return "<p:fade/>";
    case K::Push: return "<p:push dir=\"" + dir1 + "\"/>";
    case K::Wipe: return "<p:wipe dir=\"" + dir1 + "\"/>";
    case K::Cover: return "<p:cover dir=\"" + dir1 + "\"/>";
    case K::Reveal: return "<p:pull dir=\"" + dir1 + "\"/>";
    case K::Split: return "<p:split orient=\"" + d3 + "\" dir=\"out\"/>";
    case K::Zoom: return "<p:zoom/>";
    case K::Dissolve: return "<p:dissolve/>";
    case K::Flip: return "<p14:flip dir=\"" + lr + "\"/>";
    case K::Cut: return "<p:cut/>";
    case K::Flash: return "<p14:flash/>";
    case K::RandomBars: return "<p:randomBar dir=\"" + d2 + "\"/>";
    case K::Blinds: return "<p:blinds dir=\"" + d2 + "\"/>";
    case K::Checker: return "<p:checker dir=\"" + d2 + "\"/>";
    case K::Comb: return "<p:comb dir=\"" + d2 + "\"/>";
    case K::Circle: return "<p:circle/>";
    case K::Diamond: return "<p:diamond/>";
    case K::Doors: return "<p14:doors dir=\"" + d2 + "\"/>";
    case K::Window: return "<p14:window dir=\"" + d2 + "\"/>";
    case K::Gallery: return "<p14:gallery dir=\"" + lr + "\"/>";
  }
  return {};
}

}  // namespace

bool blank(std::string_view text) { return plattform::trim(text).empty(); }

std::string write_theme(const slidora::model::Theme& theme) {
  const std::string name = theme.name.empty() ? std::string("Slidora") : xml_escape(theme.name);
  std::string out(XML_DECL);
  out += "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"" + name +
         "\"><a:themeElements><a:clrScheme name=\"" + name + "\">";
  static constexpr std::string_view elements[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                                  "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  for (std::size_t i = 0; i < slidora::model::SLOT_COUNT; ++i) {
    out += "<a:" + std::string(elements[i]) + "><a:srgbClr val=\"";
    hex_rgb(out, theme.colors[i]);
    out += "\"/></a:" + std::string(elements[i]) + ">";
  }
  const std::string major = theme.heading_font.empty() ? std::string("Arial") : xml_escape(theme.heading_font);
  const std::string minor = theme.body_font.empty() ? std::string("Arial") : xml_escape(theme.body_font);
  out += "</a:clrScheme><a:fontScheme name=\"" + name + "\"><a:majorFont><a:latin typeface=\"" + major +
         "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"" + minor +
         "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>";
  const std::string S = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  out += "<a:fmtScheme name=\"" + name + "\"><a:fillStyleLst>" + S +
         theme_gradient("<a:lumMod val=\"110000\"/><a:tint val=\"67000\"/>",
                        "<a:lumMod val=\"99000\"/><a:shade val=\"78000\"/>") +
         theme_gradient("<a:tint val=\"94000\"/>", "<a:shade val=\"80000\"/>") + "</a:fillStyleLst><a:lnStyleLst>";
  for (std::string_view w : {"6350", "12700", "19050"})
    out += "<a:ln w=\"" + std::string(w) +
           "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
           "<a:prstDash val=\"solid\"/><a:miter lim=\"800000\"/></a:ln>";
  out += "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/>"
         "</a:effectStyle><a:effectStyle><a:effectLst><a:outerShdw blurRad=\"57150\" dist=\"19050\" dir=\"5400000\" "
         "algn=\"ctr\" rotWithShape=\"0\"><a:srgbClr val=\"000000\"><a:alpha val=\"63000\"/></a:srgbClr>"
         "</a:outerShdw></a:effectLst></a:effectStyle></a:effectStyleLst>";
  out += "<a:bgFillStyleLst>" + S +
         "<a:solidFill><a:schemeClr val=\"phClr\"><a:tint val=\"95000\"/></a:schemeClr></a:solidFill>" +
         theme_gradient("<a:tint val=\"93000\"/>", "<a:shade val=\"63000\"/>") +
         "</a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>";
  return out;
}

void text_style_level(std::string& out, int level, std::int64_t margin, std::int64_t indent, std::string_view extra,
                      int size) {
  const std::string n = std::to_string(level);
  out += "<a:lvl" + n + "pPr marL=\"" + std::to_string(margin) + "\" indent=\"" + std::to_string(indent) +
         "\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\">";
  out += extra;
  out += "<a:defRPr sz=\"" + std::to_string(size) +
         "\" kern=\"1200\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/>"
         "<a:ea typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr></a:lvl" +
         n + "pPr>";
}

void write_layouts_and_master(const slidora::model::Deck& deck, Package& pkg) {
  const auto layouts = layouts_of(deck);
  RelList master_rels;
  std::vector<std::string> layout_rel_ids;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const auto& layout = layouts[i];
    const std::string n = std::to_string(i + 1);
    PartCtx ctx("\u2039#\u203A", deck, pkg);
    add_rel(ctx, "slideMaster", "../slideMasters/slideMaster1.xml");
    std::string out(XML_DECL);
    out += "<p:sldLayout " + std::string(PML_NAMESPACES) + " preserve=\"1\"><p:cSld name=\"" + xml_escape(layout.name) +
           "\"><p:bg><p:bgPr>";
    write_fill(ctx, out, layout.background, 1.0f);
    out += "<a:effectLst/></p:bgPr></p:bg>";
    write_sp_tree(ctx, out, layout.shapes, true);
    out += "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
    const std::string part = "ppt/slideLayouts/slideLayout" + n + ".xml";
    add_part(pkg, part, content_type(ct::LAYOUT), std::move(out));
    pkg.files.emplace_back(rels_part_name(part), write_rels_part(ctx.rels));
    layout_rel_ids.push_back(add_rel(master_rels, "slideLayout", "../slideLayouts/slideLayout" + n + ".xml"));
  }
  add_rel(master_rels, "theme", "../theme/theme1.xml");

  const float W = deck.width, H = deck.height;
  const float m = 60.0f * W / 960.0f;
  std::string out(XML_DECL);
  out += "<p:sldMaster " + std::string(PML_NAMESPACES) +
         "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>";
  out += EMPTY_GROUP_HEAD;
  placeholder_shape(out, 2, "Titelplatzhalter 1", "type=\"title\"", m, 40.0f * H / 540.0f, W - 2 * m,
                    84.0f * H / 540.0f, "b", "Titelmasterformat durch Klicken bearbeiten");
  placeholder_shape(out, 3, "Textplatzhalter 2", "type=\"body\" idx=\"1\"", m, 150.0f * H / 540.0f, W - 2 * m,
                    H - 200.0f * H / 540.0f, "t", "Textformat des Masters durch Klicken bearbeiten");
  out += "</p:spTree></p:cSld>";
  out += CLR_MAP;
  out += "<p:sldLayoutIdLst>";
  for (std::size_t i = 0; i < layout_rel_ids.size(); ++i)
    out += "<p:sldLayoutId id=\"" + std::to_string(2147483649ull + i) + "\" r:id=\"" + layout_rel_ids[i] + "\"/>";
  out +=
      "</p:sldLayoutIdLst><p:txStyles><p:titleStyle><a:lvl1pPr algn=\"l\" defTabSz=\"914400\" rtl=\"0\" "
      "eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\"><a:lnSpc><a:spcPct val=\"90000\"/></a:lnSpc><a:spcBef>"
      "<a:spcPct val=\"0\"/></a:spcBef><a:buNone/><a:defRPr sz=\"4400\" kern=\"1200\"><a:solidFill><a:schemeClr "
      "val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mj-lt\"/><a:ea typeface=\"+mj-ea\"/><a:cs "
      "typeface=\"+mj-cs\"/></a:defRPr></a:lvl1pPr></p:titleStyle><p:bodyStyle>";
  for (int level = 1; level <= 9; ++level) {
    const int size = level == 1 ? 2800 : level == 2 ? 2400 : level == 3 ? 2000 : 1800;
    text_style_level(out, level, 228600 + (level - 1) * 457200ll, -228600,
                     "<a:lnSpc><a:spcPct val=\"90000\"/></a:lnSpc><a:spcBef><a:spcPts val=\"1000\"/></a:spcBef>"
                     "<a:buFont typeface=\"Arial\"/><a:buChar char=\"\u2022\"/>",
                     size);
  }
  out += "</p:bodyStyle><p:otherStyle><a:defPPr><a:defRPr lang=\"de-DE\"/></a:defPPr>";
  for (int level = 1; level <= 9; ++level) text_style_level(out, level, (level - 1) * 457200ll, 0, {}, 1800);
  out += "</p:otherStyle></p:txStyles></p:sldMaster>";
  const std::string part = "ppt/slideMasters/slideMaster1.xml";
  add_part(pkg, part, content_type(ct::MASTER), std::move(out));
  pkg.files.emplace_back(rels_part_name(part), write_rels_part(master_rels));
  add_part(pkg, "ppt/theme/theme1.xml", content_type(ct::THEME), write_theme(deck.theme));
}

std::int64_t ms(float seconds) {
  if (std::isnan(seconds)) return 0;
  const double s = std::clamp(static_cast<double>(seconds), 0.0, 86400.0);
  return static_cast<std::int64_t>(std::round(s * 1000.0));
}

void write_transition(const slidora::model::Transition& t, std::string& out) {
  if (t.kind == slidora::model::TransitionKind::None && t.on_click && !t.after) return;
  const std::string E = effect_element(t);
  const std::string F = E.starts_with("<p14:") ? std::string("<p:fade/>") : E;
  std::string_view speed = "fast";
  if (!std::isnan(t.duration)) speed = t.duration < 0.6f ? "fast" : t.duration < 0.9f ? "med" : "slow";
  std::string A = " spd=\"" + std::string(speed) + "\"";
  if (!t.on_click) A += " advClick=\"0\"";
  if (t.after) A += " advTm=\"" + std::to_string(ms(*t.after)) + "\"";
  out += "<mc:AlternateContent><mc:Choice Requires=\"p14\"><p:transition" + A + " p14:dur=\"" +
         std::to_string(ms(t.duration)) + "\">" + E + "</p:transition></mc:Choice><mc:Fallback><p:transition" + A +
         ">" + F + "</p:transition></mc:Fallback></mc:AlternateContent>";
}

void write_notes_slide(std::string_view notes, std::size_t n, Package& pkg) {
  const std::string num = std::to_string(n);
  std::string out(XML_DECL);
  out += "<p:notes " + std::string(PML_NAMESPACES) + "><p:cSld>";
  out += EMPTY_GROUP_HEAD;
  out += "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"Folienbildplatzhalter 1\"/><p:cNvSpPr><a:spLocks noGrp=\"1\" "
         "noRot=\"1\" noChangeAspect=\"1\"/></p:cNvSpPr><p:nvPr><p:ph type=\"sldImg\"/></p:nvPr></p:nvSpPr><p:spPr/>"
         "</p:sp><p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"Notizenplatzhalter 2\"/><p:cNvSpPr><a:spLocks "
         "noGrp=\"1\"/></p:cNvSpPr><p:nvPr><p:ph type=\"body\" idx=\"1\"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody>"
         "<a:bodyPr/><a:lstStyle/>";
  std::size_t start = 0;
  while (true) {
    const auto lf = notes.find('\n', start);
    const std::string_view piece = notes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (piece.empty()) {
      out += "<a:p><a:endParaRPr lang=\"de-DE\"/></a:p>";
    } else {
      out += "<a:p><a:r><a:rPr lang=\"de-DE\" dirty=\"0\"/><a:t>";
      append_escaped(out, piece);
      out += "</a:t></a:r></a:p>";
    }
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  out += "</p:txBody></p:sp></p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:notes>";
  const std::string part = "ppt/notesSlides/notesSlide" + num + ".xml";
  add_part(pkg, part, content_type(ct::NOTES_SLIDE), std::move(out));
  RelList rels;
  add_rel(rels, "notesMaster", "../notesMasters/notesMaster1.xml");
  add_rel(rels, "slide", "../slides/slide" + num + ".xml");
  pkg.files.emplace_back(rels_part_name(part), write_rels_part(rels));
}

std::string write_notes_master(const slidora::model::Deck& deck, Package& pkg, RelList& pres_rels) {
  std::string out(XML_DECL);
  out += "<p:notesMaster " + std::string(PML_NAMESPACES) +
         "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>";
  out += EMPTY_GROUP_HEAD;
  out += "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"Folienbildplatzhalter 1\"/><p:cNvSpPr><a:spLocks noGrp=\"1\" "
         "noRot=\"1\" noChangeAspect=\"1\"/></p:cNvSpPr><p:nvPr><p:ph type=\"sldImg\" idx=\"2\"/></p:nvPr></p:nvSpPr>"
         "<p:spPr><a:xfrm><a:off x=\"685800\" y=\"1143000\"/><a:ext cx=\"5486400\" cy=\"3086100\"/></a:xfrm>"
         "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/><a:ln w=\"12700\"><a:solidFill><a:prstClr "
         "val=\"black\"/></a:solidFill></a:ln></p:spPr></p:sp><p:sp><p:nvSpPr><p:cNvPr id=\"3\" "
         "name=\"Notizenplatzhalter 2\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr><p:ph type=\"body\" "
         "sz=\"quarter\" idx=\"3\"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"685800\" y=\"4400550\"/><a:ext "
         "cx=\"5486400\" cy=\"3600450\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr>"
         "<p:txBody><a:bodyPr vert=\"horz\" lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" "
         "rtlCol=\"0\"/><a:lstStyle/><a:p><a:r><a:rPr lang=\"de-DE\"/><a:t>Textmasterformat bearbeiten</a:t></a:r>"
         "</a:p></p:txBody></p:sp></p:spTree></p:cSld>";
  out += CLR_MAP;
  out += "<p:notesStyle><a:lvl1pPr marL=\"0\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" "
         "latinLnBrk=\"0\" hangingPunct=\"1\"><a:defRPr sz=\"1200\" kern=\"1200\"><a:solidFill><a:schemeClr "
         "val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/><a:cs "
         "typeface=\"+mn-cs\"/></a:defRPr></a:lvl1pPr></p:notesStyle></p:notesMaster>";
  const std::string part = "ppt/notesMasters/notesMaster1.xml";
  add_part(pkg, part, content_type(ct::NOTES_MASTER), std::move(out));
  add_part(pkg, "ppt/theme/theme2.xml", content_type(ct::THEME), write_theme(deck.theme));
  RelList rels;
  add_rel(rels, "theme", "../theme/theme2.xml");
  pkg.files.emplace_back(rels_part_name(part), write_rels_part(rels));
  return add_rel(pres_rels, "notesMaster", "notesMasters/notesMaster1.xml");
}

std::optional<unsigned> two_digit_field(std::string_view text, std::size_t pos) {
  if (text.size() < pos + 2) return std::nullopt;
  const char a = text[pos], b = text[pos + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return static_cast<unsigned>((a - '0') * 10 + (b - '0'));
}

std::optional<std::string> w3c_date(std::string_view raw) {
  const std::string_view t = plattform::trim(raw);
  if (t.size() < 10) return std::nullopt;
  auto number = [&](std::size_t pos, std::size_t len) -> std::optional<unsigned> {
    std::string_view f = t.substr(pos, len);
    if (f.starts_with('+')) f.remove_prefix(1);
    if (f.empty()) return std::nullopt;
    unsigned v = 0;
    for (char c : f) {
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + static_cast<unsigned>(c - '0');
    }
    return v;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day || t[4] != '-' || t[7] != '-') return std::nullopt;
  if (*year < 1000 || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  unsigned hour = 0, minute = 0, second = 0;
  if (t.size() > 10 && (t[10] == 'T' || t[10] == ' ')) {
    hour = two_digit_field(t, 11).value_or(0);
    minute = two_digit_field(t, 14).value_or(0);
    second = two_digit_field(t, 17).value_or(0);
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02uT%02u:%02u:%02uZ", *year, *month, *day, hour, minute, second);
  return std::string(buf);
}

std::pair<std::size_t, std::uint64_t> write_comment(Authors& authors, std::string& out, std::string_view author,
                                                    std::string_view date, float x, float y, std::string_view text,
                                                    std::string_view ext) {
  auto it = std::find_if(authors.begin(), authors.end(), [&](const Author& a) { return a.name == author; });
  if (it == authors.end()) {
    authors.push_back(Author{std::string(author), 0});
    it = authors.end() - 1;
  }
  const std::size_t id = static_cast<std::size_t>(it - authors.begin());
  const std::uint64_t idx = ++it->count;
  auto eighths = [](float v) {
    const double r = std::round(static_cast<double>(v) * 8.0);
    if (std::isnan(r)) return std::int64_t{0};
    return static_cast<std::int64_t>(std::clamp(r, -27273042316900.0, 27273042316900.0));
  };
  out += "<p:cm authorId=\"" + std::to_string(id) + "\"";
  if (const auto dt = w3c_date(date)) out += " dt=\"" + *dt + "\"";
  out += " idx=\"" + std::to_string(idx) + "\"><p:pos x=\"" + std::to_string(eighths(x)) + "\" y=\"" +
         std::to_string(eighths(y)) + "\"/><p:text>";
  append_escaped(out, text);
  out += "</p:text>";
  if (!ext.empty()) {
    out += "<p:extLst>";
    out += ext;
    out += "</p:extLst>";
  }
  out += "</p:cm>";
  return {id, idx};
}

void write_comments_part(const std::vector<slidora::model::Comment>& comments, std::size_t n, Authors& authors, Package& pkg) {
  std::string out(XML_DECL);
  out += "<p:cmLst " + std::string(PML_NAMESPACES) + ">";
  for (const auto& c : comments) {
    std::string ext;
    if (c.done)
      ext = "<p:ext uri=\"" + std::string(DONE_EXT_URI) + "\"><sl:done xmlns:sl=\"" + std::string(OWN_NAMESPACE) +
            "\"/></p:ext>";
    const auto [a, i] = write_comment(authors, out, c.author, c.date, c.x, c.y, c.text, ext);
    const std::string thread =
        "<p:ext uri=\"" + std::string(THREAD_EXT_URI) +
        "\"><p15:threadingInfo xmlns:p15=\"http://schemas.microsoft.com/office/powerpoint/2012/main\" "
        "timeZoneBias=\"0\"><p15:parentCm authorId=\"" +
        std::to_string(a) + "\" idx=\"" + std::to_string(i) + "\"/></p15:threadingInfo></p:ext>";
    for (const auto& r : c.replies) write_comment(authors, out, r.author, r.date, c.x, c.y, r.text, thread);
  }
  out += "</p:cmLst>";
  add_part(pkg, "ppt/comments/comment" + std::to_string(n) + ".xml", content_type(ct::COMMENTS), std::move(out));
}

std::string author_initials(std::string_view name) {
  std::string out;
  int words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < name.size() && words <= 3;) {
    std::size_t len = plattform::utf8_sequence(name, i);
    const bool valid = len != 0;
    if (!valid) len = 1;
    const char32_t c = valid ? plattform::utf8_scalar(name, i, len) : 0xFFFD;
    if (plattform::unicode_space(c)) {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      if (++words <= 3) out.append(name.substr(i, len));
    }
    i += len;
  }
  return out;
}

void write_comment_authors(const Authors& authors, Package& pkg, RelList& pres_rels) {
  if (authors.empty()) return;
  std::string out(XML_DECL);
  out += "<p:cmAuthorLst " + std::string(PML_NAMESPACES) + ">";
  for (std::size_t j = 0; j < authors.size(); ++j) {
    out += "<p:cmAuthor id=\"" + std::to_string(j) + "\" name=\"" + xml_escape(authors[j].name) + "\" initials=\"" +
           xml_escape(author_initials(authors[j].name)) + "\" lastIdx=\"" + std::to_string(authors[j].count) +
           "\" clrIdx=\"" + std::to_string(j % 8) + "\"/>";
  }
  out += "</p:cmAuthorLst>";
  add_part(pkg, "ppt/commentAuthors.xml", content_type(ct::COMMENT_AUTHORS), std::move(out));
  add_rel(pres_rels, "commentAuthors", "commentAuthors.xml");
}

void write_slide_parts(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::size_t n, Package& pkg,
                       Authors& authors) {
  std::size_t k = 1;
  for (std::size_t i = 0; i < deck.layouts.size(); ++i)
    if (deck.layouts[i].id == slide.layout) {
      k = i + 1;
      break;
    }
  const std::string num = std::to_string(n);
  PartCtx ctx(num, deck, pkg);
  ctx.text_slot = deck.text_slot(slide);
  add_rel(ctx, "slideLayout", "../slideLayouts/slideLayout" + std::to_string(k) + ".xml");
  // Room for about what this thread's slide before took: the slides of a deck are alike, and
  // growing the part by doubling copied it about twice.
  thread_local std::size_t last_size = 0;
  std::string out;
  out.reserve(std::max(last_size + last_size / 4, XML_DECL.size()));
  out += XML_DECL;
  out += "<p:sld " + std::string(PML_NAMESPACES) + " " + std::string(MC_NAMESPACES) +
         (slide.hidden ? " show=\"0\"" : "") + "><p:cSld>";
  if (slide.background) {
    out += "<p:bg><p:bgPr>";
    write_fill(ctx, out, *slide.background, 1.0f);
    out += "<a:effectLst/></p:bgPr></p:bg>";
  }
  write_sp_tree(ctx, out, slide.shapes, false);
  out += "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>";
  write_transition(slide.transition, out);
  write_timing(slide.anims, ctx, out);
  out += "</p:sld>";
  if (!blank(slide.notes)) {
    write_notes_slide(slide.notes, n, pkg);
    add_rel(ctx, "notesSlide", "../notesSlides/notesSlide" + num + ".xml");
  }
  if (!slide.comments.empty()) {
    write_comments_part(slide.comments, n, authors, pkg);
    add_rel(ctx, "comments", "../comments/comment" + num + ".xml");
  }
  const std::string part = "ppt/slides/slide" + num + ".xml";
  last_size = out.size();
  add_part(pkg, part, content_type(ct::SLIDE), std::move(out));
  pkg.files.emplace_back(rels_part_name(part), write_rels_part(ctx.rels));
}

void list_slide(std::size_t n, RelList& pres_rels, std::string& slide_ids) {
  const std::string num = std::to_string(n);
  // The slide's part is new, so no relationship to it can be listed yet: appended without the
  // search through every slide before it, which made long decks quadratic.
  pres_rels.push_back(Rel{"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide",
                          "slides/slide" + num + ".xml", false});
  number_attr(slide_ids, "<p:sldId id=\"", static_cast<std::int64_t>(255 + n));
  number_attr(slide_ids, " r:id=\"rId", static_cast<std::int64_t>(pres_rels.size()));
  slide_ids += "/>";
}

void write_slide(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::size_t n, Package& pkg, RelList& pres_rels,
                 std::string& slide_ids, Authors& authors) {
  write_slide_parts(deck, slide, n, pkg, authors);
  list_slide(n, pres_rels, slide_ids);
}

}  // namespace slidora::pptx::write
