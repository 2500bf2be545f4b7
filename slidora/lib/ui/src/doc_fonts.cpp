#include "slidora/ui/doc_fonts.h"

#include <mutex>
#include <thread>
#include <utility>

namespace slidora::ui::fonts {

struct DocFonts::Slot {
  std::mutex mutex;
  std::shared_ptr<const slidora::fonts::Fonts> fonts;
};

std::string family_key(std::string_view family, bool bold, bool italic) {
  std::string key = "doc:";
  key += family;
  key += ':';
  key += bold ? '1' : '0';
  key += italic ? '1' : '0';
  return key;
}

DocFonts::DocFonts(Loader load) : slot_(std::make_shared<Slot>()) {
  scan_ = std::jthread([slot = slot_, load = std::move(load)] {
    auto fonts = std::make_shared<const slidora::fonts::Fonts>(load());
    std::lock_guard lock(slot->mutex);
    if (!slot->fonts) slot->fonts = std::move(fonts);
  });
}

std::shared_ptr<const slidora::fonts::Fonts> DocFonts::registry() const {
  std::lock_guard lock(slot_->mutex);
  return slot_->fonts;
}

Family DocFonts::family(plattform::text::FontLibrary& library, std::uint64_t frame, std::string_view name, bool bold,
                        bool italic) {
  std::string key = family_key(name, bold, italic);
  if (auto known = keys_.find(key); known != keys_.end()) {
    if (known->second.ready && frame >= known->second.from) return {key, false, std::nullopt};
    return {"", italic, std::nullopt};
  }
  auto registry = this->registry();
  if (!registry) return {"", italic, 0.1};  // still scanning: ask again shortly

  std::optional<slidora::fonts::Face> face = registry->face(name, bold, italic);
  if (!face || !face->data) {
    keys_[key] = {};
    return {"", italic, std::nullopt};
  }
  // The library keeps its own copy of the file under the key; a collection registers every
  // face, and the library picks the one of the asked weight and style.
  auto added = library.add_font_bytes(std::vector<std::uint8_t>(face->data->begin(), face->data->end()), key);
  if (!added || *added == 0) {
    keys_[key] = {};
    return {"", italic, std::nullopt};
  }
  keys_[key] = {true, frame + 1};
  return {"", italic, 0.0};
}

}  // namespace slidora::ui::fonts
