// Catalogue rows of the event editor's questions: discarding changes and deleting an event.
#include <array>

#include "../rows_internal.h"

namespace postiva::ui::text {

namespace {

constexpr std::array<plattform::TextRow, 7> EDITOR_ROWS{{
    row("Discard changes?", "Änderungen verwerfen?", "Değişiklikler atılsın mı?", "Odrzucić zmiany?"),
    row("Your changes to this event will be lost.", "Ihre Änderungen an diesem Termin gehen verloren.",
        "Bu etkinlikteki değişiklikleriniz kaybolacak.", "Zmiany w tym wydarzeniu zostaną utracone."),
    row("Keep editing", "Weiter bearbeiten", "Düzenlemeye devam et", "Edytuj dalej"),
    row("Delete event “{}”?", "Termin „{}“ löschen?", "“{}” etkinliği silinsin mi?", "Usunąć wydarzenie „{}”?"),
    row("(no title)", "(ohne Titel)", "(başlıksız)", "(bez tytułu)"),
    row("There are no attendees to be told.", "Es gibt keine Teilnehmer, die benachrichtigt werden.",
        "Bilgilendirilecek katılımcı yok.", "Nie ma uczestników do powiadomienia."),
    row("The attendees will be told that the event is cancelled.", "Die Teilnehmer erfahren, dass der Termin entfällt.",
        "Katılımcılara etkinliğin iptal edildiği bildirilir.", "Uczestnicy zostaną powiadomieni, że wydarzenie jest odwołane."),
}};

}  // namespace

std::span<const plattform::TextRow> editor_rows() noexcept { return EDITOR_ROWS; }

}  // namespace postiva::ui::text
