// ZIP reading and writing over zlib's minizip, in memory or from a file, with the caps and
// fixed entry times the document formats need. minizip links zlib alone: every program
// starts without the encryption and compression libraries a larger ZIP library pulls in.
// Entries are compressed with libdeflate, which takes a third of zlib's time at the same
// level for slightly smaller parts, and handed to minizip already compressed. A large entry
// (a worksheet of millions of cells) is deflated in pieces on several threads instead: zlib
// can end a piece on a byte boundary without ending the stream, which libdeflate cannot.
#include "plattform/zip/archive.h"

#include <libdeflate.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "plattform/memory.h"

namespace plattform::zip {
namespace {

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

// The earliest time a ZIP entry can hold, 1980-01-01 00:00:00, in MS-DOS form (date high).
constexpr uLong kDosDateTime = uLong{(0 << 9) | (1 << 5) | 1} << 16;
// An archive without entries: just the end-of-central-directory record.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};
// The general purpose flag: names in UTF-8.
constexpr uLong kUtf8Names = 1u << 11;
// zlib's own default level: the highest takes several times as long on a large sheet for
// parts about 1 % smaller.
constexpr int kLevel = 6;

// One entry's bytes as raw deflate, and their CRC-32.
struct Deflated {
  std::string bytes;
  std::uint32_t crc = 0;
};

// Entries from this size on are deflated in pieces of kPiece bytes, each piece primed with
// the kWindow bytes before it, so that matches reach back across pieces as in one stream.
// The pieces are fixed by the data alone: the bytes do not depend on how many threads ran.
constexpr std::size_t kPiecesFrom = std::size_t{4} << 20;
constexpr std::size_t kPiece = std::size_t{1} << 20;
constexpr std::size_t kWindow = std::size_t{1} << 15;
constexpr unsigned kMaxThreads = 8;
// Smaller entries wait until this many bytes are added (or the archive is finished), then are
// deflated together, one entry per task, while the next ones gather; helper threads start
// only for this much or more.
constexpr std::size_t kBatch = std::size_t{8} << 20;
constexpr std::size_t kThreadsFrom = std::size_t{256} << 10;

// One piece as raw deflate, primed with `dict` (the bytes before it, at most kWindow): ended
// by an empty stored block (byte-aligned, the stream goes on) or, for the last piece, by the
// final block.
bool deflate_piece(std::string_view dict, std::string_view piece, bool last, std::string& out) {
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  bool ok = true;
  if (!dict.empty())
    ok = deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dict.data()), static_cast<uInt>(dict.size())) == Z_OK;
  // Room for incompressible data and the closing blocks: never a second pass.
  out.resize(deflateBound(&z, static_cast<uLong>(piece.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
  z.avail_in = static_cast<uInt>(piece.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (ok) {
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
  }
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return ok;
}

// Piece `i` of `data`, primed with the kWindow bytes before it.
bool deflate_piece(std::string_view data, std::size_t i, std::string& out) {
  const std::size_t from = i * kPiece;
  const std::size_t size = std::min(kPiece, data.size() - from);
  const std::size_t w = std::min(kWindow, from);
  return deflate_piece(data.substr(from - w, w), data.substr(from, size), from + size == data.size(), out);
}

// Runs `work` on this thread and on up to `tasks - 1` helpers (no more than the machine's
// cores, at most kMaxThreads in all). `work` takes its tasks itself until none are left.
template <class Work>
void on_threads(std::size_t tasks, Work& work) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto helpers = static_cast<std::size_t>(std::min(cores, kMaxThreads)) - 1;
  std::vector<std::thread> running;
  running.reserve(helpers);  // no allocation between starting threads: each is joined below
  for (std::size_t t = 0; t + 1 < tasks && t < helpers; ++t) {
    try {
      running.emplace_back(std::ref(work));
    } catch (const std::system_error&) {
      break;  // fewer helpers; this thread does the rest
    }
  }
  work();
  for (std::thread& t : running) t.join();
}

std::optional<Deflated> deflate_in_pieces(std::string_view data) {
  const std::size_t pieces = (data.size() + kPiece - 1) / kPiece;
  std::vector<std::string> done(pieces);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
      try {
        if (!deflate_piece(data, i, done[i])) failed = true;
      } catch (...) {  // out of memory: this entry fails, the program goes on
        failed = true;
      }
    }
  };
  on_threads(pieces, work);
  if (failed) return std::nullopt;
  Deflated out;
  std::size_t total = 0;
  for (const std::string& d : done) total += d.size();
  out.bytes.reserve(total);
  for (std::string& d : done) {
    out.bytes += d;
    std::string().swap(d);
  }
  out.crc = libdeflate_crc32(0, data.data(), data.size());
  return out;
}

using Compressor = std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>;

Compressor new_compressor() { return Compressor(libdeflate_alloc_compressor(kLevel), &libdeflate_free_compressor); }

// One whole entry in one stream with a compressor of this thread.
std::optional<Deflated> deflate_whole(libdeflate_compressor* c, std::string_view data) {
  if (!c) return std::nullopt;
  Deflated out;
  out.bytes.resize(libdeflate_deflate_compress_bound(c, data.size()));
  const std::size_t n = libdeflate_deflate_compress(c, data.data(), data.size(), out.bytes.data(), out.bytes.size());
  if (n == 0) return std::nullopt;
  out.bytes.resize(n);
  out.bytes.shrink_to_fit();  // the bound is larger than the data; many parts wait together
  out.crc = libdeflate_crc32(0, data.data(), data.size());
  return out;
}

// Seeking as the C library does it, over a buffer of `size` bytes; false when out of range.
bool seek_in(std::uint64_t& pos, std::uint64_t size, ZPOS64_T offset, int origin) {
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = size; break;
    default: return false;
  }
  // The library passes negative offsets from the end as their two's complement.
  const std::uint64_t to = base + offset;
  if (to > size) return false;
  pos = to;
  return true;
}

// Up to `size` bytes of `bytes` from `pos` on into `buf`, `pos` moved past them; how many.
std::uint64_t read_at(std::string_view bytes, std::uint64_t& pos, void* buf, std::uint64_t size) {
  const std::uint64_t n = std::min<std::uint64_t>(size, bytes.size() - pos);
  std::memcpy(buf, bytes.data() + pos, n);
  pos += n;
  return n;
}

// The library's I/O table over one of our memory streams (the reader's source, the writer's
// sink), which name their callbacks alike.
template <class Stream>
zlib_filefunc64_def callbacks(Stream* stream) {
  zlib_filefunc64_def io{};
  io.zopen64_file = &Stream::open;
  io.zread_file = &Stream::read;
  io.zwrite_file = &Stream::write;
  io.ztell64_file = &Stream::tell;
  io.zseek64_file = &Stream::seek;
  io.zclose_file = &Stream::close;
  io.zerror_file = &Stream::error;
  io.opaque = stream;
  return io;
}

// Debian's minizip marks 65,535 entries or more with 0xFFFF in the end record
// but writes the ZIP64 records, which hold the real count, only for archives past 4 GB:
// readers that trust the count, minizip's own among them, then take the archive for
// damaged. Puts the two records in before the end record of `archive` when they are
// missing; the central directory does not move.
void add_zip64_end(std::string& archive, std::uint64_t entries) {
  constexpr std::size_t kEnd = 22, kLocator = 20, kRecord = 56;
  if (archive.size() < kEnd || archive.compare(archive.size() - kEnd, 4, "PK\x05\x06") != 0) return;
  const std::size_t end = archive.size() - kEnd;
  if (end >= kLocator && archive.compare(end - kLocator, 4, "PK\x06\x07") == 0) return;
  auto get32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(archive[at + i]);
    return v;
  };
  const std::uint64_t directory_size = get32(end + 12), directory_at = get32(end + 16);
  std::string records;
  auto put = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) records.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  put(0x06064b50, 4);        // ZIP64 end of central directory
  put(kRecord - 12, 8);      // the size of the rest of the record
  put(45, 2), put(45, 2);    // made by and needed: 4.5, the ZIP64 version
  put(0, 4), put(0, 4);      // this disk, the directory's disk
  put(entries, 8), put(entries, 8);
  put(directory_size, 8), put(directory_at, 8);
  put(0x07064b50, 4);        // its locator
  put(0, 4), put(end, 8), put(1, 4);
  archive.insert(end, records);
}

}  // namespace

// [SECTION] Reader

// Entries up to this size are inflated in one call into a buffer of their declared size.
constexpr std::uint64_t kInflateWholeUpTo = 256u << 20;

std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t le32(std::string_view b, std::size_t at) {
  return std::uint32_t{le16(b, at)} | std::uint32_t{le16(b, at + 2)} << 16;
}

// Where a directory record puts its entry, when it holds that itself (no ZIP64 fields).
struct Placed {
  std::uint64_t local = 0;  // the local header's offset
  std::uint64_t compressed = 0;
};

constexpr std::size_t kRecordSize = 46;

// The place of an entry from its directory record (`bytes`, its fixed part and name), when
// that is the record the library read (the same flags, method, checksum, sizes and name);
// anything else leaves the entry to the library.
std::optional<Placed> direct_record(std::string_view bytes, const unz_file_info64& info, std::string_view name) {
  constexpr std::size_t kRecord = kRecordSize;
  constexpr std::uint32_t kWide = 0xFFFFFFFF;
  if (bytes.size() < kRecord + name.size()) return std::nullopt;
  constexpr std::size_t at = 0;
  if (bytes.compare(at, 4, "PK\x01\x02") != 0) return std::nullopt;
  const std::uint32_t compressed = le32(bytes, at + 20), size = le32(bytes, at + 24), local = le32(bytes, at + 42);
  if (compressed == kWide || size == kWide || local == kWide) return std::nullopt;
  if (le16(bytes, at + 8) != info.flag || le16(bytes, at + 10) != info.compression_method ||
      le32(bytes, at + 16) != info.crc || compressed != info.compressed_size || size != info.uncompressed_size ||
      le16(bytes, at + 28) != info.size_filename || info.size_filename != name.size() ||
      bytes.compare(at + kRecord, name.size(), name) != 0)
    return std::nullopt;
  return Placed{local, compressed};
}

// One directory record as the library reads it when the record has no extra field.
struct Record {
  std::uint64_t at = 0;  // where the record lies
  std::string_view name;
  std::uint16_t flag = 0, method = 0;
  std::uint32_t crc = 0, compressed = 0, size = 0, local = 0;
};

// The `count` directory records from `first` on, read straight from `bytes` (the archive's
// bytes from `base` on); nothing when any of them is not a plain record (no extra fields,
// whose ZIP64 sizes only the library reads) or does not lie whole in the archive, so that
// the library reads the directory and words what is wrong with it. A long deck has thousands
// of entries: the library reads each record's fields a byte at a time.
std::optional<std::vector<Record>> plain_directory(std::string_view bytes, std::uint64_t base, std::uint64_t first,
                                                   std::uint64_t count) {
  constexpr std::size_t kRecord = kRecordSize;
  if (count > bytes.size() / kRecord || first < base) return std::nullopt;
  std::vector<Record> out;
  out.reserve(static_cast<std::size_t>(count));
  std::uint64_t at = first - base;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (at > bytes.size() || bytes.size() - at < kRecord) return std::nullopt;
    const auto p = static_cast<std::size_t>(at);
    if (bytes.compare(p, 4, "PK\x01\x02") != 0) return std::nullopt;
    const std::size_t name = le16(bytes, p + 28), extra = le16(bytes, p + 30), comment = le16(bytes, p + 32);
    if (extra != 0 || bytes.size() - p - kRecord < name) return std::nullopt;
    out.push_back(Record{base + at, bytes.substr(p + kRecord, name), le16(bytes, p + 8), le16(bytes, p + 10),
                         le32(bytes, p + 16), le32(bytes, p + 20), le32(bytes, p + 24), le32(bytes, p + 42)});
    at += kRecord + name + comment;
  }
  return out;
}

using Inflater = std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>;

// A deflated entry inflated in one call straight into its buffer of the declared size:
// nothing when the stream is damaged, gives another size or fails its checksum.
std::optional<std::string> inflate_whole(std::string_view compressed, std::uint64_t size, std::uint32_t crc) {
  // One inflater a thread: making one for every entry cost as much as inflating a small part.
  thread_local const Inflater d(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  if (!d) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  plattform::advise_huge_pages(out.data(), out.size());
  std::size_t got = 0;
  if (libdeflate_deflate_decompress(d.get(), compressed.data(), compressed.size(), out.data(), out.size(), &got) !=
          LIBDEFLATE_SUCCESS ||
      got != size || libdeflate_crc32(0, out.data(), out.size()) != crc)
    return std::nullopt;
  return out;
}

struct Reader::Folded {
  std::once_flag once;  // const lookups may come from several threads
  std::unordered_map<std::string, std::size_t> first;
};

// Compressed bytes read from a file for one entry are inflated in one call up to this size;
// a larger entry streams through the library, a little at a time, rather than lie twice in
// memory. The room stays for the next entry up to kScratchKept.
constexpr std::uint64_t kWholeFromFileUpTo = 4u << 20;
constexpr std::size_t kScratchKept = std::size_t{1} << 20;
// Small reads from a file come out of a window of kReadWindow bytes read at once, starting a
// little before the bytes asked for: entries are mostly asked for in the order they lie, a
// few back and forth, and a read a part cost as much as inflating a small one.
constexpr std::size_t kReadWindow = std::size_t{64} << 10;
constexpr std::size_t kBehind = std::size_t{4} << 10;

struct Reader::Source {
  std::string_view bytes;           // the archive in memory, or
  std::optional<FileReader> file;   // the archive's file, read as it is needed
  std::uint64_t size = 0;           // of either
  std::uint64_t pos = 0;
  bool short_read = false;  // the library takes a read cut short by the end for no error
  std::string scratch;      // bytes of the file for the entry being read
  std::string window;       // bytes of the file from window_at on
  std::uint64_t window_at = 0;

  // The `n` bytes from `at` on, whole: a view of the memory, of the window or of `into` once
  // read from the file, good until the next call; nothing when the archive (or the file,
  // which may have shrunk since) ends before.
  std::optional<std::string_view> get(std::uint64_t at, std::uint64_t n, std::string& into) {
    if (at > size || n > size - at) return std::nullopt;
    if (!file) return bytes.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
    if (at >= window_at && at - window_at <= window.size() && n <= window.size() - (at - window_at))
      return std::string_view(window).substr(static_cast<std::size_t>(at - window_at), static_cast<std::size_t>(n));
    if (n > kReadWindow - kBehind) {
      into.resize(static_cast<std::size_t>(n));
      auto got = file->read_at(at, into);
      if (!got || *got != n) return std::nullopt;
      return std::string_view(into);
    }
    const std::uint64_t from = at - std::min<std::uint64_t>(at, kBehind);
    window.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadWindow, size - from)));
    auto got = file->read_at(from, window);
    window.resize(got ? *got : 0);
    window_at = from;
    if (at + n > from + window.size()) return std::nullopt;
    return std::string_view(window).substr(static_cast<std::size_t>(at - from), static_cast<std::size_t>(n));
  }

  static voidpf open(voidpf opaque, const void*, int) { return opaque; }
  static uLong read(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<Source*>(stream);
    std::uint64_t n = 0;
    if (!s->file) {
      n = read_at(s->bytes, s->pos, buf, size);
    } else if (s->pos < s->size) {
      // The library reads headers a few bytes at a time: those come out of the window.
      const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, s->size - s->pos));
      if (want <= kBehind)
        if (auto got = s->get(s->pos, want, s->scratch)) {
          std::memcpy(buf, got->data(), want);
          n = want;
        }
      if (n == 0)
        if (auto got = s->file->read_at(s->pos, std::span<char>(static_cast<char*>(buf), want))) n = *got;
      s->pos += n;
    }
    if (n < size) s->short_read = true;
    return static_cast<uLong>(n);
  }
  static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }
  static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Source*>(stream)->pos; }
  static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<Source*>(stream);
    return seek_in(s->pos, s->size, offset, origin) ? 0 : -1;
  }
  static int close(voidpf, voidpf) { return 0; }
  static int error(voidpf, voidpf stream) { return static_cast<Source*>(stream)->short_read ? 1 : 0; }
};

void Reader::Close::operator()(void* z) const noexcept { unzClose(z); }

Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;
Reader::~Reader() = default;

Result<Reader> Reader::open(std::string_view bytes, Limits limits) {
  auto source = std::make_unique<Source>();
  source->bytes = bytes;
  source->size = bytes.size();
  return open_source(std::move(source), limits);
}

Result<Reader> Reader::open_file(FileReader file, Limits limits) {
  auto source = std::make_unique<Source>();
  source->size = file.size();
  source->file.emplace(std::move(file));
  return open_source(std::move(source), limits);
}

Result<Reader> Reader::open_source(std::unique_ptr<Source> source, Limits limits) {
  if (source->size < sizeof kEmptyArchive) return fail_keyed(ErrorKind::Invalid, "not a ZIP archive or a damaged one");
  Reader r;
  r.limits_ = limits;
  // An archive of no entries is its end record alone, which the library does not look
  // for at the very start: no entries on this disk or in all, no directory, the rest its comment.
  std::string head;
  if (auto start = source->get(0, 4, head); start && *start == std::string_view(kEmptyArchive, 4)) {
    constexpr std::uint64_t kLongest = sizeof kEmptyArchive + 0xFFFF;
    const auto whole = source->size <= kLongest ? source->get(0, source->size, head) : std::nullopt;
    if (!whole) return fail_keyed(ErrorKind::Invalid, "not a ZIP archive or a damaged one");
    const std::string_view bytes = *whole;
    auto u16 = [&](std::size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    if (u16(8) == 0 && u16(10) == 0 && u16(12) == 0 && u16(14) == 0 && u16(16) == 0 && u16(18) == 0 &&
        u16(20) == bytes.size() - sizeof kEmptyArchive)
      return r;
    return fail_keyed(ErrorKind::Invalid, "not a ZIP archive or a damaged one");
  }
  r.source_ = std::move(source);
  Source& src = *r.source_;
  // From a file, the bytes from the first record to the end (the directory, its end records,
  // the archive's comment) are read for the plain records; more than a large directory takes
  // is left to the library, record by record.
  std::string directory;
  auto directory_records = [&](std::uint64_t first, std::uint64_t count) -> std::optional<std::vector<Record>> {
    if (!src.file) return plain_directory(src.bytes, 0, first, count);
    constexpr std::uint64_t kLargest = 64u << 20;
    if (first > src.size || src.size - first > kLargest) return std::nullopt;
    const auto bytes = src.get(first, src.size - first, directory);
    if (!bytes) return std::nullopt;
    return plain_directory(*bytes, first, first, count);
  };
  zlib_filefunc64_def io = callbacks(r.source_.get());
  unzFile z = unzOpen2_64("", &io);
  if (!z) return fail_keyed(ErrorKind::Invalid, "not a ZIP archive or a damaged one");
  r.zip_.reset(z);

  // Every directory record is read up front: a damaged directory is found on opening.
  unz_global_info64 global;
  if (unzGetGlobalInfo64(z, &global) != UNZ_OK) return fail_keyed(ErrorKind::Invalid, "damaged ZIP directory");
  std::string name(0xFFFF, '\0');
  int err = global.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(z);
  // The records straight from the bytes when they are plain and the first is the one the
  // library read (65,535 entries or more are counted in records the library reads itself).
  unz_file_info64 first_info;
  unz64_file_pos first_at;
  if (err == UNZ_OK && global.number_entry < 0xFFFF &&
      unzGetCurrentFileInfo64(z, &first_info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) ==
          UNZ_OK &&
      unzGetFilePos64(z, &first_at) == UNZ_OK)
    if (auto records = directory_records(first_at.pos_in_zip_directory, global.number_entry);
        records && !records->empty() && records->front().name == std::string_view(name.data(), first_info.size_filename) &&
        records->front().flag == first_info.flag && records->front().method == first_info.compression_method &&
        records->front().crc == first_info.crc && records->front().compressed == first_info.compressed_size &&
        records->front().size == first_info.uncompressed_size && first_info.size_file_extra == 0) {
      constexpr std::uint32_t kWide = 0xFFFFFFFF;
      r.names_.reserve(records->size());
      r.slots_.reserve(records->size());
      for (std::size_t i = 0; i < records->size(); ++i) {
        const Record& rec = (*records)[i];
        r.names_.emplace_back(rec.name);
        Slot slot{rec.at, i, rec.size, (rec.flag & 1u) != 0, rec.method == 0 || rec.method == Z_DEFLATED};
        if (rec.compressed != kWide && rec.size != kWide && rec.local != kWide) {
          slot.direct = true;
          slot.method = rec.method;
          slot.name_size = static_cast<std::uint16_t>(rec.name.size());
          slot.crc = rec.crc;
          slot.compressed = rec.compressed;
          slot.local = rec.local;
        }
        r.slots_.push_back(slot);
      }
      err = UNZ_END_OF_LIST_OF_FILE;
    }
  while (err == UNZ_OK) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(z, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      return fail_keyed(ErrorKind::Invalid, "damaged ZIP directory");
    unz64_file_pos at;
    if (unzGetFilePos64(z, &at) != UNZ_OK) return fail_keyed(ErrorKind::Invalid, "damaged ZIP directory");
    r.names_.emplace_back(name.data(), std::min<std::size_t>(info.size_filename, name.size()));
    const bool known = info.compression_method == 0 || info.compression_method == Z_DEFLATED;
    Slot slot{at.pos_in_zip_directory, at.num_of_file, info.uncompressed_size, (info.flag & 1u) != 0, known};
    std::string record;
    if (auto placed = direct_record(
            src.get(at.pos_in_zip_directory, kRecordSize + info.size_filename, record)
                .value_or(std::string_view()),
            info, r.names_.back())) {
      slot.direct = true;
      slot.method = static_cast<std::uint16_t>(info.compression_method);
      slot.name_size = static_cast<std::uint16_t>(info.size_filename);
      slot.crc = static_cast<std::uint32_t>(info.crc);
      slot.compressed = placed->compressed;
      slot.local = placed->local;
    }
    r.slots_.push_back(slot);
    err = unzGoToNextFile(z);
  }
  if (err != UNZ_END_OF_LIST_OF_FILE) return fail_keyed(ErrorKind::Invalid, "damaged ZIP directory");
  // The strings no longer move once names_ is complete.
  r.index_.reserve(r.names_.size());
  for (std::size_t i = 0; i < r.names_.size(); ++i) {
    // Two entries of one name: readers that take the first and readers that take the last
    // would see different content, so neither is given out.
    if (!r.index_.emplace(r.names_[i], i).second)
      return tl::unexpected(Error{ErrorKind::Damaged, "the archive stores " + r.names_[i] + " twice", {}, {r.names_[i]}});
  }
  r.folded_ = std::make_unique<Folded>();
  return r;
}

std::optional<std::size_t> Reader::find_exact(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> Reader::find(std::string_view name) const {
  if (auto i = find_exact(name)) return i;
  if (!folded_) return std::nullopt;
  // Case-insensitive lookups by hash too: a package of many parts asks for many that are
  // absent, and a scan per miss made opening quadratic.
  std::call_once(folded_->once, [this] {
    folded_->first.reserve(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) folded_->first.emplace(folded(names_[i]), i);
  });
  auto it = folded_->first.find(folded(name));
  if (it == folded_->first.end()) return std::nullopt;
  return it->second;
}

Result<void> Reader::admit(std::size_t index, std::uint64_t max_size) const {
  if (index >= names_.size()) return fail_keyed(ErrorKind::NotFound, "no such archive entry");
  const std::string& name = names_[index];
  const Slot& slot = slots_[index];
  if (slot.encrypted) return fail_keyed(ErrorKind::Permission, "archive entry {} is encrypted", {std::string(name)});
  // The library hands out the still compressed bytes of other methods, unchecked.
  if (!slot.known_method)
    return fail_keyed(ErrorKind::Invalid, "archive entry {} is compressed in an unknown way", {std::string(name)});
  const std::uint64_t left = limits_.total - std::min(limits_.total, total_read_);
  if (slot.size > max_size) return fail_keyed(ErrorKind::TooLarge, "archive entry {} is too large", {std::string(name)});
  if (slot.size > left) return fail_keyed(ErrorKind::TooLarge, "the archive holds too much data");
  return {};
}

Result<Entry> Reader::open_entry(std::size_t index, std::uint64_t max_size) {
  if (auto admitted = admit(index, max_size); !admitted) return tl::unexpected(std::move(admitted.error()));
  const std::string& name = names_[index];
  const Slot& slot = slots_[index];
  const unz64_file_pos at{slot.record, slot.number};
  if (unzGoToFilePos64(zip_.get(), &at) != UNZ_OK || unzOpenCurrentFile(zip_.get()) != UNZ_OK)
    return fail_keyed(ErrorKind::Invalid, "archive entry {} cannot be read: damaged", {std::string(name)});
  Entry out;
  out.owner_ = this;
  out.open_ = true;
  out.name_ = name;
  out.declared_ = slot.size;
  return out;
}

void Reader::trim_scratch() noexcept {
  if (source_ && source_->scratch.capacity() > kScratchKept) std::string().swap(source_->scratch);
}

std::optional<std::string> Reader::read_direct(const Slot& slot) {
  // The local header is checked as the library checks it before inflating (its signature,
  // method, name size and, unless sizes follow the data, checksum and sizes); whatever
  // differs is left to the library, whose checks and words stand for damaged entries.
  constexpr std::size_t kLocal = 30;
  constexpr std::uint32_t kWide = 0xFFFFFFFF;
  Source& src = *source_;
  if (slot.method != Z_DEFLATED || slot.size == 0 || slot.size > kInflateWholeUpTo) return std::nullopt;
  if (src.file && slot.compressed > kWholeFromFileUpTo) return std::nullopt;
  // From a file the header, name and data come in one read when no extra field lies between
  // them, as writers leave it; otherwise the data is read again from where it starts.
  const std::uint64_t guess = kLocal + slot.name_size + slot.compressed;
  const bool whole = src.file && guess <= src.size - std::min(src.size, slot.local);
  auto header = src.get(slot.local, whole ? guess : kLocal, src.scratch);
  if (!header) return std::nullopt;
  const std::string_view b = *header;
  constexpr std::size_t at = 0;
  if (b.compare(at, 4, "PK\x03\x04") != 0 || le16(b, at + 8) != slot.method || le16(b, at + 26) != slot.name_size)
    return std::nullopt;
  if ((le16(b, at + 6) & 8u) == 0) {
    const std::uint32_t compressed = le32(b, at + 18), size = le32(b, at + 22);
    if (le32(b, at + 14) != slot.crc || (compressed != kWide && compressed != slot.compressed) ||
        (size != kWide && size != slot.size))
      return std::nullopt;
  }
  const std::uint64_t data = slot.local + kLocal + slot.name_size + le16(b, at + 28);
  const auto compressed = b.size() == guess && le16(b, at + 28) == 0
                              ? std::optional(b.substr(kLocal + slot.name_size))
                              : src.get(data, slot.compressed, src.scratch);
  if (!compressed) return std::nullopt;
  auto out = inflate_whole(*compressed, slot.size, slot.crc);
  trim_scratch();
  return out;
}

std::optional<std::uint64_t> Reader::declared_size(std::size_t index) const {
  if (index >= slots_.size()) return std::nullopt;
  return slots_[index].size;
}

Result<void> Reader::count(std::size_t index) {
  auto size = declared_size(index);
  if (!size) return fail_keyed(ErrorKind::NotFound, "no such archive entry");
  const std::uint64_t left = limits_.total - std::min(limits_.total, total_read_);
  if (*size > left) return fail_keyed(ErrorKind::TooLarge, "the archive holds too much data");
  total_read_ += *size;
  return {};
}

Result<std::string> Reader::read(std::size_t index, std::uint64_t max_size) {
  if (auto admitted = admit(index, max_size); !admitted) return tl::unexpected(std::move(admitted.error()));
  if (slots_[index].direct)
    if (auto out = read_direct(slots_[index])) {
      total_read_ += out->size();
      return std::move(*out);
    }
  auto entry = open_entry(index, max_size);
  if (!entry) return tl::unexpected(std::move(entry.error()));
  // The output is reserved once at its declared size and never moved.
  const std::uint64_t allowed = entry->size();
  // A deflated entry whose compressed bytes lie whole in the archive is inflated in one call,
  // in about a third of the streaming inflater's time. Whatever fails that way is read again
  // by streaming, whose checks and words stand for damaged entries.
  unz_file_info64 info{};
  void* const z = zip_.get();
  const std::uint64_t at = unzGetCurrentFileZStreamPos64(z);
  Source& src = *source_;
  if (allowed > 0 && allowed <= kInflateWholeUpTo &&
      unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      info.compression_method == Z_DEFLATED && (!src.file || info.compressed_size <= kWholeFromFileUpTo))
    if (auto compressed = src.get(at, info.compressed_size, src.scratch)) {
      auto out = inflate_whole(*compressed, allowed, static_cast<std::uint32_t>(info.crc));
      trim_scratch();
      if (out) {
        total_read_ += out->size();
        return std::move(*out);
      }
    }
  std::string out;
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(allowed, kInflateWholeUpTo)));
  plattform::advise_huge_pages(out.data(), out.capacity());
  constexpr std::uint64_t kChunk = 1u << 20;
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

void Entry::close() noexcept {
  if (open_ && owner_) unzCloseCurrentFile(owner_->zip_.get());
  open_ = false;
}

Entry::Entry(Entry&& o) noexcept
    : owner_(o.owner_), open_(std::exchange(o.open_, false)), name_(std::move(o.name_)), declared_(o.declared_),
      got_(o.got_), failed_(std::move(o.failed_)), done_(o.done_) {}
Entry& Entry::operator=(Entry&& o) noexcept {
  if (this != &o) {
    close();
    owner_ = o.owner_;
    open_ = std::exchange(o.open_, false);
    name_ = std::move(o.name_);
    declared_ = o.declared_;
    got_ = o.got_;
    failed_ = std::move(o.failed_);
    done_ = o.done_;
  }
  return *this;
}
Entry::~Entry() { close(); }

Result<std::size_t> Entry::read(std::span<char> into) {
  if (failed_) return tl::unexpected(*failed_);
  if (done_) return std::size_t{0};
  auto stop = [&](std::string_view key, std::vector<std::string> args) -> Result<std::size_t> {
    failed_ = keyed_error(ErrorKind::Invalid, key, std::move(args));
    close();
    return tl::unexpected(*failed_);
  };
  if (into.empty()) return stop("archive entry {} is read into nothing", {std::string(name_)});
  if (!open_) return stop("archive entry {} is no longer open", {std::string(name_)});
  // Never ask for more than one byte past the declared size: a lying size header is
  // caught after at most that much inflating.
  std::uint64_t want = got_ < declared_ ? std::min<std::uint64_t>(into.size(), declared_ - got_) : 1;
  want = std::min<std::uint64_t>(want, 1u << 30);
  void* const z = owner_->zip_.get();
  const int n = unzReadCurrentFile(z, into.data(), static_cast<unsigned>(want));
  if (n < 0) return stop("archive entry {} is damaged: broken data", {std::string(name_)});
  if (n == 0) {
    if (got_ != declared_) return stop("archive entry {} is damaged: size differs", {std::string(name_)});
    // The checksum covers the whole entry: data other than what the header declares, a
    // size that lies, end here.
    open_ = false;
    const int closed = unzCloseCurrentFile(z);
    if (closed == UNZ_CRCERROR) return stop("archive entry {} is damaged: checksum differs", {std::string(name_)});
    if (closed != UNZ_OK) return stop("archive entry {} is damaged", {std::string(name_)});
    done_ = true;
    owner_->total_read_ += got_;
    return std::size_t{0};
  }
  if (got_ >= declared_) return stop("archive entry {} is damaged: more data than declared", {std::string(name_)});
  got_ += static_cast<std::uint64_t>(n);
  return static_cast<std::size_t>(n);
}

// [SECTION] Writer

struct Writer::Sink {
  std::string bytes;
  std::uint64_t pos = 0;

  static voidpf open(voidpf opaque, const void*, int) { return opaque; }
  static uLong read(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<Sink*>(stream);
    return static_cast<uLong>(read_at(s->bytes, s->pos, buf, size));
  }
  // Writes over what is there (the library goes back to finish each entry's header) and
  // appends past the end.
  static uLong write(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* s = static_cast<Sink*>(stream);
    if (s->pos + size > s->bytes.size()) s->bytes.resize(s->pos + size);
    std::memcpy(s->bytes.data() + s->pos, buf, size);
    s->pos += size;
    return size;
  }
  static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Sink*>(stream)->pos; }
  static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<Sink*>(stream);
    return seek_in(s->pos, s->bytes.size(), offset, origin) ? 0 : -1;
  }
  static int close(voidpf, voidpf) { return 0; }
  static int error(voidpf, voidpf) { return 0; }
};

void Writer::Discard::operator()(void* z) const noexcept { zipClose(z, nullptr); }


Result<Writer> Writer::create() {
  Writer w;
  w.sink_ = std::make_unique<Sink>();
  zlib_filefunc64_def io = callbacks(w.sink_.get());
  zipFile z = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
  if (!z) return fail_keyed(ErrorKind::Failed, "cannot start an archive");
  w.zip_.reset(z);
  return w;
}

Result<void> Writer::add(std::string_view name, std::string data, Method method) {
  return add_entry(name, std::move(data), nullptr, method);
}

Result<void> Writer::add(std::string_view name, std::shared_ptr<const std::string> data, Method method) {
  if (!data) return add_entry(name, std::string(), nullptr, method);
  return add_entry(name, std::string(), std::move(data), method);
}

Result<std::string> Writer::claim(std::string_view name) {
  if (!zip_) return fail_keyed(ErrorKind::Failed, "the archive is already finished");
  std::string n(name);
  if (n.size() > 0xFFFF || n.find('\0') != std::string::npos)
    return fail_keyed(ErrorKind::Failed, "cannot add {}: invalid name", {std::string(name)});
  if (!added_.insert(n).second) return fail_keyed(ErrorKind::Exists, "cannot add {}: the name is taken", {std::string(name)});
  return n;
}

Result<void> Writer::add_entry(std::string_view name, std::string owned, std::shared_ptr<const std::string> shared,
                               Method method) {
  if (failed_) return tl::unexpected(*failed_);
  auto claimed = claim(name);
  if (!claimed) return tl::unexpected(claimed.error());
  std::string n = std::move(*claimed);
  const std::string_view data = shared ? std::string_view(*shared) : std::string_view(owned);
  // A large entry is deflated in pieces on threads of its own; what waits goes first.
  if (method == Method::Deflate && data.size() >= kPiecesFrom) {
    if (auto r = flush(); !r) return r;
    auto packed = deflate_in_pieces(data);
    if (!packed) return stop("cannot add {}", {std::string(name)});
    return write_entry(n, data.size(), packed->crc, packed->bytes, true);
  }
  waiting_bytes_ += data.size();
  waiting_.push_back(Waiting{std::move(n), std::move(owned), std::move(shared), method});
  // The batch before is written (it had the time this one took to gather), this one starts.
  if (waiting_bytes_ >= kBatch) {
    if (auto r = drain(); !r) return r;
    launch();
  }
  return {};
}

Result<void> Writer::add(std::string_view name, Packer packed) {
  if (failed_) return tl::unexpected(*failed_);
  if (packed.failed_) return stop("cannot add {}", {std::string(name)});
  if (packed.whole_) {
    auto claimed = claim(name);
    if (!claimed) return tl::unexpected(claimed.error());
    if (auto r = flush(); !r) return r;
    const std::vector<std::string_view> parts(packed.packed_.begin(), packed.packed_.end());
    return write_entry(*claimed, packed.size_, packed.crc_, parts, true);
  }
  // Too small for pieces: nothing was deflated yet, the entry goes as any other.
  if (packed.size_ < kPiecesFrom) return add_entry(name, std::move(packed.waiting_), nullptr, Method::Deflate);
  auto claimed = claim(name);
  if (!claimed) return tl::unexpected(claimed.error());
  std::string n = std::move(*claimed);
  const std::size_t rest = (packed.waiting_.size() + kPiece - 1) / kPiece;
  if (!packed.pack(rest, true)) return stop("cannot add {}", {std::string(name)});
  if (auto r = flush(); !r) return r;
  const std::vector<std::string_view> parts(packed.packed_.begin(), packed.packed_.end());
  // Room for the entry and some parts after it, so the archive does not double past it.
  std::size_t room = 0;
  for (const std::string_view p : parts) room += p.size();
  try {
    sink_->bytes.reserve(sink_->bytes.size() + room + room / 8 + (std::size_t{1} << 20));
  } catch (...) {  // only advice: the archive grows as it is written instead
  }
  return write_entry(n, packed.size_, packed.crc_, parts, true);
}

// [SECTION] Packer

Packer::Packer() = default;
Packer::Packer(Packer&&) noexcept = default;
Packer& Packer::operator=(Packer&&) noexcept = default;
Packer::~Packer() = default;

Packer Packer::whole(std::string_view bytes) {
  Packer p;
  p.whole_ = true;
  p.size_ = bytes.size();
  try {
    // One compressor a thread: making one costs as much as deflating a small part.
    thread_local const Compressor c = new_compressor();
    auto d = bytes.size() >= kPiecesFrom ? deflate_in_pieces(bytes) : deflate_whole(c.get(), bytes);
    if (!d) throw std::bad_alloc();
    p.crc_ = d->crc;
    p.packed_.push_back(std::move(d->bytes));
  } catch (const std::bad_alloc&) {
    p.failed_ = keyed_error(ErrorKind::Failed, "cannot deflate");
  }
  return p;
}

Result<void> Packer::write(std::string_view bytes) {
  if (whole_ && !failed_) failed_ = keyed_error(ErrorKind::Failed, "cannot deflate");  // already complete
  if (failed_) return tl::unexpected(*failed_);
  try {
    waiting_ += bytes;
  } catch (const std::bad_alloc&) {
    failed_ = keyed_error(ErrorKind::Failed, "cannot deflate: out of memory");
    return tl::unexpected(*failed_);
  }
  crc_ = libdeflate_crc32(crc_, bytes.data(), bytes.size());
  size_ += bytes.size();
  // Pieces are deflated once the entry is known to be large and a byte follows them (the
  // last piece ends the stream), as many at a time as threads deflate them.
  const std::size_t group = std::size_t{kMaxThreads} * kPiece;
  if (size_ >= kPiecesFrom && waiting_.size() > group) {
    if (auto r = pack(kMaxThreads, false); !r) return r;
  }
  return {};
}

Result<void> Packer::pack(std::size_t pieces, bool last) {
  std::vector<std::string> done(pieces);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const std::string_view data(waiting_);
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
      const std::size_t from = i * kPiece;
      const std::size_t size = std::min(kPiece, data.size() - from);
      const std::string_view dict = i == 0 ? std::string_view(window_) : data.substr(from - kWindow, kWindow);
      try {
        if (!deflate_piece(dict, data.substr(from, size), last && i + 1 == pieces, done[i])) failed = true;
      } catch (...) {  // out of memory: this entry fails, the program goes on
        failed = true;
      }
    }
  };
  on_threads(pieces, work);
  try {
    if (failed) throw std::bad_alloc();
    // Each piece was given room for incompressible data: what it holds is a tenth of that.
    for (std::string& d : done) {
      d.shrink_to_fit();
      packed_.push_back(std::move(d));
    }
    const std::size_t end = std::min(pieces * kPiece, waiting_.size());
    window_.assign(waiting_, end - std::min(kWindow, end), std::min(kWindow, end));
    waiting_.erase(0, end);
  } catch (const std::bad_alloc&) {
    failed_ = keyed_error(ErrorKind::Failed, "cannot deflate");
    return tl::unexpected(*failed_);
  }
  return {};
}

// Waiting entries being compressed: by helper threads while the caller goes on adding, and
// by the caller itself once it needs them written. Each entry is one task, its CRC and, for
// a deflated one, its stream; the streams do not depend on which thread made them, so the
// archive is the same for any number of threads.
struct Writer::Batch {
  std::vector<Waiting> entries;
  std::vector<std::optional<Deflated>> done;
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> helpers;

  Batch() = default;
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ~Batch() {
    next = entries.size();  // a batch given up: helpers stop after their current entry
    join();
  }

  void work() {
    Compressor c(nullptr, &libdeflate_free_compressor);
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < entries.size();) {
      const Waiting& w = entries[i];
      try {
        if (w.method == Method::Store) {
          done[i] = Deflated{{}, libdeflate_crc32(0, w.bytes().data(), w.bytes().size())};
          continue;
        }
        if (!c) c = new_compressor();
        done[i] = deflate_whole(c.get(), w.bytes());
      } catch (...) {  // out of memory: that entry fails when it is written
        done[i].reset();
      }
    }
  }
  void join() {
    for (std::thread& t : helpers) t.join();
    helpers.clear();
  }
};

Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;
Writer::~Writer() = default;

void Writer::launch() {
  if (waiting_.empty()) return;
  auto batch = std::make_unique<Batch>();
  batch->entries = std::move(waiting_);
  waiting_.clear();
  batch->done.resize(batch->entries.size());
  // Threads cost more than a few small parts take to deflate: those the caller does itself.
  if (waiting_bytes_ >= kThreadsFrom) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto count = std::min<std::size_t>(std::min(cores, kMaxThreads) - 1, batch->entries.size());
    batch->helpers.reserve(count);
    Batch* const b = batch.get();  // stays where it is when the writer moves
    for (std::size_t t = 0; t < count; ++t) {
      try {
        batch->helpers.emplace_back([b] { b->work(); });
      } catch (const std::system_error&) {
        break;  // fewer helpers; the caller does the rest
      }
    }
  }
  waiting_bytes_ = 0;
  running_ = std::move(batch);
}

Result<void> Writer::drain() {
  if (!running_) return {};
  const std::unique_ptr<Batch> batch = std::move(running_);
  batch->work();
  batch->join();
  std::vector<Waiting>& entries = batch->entries;
  std::vector<std::optional<Deflated>>& done = batch->done;
  // Room for the whole batch with its headers and directory records, so the archive grows once.
  std::size_t room = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!done[i]) continue;
    const bool deflate = entries[i].method == Method::Deflate;
    room += (deflate ? done[i]->bytes.size() : entries[i].bytes().size()) + 2 * entries[i].name.size() + 128;
  }
  try {
    sink_->bytes.reserve(sink_->bytes.size() + room);
  } catch (...) {  // only advice: the archive grows as it is written instead
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Waiting& w = entries[i];
    if (!done[i]) return stop("cannot add {}", {std::string(w.name)});
    const bool deflate = w.method == Method::Deflate;
    const std::string_view bytes = deflate ? std::string_view(done[i]->bytes) : w.bytes();
    if (auto r = write_entry(w.name, w.bytes().size(), done[i]->crc, bytes, deflate); !r) return r;
    std::string().swap(w.data);
    w.shared.reset();
    std::string().swap(done[i]->bytes);
  }
  return {};
}

Result<void> Writer::flush() {
  if (auto r = drain(); !r) return r;
  launch();
  return drain();
}

Result<void> Writer::stop(std::string_view key, std::vector<std::string> args) {
  failed_ = keyed_error(ErrorKind::Failed, key, std::move(args));
  return tl::unexpected(*failed_);
}

Result<void> Writer::write_entry(const std::string& name, std::uint64_t size, std::uint32_t crc, std::span<const std::string_view> parts,
                                 bool deflated) {
  void* const z = zip_.get();
  zip_fileinfo info{};
  info.dosDate = kDosDateTime;
  // ZIP64 fields only for an entry that needs them; offsets past 4 GB get theirs in the
  // directory from the library.
  const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
  // Raw either way: the bytes are final and the CRC is known, so the library only frames them.
  if (zipOpenNewFileInZip4_64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, deflated ? Z_DEFLATED : 0,
                              deflated ? kLevel : 0, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                              kUtf8Names, zip64) != ZIP_OK)
    return stop("cannot add {}", {std::string(name)});
  // Written in pieces: the library takes an unsigned count.
  constexpr std::size_t kWrite = std::size_t{1} << 30;
  for (const std::string_view bytes : parts) {
    for (std::size_t at = 0; at < bytes.size(); at += kWrite) {
      const std::size_t k = std::min(kWrite, bytes.size() - at);
      if (zipWriteInFileInZip(z, bytes.data() + at, static_cast<unsigned>(k)) != ZIP_OK) {
        zipCloseFileInZip(z);
        return stop("cannot add {}", {std::string(name)});
      }
    }
  }
  if (zipCloseFileInZipRaw64(z, size, crc) != ZIP_OK) return stop("cannot add {}", {std::string(name)});
  return {};
}

Result<void> Writer::write_entry(const std::string& name, std::uint64_t size, std::uint32_t crc, std::string_view bytes,
                                 bool deflated) {
  return write_entry(name, size, crc, std::span<const std::string_view>(&bytes, 1), deflated);
}

Result<std::string> Writer::finish() {
  if (failed_) return tl::unexpected(*failed_);
  if (!zip_) return fail_keyed(ErrorKind::Failed, "the archive is already finished");
  if (auto r = flush(); !r) return tl::unexpected(r.error());
  void* const z = zip_.release();
  if (added_.empty()) {
    zipClose(z, nullptr);
    return std::string(kEmptyArchive, sizeof kEmptyArchive);
  }
  if (zipClose(z, nullptr) != ZIP_OK) return fail_keyed(ErrorKind::Io, "cannot write the archive");
  if (added_.size() >= 0xFFFF) add_zip64_end(sink_->bytes, added_.size());
  return std::move(sink_->bytes);
}

}  // namespace plattform::zip
