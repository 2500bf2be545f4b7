#include "penmoro/ai/text_rows.h"
#include "text_rows_internal.h"

namespace penmoro::ai {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Normal", "Standard", "Normal", "Normal", "Normalny"},
    {"Title", "Titel", "Title", "Konu Başlığı", "Tytuł"},
    {"Subtitle", "Untertitel", "Subtitle", "Alt Başlık", "Podtytuł"},
    {"Heading 1", "Überschrift 1", "Heading 1", "Başlık 1", "Nagłówek 1"},
    {"Heading 2", "Überschrift 2", "Heading 2", "Başlık 2", "Nagłówek 2"},
    {"Heading 3", "Überschrift 3", "Heading 3", "Başlık 3", "Nagłówek 3"},
    {"Quote", "Zitat", "Quote", "Alıntı", "Cytat"},
    {"Code", "Code", "Code", "Kod", "Kod"},
    {"TOC 1", "Verzeichnis 1", "TOC 1", "İçindekiler 1", "Spis treści 1"},
    {"TOC 2", "Verzeichnis 2", "TOC 2", "İçindekiler 2", "Spis treści 2"},
    {"TOC 3", "Verzeichnis 3", "TOC 3", "İçindekiler 3", "Spis treści 3"},
};

}  // namespace

std::span<const plattform::TextRow> text_rows() noexcept { return ROWS; }

std::string_view text_of(std::string_view key, plattform::Lang lang) {
  static const plattform::Catalogue texts{ROWS};
  return texts.text(key, lang);
}

std::string_view text_of(std::string_view key) { return text_of(key, plattform::interface_lang()); }

}  // namespace penmoro::ai
