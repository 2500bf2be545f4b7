#include "penmoro/doc/text_rows.h"
#include "text_rows_internal.h"

namespace penmoro::doc {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Document1", "Dokument1", "Document1", "Belge1", "Dokument1"},
    {"Report", "Bericht", "Report", "Rapor", "Raport"},
    {"Introduction", "Einleitung", "Introduction", "Giriş", "Wprowadzenie"},
    {"What this report is about.", "Worum es in diesem Bericht geht.", "What this report is about.",
     "Bu raporun konusu.", "Czego dotyczy ten raport."},
    {"Results", "Ergebnisse", "Results", "Sonuçlar", "Wyniki"},
    {"First result", "Erstes Ergebnis", "First result", "İlk sonuç", "Pierwszy wynik"},
    {"Second result", "Zweites Ergebnis", "Second result", "İkinci sonuç", "Drugi wynik"},
    {"Third result", "Drittes Ergebnis", "Third result", "Üçüncü sonuç", "Trzeci wynik"},
    {"Next Steps", "Nächste Schritte", "Next Steps", "Sonraki Adımlar", "Kolejne kroki"},
    {"Minutes", "Protokoll", "Minutes", "Toplantı Tutanağı", "Protokół"},
    {"Date", "Datum", "Date", "Tarih", "Data"},
    {"Place", "Ort", "Place", "Yer", "Miejsce"},
    {"Participants", "Teilnehmende", "Participants", "Katılımcılar", "Uczestnicy"},
    {"Agenda", "Tagesordnung", "Agenda", "Gündem", "Porządek obrad"},
    {"Opening", "Eröffnung", "Opening", "Açılış", "Otwarcie"},
    {"Topics", "Themen", "Topics", "Konular", "Tematy"},
    {"Other business", "Verschiedenes", "Other business", "Diğer konular", "Sprawy różne"},
    {"Decisions", "Beschlüsse", "Decisions", "Kararlar", "Decyzje"},
};

}  // namespace

std::span<const plattform::TextRow> text_rows() noexcept { return ROWS; }

std::string_view text_of(std::string_view key, plattform::Lang lang) {
  static const plattform::Catalogue texts{ROWS};
  return texts.text(key, lang);
}

std::string_view text_of(std::string_view key) { return text_of(key, plattform::interface_lang()); }

}  // namespace penmoro::doc
