// ZIP reading and writing over libzip, with the caps and fixed entry times the document
// formats need.
#include "plattform/zip/archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "plattform/files.h"
#include "plattform/memory.h"

namespace plattform::zip {
namespace {

std::string error_text(zip_error_t* e) { return zip_error_strerror(e); }

// The name as the case-blind search compares it: ASCII letters lower-cased and "\" taken
// for "/", since some tools write entry names with the Windows separator.
std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c == '\\') c = '/';
  }
  return out;
}

constexpr std::uint64_t kChunk = 1u << 20;

// The earliest time a ZIP entry can hold, 1980-01-01 00:00:00, in MS-DOS form.
constexpr zip_uint16_t kDosTime = 0, kDosDate = (0 << 9) | (1 << 5) | 1;
// An archive without entries: just the end-of-central-directory record.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

// [SECTION] Reader

void Reader::Close::operator()(::zip* z) const noexcept { zip_discard(z); }

Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;
Reader::~Reader() = default;

Result<Reader> Reader::open(std::string_view bytes, Limits limits) {
  // libzip takes no bytes at all for a new, empty archive; a file of them is none.
  if (bytes.size() < sizeof kEmptyArchive)
    return fail(ErrorKind::Invalid, "not a ZIP archive or a damaged one");
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (!src) {
    std::string m = error_text(&err);
    zip_error_fini(&err);
    return fail(ErrorKind::Failed, "cannot read the archive: " + m);
  }
  ::zip* z = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (!z) {
    zip_source_free(src);
    std::string m = error_text(&err);
    zip_error_fini(&err);
    return fail(ErrorKind::Invalid, "not a ZIP archive or a damaged one: " + m);
  }
  zip_error_fini(&err);

  Reader r;
  r.zip_.reset(z);
  r.limits_ = limits;
  zip_int64_t count = zip_get_num_entries(z, 0);
  if (count < 0) return fail(ErrorKind::Invalid, "damaged ZIP directory");
  r.names_.reserve(static_cast<std::size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!name) return fail(ErrorKind::Invalid, "damaged ZIP directory");
    r.names_.emplace_back(name);
  }
  // The strings no longer move once names_ is complete.
  r.index_.reserve(r.names_.size());
  for (std::size_t i = 0; i < r.names_.size(); ++i) {
    // Two entries of one name: readers that take the first and readers that take the last
    // would see different content, so neither is given out.
    if (!r.index_.emplace(r.names_[i], i).second)
      return tl::unexpected(Error{ErrorKind::Damaged, "the archive stores " + r.names_[i] + " twice", {}, {r.names_[i]}});
  }
  // Case-insensitive lookups by hash too: a package of many parts asks for many that are
  // absent, and a scan per miss made opening quadratic.
  r.folded_.reserve(r.names_.size());
  for (std::size_t i = 0; i < r.names_.size(); ++i) r.folded_.emplace(folded(r.names_[i]), i);
  return r;
}

std::optional<std::size_t> Reader::find_exact(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> Reader::find(std::string_view name) const {
  if (auto i = find_exact(name)) return i;
  auto it = folded_.find(folded(name));
  if (it == folded_.end()) return std::nullopt;
  return it->second;
}

Result<Entry> Reader::open_entry(std::size_t index, std::uint64_t max_size) {
  if (index >= names_.size()) return fail(ErrorKind::NotFound, "no such archive entry");
  const std::string& name = names_[index];
  ::zip* z = zip_.get();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0)
    return fail(ErrorKind::Invalid, fmt::format("archive entry {} is damaged", name));
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
    return fail(ErrorKind::Permission, fmt::format("archive entry {} is encrypted", name));
  if (!(st.valid & ZIP_STAT_SIZE))
    return fail(ErrorKind::Invalid, fmt::format("archive entry {} is damaged", name));
  const std::uint64_t left = limits_.total - std::min(limits_.total, total_read_);
  if (st.size > max_size)
    return fail(ErrorKind::TooLarge, fmt::format("archive entry {} is too large", name));
  if (st.size > left) return fail(ErrorKind::TooLarge, "the archive holds too much data");

  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) {
    zip_error_t* e = zip_get_error(z);
    ErrorKind kind = zip_error_code_zip(e) == ZIP_ER_NOPASSWD || zip_error_code_zip(e) == ZIP_ER_WRONGPASSWD
                         ? ErrorKind::Permission
                         : ErrorKind::Invalid;
    return fail(kind, fmt::format("archive entry {} cannot be read: {}", name, zip_error_strerror(e)));
  }
  Entry out;
  out.owner_ = this;
  out.file_.reset(f);
  out.name_ = name;
  out.declared_ = st.size;
  return out;
}

std::optional<std::uint64_t> Reader::declared_size(std::size_t index) const {
  if (index >= names_.size()) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  return st.size;
}

Result<void> Reader::count(std::size_t index) {
  auto size = declared_size(index);
  if (!size) return fail(ErrorKind::NotFound, "no such archive entry");
  const std::uint64_t left = limits_.total - std::min(limits_.total, total_read_);
  if (*size > left) return fail(ErrorKind::TooLarge, "the archive holds too much data");
  total_read_ += *size;
  return {};
}

Result<std::string> Reader::read(std::size_t index, std::uint64_t max_size) {
  auto entry = open_entry(index, max_size);
  if (!entry) return tl::unexpected(std::move(entry.error()));
  // The output is reserved once at its declared size and never moved.
  const std::uint64_t allowed = entry->size();
  std::string out;
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(allowed, 256u << 20)));
  plattform::advise_huge_pages(out.data(), out.capacity());
  std::size_t got = 0;
  char extra = 0;
  for (;;) {
    std::span<char> into(&extra, 1);  // past the declared size: the check for more
    if (got < allowed) {
      auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, allowed - got));
      out.resize(got + want);
      into = std::span<char>(out.data() + got, want);
    }
    auto n = entry->read(into);
    if (!n) return tl::unexpected(std::move(n.error()));
    if (*n == 0) break;
    got += *n;
  }
  out.resize(got);
  return out;
}

// [SECTION] Entry

void Entry::Close::operator()(::zip_file* f) const noexcept { zip_fclose(f); }

Entry::Entry(Entry&&) noexcept = default;
Entry& Entry::operator=(Entry&&) noexcept = default;
Entry::~Entry() = default;

Result<std::size_t> Entry::read(std::span<char> into) {
  if (failed_) return tl::unexpected(*failed_);
  if (done_) return std::size_t{0};
  auto stop = [&](std::string what) -> Result<std::size_t> {
    failed_ = Error{ErrorKind::Invalid, std::move(what)};
    file_.reset();
    return tl::unexpected(*failed_);
  };
  if (into.empty()) return stop(fmt::format("archive entry {} is read into nothing", name_));
  // Never ask for more than one byte past the declared size: a lying size header is
  // caught after at most that much inflating.
  std::uint64_t want = got_ < declared_ ? std::min<std::uint64_t>(into.size(), declared_ - got_) : 1;
  zip_int64_t n = zip_fread(file_.get(), into.data(), want);
  if (n < 0)
    return stop(fmt::format("archive entry {} is damaged: {}", name_, zip_file_strerror(file_.get())));
  if (n == 0) {
    if (got_ != declared_) return stop(fmt::format("archive entry {} is damaged: size differs", name_));
    done_ = true;
    file_.reset();
    owner_->total_read_ += got_;
    return std::size_t{0};
  }
  if (got_ >= declared_)
    return stop(fmt::format("archive entry {} is damaged: more data than declared", name_));
  got_ += static_cast<std::uint64_t>(n);
  return static_cast<std::size_t>(n);
}

// [SECTION] Writer

struct Writer::Source {
  zip_source_t* src = nullptr;
  ~Source() {
    if (src) zip_source_free(src);
  }
};

void Writer::Discard::operator()(::zip* z) const noexcept { zip_discard(z); }

Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;
Writer::~Writer() = default;

Result<Writer> Writer::create() {
  zip_error_t err;
  zip_error_init(&err);
  Writer w;
  w.source_ = std::make_unique<Source>();
  w.source_->src = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!w.source_->src) {
    std::string m = error_text(&err);
    zip_error_fini(&err);
    return fail(ErrorKind::Failed, "cannot start an archive: " + m);
  }
  zip_source_keep(w.source_->src);  // the archive's close must not free it
  ::zip* z = zip_open_from_source(w.source_->src, ZIP_TRUNCATE, &err);
  if (!z) {
    zip_source_free(w.source_->src);  // drops the reference kept above
    std::string m = error_text(&err);
    zip_error_fini(&err);
    return fail(ErrorKind::Failed, "cannot start an archive: " + m);
  }
  zip_error_fini(&err);
  w.zip_.reset(z);
  return w;
}

Result<void> Writer::add(std::string_view name, std::string data, Method method) {
  ::zip* z = zip_.get();
  if (!z) return fail(ErrorKind::Failed, "the archive is already finished");
  data_.push_back(std::make_unique<std::string>(std::move(data)));
  const std::string& d = *data_.back();
  zip_source_t* s = zip_source_buffer(z, d.data(), d.size(), 0);
  if (!s) return fail(ErrorKind::Failed, fmt::format("cannot add {}: {}", name, zip_strerror(z)));
  std::string n(name);
  zip_int64_t idx = zip_file_add(z, n.c_str(), s, ZIP_FL_ENC_UTF_8);
  if (idx < 0) {
    zip_source_free(s);
    bool exists = zip_error_code_zip(zip_get_error(z)) == ZIP_ER_EXISTS;
    return fail(exists ? ErrorKind::Exists : ErrorKind::Failed,
                fmt::format("cannot add {}: {}", name, zip_strerror(z)));
  }
  auto i = static_cast<zip_uint64_t>(idx);
  zip_int32_t cm = method == Method::Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
  // zlib's own default level: libzip's default, the highest, takes about nine times as
  // long on a large sheet for parts about 1 % smaller.
  constexpr zip_uint32_t kLevel = 6;
  if (zip_set_file_compression(z, i, cm, method == Method::Deflate ? kLevel : 0) != 0 ||
      zip_file_set_dostime(z, i, kDosTime, kDosDate, 0) != 0)
    return fail(ErrorKind::Failed, fmt::format("cannot add {}: {}", name, zip_strerror(z)));
  return {};
}

Result<std::string> Writer::finish() {
  ::zip* z = zip_.release();
  if (!z) return fail(ErrorKind::Failed, "the archive is already finished");
  if (zip_get_num_entries(z, 0) == 0) {
    zip_discard(z);
    return std::string(kEmptyArchive, sizeof kEmptyArchive);
  }
  if (zip_close(z) != 0) {
    std::string m = zip_strerror(z);
    zip_discard(z);
    return fail(ErrorKind::Io, "cannot write the archive: " + m);
  }
  data_.clear();
  zip_source_t* src = source_->src;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) != 0)
    return fail(ErrorKind::Io, "cannot read back the archive");
  std::string out(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t n = zip_source_read(src, out.data(), st.size);
  zip_source_close(src);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
    return fail(ErrorKind::Io, "cannot read back the archive");
  return out;
}

Result<void> Writer::finish_to(const std::filesystem::path& target) {
  auto bytes = finish();
  if (!bytes) return tl::unexpected(bytes.error());
  return atomic_write(target, *bytes);
}

}  // namespace plattform::zip
