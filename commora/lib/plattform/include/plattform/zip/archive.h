// ZIP archives for the document formats: reading from memory or a file with caps on what comes out,
// writing to memory with fixed entry times so that the same input gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "plattform/files.h"
#include "plattform/result.h"

namespace plattform::zip {

// Limits on what one archive may give out. A hostile archive (a "zip bomb", a size header
// that lies) stops at these caps, never after inflating more than the cap.
struct Limits {
  std::uint64_t total = 4ull << 30;  // sum of all bytes read from the archive
};

class Reader;

// One entry being inflated piece by piece, with the same checks as Reader::read: the
// declared size, the archive's total, more data than declared, the checksum. Uses its
// reader, which must outlive it and not read anything else meanwhile.
class Entry {
 public:
  Entry(Entry&&) noexcept;
  Entry& operator=(Entry&&) noexcept;
  ~Entry();

  // Up to into.size() (at least 1) more bytes; 0 once the whole entry came out and passed
  // its checks. A failure stays: every later call gives it again.
  Result<std::size_t> read(std::span<char> into);
  // The size the archive declares (checked against the data by the end).
  std::uint64_t size() const noexcept { return declared_; }

 private:
  friend class Reader;
  Entry() = default;
  void close() noexcept;
  Reader* owner_ = nullptr;
  bool open_ = false;  // the reader's current entry is this one, open for inflating
  std::string name_;
  std::uint64_t declared_ = 0, got_ = 0;
  std::optional<Error> failed_;
  bool done_ = false;
};

// An archive over bytes in memory, read-only. Entry names come in archive order. Not for
// use by two threads at once.
class Reader {
 public:
  // The bytes must outlive the reader. Not a ZIP archive, a damaged or truncated one:
  // Invalid. A name stored twice: Damaged, with the name as the error's one argument.
  static Result<Reader> open(std::string_view bytes, Limits limits = {});
  // The same over an open file, whose bytes are read as they are needed (the directory on
  // opening, an entry's when it is read), so that a large archive is never held whole. Where
  // the file changes meanwhile (other bytes, cut short), the entries it spoils fail as those
  // of a damaged archive do.
  static Result<Reader> open_file(FileReader file, Limits limits = {});

  Reader(Reader&&) noexcept;
  Reader& operator=(Reader&&) noexcept;
  ~Reader();

  const std::vector<std::string>& names() const noexcept { return names_; }
  // Index of the entry with exactly this name; else the first in archive order whose name
  // equals it with ASCII letters compared regardless of case and "\\" read as "/".
  std::optional<std::size_t> find(std::string_view name) const;
  std::optional<std::size_t> find_exact(std::string_view name) const;

  // The decompressed data of an entry. More than `max_size` bytes: TooLarge, found out from
  // the declared size before inflating or, when the header lies, after max_size + 1 bytes.
  // Encrypted entries: Permission. More data than declared, bad checksum, broken deflate
  // stream: Invalid. Going over the archive's total: TooLarge.
  Result<std::string> read(std::size_t index, std::uint64_t max_size);
  // The same entry to be inflated piece by piece; the failures read() reports up front
  // (too large, encrypted, over the total) come here, the others from Entry::read.
  Result<Entry> open_entry(std::size_t index, std::uint64_t max_size);

  // The size the archive declares for an entry; nothing for a damaged one.
  std::optional<std::uint64_t> declared_size(std::size_t index) const;
  // Counts an entry that another reader over the same bytes gave out whole as if it was
  // read here: TooLarge when it goes over the total, as read() would have found.
  Result<void> count(std::size_t index);

  // Sum of the bytes given out so far.
  std::uint64_t total_read() const noexcept { return total_read_; }

 private:
  friend class Entry;
  Reader() = default;
  struct Source;  // the bytes or the file, and the position the ZIP library reads at
  struct Close {
    void operator()(void* z) const noexcept;
  };
  // Where an entry's directory record lies, and what it declares.
  struct Slot {
    std::uint64_t record = 0, number = 0;
    std::uint64_t size = 0;
    bool encrypted = false;
    bool known_method = false;  // stored or deflated
    // Read from the directory record itself when it holds them without ZIP64 fields, so
    // that a deflated entry is found and inflated without the library's per-entry work.
    bool direct = false;
    std::uint16_t method = 0, name_size = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0, local = 0;  // the local header's offset
  };
  static Result<Reader> open_source(std::unique_ptr<Source> source, Limits limits);
  Result<void> admit(std::size_t index, std::uint64_t max_size) const;
  std::optional<std::string> read_direct(const Slot& slot);
  // Gives back the room of a large entry's compressed bytes read from a file.
  void trim_scratch() noexcept;
  std::unique_ptr<Source> source_;
  std::unique_ptr<void, Close> zip_;
  std::vector<Slot> slots_;
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, std::size_t> index_;  // views into names_
  // ASCII lower case → first entry, made by the first lookup a name as written does not answer:
  // readers that find every name as written never hold it.
  struct Folded;
  std::unique_ptr<Folded> folded_;
  Limits limits_;
  std::uint64_t total_read_ = 0;
};

enum class Method : std::uint8_t { Deflate, Store };

// One entry's bytes deflated as they come, so that only a few megabytes of them are held at a
// time; then added with Writer::add. The compressed stream is the one the whole bytes give.
class Packer {
 public:
  Packer();
  Packer(Packer&&) noexcept;
  Packer& operator=(Packer&&) noexcept;
  ~Packer();

  // More bytes of the entry. Out of memory or a compressor failure: Failed, and every later
  // call (and the add) gives it again.
  Result<void> write(std::string_view bytes);
  std::uint64_t size() const noexcept { return size_; }
  // A whole entry deflated at once on the calling thread (a large one also on helpers), so
  // that a caller's own threads compress entries while it builds others; add() then only
  // writes the stream, the one add() of the same bytes writes.
  static Packer whole(std::string_view bytes);

 private:
  friend class Writer;
  Result<void> pack(std::size_t pieces, bool last);  // the first `pieces` waiting pieces
  std::string waiting_;               // bytes not deflated yet
  std::string window_;                // the bytes just before them, which matches reach back to
  std::vector<std::string> packed_;   // the stream so far, piece by piece
  std::uint64_t size_ = 0;
  std::uint32_t crc_ = 0;
  std::optional<Error> failed_;
  bool whole_ = false;  // packed_ holds the whole stream
};

// Builds an archive in memory. Entries keep the order in which they are added; every entry
// gets the time 1980-01-01 00:00, UTF-8 names flagged as such, default attributes, no
// encryption and no ZIP64 fields unless sizes need them. Entries are deflated on several
// threads, small ones gathered first; the bytes are those of a run on one thread.
class Writer {
 public:
  static Result<Writer> create();

  Writer(Writer&&) noexcept;
  Writer& operator=(Writer&&) noexcept;
  ~Writer();

  // A repeated name is refused (Exists). An entry may wait to be compressed with others, so
  // a failure to compress or write it can come from a later add or from finish; after one,
  // the writer refuses everything with that error.
  Result<void> add(std::string_view name, std::string data, Method method = Method::Deflate);
  // The same for bytes the caller shares: they are read, never copied, until written.
  Result<void> add(std::string_view name, std::shared_ptr<const std::string> data, Method method = Method::Deflate);
  // An entry deflated while its bytes came; the archive is the one add() of the whole
  // bytes gives.
  Result<void> add(std::string_view name, Packer packed);
  // The bytes of the archive. The writer is used up.
  Result<std::string> finish();

 private:
  Writer() = default;
  struct Sink;  // the memory the archive is written to
  struct Discard {
    void operator()(void* z) const noexcept;
  };
  std::unique_ptr<Sink> sink_;
  struct Waiting {
    std::string name, data;
    std::shared_ptr<const std::string> shared;  // the bytes instead of `data` when set
    Method method = Method::Deflate;
    std::string_view bytes() const { return shared ? std::string_view(*shared) : std::string_view(data); }
  };
  Result<void> add_entry(std::string_view name, std::string data, std::shared_ptr<const std::string> shared,
                         Method method);
  // The entry's name, once it is known to be writable and not taken; it is taken from then on.
  Result<std::string> claim(std::string_view name);
  struct Batch;  // entries being compressed
  void launch();          // starts compressing the waiting entries
  Result<void> drain();   // writes the batch being compressed, in order, once it is done
  Result<void> flush();   // writes every entry added so far
  Result<void> write_entry(const std::string& name, std::uint64_t size, std::uint32_t crc,
                           std::span<const std::string_view> parts, bool deflated);
  Result<void> write_entry(const std::string& name, std::uint64_t size, std::uint32_t crc, std::string_view bytes,
                           bool deflated);
  // The failure every later call gives, under its catalogue key.
  Result<void> stop(std::string_view key, std::vector<std::string> args);
  std::unique_ptr<void, Discard> zip_;
  std::unordered_set<std::string> added_;
  std::vector<Waiting> waiting_;
  std::size_t waiting_bytes_ = 0;
  std::unique_ptr<Batch> running_;
  std::optional<Error> failed_;
};

}  // namespace plattform::zip
