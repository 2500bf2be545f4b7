// Persons as the mail editor reads and shows them, and reply and forward subjects.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "postiva/engine/model.h"
#include "postiva/engine/subject.h"
#include "print.h"

namespace postiva::model {
namespace {

TEST(PersonFull, NameAndAddressOrTheAddressAlone) {
  EXPECT_EQ((Person{"Anna Berg", "anna@example.org"}.full()), "Anna Berg <anna@example.org>");
  EXPECT_EQ((Person{"", "anna@example.org"}.full()), "anna@example.org");
  EXPECT_EQ((Person{"   ", "anna@example.org"}.full()), "anna@example.org");
  EXPECT_EQ((Person{"\xC2\xA0\xE3\x80\x80", "a@b.de"}.full()), "a@b.de");  // no-break and ideographic space
  EXPECT_EQ((Person{" Anna ", "anna@example.org"}.full()), " Anna  <anna@example.org>");
}

TEST(PersonParse, ReadsTypedRecipients) {
  const struct {
    const char* text;
    std::optional<Person> want;
  } cases[] = {
      {"anna@example.org", Person{"", "anna@example.org"}},
      {" ,;anna@example.org;, ", Person{"", "anna@example.org"}},
      {";\xE2\x80\x83 anna@example.org ,", Person{"", "anna@example.org"}},  // em space inside the separators
      {"\"Berg, Anna\" <anna@example.org>", Person{"Berg, Anna", "anna@example.org"}},
      {"Anna Berg <anna@example.org> (Büro)", Person{"Anna Berg", "anna@example.org"}},
      {"<anna@example.org>", Person{"", "anna@example.org"}},
      {"  Anna Berg  < anna@example.org >", Person{"Anna Berg", "anna@example.org"}},
      {"\" \"Anna\" \" <a@b.de>", Person{"\"Anna\"", "a@b.de"}},  // one round of trimming only
      {"Anna <ANNA@Example.ORG>", Person{"Anna", "anna@example.org"}},
      {"ÄRGER@BEISPIEL.DE", Person{"", "ärger@beispiel.de"}},
      {"a@b@c.de", Person{"", "a@b@c.de"}},
      {"x <y> <anna@example.org>", Person{"x <y>", "anna@example.org"}},
      {"", std::nullopt},
      {" ,;;, ", std::nullopt},
      {"@example.org", std::nullopt},
      {"anna@example", std::nullopt},
      {"anna@example.", std::nullopt},
      {"anna@exa mple.org", std::nullopt},
      {"anna@exa\xC2\xA0mple.org", std::nullopt},
      {"anna.berg", std::nullopt},
      {"Anna <anna@example.org", std::nullopt},
      {"Anna > <anna@example.org", std::nullopt},
      {"a.b@c", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Person::parse(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace postiva::model

namespace postiva::demo {
namespace {

using model::ReferenceKind;

TEST(SubjectFor, AddsAPrefixOnlyWhereNoneStands) {
  const struct {
    ReferenceKind kind;
    const char* subject;
    const char* want;
  } cases[] = {
      {ReferenceKind::Reply, "Treffen", "AW: Treffen"},
      {ReferenceKind::ReplyAll, "Treffen", "AW: Treffen"},
      {ReferenceKind::Reply, "Re: Treffen", "Re: Treffen"},
      {ReferenceKind::Reply, "rE:Treffen", "rE:Treffen"},
      {ReferenceKind::ReplyAll, "AW: Treffen", "AW: Treffen"},
      {ReferenceKind::Reply, "aW:x", "aW:x"},
      {ReferenceKind::Reply, "WG: Treffen", "AW: WG: Treffen"},
      {ReferenceKind::Reply, "Re : Treffen", "AW: Re : Treffen"},
      {ReferenceKind::Reply, "", "AW: "},
      {ReferenceKind::Reply, "  \t", "AW: "},
      {ReferenceKind::Reply, "  Treffen \n", "AW: Treffen"},
      {ReferenceKind::Reply, " re: Treffen ", "re: Treffen"},
      {ReferenceKind::Forward, "Re: Treffen", "WG: Re: Treffen"},
      {ReferenceKind::Forward, "Fwd: Treffen", "Fwd: Treffen"},
      {ReferenceKind::Forward, "FW:Treffen", "FW:Treffen"},
      {ReferenceKind::Forward, "wg: Treffen", "wg: Treffen"},
      {ReferenceKind::Forward, " Treffen ", "WG: Treffen"},
      {ReferenceKind::Forward, "", "WG: "},
  };
  for (const auto& c : cases) EXPECT_EQ(subject_for(c.kind, c.subject), c.want) << c.subject;
}

}  // namespace
}  // namespace postiva::demo
