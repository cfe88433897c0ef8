#pragma once
// The error dialog of the real window.
#include <string>

struct SDL_Window;

namespace forms {

// Shows SDL's error message box over `window` (which may be null) until it is
// dismissed. SIGINT and SIGTERM end the process meanwhile with status 1, the
// status of the error being shown; the dialog goes with it. (SDL's own
// handlers would only queue a quit request that nobody reads while the box is
// up.)
void showErrorDialog(const std::string& title, const std::string& message, SDL_Window* window);

}  // namespace forms
