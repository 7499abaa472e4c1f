// The headless runner's option table and the help text made from it.
#include "sim/OptionTable.h"

#include <algorithm>

namespace {

// New options go in here, in the order --help shows them.
constexpr SimOptionRow Rows[] = {
    {{{"--width", "W"}, {"--height", "H"}}, "the grid of a new game, 1 to 60 (default 24 x 20)"},
    {{{"--seats", "N"}},
     "2 to 4 computer seats, \"Player 1\"..\"Player N\" in colours 0..N-1 (default 2)"},
    {{{"--idle", "K"}},
     "idle calls before the game is set up; each draws one more terrain (default 0)"},
    {{{"--start", "X,Y"}},
     "repeatable: the start cell of seat 0, then seat 1, ...; the others take the first valid "
     "cell in their reinforcement scan order"},
    {{{"--load", "FILE"}}, "play on from a saved game instead of a new one"},
    {{{"--rounds", "R"}}, "stop once R rounds are complete (default 100000)"},
    {{{"--log", "FILE"}},
     "one line per move, `TURN SEAT FX FY TX TY COUNT`; `-` is standard output"},
    {{{"--save", "FILE"}}, "save the game at the end, whatever its state"},
    {{{"--help", ""}}, "show these options and stop"},
    {{{"--version", ""}}, "show the version and stop"},
};

// The widest a help line may be, its indent included.
constexpr std::size_t HelpWidth = 79;

// Gives, for instance, "--width W, --height H". The entries of a row with an empty name are
// skipped, and a name without a value, like --help, gets no blank after it.
std::string NamesText(const SimOptionRow& row) {
    std::string text;
    for (const SimOptionName& name : row.Names) {
        if (name.Name.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += name.Name;
        if (!name.Value.empty()) {
            text += ' ';
            text += name.Value;
        }
    }
    return text;
}

// Appends words to out, breaking lines before HelpWidth; every line after the first is indented.
void AppendWrapped(std::string& out, std::string_view words, std::size_t column,
                   std::size_t indent) {
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        // A column beyond the indent means that the line already holds a word, so a blank must go
        // before the next. From column 70 a word of 8 letters ends exactly at 79 and stays, while
        // one of 9 moves down. A word too long for any line is not split and stands on a line
        // alone.
        if (column > indent && column + 1 + word.size() > HelpWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    }
}

}  // namespace

// The span refers to the table itself, which lasts as long as the program.
std::span<const SimOptionRow> SimOptionRows() {
    return Rows;
}

// Matches the whole name, so "--seats=3" is not found unless the caller has cut it at '='. Null
// means no such option; any other result points into the table and stays valid.
const SimOptionName* FindSimOption(std::string_view name) {
    for (const SimOptionRow& row : Rows) {
        for (const SimOptionName& option : row.Names) {
            // Without the first test an empty argument would match the unused entry of a row such
            // as --idle.
            if (!option.Name.empty() && option.Name == name) {
                return &option;
            }
        }
    }
    return nullptr;
}

std::string SimHelpText() {
    std::size_t namesWidth = 0;
    for (const SimOptionRow& row : Rows) {
        namesWidth = std::max(namesWidth, NamesText(row).size());
    }
    // Two blanks stand before the names and at least two after the widest. That one takes 21
    // characters, so the meanings start after 25. As no names are wider, the padding below cannot
    // drop under zero.
    const std::size_t indent = 2 + namesWidth + 2;
    std::string text =
        "Usage: quorvane-sim [OPTION]...\n"
        "Plays whole games of Quorvane between computer seats, without a window.\n"
        "\n";
    for (const SimOptionRow& row : Rows) {
        const std::string names = NamesText(row);
        text += "  " + names;
        text.append(indent - 2 - names.size(), ' ');
        std::string meaning(row.Meaning);
        // Removed before wrapping, so that the marks do not count towards the width of a line.
        std::erase(meaning, '`');  // the marks are for the README
        AppendWrapped(text, meaning, indent, indent);
        text += '\n';
    }
    text +=
        "\n"
        "A value may also follow its option after '=', as in --seats=3.\n"
        "The last line on standard output is the result, one of:\n"
        "  result: won SEAT rounds TURN moves M\n"
        "  result: stopped rounds TURN moves M\n"
        "  result: stalled SEAT rounds TURN moves M   (SEAT cannot be driven)\n"
        "A bad option gives one line on standard error and exit status 2.\n";
    return text;
}

std::string SimVersionText() {
    // Adjacent literals are joined by the compiler, so QV_VERSION has to be defined as a quoted
    // string.
    return "quorvane-sim " QV_VERSION "\n";
}
