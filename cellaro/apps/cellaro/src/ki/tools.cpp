// The assistant's tool catalogue. Names, keys and descriptions are German whatever the
// interface language: the service answers in the words it was offered.
#include "ki/tools.h"

#include <string>

namespace ki {

Json s(std::string_view description) {
  return Json{{"type", "string"}, {"description", description}};
}

Json tool(std::string_view name, std::string_view description, Json properties,
          const std::vector<std::string_view>& required) {
  Json req = Json::array();
  for (std::string_view r : required) req.push_back(r);
  if (!properties.is_object()) properties = Json::object();
  Json schema = Json::object();
  schema["type"] = "object";
  schema["properties"] = std::move(properties);
  schema["required"] = std::move(req);
  Json t = Json::object();
  t["name"] = name;
  t["description"] = description;
  t["inputSchema"] = std::move(schema);
  return t;
}

std::vector<Json> tools() {
  const Json blatt = s("Blattname; ohne Angabe das aktive Blatt");
  const Json bereich = s("Bereich wie A1:D12 oder eine Zelle wie B3");
  const Json boolean = {{"type", "boolean"}};
  const Json integer = {{"type", "integer"}};

  std::vector<Json> out;
  out.push_back(tool("arbeitsmappe_lesen", "Überblick: Blätter, benutzte Bereiche, Tabellen, Diagramme, Auswahl.",
                     Json::object(), {}));
  out.push_back(tool("bereich_lesen", "Liest Werte und Formeln eines Bereichs (höchstens 2000 Zellen).",
                     {{"blatt", blatt}, {"bereich", bereich}}, {"bereich"}));

  Json zelle_item = {{"type", "object"},
                     {"properties", {{"zelle", s("z. B. B2")}, {"inhalt", s("wie getippt")}}},
                     {"required", {"zelle", "inhalt"}}};
  Json zeilen = {{"type", "array"},
                 {"items", {{"type", "array"}, {"items", {{"type", "string"}}}}},
                 {"description", "Zeilen von Inhalten ab 'start'"}};
  out.push_back(tool("zellen_schreiben",
                     "Schreibt Inhalte wie getippt: Zahlen deutsch (1.234,5), Datum (10.11.2026), Prozent (12 %), "
                     "Euro (9,99 €), Formeln deutsch mit = und ; (=SUMME(B2:B9)). Mit 'start' und 'zeilen' wird "
                     "ein Block ab der Startzelle gefüllt.",
                     {{"blatt", blatt},
                      {"zellen", {{"type", "array"}, {"items", std::move(zelle_item)}}},
                      {"start", s("Startzelle für 'zeilen'")},
                      {"zeilen", std::move(zeilen)}},
                     {}));

  out.push_back(tool("formatieren", "Formatiert einen Bereich.",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"fett", boolean},
                      {"kursiv", boolean},
                      {"unterstrichen", boolean},
                      {"zahlenformat", s("Excel-Code deutsch, z. B. #.##0,00 €, 0,0 %, TT.MM.JJJJ, oder: zahl, "
                                         "waehrung, prozent, datum, standard")},
                      {"fuellfarbe", s("Hex wie #E6F2EA oder leer zum Entfernen")},
                      {"schriftfarbe", s("Hex wie #1E5E34")},
                      {"ausrichtung", s("links, mitte oder rechts")},
                      {"groesse", {{"type", "number"}}},
                      {"umbruch", boolean},
                      {"rahmen", s("alle, aussen, unten oder keine")},
                      {"spaltenbreite", {{"type", "number"}, {"description", "Breite in Punkt; 0 = automatisch"}}}},
                     {"bereich"}));

  out.push_back(tool("tabelle_erstellen",
                     "Macht aus einem Bereich eine Tabelle (Kopfzeile, Stil, im Blatt-Modus eine Karte wie in "
                     "Numbers).",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"name", s("Tabellenname")},
                      {"stil", {{"type", "integer"},
                                {"description", "0 klar, 1 grün, 2 blau, 3 bernstein, 4 graphit, 5 schlicht"}}},
                      {"fusszeilen", integer}},
                     {"bereich"}));

  out.push_back(tool("diagramm_erstellen", "Diagramm aus einem Bereich: erste Spalte Kategorien, erste Zeile Reihennamen.",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"art", s("saeulen, gestapelt, balken, linie, flaeche, kreis, ring oder punkte")},
                      {"titel", s("Titel")}},
                     {"bereich"}));

  out.push_back(tool("blatt", "Legt ein Blatt an, benennt es um oder wählt es.",
                     {{"aktion", s("anlegen, umbenennen oder waehlen")}, {"blatt", blatt}, {"name", s("neuer Name")}},
                     {"aktion"}));

  out.push_back(tool("zeilen_spalten", "Fügt Zeilen oder Spalten ein oder löscht sie, blendet sie aus oder ein.",
                     {{"blatt", blatt},
                      {"aktion", s("einfuegen, loeschen, ausblenden oder einblenden")},
                      {"zeilen", s("z. B. 5 oder 5:7")},
                      {"spalten", s("z. B. C oder C:E")}},
                     {"aktion"}));

  out.push_back(tool("sortieren", "Sortiert die Zeilen eines Bereichs nach einer Spalte.",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"spalte", s("Spaltenbuchstabe")},
                      {"absteigend", boolean},
                      {"kopfzeile", boolean}},
                     {"bereich", "spalte"}));

  out.push_back(tool("bedingte_formatierung", "Bedingte Formatierung auf einem Bereich.",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"regel", s("groesser, kleiner, zwischen, gleich, enthaelt, doppelte, obere, untere, farbskala, "
                                  "datenbalken oder loeschen")},
                      {"wert", s("Zahl oder Text")},
                      {"wert2", s("zweiter Wert bei zwischen")},
                      {"farbe", s("rot, gelb oder gruen")}},
                     {"bereich", "regel"}));

  out.push_back(tool("dropdown_liste", "Auswahlliste (Datenüberprüfung) für einen Bereich.",
                     {{"blatt", blatt},
                      {"bereich", bereich},
                      {"werte", {{"type", "array"}, {"items", {{"type", "string"}}}}}},
                     {"bereich", "werte"}));

  out.push_back(tool("filter", "Schaltet Filterpfeile für einen Bereich ein oder aus.",
                     {{"blatt", blatt}, {"bereich", bereich}, {"an", boolean}}, {"an"}));

  out.push_back(tool("fixieren", "Fixiert Zeilen oben und Spalten links (0 = keine).",
                     {{"blatt", blatt}, {"zeilen", integer}, {"spalten", integer}}, {}));

  out.push_back(tool("notiz", "Setzt eine Notiz an eine Zelle (leer löscht sie).",
                     {{"blatt", blatt}, {"zelle", s("z. B. C4")}, {"text", s("Notiz")}}, {"zelle"}));

  out.push_back(tool("name_definieren", "Definiert einen Namen für einen Bereich.",
                     {{"blatt", blatt}, {"name", s("Name")}, {"bereich", bereich}}, {"name", "bereich"}));

  out.push_back(tool("ansicht", "Wechselt die Ansicht.",
                     {{"art", s("raster (wie Excel) oder blatt (wie Numbers)")}}, {"art"}));
  return out;
}

}  // namespace ki
