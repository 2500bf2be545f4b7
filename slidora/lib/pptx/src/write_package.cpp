// The presentation part, the property parts, the content types and the archive.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "plattform/files.h"
#include "plattform/zip/archive.h"
#include "slidora/pptx/write.h"
#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

std::int64_t slide_extent(float points) {
  if (std::isnan(points)) return 914400;
  const double v = std::round(static_cast<double>(points) * 12700.0);
  return static_cast<std::int64_t>(std::clamp(v, 914400.0, 51206400.0));
}

std::string section_id(std::size_t k) {
  char buf[64];  // room for the widest index, though sections number far fewer
  std::snprintf(buf, sizeof buf, "{%08zX-0000-4000-8000-%012zX}", k, k);
  return buf;
}

// Decks from this many slides on are written on several threads, by at most this many.
constexpr std::size_t kAheadFrom = 8;
constexpr unsigned kAheadThreads = 12;

bool stored(std::string_view name) {
  if (!name.starts_with("ppt/media/")) return false;
  for (std::string_view ext : {".bmp", ".emf", ".wmf", ".svg"})
    if (name.ends_with(ext)) return false;
  return true;
}

// Slides written ahead on several threads, each into a package of its own. A slide keeps
// its parts only when it needed nothing that the slides before it leave behind: no media
// part (pictures, clips, the poster), no chart, no slide-number field, no comment. Those are
// written in order by the caller, so the package is the same as from one thread.
std::vector<std::optional<Package>> slides_ahead(const slidora::model::Deck& deck) {
  const std::size_t count = deck.slides.size();
  std::vector<std::optional<Package>> out(count);
  const unsigned cores = std::thread::hardware_concurrency();
  if (count < kAheadFrom || cores < 2) return out;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      const slidora::model::Slide& slide = deck.slides[i];
      if (!slide.comments.empty()) continue;
      try {
        Package own;
        Authors none;
        write_slide_parts(deck, slide, i + 1, own, none);
        if (own.media_parts.empty() && own.defaults.empty() && own.chart_count == 0 && own.field_count == 0)
          out[i] = std::move(own);
      } catch (...) {  // out of memory: the caller writes this slide itself
      }
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min<std::size_t>(std::min(cores, kAheadThreads) - 1, count - 1);
  helpers.reserve(wanted);  // no allocation between starting threads: each is joined below
  for (std::size_t t = 0; t < wanted; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers; this thread does the rest
    }
  }
  work();
  for (std::thread& t : helpers) t.join();
  return out;
}

// Packages whose deflated parts hold this much are deflated on helper threads, in archive
// order, while this thread writes those done; by at most this many threads in all.
constexpr std::size_t kPackFrom = std::size_t{1} << 20;
constexpr unsigned kPackThreads = 12;

// The parts of a package deflated ahead of the archive as its writer deflates them
// (`Packer::whole`), so the archive keeps its bytes. Helpers take the parts in order; the
// writing thread takes the next one itself while the one it waits for is not done.
class PackAhead {
 public:
  PackAhead(Package& pkg, std::vector<std::size_t> parts)
      : pkg_(pkg), parts_(std::move(parts)), done_(parts_.size()), ready_(new std::atomic<bool>[parts_.size()]) {
    for (std::size_t k = 0; k < parts_.size(); ++k) ready_[k].store(false, std::memory_order_relaxed);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min<std::size_t>(std::min(cores, kPackThreads) - 1, parts_.size());
    helpers_.reserve(wanted);  // no allocation between starting threads: each is joined below
    for (std::size_t t = 0; t < wanted; ++t) {
      try {
        helpers_.emplace_back([this] {
          while (pack_next()) {
          }
        });
      } catch (const std::system_error&) {
        break;  // fewer helpers; the writing thread packs the rest
      }
    }
  }
  PackAhead(const PackAhead&) = delete;
  PackAhead& operator=(const PackAhead&) = delete;
  ~PackAhead() {
    next_.store(parts_.size());  // given up: helpers stop after the part they pack
    for (std::thread& t : helpers_) t.join();
  }

  // Whether pkg.files[index] is the next packed part.
  bool packs(std::size_t index) const { return taken_ < parts_.size() && parts_[taken_] == index; }
  // The next packed part in order, once it is done.
  plattform::zip::Packer take() {
    const std::size_t k = taken_++;
    while (!ready_[k].load(std::memory_order_acquire)) {
      if (!pack_next()) ready_[k].wait(false, std::memory_order_acquire);
    }
    return std::move(*done_[k]);
  }

 private:
  bool pack_next() {
    const std::size_t k = next_.fetch_add(1, std::memory_order_relaxed);
    if (k >= parts_.size()) return false;
    std::string& bytes = pkg_.files[parts_[k]].second;
    done_[k] = plattform::zip::Packer::whole(bytes);
    std::string().swap(bytes);
    ready_[k].store(true, std::memory_order_release);
    ready_[k].notify_one();
    return true;
  }

  Package& pkg_;
  const std::vector<std::size_t> parts_;  // indices into pkg_.files, ascending
  std::vector<std::optional<plattform::zip::Packer>> done_;
  std::unique_ptr<std::atomic<bool>[]> ready_;
  std::atomic<std::size_t> next_{0};
  std::size_t taken_ = 0;  // of the writing thread only
  std::vector<std::thread> helpers_;
};

}  // namespace

void write_presentation_part(const slidora::model::Deck& deck, Package& pkg, RelList& pres_rels, std::string_view slide_ids,
                             const std::optional<std::string>& notes_master_rel) {
  std::string out(XML_DECL);
  out += "<p:presentation " + std::string(PML_NAMESPACES) +
         " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>";
  if (notes_master_rel)
    out += "<p:notesMasterIdLst><p:notesMasterId r:id=\"" + *notes_master_rel + "\"/></p:notesMasterIdLst>";
  if (!deck.slides.empty()) {
    out += "<p:sldIdLst>";
    out += slide_ids;
    out += "</p:sldIdLst>";
  }
  out += "<p:sldSz cx=\"" + std::to_string(slide_extent(deck.width)) + "\" cy=\"" +
         std::to_string(slide_extent(deck.height)) +
         "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle><a:defPPr><a:defRPr "
         "lang=\"de-DE\"/></a:defPPr>";
  for (int level = 1; level <= 9; ++level) text_style_level(out, level, (level - 1) * 457200ll, 0, {}, 1800);
  out += "</p:defaultTextStyle>";
  const auto ranges = deck.section_ranges();
  if (!ranges.empty()) {
    struct Named {
      std::string name;
      std::size_t first, end;
    };
    std::vector<Named> sections;
    if (ranges.front().first != 0) sections.push_back(Named{"Standardabschnitt", 0, ranges.front().first});
    for (const auto& r : ranges)
      sections.push_back(Named{r.section < deck.sections.size() ? deck.sections[r.section].name : std::string(),
                               r.first, r.end});
    out += "<p:extLst><p:ext uri=\"{521415D9-36F7-43E2-AB2F-B90AF26B5E84}\"><p14:sectionLst "
           "xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\">";
    for (std::size_t k = 0; k < sections.size(); ++k) {
      out += "<p14:section name=\"" + xml_escape(sections[k].name) + "\" id=\"" + section_id(k + 1) +
             "\"><p14:sldIdLst>";
      for (std::size_t i = sections[k].first; i < sections[k].end; ++i)
        out += "<p14:sldId id=\"" + std::to_string(256 + i) + "\"/>";
      out += "</p14:sldIdLst></p14:section>";
    }
    out += "</p14:sectionLst></p:ext></p:extLst>";
  }
  out += "</p:presentation>";
  const std::string part = "ppt/presentation.xml";
  add_part(pkg, part, content_type(ct::PRESENTATION), std::move(out));
  pkg.files.emplace_back(rels_part_name(part), write_rels_part(pres_rels));
}

void write_document_properties(const slidora::model::Deck& deck, Package& pkg) {
  std::string pres(XML_DECL);
  pres += "<p:presentationPr " + std::string(PML_NAMESPACES) + ">";
  if (deck.show.looped || deck.show.kiosk) {
    pres += std::string("<p:showPr") + (deck.show.looped ? " loop=\"1\"" : "") + " showNarration=\"1\">" +
            (deck.show.kiosk ? "<p:kiosk/>" : "<p:present/>") + "<p:sldAll/></p:showPr>";
  }
  pres += "</p:presentationPr>";
  add_part(pkg, "ppt/presProps.xml", content_type(ct::PRES_PROPS), std::move(pres));

  add_part(pkg, "ppt/viewProps.xml", content_type(ct::VIEW_PROPS),
           std::string(XML_DECL) + "<p:viewPr " + std::string(PML_NAMESPACES) +
               "><p:gridSpacing cx=\"76200\" cy=\"76200\"/></p:viewPr>");
  add_part(pkg, "ppt/tableStyles.xml", content_type(ct::TABLE_STYLES),
           std::string(XML_DECL) +
               "<a:tblStyleLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
               "def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>");

  std::string core(XML_DECL);
  core += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
          "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  const std::string author = xml_escape(deck.props.author);
  core += "<dc:title>" + xml_escape(deck.title()) + "</dc:title><dc:creator>" + author +
          "</dc:creator><cp:lastModifiedBy>" + author + "</cp:lastModifiedBy><cp:revision>1</cp:revision>";
  for (const auto& [name, text] : {std::pair<std::string_view, const std::string&>{"created", deck.props.created},
                                   std::pair<std::string_view, const std::string&>{"modified", deck.props.modified}}) {
    if (const auto date = w3c_date(text))
      core += "<dcterms:" + std::string(name) + " xsi:type=\"dcterms:W3CDTF\">" + *date + "</dcterms:" +
              std::string(name) + ">";
  }
  core += "</cp:coreProperties>";
  add_part(pkg, "docProps/core.xml", std::string(ct::CORE_PROPS), std::move(core));

  const auto notes = std::count_if(deck.slides.begin(), deck.slides.end(), [](const auto& s) { return !blank(s.notes); });
  const auto hidden = std::count_if(deck.slides.begin(), deck.slides.end(), [](const auto& s) { return s.hidden; });
  std::string app(XML_DECL);
  app += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"><TotalTime>0</TotalTime>"
         "<Application>Zelmar Orbela Slidora</Application><PresentationFormat>Benutzerdefiniert</PresentationFormat>"
         "<Slides>" +
         std::to_string(deck.slides.size()) + "</Slides><Notes>" + std::to_string(notes) + "</Notes><HiddenSlides>" +
         std::to_string(hidden) +
         "</HiddenSlides><MMClips>0</MMClips><ScaleCrop>false</ScaleCrop><LinksUpToDate>false</LinksUpToDate>"
         "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>16.0000</AppVersion>"
         "</Properties>";
  add_part(pkg, "docProps/app.xml", content_type(ct::APP_PROPS), std::move(app));
}

Package build_package(const slidora::model::Deck& deck) {
  Package pkg;
  RelList pres_rels;
  add_rel(pres_rels, "slideMaster", "slideMasters/slideMaster1.xml");
  write_layouts_and_master(deck, pkg);
  std::string slide_ids;
  Authors authors;
  std::vector<std::optional<Package>> ahead = slides_ahead(deck);
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    if (ahead[i]) {
      Package& own = *ahead[i];
      for (auto& o : own.overrides) pkg.overrides.push_back(std::move(o));
      for (auto& f : own.files) pkg.files.push_back(std::move(f));
      ahead[i].reset();
    } else {
      write_slide_parts(deck, deck.slides[i], i + 1, pkg, authors);
    }
    list_slide(i + 1, pres_rels, slide_ids);
  }
  std::optional<std::string> notes_rel;
  if (std::any_of(deck.slides.begin(), deck.slides.end(), [](const auto& s) { return !blank(s.notes); }))
    notes_rel = write_notes_master(deck, pkg, pres_rels);
  write_comment_authors(authors, pkg, pres_rels);
  for (std::string_view type : {"presProps", "viewProps"}) add_rel(pres_rels, type, std::string(type) + ".xml");
  add_rel(pres_rels, "theme", "theme/theme1.xml");
  add_rel(pres_rels, "tableStyles", "tableStyles.xml");
  write_presentation_part(deck, pkg, pres_rels, slide_ids, notes_rel);
  write_document_properties(deck, pkg);

  RelList package_rels;
  add_rel(package_rels, "officeDocument", "ppt/presentation.xml");
  add_rel(package_rels, "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
          "docProps/core.xml");
  add_rel(package_rels, "extended-properties", "docProps/app.xml");
  pkg.files.insert(pkg.files.begin(), {"_rels/.rels", write_rels_part(package_rels)});
  return pkg;
}

std::string content_types(const Package& pkg) {
  std::string out(XML_DECL);
  out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/>";
  for (const auto& [ext, type] : pkg.defaults) {
    if (ext == "xml" || ext == "rels") continue;
    out += "<Default Extension=\"" + xml_escape(ext) + "\" ContentType=\"" + xml_escape(type) + "\"/>";
  }
  for (const auto& [name, type] : pkg.overrides)
    out += "<Override PartName=\"" + xml_escape(name) + "\" ContentType=\"" + type + "\"/>";
  out += "</Types>";
  return out;
}

plattform::Result<std::string> write_package(const slidora::model::Deck& deck) {
  Package pkg = build_package(deck);
  auto zip = plattform::zip::Writer::create();
  if (!zip) return tl::unexpected(zip.error());
  if (auto r = zip->add("[Content_Types].xml", content_types(pkg)); !r) return tl::unexpected(r.error());
  std::vector<std::size_t> deflated;
  std::size_t deflated_bytes = 0;
  for (std::size_t i = 0; i < pkg.files.size(); ++i) {
    const auto& [name, bytes] = pkg.files[i];
    if (stored(name) || pkg.media_bytes.contains(name)) continue;
    deflated.push_back(i);
    deflated_bytes += bytes.size();
  }
  std::optional<PackAhead> ahead;
  if (deflated_bytes >= kPackFrom && std::thread::hardware_concurrency() >= 2) ahead.emplace(pkg, std::move(deflated));
  for (std::size_t i = 0; i < pkg.files.size(); ++i) {
    auto& [name, bytes] = pkg.files[i];
    const auto method = stored(name) ? plattform::zip::Method::Store : plattform::zip::Method::Deflate;
    // A part left out would make a package that opens wrong; better no package at all.
    const auto media = pkg.media_bytes.find(name);
    auto r = media != pkg.media_bytes.end() ? zip->add(name, media->second, method)
             : ahead && ahead->packs(i)     ? zip->add(name, ahead->take())
                                            : zip->add(name, std::move(bytes), method);
    if (!r) return tl::unexpected(r.error());
  }
  ahead.reset();
  auto bytes = zip->finish();
  if (!bytes) return tl::unexpected(bytes.error());
  if (bytes->empty()) return plattform::fail_keyed(plattform::ErrorKind::Io, "the presentation archive came out empty");
  return bytes;
}

plattform::Result<void> write_file(const slidora::model::Deck& deck, const std::filesystem::path& target) {
  auto where = plattform::write_target(target);
  if (!where) return tl::unexpected(where.error());
  auto bytes = write_package(deck);
  if (!bytes) return tl::unexpected(bytes.error());
  return plattform::atomic_write(*where, *bytes);
}

}  // namespace slidora::pptx::write
