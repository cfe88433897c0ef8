#pragma once
// Whether the X server that DISPLAY names takes this program, asked before SDL
// connects: where the server refuses, Xlib prints lines of its own and SDL
// learns only that there is no display.
#include <optional>
#include <string>

namespace forms {

// Nothing when a connection to the X server at DISPLAY (which is set) is made
// and that server has the screen DISPLAY names; otherwise why not, in a few
// words: "no X server answers at :3", "the X server at :3 refused the
// connection: <the server's reason>", "the X server at :3.5 has no screen 5".
// Writes nothing to stderr.
std::optional<std::string> whyNoX11Connection();

}  // namespace forms
