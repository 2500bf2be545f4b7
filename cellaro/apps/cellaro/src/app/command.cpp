// Lookups over the program's command records.
#include "app/command.h"

namespace command {

const appkit::Table<Command>& commands() {
  static const appkit::Table<Command> t(table(), families(), hook());
  return t;
}

const Command* find(std::string_view id) { return commands().find(id); }

std::string label(const Command& c) { return label(Entry{.id = c.id, .label = c.label, .context = c.context}); }

const Command* keyboard_command(const plattform::gui::Event& e) {
  return commands().by_key(e, appkit::Layer::keyboard).command;
}

const Command* dispatch(std::string_view id) { return commands().dispatch(id); }

}  // namespace command
