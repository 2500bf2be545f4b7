// The rules page's data: labels of conditions and actions, the folders and categories a rule
// may name, and the edits of the list; and the categories page's edits.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "plattform/chars.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

struct Pair {
  std::string_view de, en;
};

// By the alternatives of the variants.
constexpr std::array<Pair, 8> CONDITIONS{{
    {"Absender enthält", "Sender contains"},
    {"Empfänger enthält", "Recipient contains"},
    {"Betreff enthält", "Subject contains"},
    {"Text enthält", "Text contains"},
    {"Hat einen Anhang", "Has an attachment"},
    {"Ist als wichtig gekennzeichnet", "Is marked important"},
    {"Ist nur an mich gerichtet", "Is sent only to me"},
    {"Ich stehe in Cc", "I am in Cc"},
}};
constexpr std::array<Pair, 7> ACTIONS{{
    {"Verschieben nach", "Move to"},
    {"Als gelesen markieren", "Mark as read"},
    {"Markieren", "Flag"},
    {"Oben anheften", "Pin to top"},
    {"Kategorie setzen", "Set category"},
    {"In den Papierkorb", "Move to trash"},
    {"Weiterleiten an", "Forward to"},
}};

const model::Mailbox* chosen_mailbox(const MailApp& app, const State& s) {
  if (!app.start) return nullptr;
  for (const model::Mailbox& m : app.start->mailboxes)
    if (m.id == s.mailbox) return &m;
  return nullptr;
}

bool same_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view condition_label(plattform::Lang l, const model::Condition& c) {
  const Pair& p = CONDITIONS[c.index()];
  return text::t(l, p.de, p.en);
}

std::string_view action_label(plattform::Lang l, const model::RuleAction& a) {
  const Pair& p = ACTIONS[a.index()];
  return text::t(l, p.de, p.en);
}

std::vector<model::Condition> condition_menu() {
  return {model::condition::From{},          model::condition::To{},        model::condition::Subject{},
          model::condition::Text{},          model::condition::HasAttachment{}, model::condition::Important{},
          model::condition::OnlyToMe{},      model::condition::InCc{}};
}

std::vector<model::RuleAction> action_menu(const MailApp& app, const State& s) {
  const auto folders = offered_folders(app, s);
  const auto categories = offered_categories(app);
  return {model::rule_action::Move{folders.empty() ? std::string() : folders.front().key},
          model::rule_action::Category{categories.empty() ? std::string() : categories.front()},
          model::rule_action::MarkRead{},
          model::rule_action::Flag{},
          model::rule_action::Pin{},
          model::rule_action::Forward{},
          model::rule_action::Delete{}};
}

std::string* condition_text(model::Condition& c) {
  return std::visit(
      [](auto& v) -> std::string* {
        if constexpr (requires { v.text; }) {
          return &v.text;
        } else {
          return nullptr;
        }
      },
      c);
}

std::vector<Offered> offered_folders(const MailApp& app, const State& s) {
  std::vector<Offered> out;
  const model::Mailbox* m = chosen_mailbox(app, s);
  if (!m) return out;
  for (const model::Folder& f : m->folders) {
    switch (f.role) {
      case model::Role::Archive:
      case model::Role::Junk:
      case model::Role::Trash:
      case model::Role::Custom: out.push_back({f.key, text::folder(app.prefs.lang, f)}); break;
      default: break;
    }
  }
  return out;
}

std::vector<std::string> offered_categories(const MailApp& app) {
  std::vector<std::string> out;
  if (app.start)
    for (const model::Category& c : app.start->categories) out.push_back(c.name);
  return out;
}

void new_rule(State& s) {
  model::Rule r;
  r.enabled = true;
  s.add_rule(std::move(r));
}

void delete_rule(State& s, std::size_t index) {
  if (index >= s.rules.size()) return;
  s.rules.erase(s.rules.begin() + static_cast<std::ptrdiff_t>(index));
  s.editing.reset();
  s.rules_changed = true;
  s.problems.clear();
}

void swap_rules(State& s, std::size_t first) {
  if (first + 1 >= s.rules.size()) return;
  std::swap(s.rules[first], s.rules[first + 1]);
  s.editing.reset();
  s.rules_changed = true;
  s.problems.clear();
}

void toggle_editor(State& s, std::size_t index) {
  if (index >= s.rules.size()) return;
  s.editing = s.editing == index ? std::nullopt : std::optional<std::size_t>(index);
}

std::string rule_title(plattform::Lang l, const model::Rule& rule) {
  if (plattform::trim(rule.name).empty()) return std::string(text::t(l, "Neue Regel", "New rule"));
  return rule.name;
}

bool can_add_category(const State& s) {
  const std::string_view name = plattform::trim(s.new_category);
  if (name.empty()) return false;
  return std::none_of(s.categories.begin(), s.categories.end(),
                      [&](const model::Category& c) { return same_ascii_case(c.name, name); });
}

void add_category(State& s) {
  if (!can_add_category(s)) return;
  s.categories.push_back({std::string(plattform::trim(s.new_category)), static_cast<std::uint8_t>(s.categories.size() % 8)});
  s.new_category.clear();
  s.categories_changed = true;
}

void delete_category(State& s, std::size_t index) {
  if (index >= s.categories.size()) return;
  s.categories.erase(s.categories.begin() + static_cast<std::ptrdiff_t>(index));
  s.categories_changed = true;
}

}  // namespace postiva::ui::settings
