// The import entry: the archive checks, then the presentation part with its size, theme,
// master, text style, properties, show settings, layouts, slides, sections and what is lost.
#include <algorithm>
#include <cmath>
#include <optional>

#include "plattform/cores.h"
#include "slidora/model/bounds.h"
#include "slidora/pptx/lookups.h"
#include "slidora/pptx/reader.h"

namespace slidora::pptx::read {

namespace {

// From this many slides on, helpers parse slide parts ahead of their reading.
constexpr std::size_t kSlidesForHelpers = 16;
constexpr unsigned kHelpers = 2;

constexpr std::string_view kOleSignature{"\xD0\xCF\x11\xE0", 4};

// The part's tree when it is a presentation; `broken` is set when the part is there but is no
// readable XML.
std::optional<xml::El> presentation_root(const Package& pkg, std::string_view name, bool& broken) {
  if (!pkg.part(name)) return std::nullopt;
  auto root = pkg.xml(name);
  if (!root) broken = true;
  if (root && root->name == "presentation") return root;
  return std::nullopt;
}

// The main part's name and tree: by relationship, by content type, by the usual name.
std::optional<std::pair<std::string, xml::El>> main_part(const Package& pkg, const Rels& package_rels,
                                                         bool& broken) {
  if (auto target = package_rels.first("officeDocument"))
    if (auto root = presentation_root(pkg, *target, broken)) return std::pair{*target, std::move(*root)};
  std::vector<std::string> keys;
  for (const auto* entry : main_part_candidates(pkg.overrides)) keys.push_back(entry->first);
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) {
    if (auto root = presentation_root(pkg, key, broken)) {
      auto real = pkg.index.find(key);
      return std::pair{real != pkg.index.end() ? real->second : key, std::move(*root)};
    }
  }
  if (auto root = presentation_root(pkg, "ppt/presentation.xml", broken))
    return std::pair{std::string("ppt/presentation.xml"), std::move(*root)};
  return std::nullopt;
}

// A size in EMU as points, when it is a usable size.
std::optional<float> slide_extent(const xml::El& size, std::string_view key) {
  auto v = size.num(key);
  if (!v) return std::nullopt;
  float points = static_cast<float>(*v / 12700);
  if (!std::isfinite(points) || points <= 1) return std::nullopt;
  return points;
}

std::string child_text(const xml::El& root, std::string_view name) {
  const xml::El* e = root.child(name);
  return e ? std::string(xml::trim(e->text)) : std::string();
}

void read_properties(const Package& pkg, const Rels& package_rels, slidora::model::Props& props) {
  auto root = pkg.xml(package_rels.first("core-properties").value_or("docProps/core.xml"));
  if (!root) return;
  props.title = child_text(*root, "title");
  props.author = child_text(*root, "creator");
  props.created = child_text(*root, "created");
  props.modified = child_text(*root, "modified");
}

void read_show(const Package& pkg, const Rels& rels, slidora::model::ShowSetup& show) {
  auto part = rels.first("presProps");
  if (!part) return;
  auto root = pkg.xml(*part);
  const xml::El* pr = root ? root->child("showPr") : nullptr;
  if (!pr) return;
  const std::string_view* loop = pr->attr("loop");
  show.looped = loop && (*loop == "true" || *loop == "on" || *loop == "1");
  show.kiosk = pr->child("kiosk") != nullptr;
}

void read_comment_authors(R& r, const Rels& rels) {
  auto part = rels.first("commentAuthors");
  auto root = part ? r.pkg.xml(*part) : std::nullopt;
  if (!root) return;
  for (const xml::El& a : root->children) {
    if (a.name != "cmAuthor") continue;
    const std::string_view* id = a.attr("id");
    if (!id) continue;
    const std::string_view* name = a.attr("name");
    r.comment_authors[std::string(*id)] = name ? std::string(*name) : std::string();
  }
}

// A section's name and the id of its first slide, taken from the presentation part before its
// slides are read, so that the part's tree need not stay while they are.
struct SectionStart {
  std::string name;
  std::optional<std::string> first;
};

std::vector<SectionStart> section_starts(const xml::El& root) {
  std::vector<SectionStart> out;
  const xml::El* ext_list = root.child("extLst");
  if (!ext_list) return out;
  for (const xml::El& ext : ext_list->children) {
    if (ext.name != "ext") continue;
    const xml::El* list = ext.child("sectionLst");
    if (!list) continue;
    for (const xml::El& section : list->children) {
      if (section.name != "section") continue;
      const xml::El* first = section.path({"sldIdLst", "sldId"});
      const std::string_view* id = first ? first->attr("id") : nullptr;
      const std::string_view* name = section.attr("name");
      out.push_back(SectionStart{name ? std::string(*name) : std::string(),
                                 id ? std::optional<std::string>(*id) : std::nullopt});
    }
  }
  return out;
}

void read_sections(R& r, const std::vector<SectionStart>& starts, const std::map<std::string, std::uint64_t>& slide_ids) {
  for (const SectionStart& section : starts) {
    auto slide = section.first ? slide_ids.find(*section.first) : slide_ids.end();
    if (slide == slide_ids.end()) {
      r.lose(Loss::EmptySections);
      continue;
    }
    r.deck.sections.push_back(slidora::model::Section{section.name, slide->second});
  }
}

std::uint64_t count_children(const xml::El* list, std::string_view name) {
  if (!list) return 0;
  return static_cast<std::uint64_t>(
      std::count_if(list->children.begin(), list->children.end(), [&](const xml::El& c) { return c.name == name; }));
}

}  // namespace

std::shared_ptr<const ThemeInfo> R::theme(const std::string& part) {
  if (auto it = themes.find(part); it != themes.end()) return it->second;
  auto info = std::make_shared<const ThemeInfo>(read_theme(pkg, part));
  themes.emplace(part, info);
  return info;
}

namespace {

// With `spent`, each slide's part and its relationships are released once the last entry of
// the slide list that names it has been read, so that a long deck never holds all of its
// unpacked slides beside the model it becomes.
plattform::Result<Imported> read_presentation(const Package& pkg, Package* spent,
                                              std::shared_ptr<plattform::MetafileDrawings> metafiles) {
  plattform::ReadBudget& budget = pkg.budget();
  const Rels package_rels = read_rels(pkg, "");
  bool broken = false;
  auto main = main_part(pkg, package_rels, broken);
  if (budget.over()) return tl::unexpected(budget.error());
  if (!main && broken) return tl::unexpected(failure(Failure::Damaged, "presentation.xml"));
  if (!main) return tl::unexpected(failure(Failure::NotPresentation));
  const std::string main_name = main->first;
  Rels rels = read_rels(pkg, main_name);
  // The presentation part, its relationships and the content types are read into trees and
  // maps once; on a long deck their bytes are a few hundred KB each.
  if (spent) {
    spent->release(main_name);
    spent->release(rels_part_name(main_name));
    spent->release("[Content_Types].xml");
  }
  std::optional<xml::El> main_root(std::move(main->second));
  main.reset();
  const xml::El& root = *main_root;

  R r(pkg);
  if (metafiles) r.deck.metafiles = std::move(metafiles);
  if (const xml::El* size = root.child("sldSz")) {
    if (auto w = slide_extent(*size, "cx")) r.deck.width = *w;
    if (auto h = slide_extent(*size, "cy")) r.deck.height = *h;
  }

  std::optional<std::string> master;
  if (const xml::El* masters = root.child("sldMasterIdLst")) {
    for (const xml::El& m : masters->children) {
      if (m.name != "sldMasterId") continue;
      if ((master = rel_target(rels, m))) break;
    }
  }
  if (!master) master = rels.first("slideMaster");
  const Rels master_rels = master ? read_rels(pkg, *master) : Rels{};
  std::optional<std::string> theme_part = master_rels.first("theme");
  if (!theme_part) theme_part = rels.first("theme");
  r.theme_part = theme_part.value_or("");

  read_comment_authors(r, rels);
  if (rels.first("vbaProject") || pkg.index.contains("ppt/vbaproject.bin")) r.lose(Loss::Macros);

  auto deck_theme = r.theme(r.theme_part);
  r.deck.theme = deck_theme->model_theme();

  Ctx ctx;
  ctx.colors.colors = deck_theme->colors;
  ctx.theme = deck_theme;
  std::optional<xml::El> master_root = master ? pkg.xml(*master) : std::nullopt;
  if (master_root) ctx.colors = read_color_map(ctx.colors, master_root->child("clrMap"));
  const Rels no_rels;
  ctx.rels = &no_rels;
  if (const xml::El* style = root.child("defaultTextStyle"))
    r.default_text_style = std::make_shared<const Levels>(list_style(style, ctx));

  read_properties(pkg, package_rels, r.deck.props);
  read_show(pkg, rels, r.deck.show);

  if (master_root)
    if (const xml::El* layouts = master_root->child("sldLayoutIdLst"))
      for (const xml::El& l : layouts->children)
        if (l.name == "sldLayoutId")
          if (auto target = rel_target(master_rels, l)) read_layout(r, *target);

  const std::vector<SectionStart> sections = section_starts(root);
  r.lose(Loss::CustomShows, count_children(root.child("custShowLst"), "custShow"));
  r.lose(Loss::EmbeddedFonts, count_children(root.child("embeddedFontLst"), "embeddedFont"));
  std::map<std::string, std::uint64_t> slide_ids;
  if (const xml::El* list = root.child("sldIdLst")) {
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(list->children.size());
    std::uint64_t entries = 0;
    for (const xml::El& s : list->children) {
      if (s.name != "sldId") continue;
      ++entries;
      if (auto target = rel_target(rels, s)) {
        const std::string_view* id = s.attr("id");
        pairs.emplace_back(*target, id ? std::string(*id) : std::string());
      }
    }
    r.lose(Loss::DamagedParts, entries - pairs.size());
    // What the slides need of the presentation part is in `pairs` and `sections` now.
    rels.by_id.clear();
    main_root.reset();
    // Counted by the name in lower case, as parts are also found in another case.
    auto key = [](std::string name) {
      for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      return name;
    };
    // Whether each entry is the last that names its part; the map of names is gone before
    // the slides are read.
    std::vector<bool> last_use(pairs.size(), false);
    if (spent) {
      std::map<std::string, std::size_t> last;
      for (std::size_t i = 0; i < pairs.size(); ++i) last[key(pairs[i].first)] = i;
      for (const auto& [name, i] : last) last_use[i] = true;
    }
    r.deck.slides.reserve(pairs.size());
    // A long deck has its slides and their relationships parsed on helper threads while the
    // slides before them are read.
    std::optional<PartsAhead> ahead;
    // Only cores the process may run on count: pinned to one, helpers would take turns with
    // the reading that waits for them.
    if (const unsigned cores = plattform::usable_cores(); pairs.size() >= kSlidesForHelpers && cores > 1) {
      std::vector<std::string> names;
      names.reserve(pairs.size() * 2);
      for (const auto& entry : pairs) {
        names.push_back(entry.first);
        names.push_back(rels_part_name(entry.first));
      }
      ahead.emplace(pkg, names, std::min(cores - 1, kHelpers));
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto& [target, id] = pairs[i];
      if (budget.over()) return tl::unexpected(budget.error());
      r.deck.slides.push_back(read_slide(r, target));
      if (!sections.empty()) slide_ids[id] = r.deck.slides.back().id;
      if (spent && last_use[i]) {
        spent->release(target);
        spent->release(rels_part_name(target));
      }
    }
  }

  read_sections(r, sections, slide_ids);
  // Parts are inflated as they are read: those no reader asked for are tried now, so that a
  // damaged one counts whether or not it was needed.
  pkg.check_unread();
  r.lose(Loss::DamagedParts, pkg.skipped);

  if (r.deck.layouts.empty()) {
    slidora::model::Layout blank;
    blank.id = r.fresh_id();
    blank.name = "Leer";
    blank.background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255})}};
    for (slidora::model::Slide& s : r.deck.slides) s.layout = blank.id;
    r.deck.layouts.push_back(std::move(blank));
  }
  if (budget.over()) return tl::unexpected(budget.error());

  Imported out;
  out.deck = std::move(r.deck);
  for (const auto& [kind, n] : r.losses) out.losses.emplace_back(kind, n);
  out.undrawn = std::move(r.undrawn);
  out.undrawn_media = std::move(r.undrawn_media);
  return out;
}

}  // namespace

plattform::Result<Imported> read_presentation(const Package& pkg) { return read_presentation(pkg, nullptr, nullptr); }

plattform::Result<Imported> read_package(std::string_view bytes, const ReadOptions& options) {
  if (bytes.starts_with(kOleSignature)) return tl::unexpected(failure(Failure::EncryptedOrLegacy));
  return plattform::guarded_read([&]() -> plattform::Result<Imported> {
    plattform::ReadBudget budget(options.budget);
    auto pkg = Package::open(bytes, budget, options.package);
    if (!pkg) return tl::unexpected(pkg.error());
    auto read = read_presentation(*pkg, &*pkg, options.metafiles);
    if (read) slidora::model::clamp_geometry(read->deck);
    return read;
  });
}

plattform::Result<Imported> read_package_file(const std::filesystem::path& path, const ReadOptions& options) {
  auto file = plattform::FileReader::open(path);
  if (!file) return tl::unexpected(file.error());
  return read_package_file(std::move(*file), options);
}

plattform::Result<Imported> read_package_file(plattform::FileReader file, const ReadOptions& options) {
  char start[kOleSignature.size()] = {};
  auto got = file.read_at(0, start);
  if (!got) return tl::unexpected(got.error());
  if (std::string_view(start, *got) == kOleSignature) return tl::unexpected(failure(Failure::EncryptedOrLegacy));
  return plattform::guarded_read([&]() -> plattform::Result<Imported> {
    plattform::ReadBudget budget(options.budget);
    auto pkg = Package::open_file(std::move(file), budget, options.package);
    if (!pkg) return tl::unexpected(pkg.error());
    auto read = read_presentation(*pkg, &*pkg, options.metafiles);
    if (read) slidora::model::clamp_geometry(read->deck);
    return read;
  });
}

}  // namespace slidora::pptx::read
