#include "installer/phrases.h"

namespace installer {

namespace {

// The installer has two forms of each text; the other languages of the kit read the English.
constexpr plattform::TextRow two(std::string_view key, std::string_view de, std::string_view en) noexcept { return {key, de, en, en, en}; }

constexpr plattform::TextRow ROWS[] = {
    two("Install Tarvolo", "Tarvolo installieren", "Install Tarvolo"),
    two("Quit Tarvolo Installer", "Tarvolo installieren beenden", "Quit Tarvolo Installer"),
    two("Install", "Installieren", "Install"),
    two("Try Again", "Wiederholen", "Try Again"),
    two("Done", "Fertig", "Done"),
    two("Puts {} into your application menu with one click.",
        "{} kommen mit einem Klick in Ihr Anwendungsmenü.",
        "Puts {} into your application menu with one click."),
    two("Versions already installed are replaced. Your documents and settings stay as they are.",
        "Vorhandene Fassungen werden ersetzt. Ihre Dokumente und Einstellungen bleiben erhalten.",
        "Versions already installed are replaced. Your documents and settings stay as they are."),
    two("This installer is missing its apps. Please download Tarvolo again.",
        "In diesem Installer fehlen die Apps. Bitte laden Sie Tarvolo neu herunter.",
        "This installer is missing its apps. Please download Tarvolo again."),
    two("{} is still open. Please quit {}, then click Try Again.",
        "{} ist noch geöffnet. Bitte beenden Sie {} und klicken Sie dann auf „Wiederholen“.",
        "{} is still open. Please quit {}, then click Try Again."),
    two("{} are still open. Please quit them, then click Try Again.",
        "{} sind noch geöffnet. Bitte beenden Sie die Apps und klicken Sie dann auf „Wiederholen“.",
        "{} are still open. Please quit them, then click Try Again."),
    two("Installing Tarvolo…", "Tarvolo wird installiert …", "Installing Tarvolo…"),
    two("The installation didn't work: ", "Die Installation hat nicht geklappt: ", "The installation didn't work: "),
    two("Tarvolo is installed. You'll find {} in the application menu.",
        "Tarvolo ist installiert. {} finden Sie im Anwendungsmenü.",
        "Tarvolo is installed. You'll find {} in the application menu."),
    two("{} is missing from the installer.", "{} fehlt im Installer.", "{} is missing from the installer."),
    two("{} is damaged in the installer. Please download Tarvolo again.",
        "{} ist im Installer beschädigt. Bitte laden Sie Tarvolo neu herunter.",
        "{} is damaged in the installer. Please download Tarvolo again."),
    two("The installer holds a file that is not allowed: {}",
        "Der Installer enthält eine unzulässige Datei: {}",
        "The installer holds a file that is not allowed: {}"),
    two("The installer's table of contents is damaged: {}",
        "Das Inhaltsverzeichnis des Installers ist beschädigt: {}",
        "The installer's table of contents is damaged: {}"),
    two("The installer's table of contents is missing.",
        "Das Inhaltsverzeichnis des Installers fehlt.",
        "The installer's table of contents is missing."),
    two("The installer's archive cannot be read: {}",
        "Das Archiv des Installers kann nicht gelesen werden: {}",
        "The installer's archive cannot be read: {}"),
    two("The installer's archive is damaged: {}",
        "Das Archiv des Installers ist beschädigt: {}",
        "The installer's archive is damaged: {}"),
    two("Could not write {}.", "{} konnte nicht geschrieben werden.", "Could not write {}."),
    two("{} is in the way.", "{} ist im Weg.", "{} is in the way."),
    two("Another installation of Tarvolo is running.",
        "Eine andere Installation von Tarvolo läuft gerade.",
        "Another installation of Tarvolo is running."),
    two("TARVOLO_ZIEL must name a folder by its full path: {}",
        "TARVOLO_ZIEL muss einen Ordner mit vollem Pfad nennen: {}",
        "TARVOLO_ZIEL must name a folder by its full path: {}"),
    two("No suite archive was found beside the installer.",
        "Neben dem Installer wurde kein Archiv der Programme gefunden.",
        "No suite archive was found beside the installer."),
    two("Usage: tarvolo-installer [--install ARCHIVE [--allow-downgrade]], tarvolo-installer --remove or tarvolo-installer --version",
        "Aufruf: tarvolo-installer [--install ARCHIV [--allow-downgrade]], tarvolo-installer --remove oder tarvolo-installer --version",
        "Usage: tarvolo-installer [--install ARCHIVE [--allow-downgrade]], tarvolo-installer --remove or tarvolo-installer --version"),
    two("Add --allow-downgrade to install the older version anyway.",
        "Mit --allow-downgrade wird die ältere Version trotzdem installiert.",
        "Add --allow-downgrade to install the older version anyway."),
    two("Tarvolo {} is installed. You'll find {} in the application menu.",
        "Tarvolo {} ist installiert. {} finden Sie im Anwendungsmenü.",
        "Tarvolo {} is installed. You'll find {} in the application menu."),
    two("Tarvolo could not be removed: ", "Tarvolo konnte nicht entfernt werden: ", "Tarvolo could not be removed: "),
    two("Tarvolo is removed. Your documents and settings stay as they are.",
        "Tarvolo ist entfernt. Ihre Dokumente und Einstellungen bleiben erhalten.",
        "Tarvolo is removed. Your documents and settings stay as they are."),
    two("Remove", "Entfernen", "Remove"),
    two("Install Older Version", "Ältere Version installieren", "Install Older Version"),
    two("Installs version {}.", "Installiert Version {}.", "Installs version {}."),
    two("Installs version {} in place of version {}.", "Installiert Version {} anstelle von Version {}.",
        "Installs version {} in place of version {}."),
    two("Version {} is installed, which is newer than {}. Press Install Older Version to replace it.",
        "Installiert ist Version {}, die neuer ist als {}. Klicken Sie auf „Ältere Version installieren“, um sie zu ersetzen.",
        "Version {} is installed, which is newer than {}. Press Install Older Version to replace it."),
    two("{} needs {}, which this computer lacks. Please install the Debian package {} and run the installer again.",
        "{} braucht {}, das auf diesem Computer fehlt. Bitte installieren Sie das Debian-Paket {} und starten Sie den Installer dann erneut.",
        "{} needs {}, which this computer lacks. Please install the Debian package {} and run the installer again."),
    two("Removing Tarvolo…", "Tarvolo wird entfernt …", "Removing Tarvolo…"),
    two("This helper runs only through pkexec.", "Dieses Hilfsprogramm läuft nur über pkexec.",
        "This helper runs only through pkexec."),
    two("Usage: tarvolo-install-helper --lang de/en ARCHIVE [--allow-downgrade] or --remove",
        "Aufruf: tarvolo-install-helper --lang de/en ARCHIV [--allow-downgrade] oder --remove",
        "Usage: tarvolo-install-helper --lang de/en ARCHIVE [--allow-downgrade] or --remove"),
    two("Cancelled.", "Abgebrochen.", "Cancelled."),
    two(" and ", " und ", " and "),
    two("The installer is not signed. Please download Tarvolo again.",
        "Der Installer ist nicht signiert. Bitte laden Sie Tarvolo neu herunter.",
        "The installer is not signed. Please download Tarvolo again."),
    two("The installer was signed with another key than Tarvolo's. Please download Tarvolo from its makers.",
        "Der Installer wurde mit einem anderen Schlüssel als dem von Tarvolo signiert. Bitte laden Sie Tarvolo bei seinen Herstellern herunter.",
        "The installer was signed with another key than Tarvolo's. Please download Tarvolo from its makers."),
    two("The installer's table of contents was changed after it was signed.",
        "Das Inhaltsverzeichnis des Installers wurde nach dem Signieren verändert.",
        "The installer's table of contents was changed after it was signed."),
    two("There is not enough free space in {}.", "In {} ist nicht genug Platz frei.", "There is not enough free space in {}."),
    two("{} is still open. Please quit {}, then run it again.",
        "{} ist noch geöffnet. Bitte beenden Sie {} und starten Sie die Installation dann erneut.",
        "{} is still open. Please quit {}, then run it again."),
    two("{} are still open. Please quit them, then run it again.",
        "{} sind noch geöffnet. Bitte beenden Sie die Apps und starten Sie die Installation dann erneut.",
        "{} are still open. Please quit them, then run it again."),
    two("Version {} is installed, which is newer than {}.",
        "Installiert ist Version {}, die neuer ist als {}.",
        "Version {} is installed, which is newer than {}."),
    two("Tarvolo is not installed in {}.", "Tarvolo ist nicht in {} installiert.", "Tarvolo is not installed in {}."),
    two("Could not read {}.", "{} ließ sich nicht lesen.", "Could not read {}."),
    two("Could not write the archive: {}", "Das Archiv ließ sich nicht schreiben: {}", "Could not write the archive: {}"),
    two("The signing key cannot be read: {}", "Der Signaturschlüssel lässt sich nicht lesen: {}",
        "The signing key cannot be read: {}"),
    two("The signing key is no Ed25519 private key: {}", "Der Signaturschlüssel ist kein privater Ed25519-Schlüssel: {}",
        "The signing key is no Ed25519 private key: {}"),
    two("The manifest could not be signed.", "Das Inhaltsverzeichnis ließ sich nicht signieren.",
        "The manifest could not be signed."),
    two("{} does not start: {}", "{} startet nicht: {}", "{} does not start: {}"),
    two("Could not remove {}. Tarvolo stays installed.", "{} ließ sich nicht entfernen. Tarvolo bleibt installiert.",
        "Could not remove {}. Tarvolo stays installed."),
    two("{} was changed after the install and stays as it is.",
        "{} wurde nach der Installation verändert und bleibt, wie es ist.",
        "{} was changed after the install and stays as it is."),
    two("The installer's table of contents is larger than its limit of {} bytes.",
        "Das Inhaltsverzeichnis des Installers ist größer als seine Grenze von {} Bytes.",
        "The installer's table of contents is larger than its limit of {} bytes."),
    two("The installer's files are larger together than its limit of {} bytes.",
        "Die Dateien des Installers sind zusammen größer als seine Grenze von {} Bytes.",
        "The installer's files are larger together than its limit of {} bytes."),
    two("The installer holds more entries than its limit of {}.",
        "Der Installer enthält mehr Einträge als seine Grenze von {}.",
        "The installer holds more entries than its limit of {}."),
    two("{} is larger than its limit of {} bytes.", "{} ist größer als seine Grenze von {} Bytes.",
        "{} is larger than its limit of {} bytes."),
    two("The installer has no valid key.", "Der Installer hat keinen gültigen Schlüssel.", "The installer has no valid key."),
};

}  // namespace

std::span<const plattform::TextRow> phrase_rows() { return ROWS; }

const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue table{std::span<const plattform::TextRow>(ROWS)};
  return table;
}

bool german(plattform::Lang lang) noexcept { return lang == plattform::Lang::De; }

plattform::Lang two_forms(plattform::Lang lang) noexcept { return german(lang) ? plattform::Lang::De : plattform::Lang::En; }

std::string text(std::string_view key, plattform::Lang lang) {
  return std::string(catalogue().text(key, two_forms(lang)));
}

std::string words(const plattform::Error& error, plattform::Lang lang) {
  return catalogue().words(error, two_forms(lang));
}

std::string shown_name(std::string_view name) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7f) out += std::string("\\x") + DIGITS[u >> 4] + DIGITS[u & 15];
    else out += c;
  }
  return out;
}

std::string name_list(const std::vector<std::string>& names, plattform::Lang lang) {
  if (names.empty()) return {};
  std::string out = names.front();
  for (std::size_t i = 1; i + 1 < names.size(); ++i) out += ", " + names[i];
  if (names.size() > 1) out += text(" and ", lang) + names.back();
  return out;
}

}  // namespace installer
