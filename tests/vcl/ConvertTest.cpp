// Text-to-integer conversion: what converts, what fails, and the failure's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "vcl/System.h"

namespace {

// Checks StrToInt against a table that pairs each text with its value, or with nothing where
// EConvertError must be thrown. A leading space, one sign and leading zeros convert; trailing
// characters, a tab and hex prefixes do not. A second test checks the exception's message.
struct ConvertCase {
    std::string Text;
    std::optional<int> Value;  // nothing: the conversion fails
};

TEST(StrToInt, ConvertsOnlySignedDecimalDigitsWithinThe32BitRange) {
    // Both limits are tried with their neighbours: 2147483647 converts and 2147483648 throws. The
    // lowest value is written -2147483647 - 1 because 2147483648 itself does not fit an int.
    const ConvertCase cases[] = {
        {" 12", 12},
        {"-3", -3},
        {"+7", 7},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 ", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"\t5", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        if (c.Value) {
            EXPECT_EQ(StrToInt(c.Text), *c.Value);
        } else {
            EXPECT_THROW(StrToInt(c.Text), EConvertError);
        }
    }
}

TEST(StrToInt, FailureNamesTheTextInTheMessage) {
    try {
        StrToInt("12a");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value.");
    }
}

}  // namespace
