// The archive unpacked within its caps and the import's budget, the content types, part
// lookup by name, relationships and the import's failures and loss labels.
#include "slidora/pptx/package.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <exception>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "plattform/utf8.h"

namespace slidora::pptx::read {

namespace {

// ASCII letters only, as part names are compared regardless of case.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view strip_slashes(std::string_view s) {
  while (s.starts_with('/')) s.remove_prefix(1);
  return s;
}

// Parts the readers parse, by their name in lower case; everything else waits until it is used.
bool is_xml_part(std::string_view lowered) { return lowered.ends_with(".xml") || lowered.ends_with(".rels"); }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view s) {
  std::string bytes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    int hi = 0, lo = 0;
    if (s[i] == '%' && i + 2 < s.size() + 0 && (hi = hex_value(s[i + 1])) >= 0 && (lo = hex_value(s[i + 2])) >= 0) {
      bytes += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      bytes += s[i];
    }
  }
  std::string text;
  for (std::size_t pos = 0; pos < bytes.size();) plattform::append_utf8(text, plattform::next_char(bytes, pos));
  return text;
}

// The number of an id's digits, for ordering ids; no digits or too many sort last.
std::uint64_t id_number(std::string_view id) {
  std::string digits;
  for (char c : id)
    if (c >= '0' && c <= '9') digits += c;
  std::uint64_t n = 0;
  if (digits.empty()) return std::numeric_limits<std::uint64_t>::max();
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::numeric_limits<std::uint64_t>::max();
  return n;
}

constexpr std::string_view kLossLabels[kLossCount] = {
    "Charts",
    "SmartArt graphics",
    "embedded objects",
    "videos and audio",
    "ink drawings",
    "Equations",
    "WordArt",
    "effects such as glow, 3-D or picture corrections",
    "Table Formats",
    "animations such as motion paths and triggers",
    "Slide Transitions",
    "comments",
    "actions and links to slides",
    "fields such as the date",
    "empty sections",
    "custom shows",
    "embedded fonts",
    "damaged or oversized parts of the file",
    "pictures in EMF or WMF format",
    "macros",
};

constexpr std::string_view kNotPresentation = "Die Datei ist keine PowerPoint-Präsentation.";
constexpr std::string_view kEncryptedOrLegacy =
    "Die Datei ist verschlüsselt oder im alten PowerPoint-Format (.ppt). Speichern Sie sie in PowerPoint "
    "ohne Kennwort als .pptx und öffnen Sie sie dann erneut.";
constexpr std::string_view kDamaged = "Die PowerPoint-Datei ist beschädigt ({}).";
constexpr std::string_view kTruncated = "Die PowerPoint-Datei ist beschädigt und lässt sich nicht vollständig lesen.";

constexpr std::string_view kNotPresentationKey = "The file is not a PowerPoint presentation.";
constexpr std::string_view kEncryptedOrLegacyKey =
    "The file is encrypted or in the old PowerPoint format (.ppt). Save it in PowerPoint without a password as "
    ".pptx, then open it again.";
constexpr std::string_view kDamagedKey = "The PowerPoint file is damaged ({}).";
constexpr std::string_view kTruncatedKey = "The PowerPoint file is damaged and cannot be read in full.";

// The local header signature every ZIP archive starts with.
constexpr std::string_view kZipStart{"PK\x03\x04", 4};

}  // namespace

plattform::Result<Package> Package::open(std::string_view bytes, plattform::ReadBudget& budget,
                                         PackageLimits limits) {
  // The caps below and the budget bound what comes out; the archive reader's own total only
  // has to stay out of their way.
  auto zip = plattform::zip::Reader::open(bytes, plattform::zip::Limits{std::numeric_limits<std::uint64_t>::max()});
  if (!zip) return tl::unexpected(failure(bytes.starts_with(kZipStart) ? Failure::Truncated : Failure::NotPresentation));
  return unpack(std::move(*zip), budget, limits);
}

plattform::Result<Package> Package::open_file(plattform::FileReader file, plattform::ReadBudget& budget,
                                              PackageLimits limits) {
  char start[kZipStart.size()] = {};
  auto got = file.read_at(0, start);
  if (!got) return tl::unexpected(got.error());
  const bool zip_start = std::string_view(start, *got) == kZipStart;
  auto zip = plattform::zip::Reader::open_file(std::move(file),
                                               plattform::zip::Limits{std::numeric_limits<std::uint64_t>::max()});
  if (!zip) return tl::unexpected(failure(zip_start ? Failure::Truncated : Failure::NotPresentation));
  return unpack(std::move(*zip), budget, limits);
}

plattform::Result<Package> Package::unpack(plattform::zip::Reader zip, plattform::ReadBudget& budget,
                                           PackageLimits limits) {
  Package pkg(std::move(zip), budget, limits);
  const auto& names = pkg.zip_.names();
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& raw = names[i];
    if (raw.ends_with('/') || raw.ends_with('\\')) continue;
    std::string name(strip_slashes(raw));
    std::string lowered = lower(name);
    if (!budget.elements(1) || !budget.bytes(name.size() * 2 + 64)) return tl::unexpected(budget.error());
    auto declared = pkg.zip_.declared_size(i);
    if (!declared) {
      ++pkg.skipped;
      continue;
    }
    if (*declared > limits.entry) {
      ++pkg.skipped;
      continue;
    }
    if (total + *declared > limits.total) {
      pkg.skipped += names.size() - i;
      break;
    }
    if (!is_xml_part(lowered)) {
      pkg.binary_[name] = i;
      pkg.index[std::move(lowered)] = name;
      continue;
    }
    // The archive gives out exactly the declared size or fails the entry, so the declared size
    // is what inflating it would charge. Never more than the budget has left: a part that
    // inflates past it ends the import.
    if (!budget.bytes(*declared)) return tl::unexpected(budget.error());
    total += *declared;
    pkg.index[std::move(lowered)] = name;
    pkg.binary_.erase(name);
    pkg.parts.erase(name);
    pkg.deferred_[name] = i;
  }

  if (auto types = pkg.xml("[Content_Types].xml")) {
    for (const xml::El& c : types->children) {
      const std::string_view* type = c.attr("ContentType");
      if (!type) continue;
      if (c.name == "Default") {
        const std::string_view* ext = c.attr("Extension");
        pkg.defaults[lower(ext ? *ext : "")] = *type;
      } else if (c.name == "Override") {
        const std::string_view* part = c.attr("PartName");
        pkg.overrides[lower(strip_slashes(part ? *part : ""))] = *type;
      }
    }
  }
  if (budget.over()) return tl::unexpected(budget.error());
  return pkg;
}

const std::string* Package::part(std::string_view name) const {
  std::lock_guard lock(*lock_);
  return part_locked(name);
}

const std::string* Package::part_locked(std::string_view name) const {
  if (auto it = parts.find(name); it != parts.end()) return &it->second;
  if (auto it = deferred_.find(name); it != deferred_.end()) return inflate(deferred_, it);
  if (auto it = taken_.find(name); it != taken_.end()) return inflate(taken_, it);
  if (auto l = index.find(lower(name)); l != index.end()) {
    if (auto p = parts.find(l->second); p != parts.end()) return &p->second;
    if (auto d = deferred_.find(l->second); d != deferred_.end()) return inflate(deferred_, d);
    if (auto t = taken_.find(l->second); t != taken_.end()) return inflate(taken_, t);
  }
  return nullptr;
}

NameMap<std::size_t>::iterator Package::deferred_locked(std::string_view name) const {
  if (parts.contains(name)) return deferred_.end();
  if (auto it = deferred_.find(name); it != deferred_.end()) return it;
  if (taken_.contains(name)) return deferred_.end();
  if (auto l = index.find(lower(name)); l != index.end() && !parts.contains(l->second)) return deferred_.find(l->second);
  return deferred_.end();
}

const std::string* Package::inflate(NameMap<std::size_t>& from, NameMap<std::size_t>::iterator at) const {
  auto data = zip_.read(at->second, limits_.entry);
  std::string name = at->first;
  from.erase(at);
  if (!data) {
    // Absent from now on, as if it had been refused when the package was opened. Its name
    // stays in the index, which the reading thread reads while helpers inflate.
    ++skipped;
    return nullptr;
  }
  return &parts.emplace(std::move(name), std::move(*data)).first->second;
}

std::optional<std::string> Package::real_name(std::string_view name) const {
  std::lock_guard lock(*lock_);
  if (parts.contains(name) || deferred_.contains(name) || taken_.contains(name)) return std::string(name);
  if (auto l = index.find(lower(name)); l != index.end())
    if (parts.contains(l->second) || deferred_.contains(l->second) || taken_.contains(l->second)) return l->second;
  return std::nullopt;
}

void Package::check_unread() const {
  std::lock_guard lock(*lock_);
  while (!deferred_.empty()) {
    auto it = deferred_.begin();
    const std::string name = it->first;
    if (inflate(deferred_, it)) parts.erase(name);
  }
}

void Package::release(std::string_view name) {
  std::optional<std::string> spelled;  // the archive's spelling when `name` differs from it
  std::unique_lock lock(*lock_);
  auto holds = [&](std::string_view n) { return parts.contains(n) || deferred_.contains(n) || taken_.contains(n); };
  std::string_view real = name;
  if (!holds(name)) {
    auto l = index.find(lower(name));
    if (l == index.end() || !holds(l->second)) return;
    real = spelled.emplace(l->second);
  }
  if (ahead_) {
    // Unlocked: a helper may be inflating this part and must finish first; the stores are
    // looked at again below.
    if (!spelled) spelled.emplace(name);
    lock.unlock();
    ahead_->forget(*spelled);
    lock.lock();
  }
  const std::string lowered = lower(real);
  // The lower-case entry goes with the part it names, not with another spelling's.
  if (auto l = index.find(lowered); l != index.end() && l->second == real) index.erase(l);
  // A part lies in one of the three stores at a time.
  if (auto p = parts.find(real); p != parts.end()) parts.erase(p);
  else if (auto d = deferred_.find(real); d != deferred_.end()) deferred_.erase(d);
  else if (auto t = taken_.find(real); t != taken_.end()) taken_.erase(t);
  // Nothing asks for the type of a part that is gone; a long deck has one override a slide.
  if (auto o = overrides.find(lowered); o != overrides.end()) overrides.erase(o);
}

plattform::Result<std::optional<std::string>> Package::media(std::string_view name) const {
  auto it = binary_.find(name);
  if (it == binary_.end())
    if (auto l = index.find(lower(name)); l != index.end()) it = binary_.find(l->second);
  if (it == binary_.end()) {
    const std::string* p = part(name);
    return p ? std::optional<std::string>(*p) : std::nullopt;
  }
  const std::uint64_t left = budget_->limits().bytes - std::min(budget_->limits().bytes, budget_->bytes_taken());
  std::unique_lock lock(*lock_);
  auto data = zip_.read(it->second, std::min(limits_.picture, left));
  lock.unlock();
  if (!data) return tl::unexpected(data.error());
  if (!budget_->bytes(data->size())) return tl::unexpected(budget_->error());
  return std::optional<std::string>(std::move(*data));
}

std::optional<xml::El> Package::xml(std::string_view name) const {
  if (!ahead_) {
    // A part not inflated yet is inflated into the store of its tree, not kept beside it: a
    // long deck's slides are each read once and then released.
    std::unique_lock lock(*lock_);
    if (auto at = deferred_locked(name); at != deferred_.end()) {
      auto data = zip_.read(at->second, limits_.entry);
      if (!data) {
        // Absent from now on, as when part() fails to inflate it.
        ++skipped;
        deferred_.erase(at);
        return std::nullopt;
      }
      taken_.insert(deferred_.extract(at));
      lock.unlock();
      return xml::parse_owned(std::move(*data), budget_);
    }
  }
  const std::string* bytes = part(name);
  if (!bytes) return std::nullopt;
  if (ahead_)
    if (auto made = ahead_->take(real_name(name).value_or(std::string())); made && made->tree && !budget_->over()) {
      // Every charge the parse would have made here fits when their sums do.
      const plattform::ReadLimits& caps = budget_->limits();
      if (made->elements <= caps.elements - std::min(caps.elements, budget_->elements_taken()) &&
          made->bytes <= caps.bytes - std::min(caps.bytes, budget_->bytes_taken())) {
        budget_->elements(made->elements);
        budget_->bytes(made->bytes);
        return std::move(made->tree);
      }
    }
  return xml::parse(*bytes, budget_);
}

namespace {

// How far the helpers may be ahead of the reading, in parts, and what one part may charge its
// own budget there: together they bound what the helpers hold. A larger part is parsed where
// it is read.
constexpr std::size_t kPartsAhead = 8;
constexpr std::uint64_t kBytesAhead = std::uint64_t{16} << 20;

}  // namespace

struct PartsAhead::Shared {
  enum class State : std::uint8_t { Waiting, Parsing, Done, Taken };
  struct Job {
    std::string name;  // as the package keeps it
    State state = State::Waiting;
    std::unique_ptr<Made> made;  // apart: a long deck has thousands of jobs, few of them done at once
  };
  std::vector<Job> jobs;
  std::unordered_map<std::string, std::size_t> by_name;
  const Package* pkg = nullptr;
  plattform::ReadLimits limits;
  std::mutex m;
  std::condition_variable more;  // for the helpers: room ahead, or stop
  std::condition_variable done;  // for the reader: a job it waits for is done
  std::size_t next = 0;     // the next job a helper starts
  std::size_t reached = 0;  // the jobs before this one were asked for
  unsigned idle = 0;        // helpers waiting for room
  bool waiting = false;     // the reader waits for a job
  bool stop = false;
  std::vector<std::thread> helpers;

  void work() {
    std::unique_lock lock(m);
    for (;;) {
      ++idle;
      more.wait(lock, [&] { return stop || (next < jobs.size() && next < reached + kPartsAhead); });
      --idle;
      if (stop) return;
      Job& job = jobs[next++];
      if (job.state != State::Waiting) continue;
      job.state = State::Parsing;
      lock.unlock();
      Made made;
      try {
        plattform::ReadBudget own(limits);
        // Inflated here too; the reading thread waits for that as for the parse.
        if (const std::string* bytes = pkg->part(job.name)) made.tree = xml::parse(*bytes, &own);
        if (own.over()) made.tree.reset();
        made.elements = own.elements_taken();
        made.bytes = own.bytes_taken();
      } catch (const std::exception&) {
        made.tree.reset();  // parsed where it is read, which meets the failure itself
      }
      lock.lock();
      job.made = std::make_unique<Made>(std::move(made));
      job.state = State::Done;
      if (waiting) done.notify_all();
    }
  }

  // The job of that part once no helper is working on it; nothing when there is none.
  Job* settle(std::unique_lock<std::mutex>& lock, const std::string& name) {
    auto it = by_name.find(name);
    if (it == by_name.end()) return nullptr;
    Job& job = jobs[it->second];
    if (it->second + 1 > reached) {
      reached = it->second + 1;
      // Woken once half the room ahead is free, not at every part.
      if (idle > 0 && next < jobs.size() && next <= reached + kPartsAhead / 2) more.notify_all();
    }
    if (job.state == State::Parsing) {
      waiting = true;
      done.wait(lock, [&] { return job.state != State::Parsing; });
      waiting = false;
    }
    return &job;
  }
};

PartsAhead::PartsAhead(const Package& pkg, const std::vector<std::string>& names, unsigned helpers)
    : pkg_(pkg), shared_(std::make_unique<Shared>()) {
  Shared& s = *shared_;
  const plattform::ReadLimits& caps = pkg.budget().limits();
  s.limits = plattform::ReadLimits{std::min(caps.bytes, kBytesAhead), caps.elements};
  s.pkg = &pkg;
  s.jobs.reserve(names.size());
  s.by_name.reserve(names.size());
  for (const std::string& name : names)
    if (auto real = pkg.real_name(name); real && s.by_name.emplace(*real, s.jobs.size()).second)
      s.jobs.push_back(Shared::Job{std::move(*real), Shared::State::Waiting, nullptr});
  pkg.ahead_ = this;
  s.helpers.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) s.helpers.emplace_back([&s] { s.work(); });
}

PartsAhead::~PartsAhead() {
  {
    std::lock_guard lock(shared_->m);
    shared_->stop = true;
  }
  shared_->more.notify_all();
  for (std::thread& t : shared_->helpers) t.join();
  pkg_.ahead_ = nullptr;
}

std::optional<PartsAhead::Made> PartsAhead::take(const std::string& name) {
  std::unique_lock lock(shared_->m);
  Shared::Job* job = shared_->settle(lock, name);
  if (!job) return std::nullopt;
  const bool done = job->state == Shared::State::Done;
  job->state = Shared::State::Taken;
  if (!done || !job->made) return std::nullopt;
  std::optional<Made> out(std::move(*job->made));
  job->made.reset();
  return out;
}

void PartsAhead::forget(const std::string& name) {
  std::unique_lock lock(shared_->m);
  if (Shared::Job* job = shared_->settle(lock, name)) {
    job->state = Shared::State::Taken;
    job->made.reset();
  }
}

std::string Package::content_type(std::string_view name) const {
  const std::string l = lower(strip_slashes(name));
  if (auto it = overrides.find(l); it != overrides.end()) return it->second;
  const auto dot = l.rfind('.');
  if (dot != std::string::npos)
    if (auto it = defaults.find(l.substr(dot + 1)); it != defaults.end()) return it->second;
  return "application/octet-stream";
}

std::optional<std::string> Rels::target(std::string_view id) const {
  auto it = by_id.find(std::string(id));
  if (it == by_id.end() || it->second.external) return std::nullopt;
  return it->second.target;
}

std::optional<std::string> Rels::first(std::string_view kind) const {
  const std::pair<const std::string, Rel>* best = nullptr;
  std::uint64_t best_n = 0;
  for (const auto& entry : by_id) {
    if (entry.second.kind != kind || entry.second.external) continue;
    std::uint64_t n = id_number(entry.first);
    if (!best || n < best_n || (n == best_n && entry.first < best->first)) best = &entry, best_n = n;
  }
  if (!best) return std::nullopt;
  return best->second.target;
}

std::string resolve_target(std::string_view dir, std::string_view target) {
  // Most targets hold no escapes and are valid UTF-8, which decoding would give back as they are.
  std::string decoded;
  std::string_view text = target;
  if (target.find('%') != std::string_view::npos || !plattform::valid_utf8(target)) text = decoded = percent_decode(target);
  if (auto cut = text.find_first_of("?#"); cut != std::string_view::npos) text = text.substr(0, cut);
  // Segments are joined straight into the name; ".." takes back the last one.
  std::string out;
  out.reserve(dir.size() + text.size() + 1);
  auto add = [&](std::string_view path, bool navigate) {
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find('/', start);
      if (end == std::string_view::npos) end = path.size();
      std::string_view seg = path.substr(start, end - start);
      if (!seg.empty() && !(navigate && seg == ".")) {
        if (navigate && seg == "..") {
          const std::size_t slash = out.rfind('/');
          out.resize(slash == std::string::npos ? 0 : slash);
        } else {
          if (!out.empty()) out += '/';
          out += seg;
        }
      }
      start = end + 1;
    }
  };
  if (!text.starts_with('/')) add(dir, false);
  add(text, true);
  return out;
}

std::string rels_part_name(std::string_view part_name) {
  auto slash = part_name.rfind('/');
  std::string_view dir = slash == std::string_view::npos ? std::string_view() : part_name.substr(0, slash);
  std::string_view file = slash == std::string_view::npos ? part_name : part_name.substr(slash + 1);
  return dir.empty() ? "_rels/" + std::string(file) + ".rels" : std::string(dir) + "/_rels/" + std::string(file) + ".rels";
}

Rels read_rels(const Package& pkg, std::string_view part_name) {
  Rels rels;
  auto slash = part_name.rfind('/');
  std::string_view dir = slash == std::string_view::npos ? std::string_view() : part_name.substr(0, slash);
  auto root = pkg.xml(rels_part_name(part_name));
  if (!root) return rels;
  for (const xml::El& r : root->children) {
    if (r.name != "Relationship") continue;
    const std::string_view* id = r.attr("Id");
    const std::string_view* target = r.attr("Target");
    if (!id || !target) continue;
    Rel rel;
    const std::string_view* mode = r.attr("TargetMode");
    rel.external = mode && *mode == "External";
    if (const std::string_view* type = r.attr("Type")) {
      auto cut = type->rfind('/');
      rel.kind = cut == std::string::npos ? *type : type->substr(cut + 1);
    }
    rel.target = rel.external ? *target : resolve_target(dir, *target);
    rels.by_id[std::string(*id)] = std::move(rel);
  }
  return rels;
}

std::optional<std::string> rel_target(const Rels& rels, const xml::El& el) {
  const std::string_view* id = el.attr("r:id");
  if (!id) return std::nullopt;
  auto it = rels.by_id.find(std::string(*id));
  if (it == rels.by_id.end() || it->second.external) return std::nullopt;
  return it->second.target;
}


const xml::El* choose_branch(const xml::El::List& children) {
  constexpr std::string_view kKnown[] = {"p14", "p15", "p159", "a16"};
  for (const xml::El& c : children) {
    if (c.name != "Choice") continue;
    const std::string_view* req = c.attr("Requires");
    bool ok = true;
    if (req) {
      std::istringstream words{std::string(*req)};
      for (std::string w; words >> w;)
        ok = ok && std::find(std::begin(kKnown), std::end(kKnown), w) != std::end(kKnown);
    }
    if (ok) return &c;
  }
  for (const xml::El& c : children)
    if (c.name == "Fallback") return &c;
  return nullptr;
}

std::string_view loss_label(Loss loss) { return kLossLabels[static_cast<std::size_t>(loss)]; }

plattform::Error failure(Failure f, std::string_view part) {
  switch (f) {
    case Failure::NotPresentation: break;
    case Failure::EncryptedOrLegacy:
      return plattform::Error(plattform::ErrorKind::OldFormat, std::string(kEncryptedOrLegacy),
                              std::string(kEncryptedOrLegacyKey));
    case Failure::Damaged: {
      std::vector<std::string> args{std::string(part)};
      return plattform::Error(plattform::ErrorKind::Damaged, plattform::fill(kDamaged, args), std::string(kDamagedKey),
                              args);
    }
    case Failure::Truncated:
      return plattform::Error(plattform::ErrorKind::Damaged, std::string(kTruncated), std::string(kTruncatedKey));
  }
  return plattform::Error(plattform::ErrorKind::Invalid, std::string(kNotPresentation), std::string(kNotPresentationKey));
}

std::optional<Failure> failure_of(const plattform::Error& e) {
  switch (e.kind) {
    case plattform::ErrorKind::Invalid: return Failure::NotPresentation;
    case plattform::ErrorKind::OldFormat: return Failure::EncryptedOrLegacy;
    case plattform::ErrorKind::Damaged: return e.key == kTruncatedKey ? Failure::Truncated : Failure::Damaged;
    default: return std::nullopt;
  }
}

}  // namespace slidora::pptx::read
