// The owner's notices in the four languages, the content-loss warning and the bar.
#include "notices/notices.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "slidora/i18n/i18n.h"
#include "io/io.h"
#include "look/items.h"
#include "look/panel.h"
#include "plattform/format.h"

namespace notices {

namespace {

// View-only and editable notices, by language byte; formatted directly, not through the
// catalogue, so that the owner's name is never taken for a key.
constexpr std::array<std::array<std::string_view, 2>, 4> OWNER = {{
    {"This file belongs to {}. You can view it but not change it. Anything you change here is saved as your own copy.",
     "This file belongs to {}. Saving writes a new version into their file; AutoSave is off here."},
    {"Diese Datei gehört {}. Sie können sie ansehen, aber nicht ändern. Was Sie hier ändern, speichern Sie als eigene "
     "Kopie.",
     "Diese Datei gehört {}. Speichern schreibt eine neue Fassung in diese Datei; automatisch gespeichert wird hier "
     "nicht."},
    {"Bu dosya {} adlı kişiye ait. Görüntüleyebilirsiniz, ancak değiştiremezsiniz. Burada yaptığınız değişiklikleri "
     "kendi kopyanız olarak kaydedersiniz.",
     "Bu dosya {} adlı kişiye ait. Kaydetmek o dosyaya yeni bir sürüm yazar; burada otomatik kaydetme kapalıdır."},
    {"Ten plik należy do użytkownika {}. Możesz go wyświetlać, ale nie zmieniać. To, co tu zmienisz, zapiszesz jako "
     "własną kopię.",
     "Ten plik należy do użytkownika {}. Zapis tworzy nową wersję w tym pliku; autozapis jest tu wyłączony."},
}};

constexpr float TEXT_SIZE = 12.5f;
constexpr float MARGIN_X = 16, MARGIN_Y = 8;

}  // namespace

Standing standing_of(const slidora::doc::Doc& d, std::uint8_t refusal_kind) {
  Standing s;
  if (slidora::doc::shared(d)) {
    s.owner = d.cloud->owner;
    s.may_edit = d.cloud->writable();
  }
  s.refusal_kind = refusal_kind;
  s.lost = d.lost;
  return s;
}

Notices notices(const Standing& s, std::uint8_t lang) {
  Notices n;
  const auto& texts = OWNER[lang < OWNER.size() ? lang : 1];
  if (s.owner) {
    if (!s.may_edit) {
      n.texts.push_back(plattform::fill(texts[0], {*s.owner}));
    } else if (s.lost.empty() && s.refusal_kind == NO_REFUSAL) {
      n.texts.push_back(plattform::fill(texts[1], {*s.owner}));
      n.informational = true;
    }
  }
  if (!s.lost.empty()) n.texts.push_back(warning(s.lost));
  return n;
}

std::string warning(const std::vector<std::string>& lost) { return io::loss_warning(lost); }

BarColours bar_colours(const Notices& n, const look::Palette& l) {
  if (n.informational) return {l.dark ? look::Color::rgb(0x1E, 0x2A, 0x3C) : look::Color::rgb(0xE8, 0xF0, 0xFB), l.text};
  return l.dark ? BarColours{look::Color::rgb(0x3A, 0x31, 0x18), look::Color::rgb(0xF2, 0xDE, 0xA8)} : BarColours{look::Color::rgb(0xFF, 0xF4, 0xD6), look::Color::rgb(0x5C, 0x43, 0x00)};
}

float bar(const Notices& n, const look::Palette& l, plattform::gui::Vec2 at, float width) {
  if (n.texts.empty()) return 0;
  const BarColours c = bar_colours(n, l);
  ImFont* font = ImGui::GetFont();
  const float wrap = std::max(40.0f, width - 2 * MARGIN_X);
  float height = MARGIN_Y;
  std::vector<float> tops;
  for (const std::string& t : n.texts) {
    tops.push_back(height);
    height += font->CalcTextSizeA(TEXT_SIZE, 1e9f, wrap, t.data(), t.data() + t.size()).y + 4;
  }
  height = std::max(20.0f, height - 4 + MARGIN_Y);
  look::panel("verlust", {at.x, at.y}, {width, height}, c.fill, [&] {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRect({at.x, at.y}, {at.x + width, at.y + height}, l.line.to_im());
    for (std::size_t i = 0; i < n.texts.size(); ++i) {
      const std::string& t = n.texts[i];
      dl->AddText(font, TEXT_SIZE, {at.x + MARGIN_X, at.y + tops[i]}, c.text.to_im(), t.data(), t.data() + t.size(), wrap);
    }
  });
  look::note_item("verlust", {at, {at.x + width, at.y + height}});
  return height;
}

}  // namespace notices
