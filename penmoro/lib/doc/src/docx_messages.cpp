#include "penmoro/doc/docx_messages.h"

#include "plattform/lang.h"

namespace penmoro::doc::docx {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"The file is not a Word document (.docx).",
     "Die Datei ist kein Word-Dokument (.docx).",
     "The file is not a Word document (.docx).",
     "Dosya bir Word belgesi (.docx) değil.",
     "Plik nie jest dokumentem Word (.docx)."},
    {"The document is protected with a password. Remove the password in Word, then open the file again.",
     "Das Dokument ist mit einem Kennwort geschützt. Bitte entfernen Sie das Kennwort in Word und öffnen Sie die Datei dann erneut.",
     "The document is protected with a password. Remove the password in Word, then open the file again.",
     "Belge bir parolayla korunuyor. Parolayı Word'de kaldırın, ardından dosyayı yeniden açın.",
     "Dokument jest chroniony hasłem. Usuń hasło w programie Word, a następnie otwórz plik ponownie."},
    {"This is a document in the old Word format (.doc) under a .docx name. Save it as .docx in Word.",
     "Das ist ein Dokument im alten Word-Format (.doc) unter einem .docx-Namen. Bitte speichern Sie es in Word als .docx.",
     "This is a document in the old Word format (.doc) under a .docx name. Save it as .docx in Word.",
     "Bu, .docx adı taşıyan eski Word biçiminde (.doc) bir belge. Word'de .docx olarak kaydedin.",
     "To dokument w starym formacie Word (.doc) z nazwą .docx. Zapisz go w programie Word jako .docx."},
    {"The file contains no Word document.",
     "Die Datei enthält kein Word-Dokument.",
     "The file contains no Word document.",
     "Dosya bir Word belgesi içermiyor.",
     "Plik nie zawiera dokumentu Word."},
    {"The document is damaged: its text is not valid XML.",
     "Das Dokument ist beschädigt: sein Text ist kein gültiges XML.",
     "The document is damaged: its text is not valid XML.",
     "Belge hasarlı: metni geçerli XML değil.",
     "Dokument jest uszkodzony: jego tekst nie jest poprawnym XML."},
    {"The document is damaged: its text is not valid XML (line {}).",
     "Das Dokument ist beschädigt: sein Text ist kein gültiges XML (Zeile {}).",
     "The document is damaged: its text is not valid XML (line {}).",
     "Belge hasarlı: metni geçerli XML değil (satır {}).",
     "Dokument jest uszkodzony: jego tekst nie jest poprawnym XML (wiersz {})."},
    {"The document has no content.",
     "Das Dokument hat keinen Inhalt.",
     "The document has no content.",
     "Belgenin içeriği yok.",
     "Dokument nie ma treści."},
    {"The document is damaged: the part {} is stored twice.",
     "Das Dokument ist beschädigt: der Teil {} ist doppelt gespeichert.",
     "The document is damaged: the part {} is stored twice.",
     "Belge hasarlı: {} bölümü iki kez kaydedilmiş.",
     "Dokument jest uszkodzony: część {} jest zapisana dwukrotnie."},
    {"The document is damaged: the part {} cannot be read.",
     "Das Dokument ist beschädigt: der Teil {} kann nicht gelesen werden.",
     "The document is damaged: the part {} cannot be read.",
     "Belge hasarlı: {} bölümü okunamıyor.",
     "Dokument jest uszkodzony: nie można odczytać części {}."},
    {"The document is damaged: the part {} is too large.",
     "Das Dokument ist beschädigt: der Teil {} ist zu groß.",
     "The document is damaged: the part {} is too large.",
     "Belge hasarlı: {} bölümü çok büyük.",
     "Dokument jest uszkodzony: część {} jest za duża."},
};

}  // namespace

plattform::Error failure(plattform::ErrorKind kind, Msg msg, std::vector<std::string> args) {
  const plattform::TextRow& row = ROWS[static_cast<std::size_t>(msg)];
  std::string text = plattform::fill(row.in(plattform::interface_lang()), args);
  return plattform::Error{kind, std::move(text), std::string(row.key), std::move(args)};
}

std::span<const plattform::TextRow> message_rows() noexcept { return ROWS; }

}  // namespace penmoro::doc::docx
