// The headless runner's options as one table: the parser knows an option by it, and --help, the
// README and the manual page list it.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct SimOptionName {
    std::string_view Name;   // with its dashes: "--width"
    std::string_view Value;  // what the value stands for, "W"; empty for an option without one
};

// One line of the table. Meanings mark literal text with backquotes, as the README shows it.
struct SimOptionRow {
    SimOptionName Names[2];  // the second is for a pair of options that are explained together
    std::string_view Meaning;
};

std::span<const SimOptionRow> SimOptionRows();

// The option of that name, or none.
const SimOptionName* FindSimOption(std::string_view name);

// What --help prints, and --version.
std::string SimHelpText();
std::string SimVersionText();
