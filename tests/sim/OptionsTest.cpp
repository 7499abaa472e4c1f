// The headless runner's command line: defaults, accepted forms and every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/OptionTable.h"
#include "sim/Options.h"

namespace {

// Puts a program name in front, as argv has one, and returns the parser's answer: empty when the
// line was accepted, otherwise the reason for refusing it. The options are filled in through the
// reference.
std::string Parse(std::vector<const char*> args, SimOptions& options) {
    args.insert(args.begin(), "quorvane-sim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(SimOptions, DefaultsWithoutArguments) {
    SimOptions o;
    ASSERT_EQ(Parse({}, o), "");
    EXPECT_EQ(o.Width, 24);
    EXPECT_EQ(o.Height, 20);
    EXPECT_EQ(o.Seats, 2);
    EXPECT_EQ(o.Idle, 0);
    EXPECT_EQ(o.Rounds, 100000);
    EXPECT_TRUE(o.Starts.empty());
    EXPECT_TRUE(o.LoadFile.empty());
    EXPECT_TRUE(o.LogFile.empty());
    EXPECT_TRUE(o.SaveFile.empty());
}

// Mixes the two ways of giving a value, as the next word and behind an equals sign, in one command
// line.
TEST(SimOptions, EveryOptionIsTaken) {
    SimOptions o;
    ASSERT_EQ(Parse({"--width", "60", "--height=1", "--seats", "3", "--idle", "7", "--start", "4,5",
                     "--start=-1,2", "--rounds", "0", "--log", "-", "--save", "a.QVG"},
                    o),
              "");
    EXPECT_EQ(o.Width, 60);
    // With a height of 1 the start 4,5 lies off the grid and is still accepted: the parser looks
    // at the form of a cell, not at whether it fits the board.
    EXPECT_EQ(o.Height, 1);
    EXPECT_EQ(o.Seats, 3);
    EXPECT_EQ(o.Idle, 7);
    ASSERT_EQ(o.Starts.size(), 2u);
    EXPECT_EQ(o.Starts[0], std::make_pair(4, 5));
    // The minus sign belongs to the number and is not taken for the beginning of another option.
    EXPECT_EQ(o.Starts[1], std::make_pair(-1, 2));
    // Zero is a valid number of rounds, unlike a width or height, whose range begins at 1.
    EXPECT_EQ(o.Rounds, 0);
    EXPECT_EQ(o.LogFile, "-");
    EXPECT_EQ(o.SaveFile, "a.QVG");
}

TEST(SimOptions, BadCommandLinesAreRefusedWithAReason) {
    // The messages are compared in full, so the ranges they quote are fixed here too. A number too
    // large for an int gets the same message as one just out of range, three starts are too many
    // for the default two seats, and --help does not save a line with a bad width.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-w", "3"}, "unknown option '-w'"},
        {{"24"}, "unknown option '24'"},
        {{"--width"}, "--width needs a value"},
        {{"--width", "0"}, "--width needs a whole number from 1 to 60, not '0'"},
        {{"--width", "61"}, "--width needs a whole number from 1 to 60, not '61'"},
        {{"--height", "x"}, "--height needs a whole number from 1 to 60, not 'x'"},
        {{"--height", "20 "}, "--height needs a whole number from 1 to 60, not '20 '"},
        {{"--seats", "1"}, "--seats needs a whole number from 2 to 4, not '1'"},
        {{"--seats", "5"}, "--seats needs a whole number from 2 to 4, not '5'"},
        {{"--idle", "-1"}, "--idle needs a whole number from 0 to 1000000, not '-1'"},
        {{"--rounds", "99999999999"},
         "--rounds needs a whole number from 0 to 1000000, not '99999999999'"},
        {{"--start", "3"}, "--start needs a cell as X,Y, not '3'"},
        {{"--start", "3,"}, "--start needs a cell as X,Y, not '3,'"},
        {{"--start", "a,b"}, "--start needs a cell as X,Y, not 'a,b'"},
        {{"--start", "1,2,3"}, "--start needs a cell as X,Y, not '1,2,3'"},
        {{"--start", "1,1", "--start", "2,2", "--start", "3,3"},
         "more --start options (3) than seats (2)"},
        {{"--load", ""}, "--load needs a file name"},
        {{"--save"}, "--save needs a value"},
        {{"--load", "g.QVG", "--start", "2,2"},
         "--start cannot be used with --load: a loaded game has its starts"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--version="}, "--version takes no value"},
        {{"-h"}, "unknown option '-h'"},
        {{"--help", "--width", "0"}, "--width needs a whole number from 1 to 60, not '0'"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh options for each line, so nothing set by one refused line can influence the next.
        SimOptions o;
        EXPECT_EQ(Parse(args, o), message) << args.front();
    }
}

// Neither flag ends the parsing: options before and after it are still read, as the width of 5
// behind --version shows.
TEST(SimOptions, HelpAndVersionAreFlagsAnywhereOnTheLine) {
    SimOptions o;
    ASSERT_EQ(Parse({"--seats", "3", "--help"}, o), "");
    EXPECT_TRUE(o.Help);
    EXPECT_FALSE(o.Version);
    SimOptions v;
    ASSERT_EQ(Parse({"--version", "--width=5"}, v), "");
    EXPECT_TRUE(v.Version);
    EXPECT_EQ(v.Width, 5);
}

// The table is what --help and the README list: every option in it is one the parser takes, in
// both its forms, and the help names each.
TEST(SimOptions, EveryOptionOfTheTableIsParsedAndInTheHelp) {
    const std::string help = SimHelpText();
    int options = 0;
    for (const SimOptionRow& row : SimOptionRows()) {
        for (const SimOptionName& name : row.Names) {
            // A row may have unused places for names, which are passed over and not counted.
            if (name.Name.empty()) {
                continue;
            }
            ++options;
            const std::string option(name.Name);
            // The help must show an option with its value's name behind it, or a flag followed by
            // two spaces. That way a flag is not found merely as the beginning of a longer option.
            const std::string shown =
                name.Value.empty() ? option + "  " : option + " " + std::string(name.Value);
            EXPECT_NE(help.find(shown), std::string::npos) << shown;
            // A value every option of the table takes: a file name, a number and a cell at once
            // is not possible, so each is given one it accepts.
            std::string value = option == "--start" ? "1,1" : option == "--seats" ? "2" : "1";
            // One set for each form, so that the second parse does not start from what the first
            // one left.
            SimOptions spaced, joined;
            // A flag has only the bare form, since one with an equals sign is refused.
            if (name.Value.empty()) {
                EXPECT_EQ(Parse({option.c_str()}, spaced), "") << option;
                continue;
            }
            // The number 1 also serves as a file name. Only --start, which needs a cell, and
            // --seats, whose range begins at 2, get values of their own.
            EXPECT_EQ(Parse({option.c_str(), value.c_str()}, spaced), "") << option;
            const std::string both = option + "=" + value;
            EXPECT_EQ(Parse({both.c_str()}, joined), "") << both;
        }
    }
    // Without a least number an empty table would pass, because the loops above would check
    // nothing.
    EXPECT_GE(options, 11);
}

TEST(SimOptions, StartsAreCountedAgainstTheFinalSeatCount) {
    SimOptions o;
    // When the third start is read the seat count is still the default 2. The line is accepted
    // only because the comparison waits until --seats 3, which comes last, has been read.
    EXPECT_EQ(Parse({"--start", "1,1", "--start", "2,2", "--start", "3,3", "--seats", "3"}, o), "");
}

}  // namespace
