// The command table: one record per command, in menu order, run by the kit's dispatcher.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "app/cloud.h"
#include "command/view.h"
#include "slidora/doc/names.h"
#include "fenster/register.h"
#include "slidora/i18n/i18n.h"
#include "menu/menu_bar.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "plattform/gui/context.h"

namespace app {

namespace gui = plattform::gui;
using appkit::ctrl;
using appkit::ctrl_shift;
using appkit::Key;

namespace {

void run_open(App& a, gui::Context&, std::string_view id) {
  const std::string_view path = command::arg_of(id, command::OPEN_FILE);
  if (!path.empty()) a.open_file(std::string(path));
}

void run_new_design(App& a, gui::Context&, std::string_view id) {
  a.new_presentation(command::arg_of(id, command::NEW_PRESENTATION));
}

void run_new(App& a, gui::Context&, std::string_view) { a.start = start::Start::with_design(a.prefs.design); }

void run_recent(App& a, gui::Context&, std::string_view id) {
  const std::string_view digit = command::arg_of(id, command::FILE_RECENT);
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  const auto n = static_cast<std::size_t>(digit[0] - '0');
  if (n < a.prefs.recent.size()) a.open_file(std::string(a.prefs.recent[n]));
}

bool can_undo(const App& a) { return !a.doc.undo.empty(); }
bool can_redo(const App& a) { return !a.doc.redo.empty(); }

void run_quit(App& a, gui::Context& ctx, std::string_view) {
  // Unsaved changes are asked about first; the window closes once they are saved or given up.
  if (a.doc.dirty) {
    a.dialog = dialogs::SavePrompt{.then = command::APP_QUIT};
    return;
  }
  a.save_prefs();
  a.close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

// [SECTION] States of the menu entries
bool has_selection(const App& a) { return !a.selection.empty(); }
bool two_selected(const App& a) { return a.selection.size() >= 2; }
[[maybe_unused]] bool never(const App&) { return false; }  // for records not yet carried out
bool slide_hidden(const App& a) { return a.current_slide().hidden; }

void run_go_to(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = command::arg_of(id, command::SLIDE_GO_TO);
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
  if (ec != std::errc{} || end != arg.data() + arg.size() || a.doc.deck.slides.empty()) return;
  n = std::min(n, a.doc.deck.slides.size() - 1);
  if (n == a.current) return;
  a.current = n;
  a.selection.clear();
}

// [SECTION] Edit
bool painter_armed(const App& a) { return a.painter != command::Painter::Off; }

void run_ink(App& a, gui::Context&, std::string_view id) {
  const std::string_view pen = id.substr(id.size() - 1);
  a.ink = command::choose_ink(a.ink, static_cast<std::uint8_t>(pen[0] - '0'));
  a.ink_slide = a.current;
  a.painter = command::Painter::Off;
  // A pen chosen from a menu or a key shows: its button pressed on the ribbon, and the line
  // that says how it ends.
  if (a.ink) {
    ribbon::show_tab(a.ribbon, "Draw");
    a.notify("Draw on the slide (Esc stops)", a.clock);
  }
}
template <std::uint8_t Pen>
bool ink_is(const App& a) {
  return a.ink == Pen;
}

// [SECTION] View: preferences flip and are kept at once
template <bool prefs::Prefs::*Flag>
void run_flip(App& a, gui::Context&, std::string_view) {
  a.prefs.*Flag = !(a.prefs.*Flag);
  a.save_prefs();
}
template <bool prefs::Prefs::*Flag>
bool pref_on(const App& a) {
  return a.prefs.*Flag;
}

void run_navigator(App& a, gui::Context&, std::string_view) {
  a.prefs.navigator = true;
  a.sorter = false;
  a.save_prefs();
}
void run_slide_only(App& a, gui::Context&, std::string_view) {
  a.prefs.navigator = false;
  a.sorter = false;
  a.save_prefs();
}
bool slide_only(const App& a) { return !a.prefs.navigator && !a.sorter; }
void run_outline(App& a, gui::Context&, std::string_view) {
  a.prefs.outline = !a.prefs.outline;
  a.prefs.navigator = true;
  a.sorter = false;
  a.save_prefs();
}
void run_sorter(App& a, gui::Context&, std::string_view) { a.sorter = !a.sorter; }
bool sorter_shown(const App& a) { return a.sorter; }
void run_pane(App& a, gui::Context&, std::string_view) { a.selection_pane = !a.selection_pane; }
bool pane_shown(const App& a) { return a.selection_pane; }

template <prefs::Appearance Look>
void run_look(App& a, gui::Context&, std::string_view) {
  a.prefs.appearance = Look;
  a.save_prefs();
}
template <prefs::Appearance Look>
bool look_is(const App& a) {
  return a.prefs.appearance == Look;
}

template <prefs::InspectorTab Tab>
void run_inspector(App& a, gui::Context&, std::string_view) {
  a.prefs.inspector = a.prefs.inspector == Tab ? std::nullopt : std::optional(Tab);
  a.save_prefs();
}
template <prefs::InspectorTab Tab>
void run_show_inspector(App& a, gui::Context&, std::string_view) {
  a.prefs.inspector = Tab;
  a.save_prefs();
}
template <prefs::InspectorTab Tab>
bool inspector_is(const App& a) {
  return a.prefs.inspector == Tab;
}
void run_background(App& a, gui::Context&, std::string_view) {
  a.selection.clear();
  a.prefs.inspector = prefs::InspectorTab::Format;
  a.save_prefs();
}

void run_zoom_in(App& a, gui::Context&, std::string_view) { command::zoom_by(a.zoom, command::ZOOM_STEP_IN); }
void run_zoom_out(App& a, gui::Context&, std::string_view) { command::zoom_by(a.zoom, command::ZOOM_STEP_OUT); }
void run_fit(App& a, gui::Context&, std::string_view) { command::zoom_fit(a.zoom); }
void run_actual(App& a, gui::Context&, std::string_view) { command::zoom_actual(a.zoom); }

using command::Command;
using appkit::alt;
using appkit::ctrl_alt;
using appkit::global;
using appkit::plain;
using appkit::shift;
using P = prefs::Prefs;
using prefs::Appearance;
using prefs::InspectorTab;
using namespace command;

constexpr appkit::Chord ctrl_alt_shift(Key k) { return appkit::Chord{.key = k, .ctrl = true, .shift = true, .alt = true}; }

// In menu order. A record without `run` is a command whose work comes later; its entries show.
const std::array RECORDS = {
    // File
    Command{.id = FILE_NEW, .label = "New…", .keys = global(ctrl(Key::n)), .words = {.de = "neu neue präsentation leer new presentation", .en = "new blank presentation deck create", .tr = "yeni sunu boş oluştur", .pl = "nowa prezentacja pusta utwórz"}, .run = run_new},
    Command{.id = FILE_OPEN, .label = "Open…", .keys = global(ctrl(Key::o)), .words = {.de = "öffnen datei laden open", .en = "open file load", .tr = "aç dosya yükle", .pl = "otwórz plik wczytaj"}, .run = run_open_dialog},
    Command{.id = FILE_ORBELA_OPEN, .label = "Open from Orbela…", .words = {.de = "orbela cloud onedrive meine dateien öffnen", .en = "open cloud my files", .tr = "orbela bulut dosyalarım aç", .pl = "orbela chmura moje pliki otwórz"}, .run = run_cloud_open},
    Command{.id = FILE_RECENT, .run = run_recent},
    Command{.id = FILE_CLOSE, .label = "Close", .keys = global(ctrl(Key::w)), .words = {.de = "schließen fenster close", .en = "close window", .tr = "kapat pencere", .pl = "zamknij okno"}, .run = run_quit},
    Command{.id = FILE_SAVE, .label = "Save", .keys = global(ctrl(Key::s)), .words = {.de = "speichern sichern save", .en = "save store", .tr = "kaydet", .pl = "zapisz"}, .run = run_save},
    Command{.id = FILE_SAVE_AS, .label = "Save As…", .keys = global(ctrl_shift(Key::s)), .words = {.de = "speichern unter sichern kopie save as", .en = "save as copy rename", .tr = "farklı kaydet kopya", .pl = "zapisz jako kopia"}, .run = run_save_as},
    Command{.id = FILE_ORBELA_SAVE, .label = "Save to Orbela", .words = {.de = "orbela cloud onedrive hochladen speichern", .en = "upload save cloud", .tr = "orbela bulut yükle kaydet", .pl = "orbela chmura prześlij zapisz"}, .run = run_cloud_save},
    Command{.id = FILE_SHARE, .label = "Share", .words = {.de = "teilen freigeben freigabe share sharing zugriff", .en = "share sharing access invite", .tr = "paylaş paylaşım erişim", .pl = "udostępnij udostępnianie dostęp"}, .run = run_share, .enabled = share_enabled},
    Command{.id = FILE_AUTOSAVE, .label = "AutoSave", .words = {.de = "automatisch speichern autosave", .en = "autosave automatic save", .tr = "otomatik kaydet", .pl = "autozapis automatyczny zapis"}, .run = run_flip<&P::autosave>, .checked = pref_on<&P::autosave>},
    Command{.id = FILE_PRINT, .label = "Print…", .keys = global(ctrl(Key::p)), .words = {.de = "drucken drucker print", .en = "print printer", .tr = "yazdır yazıcı", .pl = "drukuj drukarka"}, .run = run_print_dialog},
    Command{.id = FILE_PDF, .label = "PDF…", .words = {.de = "pdf exportieren export", .en = "export pdf", .tr = "pdf dışa aktar", .pl = "pdf eksportuj"}, .run = run_pdf},
    Command{.id = FILE_PDF_NOTES, .label = "PDF with Notes…", .words = {.de = "pdf notizen handzettel exportieren export notes handout", .en = "pdf speaker notes handout", .tr = "pdf notlar dışa aktar", .pl = "pdf notatki eksportuj"}, .run = run_pdf_notes},
    Command{.id = FILE_IMAGES, .label = "Pictures (PNG, JPEG)…", .words = {.de = "bilder export png jpeg jpg bild folie als bild speichern", .en = "export images pictures png jpeg", .tr = "resim görüntü png jpeg dışa aktar", .pl = "obrazy zdjęcia png jpeg eksportuj"}, .run = run_pictures_dialog},
    Command{.id = FILE_PPTX, .label = "PowerPoint…", .words = {.de = "powerpoint pptx exportieren export", .en = "powerpoint pptx export", .tr = "powerpoint pptx dışa aktar", .pl = "powerpoint pptx eksportuj"}, .run = run_pptx},
    // Edit
    Command{.id = EDIT_UNDO, .label = "Undo", .keys = ctrl(Key::z), .words = {.de = "rückgängig widerrufen zurück undo", .en = "undo revert", .tr = "geri al", .pl = "cofnij"}, .run = run_undo, .enabled = can_undo},
    Command{.id = EDIT_REDO, .label = "Redo", .keys = {ctrl_shift(Key::z), ctrl(Key::y)}, .words = {.de = "wiederholen wiederherstellen redo", .en = "redo", .tr = "yinele", .pl = "ponów"}, .run = run_redo, .enabled = can_redo},
    Command{.id = EDIT_CUT, .label = "Cut", .words = {.de = "ausschneiden cut", .en = "cut", .tr = "kes", .pl = "wytnij"}, .run = run_cut},
    Command{.id = EDIT_COPY, .label = "Copy", .words = {.de = "kopieren copy", .en = "copy", .tr = "kopyala", .pl = "kopiuj"}, .run = run_copy},
    Command{.id = EDIT_PASTE, .label = "Paste", .words = {.de = "einfügen zwischenablage paste", .en = "paste clipboard", .tr = "yapıştır pano", .pl = "wklej schowek"}, .run = run_paste_any},
    Command{.id = EDIT_DUPLICATE, .label = "Duplicate", .keys = ctrl(Key::d), .words = {.de = "duplizieren verdoppeln kopie duplicate", .en = "duplicate clone", .tr = "çoğalt kopya", .pl = "duplikuj powiel"}, .run = run_duplicate},
    Command{.id = EDIT_DELETE, .label = "Delete", .words = {.de = "löschen entfernen delete", .en = "delete remove", .tr = "sil kaldır", .pl = "usuń"}, .run = run_delete, .enabled = has_selection},
    Command{.id = EDIT_SELECT_ALL, .label = "Select All", .keys = ctrl(Key::a), .words = {.de = "alles markieren auswählen select all", .en = "select all", .tr = "tümünü seç", .pl = "zaznacz wszystko"}, .run = run_select_all},
    Command{.id = EDIT_FIND, .label = "Find…", .keys = ctrl(Key::f), .words = {.de = "suchen finden find", .en = "find search", .tr = "bul ara", .pl = "znajdź szukaj"}, .run = run_find},
    Command{.id = EDIT_REPLACE, .label = "Replace…", .keys = {ctrl_shift(Key::h), ctrl(Key::h)}, .words = {.de = "ersetzen suchen replace", .en = "replace", .tr = "değiştir", .pl = "zamień"}, .run = run_find},
    Command{.id = EDIT_PAINTER, .label = "Format Painter", .keys = ctrl_shift(Key::c), .words = {.de = "format übertragen pinsel format painter", .en = "format painter copy formatting", .tr = "biçim boyacısı", .pl = "malarz formatów"}, .run = run_painter_copy, .checked = painter_armed},
    Command{.id = EDIT_PAINTER_STICKY, .run = run_painter_copy},
    // Insert
    Command{.id = INSERT_SLIDE, .label = "New Slide", .keys = {global(ctrl_shift(Key::n)), global(ctrl(Key::m))}, .words = {.de = "neue folie einfügen new slide", .en = "new slide add", .tr = "yeni slayt ekle", .pl = "nowy slajd dodaj"}, .run = run_new_slide},
    Command{.id = SLIDE_DUPLICATE, .label = "Duplicate Slide", .words = {.de = "folie duplizieren duplicate slide", .en = "duplicate slide copy", .tr = "slaytı çoğalt", .pl = "duplikuj slajd"}, .run = run_duplicate_slide},
    Command{.id = SLIDE_SECTION, .label = "Add Section", .words = {.de = "abschnitt hinzufügen add section", .en = "add section", .tr = "bölüm ekle", .pl = "dodaj sekcję"}, .run = run_add_section},
    Command{.id = INSERT_TEXT, .label = "Text Box", .words = {.de = "textfeld text box textbox", .en = "text box", .tr = "metin kutusu", .pl = "pole tekstowe"}, .run = run_insert_text_box},
    Command{.id = INSERT_SHAPE, .run = run_insert_shape},
    Command{.id = INSERT_TABLE, .label = "Table…", .words = {.de = "tabelle einfügen table", .en = "insert table", .tr = "tablo ekle", .pl = "tabela wstaw"}, .run = run_table_dialog},
    Command{.id = TABLE_PICKER, .run = run_table_picker},
    Command{.id = SHAPE_GALLERY, .run = run_shape_gallery},
    Command{.id = CHART_COLUMN, .label = "Column#chart", .words = {.de = "säulendiagramm säulen diagramm column chart", .en = "column chart", .tr = "sütun grafik", .pl = "wykres kolumnowy"}, .run = run_insert_chart},
    Command{.id = CHART_BAR, .label = "Bar", .words = {.de = "balkendiagramm balken diagramm bar chart", .en = "bar chart", .tr = "çubuk grafik", .pl = "wykres słupkowy"}, .run = run_insert_chart},
    Command{.id = CHART_LINE, .label = "Line", .words = {.de = "liniendiagramm diagramm line chart", .en = "line chart", .tr = "çizgi grafik", .pl = "wykres liniowy"}, .run = run_insert_chart},
    Command{.id = CHART_AREA, .label = "Area", .words = {.de = "flächendiagramm fläche diagramm area chart", .en = "area chart", .tr = "alan grafik", .pl = "wykres warstwowy"}, .run = run_insert_chart},
    Command{.id = CHART_PIE, .label = "Pie", .words = {.de = "kreisdiagramm torte diagramm pie chart", .en = "pie chart", .tr = "pasta grafik", .pl = "wykres kołowy"}, .run = run_insert_chart},
    Command{.id = CHART_DOUGHNUT, .label = "Donut", .words = {.de = "ringdiagramm ring diagramm doughnut donut chart", .en = "doughnut chart", .tr = "halka grafik", .pl = "wykres pierścieniowy"}, .run = run_insert_chart},
    Command{.id = INSERT_PICTURE, .label = "Picture…", .words = {.de = "bild bilder foto einfügen picture", .en = "picture image photo", .tr = "resim fotoğraf ekle", .pl = "obraz zdjęcie wstaw"}, .run = run_insert_picture},
    Command{.id = INSERT_NUMBER, .label = "Slide Number", .words = {.de = "foliennummer seitenzahl slide number", .en = "slide number page number", .tr = "slayt numarası", .pl = "numer slajdu"}, .run = run_insert_number},
    Command{.id = INSERT_DATE, .label = "Date & Time", .words = {.de = "datum uhrzeit zeit date time", .en = "date time", .tr = "tarih saat", .pl = "data godzina"}, .run = run_insert_date},
    Command{.id = INSERT_HEADER_FOOTER, .label = "Header & Footer…", .words = {.de = "kopfzeile fußzeile header footer", .en = "header footer", .tr = "üst bilgi alt bilgi", .pl = "nagłówek stopka"}, .run = run_header_footer_dialog},
    Command{.id = INSERT_SYMBOL, .label = "Symbol…", .words = {.de = "symbol sonderzeichen zeichen", .en = "symbol special character", .tr = "simge özel karakter", .pl = "symbol znak specjalny"}, .run = run_symbol_dialog},
    Command{.id = REVIEW_ACCESS, .label = "Check Accessibility…", .words = {.de = "barrierefreiheit überprüfen prüfen accessibility", .en = "check accessibility alt text", .tr = "erişilebilirlik denetle", .pl = "ułatwienia dostępu sprawdź"}, .run = run_check_accessibility},
    Command{.id = DRAW_PEN, .label = "Pen", .words = {.de = "zeichnen stift freihand pen ink scribble skizze draw", .en = "draw pen ink", .tr = "çiz kalem mürekkep", .pl = "rysuj pióro atrament"}, .run = run_ink, .checked = ink_is<0>},
    Command{.id = DRAW_RED, .label = "Red", .words = {.de = "roter stift rot zeichnen red pen", .en = "red pen", .tr = "kırmızı kalem", .pl = "czerwone pióro"}, .run = run_ink, .checked = ink_is<1>},
    Command{.id = DRAW_BLUE, .label = "Blue", .words = {.de = "blauer stift blau zeichnen blue pen", .en = "blue pen", .tr = "mavi kalem", .pl = "niebieskie pióro"}, .run = run_ink, .checked = ink_is<2>},
    Command{.id = DRAW_HIGHLIGHTER, .label = "Highlighter", .words = {.de = "textmarker marker zeichnen highlighter", .en = "highlighter marker", .tr = "vurgulayıcı fosforlu kalem", .pl = "zakreślacz marker"}, .run = run_ink, .checked = ink_is<3>},
    Command{.id = INSERT_COMMENT, .label = "Comment", .keys = ctrl_alt(Key::m), .words = {.de = "kommentar notiz anmerkung comment", .en = "comment note", .tr = "yorum", .pl = "komentarz"}, .run = run_new_comment},
    Command{.id = INSERT_LINK, .label = "Link…", .keys = ctrl(Key::k), .words = {.de = "link hyperlink verknüpfung", .en = "link hyperlink url", .tr = "bağlantı köprü", .pl = "link hiperłącze"}, .run = run_link, .enabled = has_selection_for_link},
    // Format
    Command{.id = FMT_CASE, .label = "Change Case", .keys = shift(Key::f3), .words = {.de = "groß kleinschreibung großbuchstaben change case", .en = "change case upper lower", .tr = "büyük küçük harf", .pl = "wielkość liter"}, .run = run_change_case, .enabled = editing_text},
    Command{.id = FMT_DESIGN, .label = "Design…", .words = {.de = "design designs themes theme foliengröße slide size 16:9 4:3", .en = "theme design slide size", .tr = "tema tasarım slayt boyutu", .pl = "motyw projekt rozmiar slajdu"}, .run = run_show_inspector<InspectorTab::Document>},
    // Arrange
    Command{.id = ARR_FRONT, .label = "Bring to Front", .keys = ctrl_shift(Key::right_bracket), .words = {.de = "in den vordergrund ganz nach vorne bring to front", .en = "bring to front", .tr = "öne getir en öne", .pl = "przesuń na wierzch"}, .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_FORWARD, .label = "Bring Forward", .keys = ctrl(Key::right_bracket), .words = {.de = "eine ebene nach vorne bring forward", .en = "bring forward", .tr = "bir öne getir", .pl = "przesuń do przodu"}, .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_BACKWARD, .label = "Send Backward", .keys = ctrl(Key::left_bracket), .words = {.de = "eine ebene nach hinten send backward", .en = "send backward", .tr = "bir geriye gönder", .pl = "przesuń do tyłu"}, .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_BACK, .label = "Send to Back", .keys = ctrl_shift(Key::left_bracket), .words = {.de = "in den hintergrund ganz nach hinten send to back", .en = "send to back", .tr = "arkaya gönder en arkaya", .pl = "przesuń na spód"}, .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_GROUP, .label = "Group", .keys = {ctrl_alt(Key::g), ctrl(Key::g)}, .words = {.de = "gruppieren gruppe group", .en = "group", .tr = "grupla", .pl = "grupuj"}, .run = run_group, .enabled = two_selected},
    Command{.id = ARR_UNGROUP, .label = "Ungroup", .keys = {ctrl_alt_shift(Key::g), ctrl_shift(Key::g)}, .words = {.de = "gruppierung aufheben ungroup", .en = "ungroup", .tr = "grubu çöz", .pl = "rozgrupuj"}, .run = run_ungroup, .enabled = has_selection},
    // View
    Command{.id = VIEW_NAVIGATOR, .label = "Navigator", .words = {.de = "navigator normal folienübersicht miniaturen normal view", .en = "normal view thumbnails", .tr = "normal görünüm gezgin", .pl = "widok normalny nawigator"}, .run = run_navigator, .checked = pref_on<&P::navigator>},
    Command{.id = VIEW_SLIDE, .label = "Slide Only", .words = {.de = "nur folie slide only", .en = "slide only", .tr = "yalnızca slayt", .pl = "tylko slajd"}, .run = run_slide_only, .checked = slide_only},
    Command{.id = VIEW_RIBBON, .label = "Ribbon like PowerPoint", .words = {.de = "menüband wie powerpoint ribbon symbolleiste", .en = "ribbon toolbar", .tr = "şerit araç çubuğu", .pl = "wstążka pasek narzędzi"}, .run = run_flip<&P::ribbon>, .checked = pref_on<&P::ribbon>},
    Command{.id = VIEW_GRID, .label = "Gridlines", .words = {.de = "gitternetzlinien raster gridlines", .en = "gridlines grid", .tr = "kılavuz çizgileri ızgara", .pl = "linie siatki siatka"}, .run = run_flip<&P::grid>, .checked = pref_on<&P::grid>},
    Command{.id = VIEW_SNAP, .label = "Snap to Grid", .words = {.de = "an raster ausrichten einrasten snap to grid", .en = "snap to grid", .tr = "ızgaraya yasla", .pl = "przyciągaj do siatki"}, .run = run_flip<&P::snap_grid>, .checked = pref_on<&P::snap_grid>},
    Command{.id = VIEW_GUIDES, .label = "Guides While Moving", .words = {.de = "führungslinien hilfslinien guides", .en = "guides smart guides", .tr = "kılavuzlar", .pl = "prowadnice"}, .run = run_flip<&P::guides>, .checked = pref_on<&P::guides>},
    Command{.id = VIEW_SORTER, .label = "Light Table", .words = {.de = "leuchttisch foliensortierung slide sorter light table", .en = "slide sorter light table", .tr = "slayt sıralayıcı", .pl = "sortowanie slajdów"}, .run = run_sorter, .checked = sorter_shown},
    Command{.id = VIEW_READING, .label = "Reading View", .words = {.de = "leseansicht lesen reading view", .en = "reading view", .tr = "okuma görünümü", .pl = "widok do czytania"}, .run = run_reading},
    Command{.id = VIEW_OUTLINE, .label = "Outline", .keys = global(ctrl_alt(Key::num2)), .words = {.de = "gliederung gliederungsansicht outline", .en = "outline view", .tr = "ana hat görünümü", .pl = "widok konspektu konspekt"}, .run = run_outline, .checked = pref_on<&P::outline>},
    Command{.id = VIEW_PANE, .label = "Selection Pane", .words = {.de = "auswahlbereich objekte ebenen ausblenden umbenennen selection pane", .en = "selection pane layers objects", .tr = "seçim bölmesi nesneler katmanlar", .pl = "okienko zaznaczenia obiekty warstwy"}, .run = run_pane, .checked = pane_shown},
    Command{.id = VIEW_NOTES, .label = "Presenter Notes", .words = {.de = "moderatornotizen notizen referentennotizen speaker notes", .en = "speaker notes presenter notes", .tr = "konuşmacı notları notlar", .pl = "notatki prelegenta notatki"}, .run = run_flip<&P::notes>, .checked = pref_on<&P::notes>},
    Command{.id = LOOK_SYSTEM, .label = "System", .words = {.de = "erscheinungsbild wie das system automatisch appearance system", .en = "system appearance automatic", .tr = "görünüm sistem", .pl = "wygląd systemowy"}, .run = run_look<Appearance::System>, .checked = look_is<Appearance::System>},
    Command{.id = LOOK_LIGHT, .label = "Light", .words = {.de = "hell heller modus light theme", .en = "light mode", .tr = "açık tema aydınlık", .pl = "jasny motyw"}, .run = run_look<Appearance::Light>, .checked = look_is<Appearance::Light>},
    Command{.id = LOOK_DARK, .label = "Dark", .words = {.de = "dunkel dunkelmodus dark mode", .en = "dark mode theme", .tr = "koyu tema karanlık mod", .pl = "ciemny motyw tryb ciemny"}, .run = run_look<Appearance::Dark>, .checked = look_is<Appearance::Dark>},
    Command{.id = VIEW_ZOOM_IN, .label = "Zoom In", .keys = {global(ctrl(Key::plus)), global(ctrl(Key::equals))}, .words = {.de = "vergrößern heranzoomen zoom in", .en = "zoom in magnify", .tr = "yakınlaştır", .pl = "powiększ"}, .run = run_zoom_in},
    Command{.id = VIEW_ZOOM_OUT, .label = "Zoom Out", .keys = global(ctrl(Key::minus)), .words = {.de = "verkleinern herauszoomen zoom out", .en = "zoom out", .tr = "uzaklaştır", .pl = "pomniejsz"}, .run = run_zoom_out},
    Command{.id = VIEW_FIT, .label = "Fit", .keys = global(ctrl(Key::num0)), .words = {.de = "einpassen an fenster anpassen fit to window zoom", .en = "fit to window", .tr = "pencereye sığdır", .pl = "dopasuj do okna"}, .run = run_fit},
    Command{.id = VIEW_ACTUAL, .label = "Actual Size", .words = {.de = "originalgröße 100 prozent actual size zoom", .en = "actual size 100%", .tr = "gerçek boyut", .pl = "rzeczywisty rozmiar"}, .run = run_actual},
    Command{.id = VIEW_FORMAT, .label = "Format", .words = {.de = "format formatieren inspektor format inspector", .en = "format inspector", .tr = "biçim denetçisi", .pl = "inspektor formatu"}, .run = run_inspector<InspectorTab::Format>, .checked = inspector_is<InspectorTab::Format>},
    Command{.id = VIEW_ANIMATE, .label = "Animate", .words = {.de = "animieren animation inspektor animate", .en = "animate inspector", .tr = "canlandır animasyon", .pl = "animuj animacja"}, .run = run_inspector<InspectorTab::Animate>, .checked = inspector_is<InspectorTab::Animate>},
    Command{.id = VIEW_DOCUMENT, .label = "Document", .words = {.de = "dokument inspektor document", .en = "document inspector", .tr = "belge denetçisi", .pl = "inspektor dokumentu"}, .run = run_inspector<InspectorTab::Document>, .checked = inspector_is<InspectorTab::Document>},
    Command{.id = VIEW_FORMAT_BACKGROUND, .label = "Format Background", .words = {.de = "hintergrund formatieren folienhintergrund format background", .en = "format background", .tr = "arka planı biçimlendir", .pl = "formatuj tło"}, .run = run_background},
    Command{.id = INSPECTOR_FORMAT, .label = "Format Shape", .words = {.de = "form formatieren zeichenabstand laufweite sperren format shape character spacing", .en = "format shape character spacing", .tr = "şekli biçimlendir karakter aralığı", .pl = "formatuj kształt odstępy między znakami"}, .run = run_show_inspector<InspectorTab::Format>},
    Command{.id = INSPECTOR_ANIMATE, .label = "Animations", .words = {.de = "animationen übergänge effekte animations transitions", .en = "animations transitions effects", .tr = "animasyonlar geçişler", .pl = "animacje przejścia"}, .run = run_show_inspector<InspectorTab::Animate>},
    // Tables
    Command{.id = TABLE_MERGE, .label = "Merge Cells", .words = {.de = "zellen verbinden zusammenführen merge cells", .en = "merge cells", .tr = "hücreleri birleştir", .pl = "scal komórki"}, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_SPLIT, .label = "Split Cells", .words = {.de = "zellen teilen aufteilen split cells", .en = "split cells", .tr = "hücreleri böl", .pl = "podziel komórki"}, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_DISTRIBUTE_ROWS, .label = "Distribute Rows", .words = {.de = "zeilen verteilen gleich hoch distribute rows", .en = "distribute rows", .tr = "satırları dağıt", .pl = "rozłóż wiersze"}, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_DISTRIBUTE_COLUMNS, .label = "Distribute Columns", .words = {.de = "spalten verteilen gleich breit distribute columns", .en = "distribute columns", .tr = "sütunları dağıt", .pl = "rozłóż kolumny"}, .run = run_table, .enabled = table_selected},
    // Slide show
    Command{.id = PLAY_CURRENT, .label = "Play Slide Show", .keys = {global(ctrl_alt(Key::p)), global(shift(Key::f5)), global(ctrl(Key::enter))}, .words = {.de = "präsentation abspielen ab aktueller folie präsentieren play from current slide", .en = "play present from current slide", .tr = "sunuyu oynat geçerli slayttan", .pl = "odtwórz prezentację od bieżącego slajdu"}, .run = run_current},
    Command{.id = PLAY_START, .label = "Play from First Slide", .keys = {global(ctrl_shift(Key::enter)), global(plain(Key::f5))}, .words = {.de = "ab erster folie abspielen von beginn an start slide show f5 präsentation", .en = "from beginning start slide show", .tr = "baştan başlat slayt gösterisi", .pl = "od początku pokaz slajdów"}, .run = run_start},
    Command{.id = PLAY_REHEARSE, .label = "Rehearse Timings", .words = {.de = "probelauf mit zeiten neue zeiten aufzeichnen rehearse timings", .en = "rehearse timings", .tr = "zamanlamaları prova et", .pl = "próba tempa chronometraż"}, .run = run_rehearse},
    Command{.id = PLAY_PRESENTER, .label = "Presenter View in Its Own Window", .words = {.de = "moderatoransicht referentenansicht eigenes fenster presenter view", .en = "presenter view", .tr = "sunucu görünümü", .pl = "widok prezentera"}, .run = run_flip<&P::presenter_view>, .checked = pref_on<&P::presenter_view>},
    Command{.id = PLAY_SETUP, .label = "Set Up Slide Show…", .words = {.de = "bildschirmpräsentation einrichten loop schleife kiosk wiederholen set up slide show", .en = "set up slide show loop kiosk", .tr = "slayt gösterisini ayarla döngü", .pl = "ustawienia pokazu pętla"}, .run = run_show_setup_dialog},
    Command{.id = SLIDE_HIDE, .label = "Skip Slide", .words = {.de = "folie überspringen ausblenden verstecken hide slide skip", .en = "hide slide skip", .tr = "slaytı gizle atla", .pl = "ukryj slajd pomiń"}, .run = run_hide_slide, .checked = slide_hidden},
    Command{.id = SLIDE_DELETE, .label = "Delete Slide", .words = {.de = "folie löschen entfernen delete slide", .en = "delete slide remove", .tr = "slaytı sil", .pl = "usuń slajd"}, .run = run_delete_slide, .enabled = several_slides},
    Command{.id = SLIDE_MOVE, .run = run_move_slide},
    Command{.id = SLIDE_RESET, .label = "Reset Slide", .words = {.de = "folie zurücksetzen reset slide", .en = "reset slide", .tr = "slaytı sıfırla", .pl = "resetuj slajd"}, .run = run_reset_slide},
    Command{.id = SLIDE_GO_TO, .run = run_go_to},
    // Orbela, application, help
    Command{.id = KI_ASK, .label = "Ask Orbela AI", .keys = global(ctrl_alt(Key::j)), .words = {.de = "orbela ai fragen copilot designer ki assistent", .en = "ai assistant copilot", .tr = "yapay zeka asistan", .pl = "sztuczna inteligencja asystent"}, .run = app::run_assistant, .enabled = app::assistant_offered},
    Command{.id = APP_ACCOUNT, .label = "Account…", .words = {.de = "konto anmelden abmelden orbela login account", .en = "account sign in login", .tr = "hesap oturum aç giriş", .pl = "konto zaloguj"}, .run = run_account},
    Command{.id = APP_ABOUT, .label = "About Slidora", .words = {.de = "über slidora version info about", .en = "about version", .tr = "hakkında sürüm", .pl = "o programie wersja"}, .run = run_about},
    Command{.id = APP_SETTINGS, .label = "Options", .keys = global(ctrl(Key::comma)), .words = {.de = "optionen einstellungen settings", .en = "options settings preferences", .tr = "ayarlar seçenekler tercihler", .pl = "opcje ustawienia preferencje"}, .run = run_settings},
    Command{.id = APP_QUIT, .label = "Quit", .words = {.de = "beenden quit exit", .en = "quit exit", .tr = "çık", .pl = "zakończ wyjdź"}, .run = run_quit},
    Command{.id = HELP_SEARCH, .label = "Tell me what you want to do…", .keys = {global(ctrl_shift(Key::p)), global(alt(Key::q))}, .run = run_command_search},
    // Start-up, start screen, dropped files
    Command{.id = OPEN_FILE, .run = run_open},
    Command{.id = NEW_PRESENTATION, .run = run_new_design},
    // What the insert and section dialogs hand on; the chart data dialog
    Command{.id = INSERT_TABLE_SIZED, .run = run_insert_table},
    Command{.id = INSERT_SYMBOL_CHAR, .run = run_insert_symbol},
    Command{.id = SECTION_RENAME, .run = run_rename_section},
    Command{.id = CHART_DATA, .run = run_chart_data, .enabled = chart_selected},
};

constexpr std::array<std::string_view, 16> FAMILIES = {command::SLIDE_SIZE_TO, command::VIEW_ZOOM_TO, command::INSERT_SLIDE_LAYOUT, command::OPEN_FILE, command::NEW_PRESENTATION, command::FILE_RECENT,
                                                      command::INSERT_SHAPE, command::SLIDE_GO_TO, command::SLIDE_MOVE,
                                                      command::INSERT_TABLE_SIZED, command::INSERT_SYMBOL_CHAR, command::SECTION_RENAME,
                                                      command::SLIDE_SET_LAYOUT, command::PARA_LINE_SPACING,
                                                      command::SECTION_REMOVE, command::SECTION_REMOVE_SLIDES};

// The table: these records, then each part's array of its own, one line per part. A part that
// fills in a command listed here without `run` moves that record into its own array.
const std::vector<Command>& all_records() {
  static const std::vector<Command> rows = [] {
    const std::span<const Command> parts[] = {
        RECORDS,
        command::text_records(),
        command::table_records(),
        command::list_records(),
        command::slide_records(),
        command::menus_records(),
    };
    std::vector<Command> out;
    for (const std::span<const Command> part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  }();
  return rows;
}

}  // namespace

}  // namespace app

namespace command {

const Table& kit() {
  static const Table table(app::all_records(), app::FAMILIES);
  return table;
}

const appkit::Entries<>& entries() {
  static const appkit::Entries<> view{std::span<const Command>(app::all_records())};
  return view;
}

}  // namespace command

namespace app {

appkit::Ran App::run(gui::Context& ctx, std::string_view id) {
  const appkit::Ran ran = command::kit().run(*this, ctx, id);
  // Said in the notice, in the language of the moment.
  if (ran == appkit::Ran::unknown) notify_failure(appkit::unknown_command(id), clock);
  return ran;
}

menue::Bar App::menu_model() const {
  const menu::Lookup look = [this](const char* id) {
    menu::Shown s;
    const command::Command* c = command::kit().dispatch(id);
    if (c == nullptr) return s;
    s.label = c->label;
    if (!c->keys.empty()) s.key = c->keys.front();
    const appkit::Status status = command::kit().status(*this, id);
    s.enabled = status.enabled;
    s.checked = status.checked;
    return s;
  };
  return menu::bar(look, prefs.recent, slidora::i18n::lang());
}

const menue::Bar& App::menu() {
  return menu_kept.get({slidora::i18n::lang(), prefs.recent}, [this] { return menu_model(); },
                       [this](const char* id) { return command::kit().status(*this, id); });
}

void App::open_file(const std::string& path) {
  const std::filesystem::path p(path);
  if (insert_picture_file(*this, p)) return;
  if (doc.path && slidora::doc::same_file(*doc.path, p)) return;
  if (opening && slidora::doc::same_file(opening->path, p)) return;
  // A window holds one document, and opens one at a time: another goes to a window of its own.
  if ((!untouched() || opening) && fenster::laeuft()) {
    fenster::neu(path);
    return;
  }
  start_open(p);
}

void App::new_presentation(std::string_view design) {
  start.reset();
  prefs.design = std::string(design);
  save_prefs();
  if (!untouched() && fenster::laeuft()) {
    fenster::neu(std::string(NEW_SWITCH), std::string(design));
    return;
  }
  doc = slidora::doc::Doc(slidora::model::templates::new_deck(design, prefs.author, now_text()));
  cloud.document_replaced();
  current = 0;
  selection.clear();
  edit.reset();
}

}  // namespace app
