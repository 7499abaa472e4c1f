// Parsing and checking of the headless runner's options.
#include "sim/Options.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "sim/OptionTable.h"

namespace {

// Decimal digits with an optional minus sign, nothing else, within the int range.
bool ParseInt(std::string_view text, int& value) {
    // Catches "--width=" and the missing halves of "3," and ",4", which reach this function as
    // empty text.
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit and still reports success, so "12x"
    // is refused only because ptr is not at the end. ec refuses text without digits and numbers
    // beyond int, such as 99999999999.
    return ec == std::errc() && ptr == end;
}

// Returns the error line, or an empty text on success. value is written only after the range
// check, so a refused number leaves the default or an earlier setting in place.
std::string ParseRanged(std::string_view name, std::string_view text, int low, int high,
                        int& value) {
    int parsed = 0;
    if (!ParseInt(text, parsed) || parsed < low || parsed > high) {
        return std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + std::string(text) + "'";
    }
    value = parsed;
    return {};
}

// "3,4" gives 3 and 4; "3,4,5" fails, because the part after the first comma is "4,5" and ParseInt
// must use it up. Negative numbers pass here: whether the cell suits the board is asked of
// ValidStart in main, once there is a board.
std::string ParseStart(std::string_view text, std::pair<int, int>& cell) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || !ParseInt(text.substr(0, comma), cell.first) ||
        !ParseInt(text.substr(comma + 1), cell.second)) {
        return "--start needs a cell as X,Y, not '" + std::string(text) + "'";
    }
    return {};
}

}  // namespace

// Options are stored as they are read, so after an error the earlier ones stay set. A repeated
// option overwrites its earlier value, except --start, which adds one more cell.
std::string ParseSimOptions(int argc, const char* const* argv, SimOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first '=' only, so a file name may contain one: "--log=a=b" gives the
        // value "a=b".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // An option the table does not list is not one: --help shows every option there is.
        const SimOptionName* option = FindSimOption(arg);
        if (option == nullptr) {
            return "unknown option '" + std::string(argv[i]) + "'";
        }
        // The table decides which options take no value. Whatever is not --help sets Version, so
        // another row without a value would need its own branch here.
        if (option->Value.empty()) {
            if (hasValue) {
                return std::string(arg) + " takes no value";
            }
            (arg == "--help" ? options.Help : options.Version) = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                return std::string(arg) + " needs a value";
            }
            // The next argument is taken as it stands, even with leading dashes, and the increment
            // keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        std::string error;
        if (arg == "--width") {
            error = ParseRanged(arg, value, 1, 60, options.Width);
        } else if (arg == "--height") {
            error = ParseRanged(arg, value, 1, 60, options.Height);
        } else if (arg == "--seats") {
            error = ParseRanged(arg, value, 2, 4, options.Seats);
        } else if (arg == "--idle") {
            error = ParseRanged(arg, value, 0, SimMaxIdle, options.Idle);
        } else if (arg == "--rounds") {
            error = ParseRanged(arg, value, 0, SimMaxRounds, options.Rounds);
        } else if (arg == "--start") {
            std::pair<int, int> cell;
            error = ParseStart(value, cell);
            options.Starts.push_back(cell);
        } else if (value.empty()) {
            // An empty name means "not given" in SimOptions, so it is refused before it reaches
            // one of the three file options.
            error = std::string(arg) + " needs a file name";
        } else if (arg == "--load") {
            options.LoadFile = value;
        } else if (arg == "--log") {
            options.LogFile = value;
        } else {
            // Stands for --save by elimination: a new table row with a value ends up here unless
            // it gets a branch above.
            options.SaveFile = value;
        }
        if (!error.empty()) {
            return error;
        }
    }
    // These two checks wait for the whole command line, so that "--start 1,1 --start 2,2 --start
    // 3,3 --seats 3" is accepted in this order too.
    if (!options.LoadFile.empty() && !options.Starts.empty()) {
        return "--start cannot be used with --load: a loaded game has its starts";
    }
    if (static_cast<int>(options.Starts.size()) > options.Seats) {
        return "more --start options (" + std::to_string(options.Starts.size()) + ") than seats (" +
               std::to_string(options.Seats) + ")";
    }
    return {};
}
