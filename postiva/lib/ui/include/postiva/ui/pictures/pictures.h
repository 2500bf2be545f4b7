// Pictures of message bodies: their cache keys, the decoding with the kit's decoder and the
// reduction of large pictures, and the cache itself, bounded in bytes with the least recently
// used pictures going first. Decoding runs on the job threads; textures are made on the main
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plattform/gui/basics.h"
#include "plattform/gui/texture.h"

namespace postiva::ui::pictures {

enum class State : std::uint8_t { Loading, Ready, Failed };

// One picture of the cache. A ready picture keeps its pixels until the frame loop can make the
// texture (the logic step may run where no graphics are current, as in tests).
struct Picture {
  State state = State::Loading;
  int width = 0, height = 0;
  std::optional<plattform::gui::Image> pixels{};
  plattform::gui::Texture texture{};
  std::uint64_t used = 0;
};

// The side a decoded picture may have at most on either axis.
inline constexpr int MAX_SIDE = 2048;
// What the cache keeps of decoded pixels before it lets the least recently used go: eight
// pictures of the greatest size.
inline constexpr std::uint64_t DEFAULT_BUDGET = std::uint64_t{8} * MAX_SIDE * MAX_SIDE * 4;
// Entries of any state the cache holds at most.
inline constexpr std::size_t MAX_ENTRIES = 4096;

struct Cache {
  std::optional<std::string> account;  // whose pictures these are; none while signed out
  std::optional<std::string> conversation;  // the open one they were asked for; none while none is
  std::unordered_map<std::string, Picture> entries;
  std::uint64_t bytes = 0;  // pixels of the ready entries
  std::uint64_t budget = DEFAULT_BUDGET;
  std::uint64_t clock = 0;  // logic steps
};

// [SECTION] Keys
// The content id without the angle brackets around it.
std::string bare_cid(std::string_view cid);
// The hash over the first 64 bytes: h = h × 131 + byte, wrapping.
std::uint64_t data_hash(std::span<const std::uint8_t> bytes) noexcept;
std::string cid_key(std::string_view message, std::string_view cid);
std::string data_key(std::string_view message, std::span<const std::uint8_t> bytes);
std::string remote_key(std::string_view message, std::string_view url);

// [SECTION] Decoding (any thread)
struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};
// The size a picture is kept at: unchanged up to 2048 on both sides, else fitted inside
// 2048 × 2048 with its aspect ratio, each side at least 1.
Size kept_size(int width, int height) noexcept;
// Averages the source pixels that fall into each target pixel.
plattform::gui::Image reduce(const plattform::gui::Image& source, Size to);
// The first frame through the kit's decoder with its pixel cap, reduced; none for anything
// that is no picture, is broken or too large.
std::optional<plattform::gui::Image> decode(std::span<const std::uint8_t> bytes);

// [SECTION] The cache (main thread)
// The entry under the key, marked as used; none when the key is not there.
Picture* find(Cache& cache, const std::string& key);
// Puts a loading entry under the key.
Picture& start(Cache& cache, const std::string& key);
// Stores a job's outcome under the key (a ready picture, or a failure without one), replacing
// what was there, then lets the least recently used ready pictures go until the cache is
// within its budget.
void store(Cache& cache, const std::string& key, std::optional<plattform::gui::Image> image);
// Makes the texture of a ready picture once graphics are there; false when it cannot.
bool upload(Picture& picture);
// One logic step: the clock advances, and the cache empties when the account is another or
// the conversation that was open is not any more (closed, or another opened): a conversation's
// pictures go with it.
// Pictures asked for in this step or the one before are never let go, so that a body whose
// pictures together pass the budget does not fetch them over and over.
void step(Cache& cache, const std::optional<std::string>& account,
          const std::optional<std::string>& conversation = std::nullopt);

}  // namespace postiva::ui::pictures
