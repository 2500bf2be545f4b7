// The sharing-text table and the sentence builders.
#include "konto_ui/teilen_text.h"

#include "plattform/format.h"
#include "plattform/catalogue.h"

#include <fmt/format.h>

namespace konto_ui::teilen_text {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Share", "Teilen", "Share", "Paylaş", "Udostępnij"},
    {"Share…", "Teilen …", "Share…", "Paylaş…", "Udostępnij…"},
    {"Sharing…", "Wird geteilt …", "Sharing…", "Paylaşılıyor…", "Udostępnianie…"},
    {"Shared", "Geteilt", "Shared", "Paylaşıldı", "Udostępniono"},
    {"Loading…", "Lädt …", "Loading…", "Yükleniyor…", "Wczytywanie…"},
    {"Done", "Fertig", "Done", "Bitti", "Gotowe"},
    {"Cancel", "Abbrechen", "Cancel", "İptal", "Anuluj"},
    {"Remove", "Entfernen", "Remove", "Kaldır", "Usuń"},
    {"Remove access?", "Zugriff entfernen?", "Remove access?", "Erişim kaldırılsın mı?", "Usunąć dostęp?"},
    {"Access removed", "Zugriff entfernt", "Access removed", "Erişim kaldırıldı", "Dostęp usunięty"},
    {"Allow editing", "Bearbeiten erlauben", "Allow editing", "Düzenlemeye izin ver", "Zezwól na edycję"},
    {"Edit", "Bearbeiten", "Edit", "Düzenle", "Edytuj"},
    {"View", "Ansehen", "View", "Görüntüle", "Wyświetl"},
    {"Save changes to your file", "Änderungen in Ihrer Datei speichern", "Save changes to your file", "Değişiklikleri dosyanıza kaydetme", "Zapisywanie zmian w Twoim pliku"},
    {"Read it and save a copy of their own", "Lesen und eine eigene Kopie speichern", "Read it and save a copy of their own", "Okuma ve kendi kopyasını kaydetme", "Czytanie i zapis własnej kopii"},
    {"What may they do with the document?", "Was dürfen sie mit dem Dokument?", "What may they do with the document?", "Belgeyle ne yapabilsinler?", "Co mogą zrobić z dokumentem?"},
    {"Has access", "Hat Zugriff", "Has access", "Erişimi olanlar", "Mają dostęp"},
    {"Owner", "Besitzer", "Owner", "Sahip", "Właściciel"},
    {"You", "Sie", "You", "Siz", "Ty"},
    {"The file belongs to you", "Ihnen gehört die Datei", "The file belongs to you", "Dosya size ait", "Plik należy do Ciebie"},
    {"Group", "Gruppe", "Group", "Grup", "Grupa"},
    {"One-to-one chat", "Einzelchat", "One-to-one chat", "Bire bir sohbet", "Czat indywidualny"},
    {"Channel", "Kanal", "Channel", "Kanal", "Kanał"},
    {"Search by name, email address or channel", "Name, E-Mail-Adresse oder Kanal suchen", "Search by name, email address or channel", "Ad, e-posta adresi veya kanal arayın", "Szukaj nazwy, adresu e-mail lub kanału"},
    {"Nobody found.", "Niemand gefunden.", "Nobody found.", "Kimse bulunamadı.", "Nikogo nie znaleziono."},
    {"Everyone already has access.", "Alle haben schon Zugriff.", "Everyone already has access.", "Herkesin zaten erişimi var.", "Wszyscy mają już dostęp."},
    {"Nobody but you is in this chat.", "Außer Ihnen ist niemand in diesem Chat.", "Nobody but you is in this chat.", "Bu sohbette sizden başka kimse yok.", "Oprócz Ciebie nie ma nikogo na tym czacie."},
    {"Anyone who joins later gets access too. Anyone who leaves the chat loses it.", "Wer später dazukommt, bekommt den Zugriff auch. Wer den Chat verlässt, verliert ihn.", "Anyone who joins later gets access too. Anyone who leaves the chat loses it.", "Sonradan katılanlar da erişim kazanır. Sohbetten ayrılanlar erişimi kaybeder.", "Kto dołączy później, też otrzyma dostęp. Kto opuści czat, straci go."},
    {"This account no longer exists", "Dieses Konto gibt es nicht mehr", "This account no longer exists", "Bu hesap artık yok", "To konto już nie istnieje"},
    {"This chat no longer exists, or you are no longer in it", "Diesen Chat gibt es nicht mehr, oder Sie sind dort nicht mehr dabei", "This chat no longer exists, or you are no longer in it", "Bu sohbet artık yok veya artık bu sohbette değilsiniz", "Ten czat już nie istnieje albo już do niego nie należysz"},
    {"Share with people or chats in your organisation", "Mit Personen oder Chats Ihrer Organisation teilen", "Share with people or chats in your organisation", "Kuruluşunuzdaki kişilerle veya sohbetlerle paylaşın", "Udostępnij osobom lub czatom w swojej organizacji"},
    {"With people and chats in your organisation. Unless you share it, nobody but you can see this file.", "Mit Personen und Chats Ihrer Organisation. Ohne Freigabe sieht niemand außer Ihnen diese Datei.", "With people and chats in your organisation. Unless you share it, nobody but you can see this file.", "Kuruluşunuzdaki kişiler ve sohbetlerle. Paylaşmadığınız sürece bu dosyayı sizden başka kimse göremez.", "Osobom i czatom w Twojej organizacji. Bez udostępnienia nikt poza Tobą nie widzi tego pliku."},
    {"Your file itself is shared, not a copy. You can change or remove access at any time under “Share”.", "Geteilt wird Ihre Datei selbst, keine Kopie. Den Zugriff ändern oder entfernen Sie jederzeit unter „Teilen“.", "Your file itself is shared, not a copy. You can change or remove access at any time under “Share”.", "Kopya değil, dosyanızın kendisi paylaşılır. Erişimi “Paylaş” altında istediğiniz zaman değiştirebilir veya kaldırabilirsiniz.", "Udostępniany jest sam plik, nie kopia. Dostęp możesz w każdej chwili zmienić lub usunąć w oknie „Udostępnij”."},
    {"This Orbela cannot share files yet.", "Dieses Orbela kann Dateien noch nicht teilen.", "This Orbela cannot share files yet.", "Bu Orbela henüz dosya paylaşamıyor.", "Ten Orbela nie potrafi jeszcze udostępniać plików."},
    {"Only the person who owns this file can share it.", "Teilen kann nur die Person, der diese Datei gehört.", "Only the person who owns this file can share it.", "Bu dosyayı yalnızca sahibi paylaşabilir.", "Ten plik może udostępnić tylko jego właściciel."},
    {"Sign in to Orbela to share this document.", "Melden Sie sich bei Orbela an, um dieses Dokument zu teilen.", "Sign in to Orbela to share this document.", "Bu belgeyi paylaşmak için Orbela'da oturum açın.", "Zaloguj się do Orbela, aby udostępnić ten dokument."},
    {"The document is saved to Orbela first, then you can share it.", "Das Dokument wird zuerst in Orbela gespeichert, dann können Sie es teilen.", "The document is saved to Orbela first, then you can share it.", "Belge önce Orbela'ya kaydedilir, ardından paylaşabilirsiniz.", "Dokument zostanie najpierw zapisany w Orbela, potem możesz go udostępnić."},
    {"My files", "Meine Dateien", "My files", "Dosyalarım", "Moje pliki"},
    {"Shared with me", "Mit mir geteilt", "Shared with me", "Benimle paylaşılanlar", "Udostępnione mi"},
    {"Nothing has been shared with you yet.", "Mit Ihnen ist noch nichts geteilt.", "Nothing has been shared with you yet.", "Sizinle henüz bir şey paylaşılmadı.", "Nic Ci jeszcze nie udostępniono."},
    {"Someone saved a newer version in the meantime. Your version was saved as a copy.", "Inzwischen hat jemand eine neuere Fassung gespeichert. Ihre Fassung wurde als Kopie gespeichert.", "Someone saved a newer version in the meantime. Your version was saved as a copy.", "Bu arada biri daha yeni bir sürüm kaydetti. Sürümünüz kopya olarak kaydedildi.", "W międzyczasie ktoś zapisał nowszą wersję. Twoja wersja została zapisana jako kopia."},
    {"You may only view this file now. Your version was saved as a copy.", "Sie dürfen diese Datei nur noch ansehen. Ihre Fassung wurde als Kopie gespeichert.", "You may only view this file now. Your version was saved as a copy.", "Bu dosyayı artık yalnızca görüntüleyebilirsiniz. Sürümünüz kopya olarak kaydedildi.", "Ten plik możesz już tylko wyświetlać. Twoja wersja została zapisana jako kopia."},
    {"This file no longer exists in Orbela. Your version was saved as a new file.", "Diese Datei gibt es in Orbela nicht mehr. Ihre Fassung wurde als neue Datei gespeichert.", "This file no longer exists in Orbela. Your version was saved as a new file.", "Bu dosya artık Orbela'da yok. Sürümünüz yeni bir dosya olarak kaydedildi.", "Tego pliku nie ma już w Orbela. Twoja wersja została zapisana jako nowy plik."},
    {"You no longer have access to this file. Your version was saved as a copy.", "Sie haben keinen Zugriff mehr auf diese Datei. Ihre Fassung wurde als Kopie gespeichert.", "You no longer have access to this file. Your version was saved as a copy.", "Bu dosyaya artık erişiminiz yok. Sürümünüz kopya olarak kaydedildi.", "Nie masz już dostępu do tego pliku. Twoja wersja została zapisana jako kopia."},
    {"No connection to Orbela.", "Keine Verbindung zu Orbela.", "No connection to Orbela.", "Orbela ile bağlantı yok.", "Brak połączenia z Orbela."},
    {"Please sign in to Orbela again.", "Bitte melden Sie sich wieder bei Orbela an.", "Please sign in to Orbela again.", "Lütfen Orbela'da yeniden oturum açın.", "Zaloguj się ponownie do Orbela."},
    // Refusals before any request: an id with nothing left after reduction.
    {"This file has no Orbela file id, so it can't be shared.",
     "Diese Datei hat keine Orbela-Datei-ID und lässt sich deshalb nicht teilen.", "This file has no Orbela file id, so it can't be shared.",
     "Bu dosyanın Orbela dosya kimliği yok, bu yüzden paylaşılamaz.",
     "Ten plik nie ma identyfikatora pliku Orbela, więc nie można go udostępnić."},
    {"This share has no valid recipient, so it can't be changed.",
     "Diese Freigabe hat keinen gültigen Empfänger und lässt sich deshalb nicht ändern.", "This share has no valid recipient, so it can't be changed.",
     "Bu paylaşımın geçerli bir alıcısı yok, bu yüzden değiştirilemez.",
     "To udostępnienie nie ma prawidłowego odbiorcy, więc nie można go zmienić."},
};

// The values as plain text ("3", not "3,0"), then the kit's filler.
template <typename... Args>
std::string fill(std::string_view pattern, const Args&... args) {
  const std::string values[] = {fmt::format("{}", args)...};
  return plattform::fill(pattern, values);
}

}  // namespace

std::span<const plattform::TextRow> rows() noexcept { return ROWS; }

std::string_view t(Lang lang, std::string_view key) noexcept {
  static const plattform::Catalogue texts{ROWS};
  return texts.text(key, lang);
}

std::string personen(Lang lang, std::uint64_t n) {
  switch (lang) {
    case Lang::En: return n == 1 ? "1 person" : fill("{} people", n);
    case Lang::De: return n == 1 ? "1 Person" : fill("{} Personen", n);
    case Lang::Tr: return fill("{} kişi", n);
    case Lang::Pl:
      if (n == 1) return "1 osoba";
      return fill(polish_few(n) ? "{} osoby" : "{} osób", n);
  }
  return {};
}

std::string wer_bekommt(Lang lang, std::string_view chat, bool direkt, std::uint64_t andere) {
  if (andere == 0 && direkt) return std::string(t(lang, "Nobody but you is in this chat."));
  if (andere == 0) {
    switch (lang) {
      case Lang::En: return fill("Nobody but you is in {}.", chat);
      case Lang::De: return fill("Außer Ihnen ist niemand in {}.", chat);
      case Lang::Tr: return fill("{} içinde sizden başka kimse yok.", chat);
      case Lang::Pl: return fill("Oprócz Ciebie nie ma nikogo w {}.", chat);
    }
  }
  if (direkt) {
    switch (lang) {
      case Lang::En: return fill("{} gets access to this document.", chat);
      case Lang::De: return fill("{} bekommt Zugriff auf dieses Dokument.", chat);
      case Lang::Tr: return fill("{} bu belgeye erişim kazanır.", chat);
      case Lang::Pl: return fill("{} otrzyma dostęp do tego dokumentu.", chat);
    }
  }
  if (andere == 1) {
    switch (lang) {
      case Lang::En: return fill("1 other person in {} gets access to this document.", chat);
      case Lang::De: return fill("1 weitere Person in {} bekommt Zugriff auf dieses Dokument.", chat);
      case Lang::Tr: return fill("{} içindeki 1 kişi daha bu belgeye erişim kazanır.", chat);
      case Lang::Pl: return fill("1 inna osoba w {} otrzyma dostęp do tego dokumentu.", chat);
    }
  }
  switch (lang) {
    case Lang::En: return fill("All {} other people in {} get access to this document.", andere, chat);
    case Lang::De: return fill("Alle {} weiteren Personen in {} bekommen Zugriff auf dieses Dokument.", andere, chat);
    case Lang::Tr: return fill("{} içindeki diğer {} kişinin tümü bu belgeye erişim kazanır.", chat, andere);
    case Lang::Pl:
      return fill(polish_few(andere) ? "{} inne osoby w {} otrzymają dostęp do tego dokumentu."
                                     : "{} innych osób w {} otrzyma dostęp do tego dokumentu.",
                  andere, chat);
  }
  return {};
}

std::string alle_duerfen(Lang lang, std::string_view chat, std::string_view file) {
  switch (lang) {
    case Lang::En: return fill("Everyone in {} will then be able to save changes to “{}”.", chat, file);
    case Lang::De: return fill("Alle in {} dürfen dann Änderungen in „{}“ speichern.", chat, file);
    case Lang::Tr: return fill("Bundan sonra {} içindeki herkes “{}” dosyasına değişiklik kaydedebilir.", chat, file);
    case Lang::Pl: return fill("Wszyscy w {} będą mogli zapisywać zmiany w pliku „{}”.", chat, file);
  }
  return {};
}

std::string mit_chat_teilen(Lang lang, std::string_view first, std::uint64_t count) {
  bool one = count == 1;
  switch (lang) {
    case Lang::En: return one ? fill("Share with {}?", first) : fill("Share with {} chats?", count);
    case Lang::De: return one ? fill("Mit {} teilen?", first) : fill("Mit {} Chats teilen?", count);
    case Lang::Tr: return one ? fill("{} ile paylaşılsın mı?", first) : fill("{} sohbetle paylaşılsın mı?", count);
    case Lang::Pl: return one ? fill("Udostępnić w {}?", first) : fill("Udostępnić w {} czatach?", count);
  }
  return {};
}

std::string verliert(Lang lang, std::string_view name, bool raum, std::string_view file) {
  switch (lang) {
    case Lang::En:
      return fill(raum ? "Everyone in {} loses access to “{}”." : "{} loses access to “{}”.", name, file);
    case Lang::De:
      return fill(raum ? "Alle in {} verlieren den Zugriff auf „{}“." : "{} verliert den Zugriff auf „{}“.", name, file);
    case Lang::Tr:
      return fill(raum ? "{} içindeki herkes “{}” dosyasına erişimini kaybeder." : "{}, “{}” dosyasına erişimini kaybeder.",
                  name, file);
    case Lang::Pl:
      return fill(raum ? "Wszyscy w {} stracą dostęp do pliku „{}”." : "{} straci dostęp do pliku „{}”.", name, file);
  }
  return {};
}

}  // namespace konto_ui::teilen_text
