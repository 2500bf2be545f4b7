// The words of the kit's own failures, keyed by the English: every catalogue holds them after
// its own tables, so a failure of a file, a picture, an archive, a font, a process or the window
// system is worded in the language of the moment wherever a program shows it.
#include "plattform/catalogue.h"

namespace plattform {

namespace {

constexpr TextRow FAILURE_ROWS[] = {
    // files
    {"cannot open {}: {}", "{} lässt sich nicht öffnen: {}", "cannot open {}: {}",
     "{} açılamıyor: {}", "nie można otworzyć {}: {}"},
    {"cannot read {}: {}", "{} lässt sich nicht lesen: {}", "cannot read {}: {}",
     "{} okunamıyor: {}", "nie można odczytać {}: {}"},
    {"cannot map {}: {}", "{} lässt sich nicht in den Speicher abbilden: {}", "cannot map {}: {}",
     "{} belleğe eşlenemiyor: {}", "nie można odwzorować {} w pamięci: {}"},
    {"cannot set aside {}: {}", "{} lässt sich nicht beiseitelegen: {}", "cannot set aside {}: {}",
     "{} kenara konamıyor: {}", "nie można odłożyć {}: {}"},
    {"cannot replace {}: {}", "{} lässt sich nicht ersetzen: {}", "cannot replace {}: {}",
     "{} değiştirilemiyor: {}", "nie można zastąpić {}: {}"},
    {"cannot create a file in {}: {}", "In {} lässt sich keine Datei anlegen: {}", "cannot create a file in {}: {}",
     "{} içinde dosya oluşturulamıyor: {}", "nie można utworzyć pliku w {}: {}"},
    {"cannot write {}: {}", "{} lässt sich nicht schreiben: {}", "cannot write {}: {}",
     "{} yazılamıyor: {}", "nie można zapisać {}: {}"},
    {"cannot resolve {}: {}", "{} lässt sich nicht auflösen: {}", "cannot resolve {}: {}",
     "{} çözümlenemiyor: {}", "nie można rozwiązać {}: {}"},
    {"cannot set the mode of {}: {}", "Die Rechte von {} lassen sich nicht setzen: {}", "cannot set the mode of {}: {}",
     "{} izinleri ayarlanamıyor: {}", "nie można ustawić uprawnień {}: {}"},
    {"not a regular file with contents: {}", "keine gewöhnliche Datei mit Inhalt: {}", "not a regular file with contents: {}",
     "içeriği olan normal bir dosya değil: {}", "nie jest zwykłym plikiem z zawartością: {}"},
    {"file too large: {}", "Datei zu groß: {}", "file too large: {}",
     "dosya çok büyük: {}", "plik za duży: {}"},
    {"not a regular file: {}", "keine gewöhnliche Datei: {}", "not a regular file: {}",
     "normal bir dosya değil: {}", "nie jest zwykłym plikiem: {}"},
    {"cannot set aside {}: every name beside it is taken", "{} lässt sich nicht beiseitelegen: jeder Name daneben ist vergeben", "cannot set aside {}: every name beside it is taken",
     "{} kenara konamıyor: yanındaki her ad alınmış", "nie można odłożyć {}: każda nazwa obok jest zajęta"},
    {"not a file name: {}", "kein Dateiname: {}", "not a file name: {}",
     "dosya adı değil: {}", "to nie jest nazwa pliku: {}"},
    {"a folder is in the way: {}", "ein Ordner ist im Weg: {}", "a folder is in the way: {}",
     "bir klasör engel oluyor: {}", "na drodze stoi folder: {}"},
    {"refusing to follow a link another user placed in a shared folder: {}", "einem Verweis, den ein anderer Benutzer in einen geteilten Ordner gelegt hat, wird nicht gefolgt: {}", "refusing to follow a link another user placed in a shared folder: {}",
     "başka bir kullanıcının paylaşılan klasöre koyduğu bağlantı izlenmiyor: {}", "odmowa podążenia za dowiązaniem, które inny użytkownik umieścił we wspólnym folderze: {}"},
    {"cannot resolve {}: the link changed", "{} lässt sich nicht auflösen: der Verweis hat sich geändert", "cannot resolve {}: the link changed",
     "{} çözümlenemiyor: bağlantı değişti", "nie można rozwiązać {}: dowiązanie się zmieniło"},
};

}  // namespace

std::span<const TextRow> failure_texts() noexcept { return FAILURE_ROWS; }

}  // namespace plattform
