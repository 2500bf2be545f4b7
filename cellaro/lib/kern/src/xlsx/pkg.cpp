// Package access for the XLSX reader.
#include "cellaro/kern/xlsx/pkg.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

#include "cellaro/kern/xlsx/budget.h"

namespace cellaro::kern::xlsx {

std::optional<plattform::Error> old_container(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(0, 4) != std::string_view("\xD0\xCF\x11\xE0", 4))
    return std::nullopt;
  // "EncryptedPackage" in UTF-16LE, anywhere in the file.
  static constexpr char kName[] = "EncryptedPackage";
  std::string wide;
  for (std::size_t i = 0; i + 1 < sizeof kName; ++i) {
    wide += kName[i];
    wide += '\0';
  }
  if (bytes.find(wide) != std::string_view::npos) return password();
  return old_format();
}

Res<Pkg> Pkg::open(std::string_view bytes) {
  auto zip = plattform::zip::Reader::open(bytes, plattform::zip::Limits{kPackageLimit});
  if (!zip) return fail(damaged());
  return Pkg(std::move(*zip));
}

namespace {
// Parts inflated ahead come in pieces of this size, this many of them ready at most.
constexpr std::size_t kAheadPiece = std::size_t{256} << 10;
constexpr std::size_t kAheadSlots = 4;
}  // namespace

namespace {
// The archive's failures as the reader reports them.
plattform::Error part_failure(const plattform::Error& e) {
  return e.kind == plattform::ErrorKind::TooLarge ? too_large() : damaged();
}
}  // namespace

Res<std::optional<std::string>> Pkg::part(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return std::optional<std::string>();
  auto data = zip_.read(*index, kPartLimit);
  if (!data) return fail(part_failure(data.error()));
  return std::optional<std::string>(std::move(*data));
}

Res<std::optional<PartStream>> Pkg::stream(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return std::optional<PartStream>();
  auto entry = zip_.open_entry(*index, kPartLimit);
  if (!entry) return fail(part_failure(entry.error()));
  bool ahead = ahead_ && entry->size() >= ReadBudget::limits().ahead_part && std::thread::hardware_concurrency() > 1;
  return std::optional<PartStream>(std::in_place, std::move(*entry), ahead);
}

std::optional<std::uint64_t> Pkg::declared_size(std::string_view name) const {
  auto index = zip_.find(name);
  return index ? zip_.declared_size(*index) : std::nullopt;
}

Res<void> Pkg::count(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return fail(damaged());
  // Opening it here finds what reading it here would find first (damaged, encrypted, too
  // large); nothing is inflated.
  if (auto e = zip_.open_entry(*index, kPartLimit); !e) return fail(part_failure(e.error()));
  if (auto c = zip_.count(*index); !c) return fail(part_failure(c.error()));
  return {};
}

// The inflating thread of a stream and the pieces it has ready, in order.
struct PartStream::Ahead {
  std::mutex mutex;
  std::condition_variable changed;
  std::array<std::unique_ptr<char[]>, kAheadSlots> slots;  // kAheadPiece each, not zeroed
  std::array<std::size_t, kAheadSlots> filled{};
  std::size_t head = 0, ready = 0, taken = 0;  // taken: bytes of slots[head] given out
  std::optional<plattform::Error> error;
  bool done = false, stop = false;
  std::thread thread;

  void run(plattform::zip::Entry& entry) {
    for (std::size_t tail = 0;; tail = (tail + 1) % kAheadSlots) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || ready < kAheadSlots; });
        if (stop) return;
      }
      plattform::Result<std::size_t> n = 0;
      try {
        n = entry.read(std::span<char>(slots[tail].get(), kAheadPiece));
      } catch (...) {
        n = plattform::fail_keyed(plattform::ErrorKind::TooLarge, "out of memory");
      }
      std::lock_guard lock(mutex);
      if (!n) error = std::move(n.error());
      else if (*n == 0) done = true;
      else filled[tail] = *n, ++ready;
      changed.notify_all();
      if (!n || *n == 0) return;
    }
  }

  plattform::Result<std::size_t> take(std::span<char> into) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ready > 0 || done || error; });
    if (ready == 0) return error ? plattform::Result<std::size_t>(tl::unexpected(*error)) : std::size_t{0};
    // The slot at head is the reader's until it is handed back.
    lock.unlock();
    std::size_t n = std::min(into.size(), filled[head] - taken);
    std::memcpy(into.data(), slots[head].get() + taken, n);
    taken += n;
    if (taken == filled[head]) {
      lock.lock();
      head = (head + 1) % kAheadSlots;
      taken = 0;
      --ready;
      changed.notify_all();
    }
    return n;
  }
};

PartStream::PartStream(plattform::zip::Entry entry, bool ahead) : entry_(std::move(entry)) {
  if (!ahead) return;
  ahead_ = std::make_unique<Ahead>();
  for (auto& s : ahead_->slots) s = std::make_unique_for_overwrite<char[]>(kAheadPiece);
}

PartStream::PartStream(PartStream&&) noexcept = default;

PartStream::~PartStream() {
  if (!ahead_ || !ahead_->thread.joinable()) return;
  {
    std::lock_guard lock(ahead_->mutex);
    ahead_->stop = true;
  }
  ahead_->changed.notify_all();
  ahead_->thread.join();
}

plattform::xml::Pull PartStream::pull() {
  if (ahead_ && !ahead_->thread.joinable()) {
    try {
      ahead_->thread = std::thread([a = ahead_.get(), e = &entry_] { a->run(*e); });
    } catch (const std::system_error&) {
      ahead_.reset();  // no thread to be had: inflated as it is read
    }
  }
  return [this](std::span<char> into) -> plattform::Result<std::size_t> {
    auto n = ahead_ ? ahead_->take(into) : entry_.read(into);
    if (!n) failed_ = part_failure(n.error());
    return n;
  };
}

plattform::Error PartStream::failure() const { return failed_ ? *failed_ : damaged(); }

Res<std::vector<Rel>> Pkg::rels(std::string_view part_name) const {
  auto bytes = part(rels_part(part_name));
  if (!bytes) return fail(std::move(bytes.error()));
  if (!*bytes) return std::vector<Rel>();
  return parse_rels(**bytes, dir_of(part_name));
}

}  // namespace cellaro::kern::xlsx
