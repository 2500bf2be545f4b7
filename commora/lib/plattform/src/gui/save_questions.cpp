// The save questions' texts in four languages and the alerts that ask them.
#include "plattform/gui/save_questions.h"
#include "save_questions_internal.h"

#include <vector>

#include "plattform/catalogue.h"

namespace plattform::gui {

namespace {

constexpr TextRow ROWS[] = {
    {"“{}” was changed on disk since it was opened.", "„{}“ wurde seit dem Öffnen auf der Festplatte geändert.",
     "“{}” was changed on disk since it was opened.", "“{}” açıldıktan sonra diskte değiştirildi.",
     "Plik „{}” został zmieniony na dysku od czasu otwarcia."},
    {"Another program or another {} has saved the file meanwhile. If you replace it, those changes are lost.",
     "Ein anderes Programm oder ein anderes {} hat die Datei inzwischen gesichert. Wenn Sie sie ersetzen, gehen dessen Änderungen verloren.",
     "Another program or another {} has saved the file meanwhile. If you replace it, those changes are lost.",
     "Başka bir program veya başka bir {} dosyayı bu arada kaydetti. Değiştirirseniz o değişiklikler kaybolur.",
     "Inny program lub inny {} zapisał w międzyczasie ten plik. Jeśli go zastąpisz, tamte zmiany zostaną utracone."},
    {"Save as Copy", "Als Kopie sichern", "Save as Copy", "Kopya Olarak Kaydet", "Zapisz jako kopię"},
    {"Replace", "Ersetzen", "Replace", "Değiştir", "Zamień"},
    {"Cancel", "Abbrechen", "Cancel", "İptal", "Anuluj"},
    {"Save As…", "Sichern unter …", "Save As…", "Farklı Kaydet…", "Zapisz jako…"},
    {"“{}” is read-only.", "„{}“ ist schreibgeschützt.", "“{}” is read-only.", "“{}” salt okunur.",
     "Plik „{}” jest tylko do odczytu."},
    {"The file is write-protected, so your changes can't be saved in it. Save them under another name?",
     "Die Datei ist schreibgeschützt, Ihre Änderungen lassen sich darin nicht sichern. Unter einem anderen Namen sichern?",
     "The file is write-protected, so your changes can't be saved in it. Save them under another name?",
     "Dosya yazmaya karşı korumalı, değişiklikleriniz bu dosyaya kaydedilemez. Başka bir adla kaydedilsin mi?",
     "Plik jest chroniony przed zapisem, więc nie można w nim zapisać zmian. Zapisać je pod inną nazwą?"},
    {"“{}” can't be saved in its folder.", "„{}“ lässt sich in seinem Ordner nicht sichern.",
     "“{}” can't be saved in its folder.", "“{}” klasörüne kaydedilemiyor.",
     "Nie można zapisać pliku „{}” w jego folderze."},
    {"The folder doesn't allow new files, and a save needs one to keep the file whole until it is written. Save your changes under another name?",
     "Der Ordner erlaubt keine neuen Dateien, und das Sichern braucht eine, damit die Datei heil bleibt, bis sie geschrieben ist. Die Änderungen unter einem anderen Namen sichern?",
     "The folder doesn't allow new files, and a save needs one to keep the file whole until it is written. Save your changes under another name?",
     "Klasör yeni dosyalara izin vermiyor; kaydetme, dosya yazılana kadar bozulmadan kalsın diye bir tane gerektiriyor. Değişiklikler başka bir adla kaydedilsin mi?",
     "Folder nie pozwala na nowe pliki, a zapis potrzebuje jednego, by plik pozostał nienaruszony do końca zapisu. Zapisać zmiany pod inną nazwą?"},
    {"“{}” is read-only: saving asks for another name.",
     "„{}“ ist schreibgeschützt: Beim Sichern wird nach einem anderen Namen gefragt.",
     "“{}” is read-only: saving asks for another name.", "“{}” salt okunur: kaydederken başka bir ad sorulur.",
     "Plik „{}” jest tylko do odczytu: przy zapisie pojawi się pytanie o inną nazwę."},
    {"“{}” can't keep everything in this format.", "„{}“ kann in diesem Format nicht alles behalten.",
     "“{}” can't keep everything in this format.", "“{}” bu biçimde her şeyi koruyamaz.",
     "Plik „{}” nie może zachować wszystkiego w tym formacie."},
    {"This format leaves out {}. To keep everything, save it as {} instead.",
     "Dieses Format lässt weg: {}. Um alles zu behalten, sichern Sie stattdessen als {}.",
     "This format leaves out {}. To keep everything, save it as {} instead.",
     "Bu biçim şunları dışarıda bırakır: {}. Her şeyi korumak için bunun yerine {} olarak kaydedin.",
     "Ten format pomija: {}. Aby zachować wszystko, zapisz zamiast tego jako {}."},
    {"Save as {}", "Als {} sichern", "Save as {}", "{} olarak kaydet", "Zapisz jako {}"},
    {"Save Anyway", "Trotzdem sichern", "Save Anyway", "Yine de kaydet", "Zapisz mimo to"},
};

const Catalogue& texts() {
  static const Catalogue c{ROWS};
  return c;
}

std::string text(std::string_view key) { return std::string(texts().text(key, interface_lang())); }

std::string filled(std::string_view key, std::string_view value) {
  const std::string args[] = {std::string(value)};
  return fill(texts().text(key, interface_lang()), args);
}

std::optional<std::size_t> ask(Dialogs& d, const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons) {
  auto answer = d.alert(AlertKind::warning, title, message, buttons);
  return answer ? *answer : std::nullopt;
}

}  // namespace

OnDisk ask_changed_on_disk(Dialogs& d, std::string_view name, std::string_view program) {
  const auto chosen = ask(d, filled("“{}” was changed on disk since it was opened.", name),
                          filled("Another program or another {} has saved the file meanwhile. If you replace it, those "
                                 "changes are lost.",
                                 program),
                          {text("Save as Copy"), text("Replace"), text("Cancel")});
  if (chosen == std::optional<std::size_t>(0)) return OnDisk::Copy;
  if (chosen == std::optional<std::size_t>(1)) return OnDisk::Replace;
  return OnDisk::Cancel;
}

bool ask_save_elsewhere(Dialogs& d, std::string_view name, SaveBlock block) {
  const bool folder = block == SaveBlock::ReadOnlyFolder;
  const auto chosen =
      ask(d, filled(folder ? "“{}” can't be saved in its folder." : "“{}” is read-only.", name),
          text(folder ? "The folder doesn't allow new files, and a save needs one to keep the file whole until it is "
                        "written. Save your changes under another name?"
                      : "The file is write-protected, so your changes can't be saved in it. Save them under another "
                        "name?"),
          {text("Save As…"), text("Cancel")});
  return chosen == std::optional<std::size_t>(0);
}

Lossy ask_lossy_save(Dialogs& d, std::string_view file, std::string_view left_out, std::string_view full) {
  const std::vector<std::string> args{std::string(left_out), std::string(full)};
  const auto chosen = ask(d, filled("“{}” can't keep everything in this format.", file),
                          fill(texts().text("This format leaves out {}. To keep everything, save it as {} instead.",
                                            interface_lang()),
                               args),
                          {filled("Save as {}", full), text("Save Anyway"), text("Cancel")});
  if (chosen == std::optional<std::size_t>(0)) return Lossy::KeepAll;
  if (chosen == std::optional<std::size_t>(1)) return Lossy::SaveAnyway;
  return Lossy::Cancel;
}

std::string read_only_notice(std::string_view name) {
  return filled("“{}” is read-only: saving asks for another name.", name);
}

std::span<const TextRow> save_question_texts() noexcept { return ROWS; }

}  // namespace plattform::gui
