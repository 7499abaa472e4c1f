// The window's command line: --help, --version and the refusal of anything it does not know.
#pragma once

#include <optional>

// Answers the command line when it asks for no window: the exit status after --help, --version
// or a refused option, none when the window should open. The toolkit's own options are left in
// argv for the application object. Needs no display and no application object.
std::optional<int> AnswerCommandLine(int argc, char** argv);
