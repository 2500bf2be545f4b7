// The sections of the reading pane, each drawing one part of the open thread and recording
// its requests with the pen.
#pragma once

#include "reading/draw.h"

namespace postiva::ui::reading {

using plattform::gui::Color;
using theme::Cut;

// The header row of the thread (back button, subject, toolbar) and its categories.
void head(draw::Pen& pen, OpenThread& thread);
// A folded card: one line with avatar, sender, preview and time.
void folded(draw::Pen& pen, Shown& shown);
// An unfolded card inside its frame; the body's thread mailbox names the take-back job.
void card(draw::Pen& pen, Shown& shown);
// The notices between a card's header and its body.
void notices(draw::Pen& pen, const Shown& shown);
// The body of one message: its failure, its loading face, or its blocks with the pictures
// notice and the history button.
void body(draw::Pen& pen, Shown& shown);
// The row of attachment chips.
void attachments(draw::Pen& pen, const std::string& message, const std::vector<model::Attachment>& list);

}  // namespace postiva::ui::reading
