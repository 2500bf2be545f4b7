// X protocol errors that must not end the program. Xlib's own handler ends the process on any
// error, and SDL passes every error on to it. A window can vanish while a message to it is
// under way: a client that asked for our clipboard and closed before the answer, or one of
// our own windows closed while another thread's wake-up message was sent to it. Such an error
// is noted once and dropped; every other error goes on to the handler installed before.
#pragma once

struct _XDisplay;  // Xlib's Display, whose header would bring its macros to every includer

namespace plattform::gui {

// Puts the filter in front of the process's current X error handler. Call after every start of
// SDL's video (SDL installs its handler there and puts the one before it back when it stops).
void filter_x_errors();

// The same once the dialogs' toolkit has started on `display` and put its own handler in front:
// errors of the toolkit's connection go to the toolkit's handler as they are (its own error
// traps need them); errors of other connections are filtered as above. Any thread.
void filter_x_errors_after_toolkit(_XDisplay* display);

// Errors the filter has dropped in this process.
int dropped_x_errors();

}  // namespace plattform::gui
