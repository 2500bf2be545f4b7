// The keyboard between a program's own surfaces and the toolkit's text fields.
#pragma once

namespace plattform::gui {

// The text field holding the keyboard gives it up at once, not a frame later, so the keys
// that follow go to what lies beneath (the document under a dialog its OK button closed).
// Call in the frame that stops drawing the field.
void release_keyboard();

}  // namespace plattform::gui
