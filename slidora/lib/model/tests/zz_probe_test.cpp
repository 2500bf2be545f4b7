#include <gtest/gtest.h>
#include <string>
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"
#include "slidora/model/deck.h"
#include "slidora/model/exchange.h"
namespace slidora::model::json {
template <class T>
std::string again(std::string_view text) {
  auto v = parse(text);
  if (!v) return "syntax: " + v.error().message;
  auto r = deserialize<T>(std::move(*v));
  if (!r) return "error: " + r.error().message;
  std::string out;
  serialize(out, *r);
  return out;
}
TEST(Probe, All) {
  std::cout << again<Slot>(R"({"Accent1":null})") << "\n";
  std::cout << again<Slot>(R"({"Accent1":5})") << "\n";
  std::cout << again<Slot>(R"({})") << "\n";
  std::cout << again<Slot>(R"({"Dk1":null,"Lt1":null})") << "\n";
  std::cout << again<Slot>(R"(5)") << "\n";
  std::cout << again<Slot>(R"("Dk3")") << "\n";
  std::cout << again<Color>(R"("Rgb")") << "\n";
  std::cout << again<Color>(R"({"Theme":[]})") << "\n";
  std::cout << again<Seg>(R"({"Move":[]})") << "\n";
  std::cout << again<Seg>(R"({"Move":[1]})") << "\n";
  std::cout << again<Seg>(R"({"Move":[1,2,3]})") << "\n";
  std::cout << again<Seg>(R"({"Move":5})") << "\n";
  std::cout << again<Seg>(R"({"Close":0})") << "\n";
  std::cout << again<Seg>(R"("Move")") << "\n";
  std::cout << again<Bullet>(R"({"Char":"ab"})") << "\n";
  std::cout << again<Bullet>(R"({"Char":""})") << "\n";
  std::cout << again<Bullet>(R"({"Char":5})") << "\n";
  std::cout << again<Rect>(R"([1,2,3])") << "\n";
  std::cout << again<Rect>(R"([1,2,3,4,5])") << "\n";
  std::cout << again<Rect>(R"("x")") << "\n";
  std::cout << again<Rect>(R"({"x":"a\"b","y":1,"w":1,"h":1})") << "\n";
  std::cout << again<Rect>(R"({"x":1.5,"y":1,"w":1,"h":true})") << "\n";
  std::cout << again<Placeholder>(R"({"kind":"Body","idx":2.0})") << "\n";
  std::cout << again<Placeholder>(R"({"kind":"Body","idx":-3})") << "\n";
  std::cout << again<Theme>(R"({"name":"a","colors":[[1,2,3]],"heading_font":"x","body_font":"y"})") << "\n";
  std::cout << again<Gradient>(R"({"stops":[[0.5]],"angle":0,"radial":false})") << "\n";
  std::cout << again<Gradient>(R"({"stops":[[0.5,"x",1]],"angle":0,"radial":false})") << "\n";
  std::cout << again<Gradient>(R"({"stops":5,"angle":0,"radial":false})") << "\n";
  std::cout << again<Props>(R"({"title":"a","author":"b","created":"c"})") << "\n";
  std::cout << again<Section>(R"([])") << "\n";
  std::cout << again<Fill>(R"({"Picture":["a",true]})") << "\n";
  std::cout << again<Para>(R"({"runs":[],"level":256})") << "\n";
}
}
