// The top bar and the filter row as data.
#include "postiva/ui/list/bar.h"

#include <algorithm>

#include "postiva/ui/dates.h"
#include "postiva/ui/list/rows.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::list {

namespace {

constexpr std::array<model::Filter, 5> FILTERS{model::Filter::All, model::Filter::UnreadOnly, model::Filter::FlaggedOnly,
                                               model::Filter::WithAttachment, model::Filter::ToMe};

}  // namespace

std::string title(plattform::Lang l, const std::optional<model::Start>& start, std::string_view mailbox,
                  std::string_view folder, bool hits_shown) {
  if (hits_shown) return std::string(text::t(l, "Suche", "Search"));
  if (start)
    for (const model::Mailbox& box : start->mailboxes) {
      if (box.id != mailbox) continue;
      for (const model::Folder& f : box.folders)
        if (f.key == folder) return text::folder(l, f);
      break;
    }
  return std::string(text::t(l, "E-Mail", "Mail"));
}

float search_width(float available) { return std::clamp(available - 330, 160.0f, 380.0f); }

bool bar_enabled(const std::set<std::string>& selected, bool hits_shown, std::string_view folder) {
  return !selected.empty() && !hits_shown && folder != drafts_folder;
}

bool deletes_for_good(std::string_view folder) { return folder == "papierkorb"; }

std::array<BarButton, 8> selection_bar(plattform::Lang l, std::span<const model::Thread> rows,
                                       std::span<const std::string> ids) {
  bool flagged = false, unread = false;
  for (const model::Thread& row : rows)
    if (std::find(ids.begin(), ids.end(), row.id) != ids.end()) {
      flagged = flagged || row.flagged;
      unread = unread || row.unread > 0;
    }
  using text::t;
  const auto verb = [](auto v) { return std::optional<model::Verb>(model::Verb{v}); };
  return {{
      {Icon::More, t(l, "Mehr", "More"), theme::SECONDARY, Does::more},
      {Icon::Snooze, t(l, "Zurückstellen", "Snooze"), theme::SECONDARY, Does::snooze},
      {Icon::Category, t(l, "Kategorie", "Category"), theme::SECONDARY, Does::category},
      {Icon::Move, t(l, "Verschieben", "Move"), theme::SECONDARY, Does::move},
      flagged ? BarButton{Icon::Flag, t(l, "Markierung entfernen", "Remove flag"), theme::AMBER, Does::act,
                          verb(model::verb::Unflag{})}
              : BarButton{Icon::Flag, t(l, "Markieren", "Flag"), theme::SECONDARY, Does::act, verb(model::verb::Flag{})},
      unread ? BarButton{Icon::Eye, t(l, "Als gelesen markieren", "Mark as read"), theme::SECONDARY, Does::act,
                         verb(model::verb::MarkRead{})}
             : BarButton{Icon::Eye, t(l, "Als ungelesen markieren", "Mark as unread"), theme::SECONDARY, Does::act,
                         verb(model::verb::MarkUnread{})},
      {Icon::Archive, t(l, "Archivieren", "Archive"), theme::SECONDARY, Does::act, verb(model::verb::Archive{})},
      {Icon::Trash, t(l, "Löschen", "Delete"), theme::SECONDARY, Does::act, verb(model::verb::Delete{})},
  }};
}

std::span<const model::Filter> filter_choices(std::string_view folder) {
  if (folder == drafts_folder) return std::span<const model::Filter>(FILTERS).first(1);
  return FILTERS;
}

std::string_view filter_label(plattform::Lang l, model::Filter f) {
  switch (f) {
    case model::Filter::All: return text::t(l, "Alle", "All");
    case model::Filter::UnreadOnly: return text::t(l, "Ungelesen", "Unread");
    case model::Filter::FlaggedOnly: return text::t(l, "Markiert", "Flagged");
    case model::Filter::WithAttachment: return text::t(l, "Mit Anhang", "Attachments");
    case model::Filter::ToMe: return text::t(l, "An mich", "To me");
  }
  return {};
}

std::optional<std::size_t> filter_position(std::string_view folder, model::Filter current) {
  const std::span<const model::Filter> choices = filter_choices(folder);
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == current) return i;
  return std::nullopt;
}

std::string_view sort_label(plattform::Lang l, backend::Sort s) {
  switch (s) {
    case backend::Sort::Newest: return text::t(l, "Neueste zuerst", "Newest first");
    case backend::Sort::Oldest: return text::t(l, "Älteste zuerst", "Oldest first");
    case backend::Sort::Sender: return text::t(l, "Nach Absender", "By sender");
    case backend::Sort::Subject: return text::t(l, "Nach Betreff", "By subject");
  }
  return {};
}

}  // namespace postiva::ui::list
