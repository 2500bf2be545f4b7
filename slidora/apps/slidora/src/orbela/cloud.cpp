// The decisions of saving into the file store.
#include "orbela/cloud.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "slidora/doc/names.h"

namespace orbela {


void Cloud::document_replaced() {
  Cloud fresh;
  fresh.shared_list = std::move(shared_list);
  *this = std::move(fresh);
}

double backoff(std::uint32_t failures) {
  const std::uint32_t step = std::min<std::uint32_t>(failures == 0 ? 0 : failures - 1, 7);
  return std::min(MAX_BACKOFF, 5.0 * static_cast<double>(1u << step));
}

bool may_overwrite(const Cloud& c, const slidora::doc::Doc& d) {
  return d.cloud && !c.copy_only && (!slidora::doc::shared(d) || d.cloud->writable()) && c.refusal_kind == NO_REFUSAL;
}

job::Save plan_save(const Cloud& c, const slidora::doc::Doc& d, std::string_view untitled, std::string_view copy_pattern,
                    bool force) {
  const bool in_place = may_overwrite(c, d);
  job::Save s;
  s.name = slidora::doc::orbela_name(in_place ? d.cloud->name : slidora::doc::save_stem(d, untitled, copy_pattern) + ".pptx", true);
  if (in_place && s.name == d.cloud->name) {
    s.id = d.cloud->id;
    s.version = d.cloud->version;
  }
  // Only the owner may overwrite without the version check.
  s.force = force && !slidora::doc::shared(d);
  return s;
}

bool save_failed(Cloud& c, std::string text, double now) {
  c.after_save.reset();
  c.saving.reset();
  c.save_again = false;
  c.save_error = std::move(text);
  ++c.failures;
  c.retry_after = now + backoff(c.failures);
  return c.failures == 1;
}

std::optional<double> autosave_due(const Cloud& c, const slidora::doc::Doc& d, const AutosaveFacts& f) {
  if (!f.autosave || c.copy_only || slidora::doc::shared(d) || !d.cloud || !d.dirty || c.saving || !f.connected || !f.signed_in)
    return std::nullopt;
  return std::max(d.changed_at + AUTOSAVE_DELAY, c.retry_after);
}

After on_saved(Cloud& c, slidora::doc::Doc& d, const OrbelaFile& entry, double input_time) {
  After out;
  if (!c.saving) return out;
  if (d.changes == *c.saving) d.dirty = false;
  c.saving.reset();
  c.save_error.reset();
  c.failures = 0;
  const bool in_place = d.cloud && d.cloud->id == entry.id;
  const std::uint8_t kind = in_place ? NO_REFUSAL : c.refusal_kind;
  if (!in_place) c.refusal_kind = NO_REFUSAL;
  const bool had_owner = slidora::doc::shared(d);
  const bool copy = c.copy_only || kind != NO_REFUSAL || (had_owner && !d.cloud->writable());
  if (!copy && d.cloud && d.cloud->id != entry.id) out.saved_as = entry.name;
  // A save in place keeps whose file it is; any other save made a file of the user's own.
  slidora::doc::CloudFile saved{entry.id, entry.name, {}, entry.version};
  if (in_place) {
    saved.owner = d.cloud->owner;
    saved.right = d.cloud->right;
  }
  d.cloud = std::move(saved);
  c.cloud_saved = true;
  c.last_cloud_save = input_time;
  out.name = entry.name;
  if (copy) {
    d.path.reset();
    c.copy_only = false;
    if (kind == NO_REFUSAL) {
      slidora::doc::make_own(d);
      out.saved_as = entry.name;
    } else {
      c.after_save.reset();
      out.refusal_text = kind == done::VIEW_ONLY ? "You may only view this file now. Your version was saved as a copy."
                         : had_owner ? "You no longer have access to this file. Your version was saved as a copy."
                                     : "This file no longer exists in Orbela. Your version was saved as a new file.";
    }
  }
  const bool again = std::exchange(c.save_again, false);
  if ((again || c.after_save) && d.dirty) {
    out.next = After::Next::Upload;
    return out;
  }
  if (auto cmd = std::exchange(c.after_save, std::nullopt)) {
    out.next = After::Next::RunCommand;
    out.command = std::move(cmd);
  }
  return out;
}

After on_conflict(Cloud& c, std::uint64_t version) {
  After out;
  if (!c.saving) return out;
  c.saving.reset();
  if (c.refusal_kind != NO_REFUSAL) {
    out.next = After::Next::Upload;
    return out;
  }
  c.after_save.reset();
  c.save_again = false;
  out.next = After::Next::AskConflict;
  out.version = version;
  return out;
}

After on_refused(Cloud& c, slidora::doc::Doc& d, std::uint8_t kind) {
  After out;
  if (!c.saving) return out;
  c.saving.reset();
  c.refusal_kind = kind;
  if (slidora::doc::shared(d)) d.cloud->right = konto::dateien::Right::View;
  out.next = After::Next::Upload;
  return out;
}

slidora::doc::CloudFile with_share(const Cloud& c, slidora::doc::CloudFile file) {
  if (!c.shared_list || !*c.shared_list) return file;
  for (const konto_ui::teilen::Geteilt& g : **c.shared_list)
    if (g.id == file.id) {
      file.owner = g.besitzer;
      file.right = g.bearbeiten ? konto::dateien::Right::Edit : konto::dateien::Right::View;
    }
  return file;
}

}  // namespace orbela
