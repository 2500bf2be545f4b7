// Catalogue rows of the settings window's own sentences: the fields that keep a copy from being
// saved, and the notice of copies the service refused.
#include <array>

#include "rows_internal.h"

namespace postiva::ui::text {

namespace {

constexpr std::array<plattform::TextRow, 5> SETTINGS_ROWS{{
    row("Please enter the date and time as DD.MM.YYYY HH:MM.", "Bitte Datum und Uhrzeit als TT.MM.JJJJ HH:MM angeben.",
        "Lütfen tarihi ve saati GG.AA.YYYY SS:DD olarak girin.", "Podaj datę i godzinę w formacie DD.MM.RRRR GG:MM."),
    row("Please enter a text.", "Bitte einen Text angeben.", "Lütfen bir metin girin.", "Wpisz tekst."),
    row("Please enter a valid e-mail address.", "Bitte eine gültige E-Mail-Adresse angeben.",
        "Lütfen geçerli bir e-posta adresi girin.", "Podaj prawidłowy adres e-mail."),
    row("Please choose a folder.", "Bitte einen Ordner wählen.", "Lütfen bir klasör seçin.", "Wybierz folder."),
    row("Orbela did not save some changes. They are still here.",
        "Orbela hat Änderungen nicht gespeichert. Sie sind hier noch da.",
        "Orbela bazı değişiklikleri kaydetmedi. Hâlâ burada duruyorlar.",
        "Orbela nie zapisała części zmian. Nadal są tutaj."),
}};

}  // namespace

std::span<const plattform::TextRow> settings_rows() noexcept { return SETTINGS_ROWS; }

}  // namespace postiva::ui::text
