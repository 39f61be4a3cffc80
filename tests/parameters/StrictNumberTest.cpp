/*
 * Checks the strict number reader in its three uses: on a whole text, on a juce::var from a state
 * tree, and on the start of a longer text such as "2k". It also checks the step that narrows a
 * double to a float. Results are optionals, and an empty one means there is no usable number, so a
 * failure cannot be mistaken for 0.
 */
#include "common/NumericDamage.h"
#include "parameters/StrictNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

TEST (StrictNumber, plainDecimalTextReadsAsItsNumber)
{
    const struct { const char* text; double number; } cases[] = {
        { "0", 0.0 }, { "-0.0", -0.0 }, { "-12.5", -12.5 }, { "+3", 3.0 }, { "5.", 5.0 }, { ".5", 0.5 },
        { "-.5", -0.5 }, { "1e-05", 1.0e-5 }, { "1E3", 1000.0 }, { "1.0e7", 1.0e7 }, { "2.5e+2", 250.0 },
        { "1.234567890123457e-6", 1.234567890123457e-6 }, { "0.00001234567890123457", 0.00001234567890123457 },
        { "999999999", 999999999.0 }, { "000000001", 1.0 }, { "1e308", 1.0e308 }, { "1e-300", 1.0e-300 },
    };

    for (const auto& c : cases)
    {
        const auto number = readStrictNumber (juce::String (c.text));
        // Stops the test here on an empty result, because the next lines dereference it.
        ASSERT_TRUE (number.has_value()) << c.text;
        EXPECT_EQ (*number, c.number) << c.text;
        // -0.0 == 0.0 holds, so the comparison above cannot notice a lost minus sign.
        EXPECT_EQ (std::signbit (*number), std::signbit (c.number)) << c.text;
    }

    for (const auto& text : usableNumberTexts())
        EXPECT_TRUE (readStrictNumber (text).has_value()) << text;
}

TEST (StrictNumber, anythingElseHoldsNoNumber)
{
    for (const auto& text : unusableNumberTexts())
        EXPECT_FALSE (readStrictNumber (text).has_value()) << text;

    // Nine digits before the point are the limit: 999999999 is read above, this ten-digit text is
    // not. After the point 24 digits pass and 25 fail.
    EXPECT_FALSE (readStrictNumber (juce::String ("1") + juce::String::repeatedString ("0", 9)).has_value())
        << "ten digits before the point";
    EXPECT_TRUE (readStrictNumber ("0." + juce::String::repeatedString ("1", 24)).has_value());
    EXPECT_FALSE (readStrictNumber ("0." + juce::String::repeatedString ("1", 25)).has_value());
    EXPECT_FALSE (readStrictNumber (juce::String ("1e-999")).has_value()) << "beyond a double's range";
}

TEST (StrictNumber, valuesOfATreeAreReadByTheirText)
{
    EXPECT_EQ (readStrictNumber (juce::var ("1167")), 1167.0);
    EXPECT_EQ (readStrictNumber (juce::var (1167)), 1167.0);
    // 1 << 40 is 1099511627776, thirteen digits. As an integer var it must be read in full,
    // although a plain text of ten digits is refused.
    EXPECT_EQ (readStrictNumber (juce::var ((juce::int64) 1 << 40)), (double) ((juce::int64) 1 << 40));
    EXPECT_EQ (readStrictNumber (juce::var (0.25)), 0.25);
    EXPECT_EQ (readStrictNumber (juce::var (true)), 1.0);

    EXPECT_FALSE (readStrictNumber (juce::var()).has_value());
    EXPECT_FALSE (readStrictNumber (juce::var (std::nan (""))).has_value());
    EXPECT_FALSE (readStrictNumber (juce::var (INFINITY)).has_value());
    EXPECT_FALSE (readStrictNumber (juce::var ("1e99999999999")).has_value());
    // The bytes spell "12", yet binary data counts as no number.
    EXPECT_FALSE (readStrictNumber (juce::var (juce::MemoryBlock ("12", 2))).has_value());
}

// How a typed text splits into its number and what follows
TEST (StrictNumber, aNumberAtTheStartEndsWhereItsSyntaxEnds)
{
    // An exponent belongs to the number only if digits follow it: "1e+ms" ends after the 1,
    // whereas "-7.25e1x" takes seven characters. A comma ends the number, so "1,5" reads as 1.
    const struct { const char* text; size_t length; double number; } cases[] = {
        { "-3.5 dB", 4, -3.5 }, { "2k", 1, 2.0 }, { "1.50 kHz", 4, 1.5 }, { "500us", 3, 500.0 },
        { "-7.25e1x", 7, -72.5 }, { "1e", 1, 1.0 }, { "1e+ms", 1, 1.0 }, { "4.00:1", 4, 4.0 }, { "5.e", 2, 5.0 },
        { "1,5", 1, 1.0 },
    };

    for (const auto& c : cases)
    {
        const auto prefix = readStrictNumberPrefix (c.text, std::strlen (c.text));
        EXPECT_EQ (prefix.length, c.length) << c.text;
        EXPECT_EQ (prefix.number, c.number) << c.text;
    }

    // Length 0 means no number starts here. A leading blank is not skipped, so " 1" fails too.
    for (auto* noNumber : { "", "ON", "-", ".", "-.x", "e5", "nan", "inf", " 1" })
        EXPECT_EQ (readStrictNumberPrefix (noNumber, std::strlen (noNumber)).length, 0u) << noNumber;

    // Too long to read: the run is taken up, but holds no number
    for (auto* tooLong : { "99999999999 Hz", "1e99999999999 ms", "1e999" })
    {
        const auto prefix = readStrictNumberPrefix (tooLong, std::strlen (tooLong));
        // The length covers the whole run up to the blank, 11 for "99999999999 Hz". Without a
        // blank, as in "1e999", the whole text is expected.
        EXPECT_EQ (prefix.length, juce::String (tooLong).upToFirstOccurrenceOf (" ", false, false).length()) << tooLong;
        EXPECT_FALSE (prefix.number.has_value()) << tooLong;
    }

    const char unterminated[] = { '1', '2', '.', '5' };
    EXPECT_EQ (readStrictNumberPrefix (unterminated, 2).number, 12.0) << "reads no further than it is told";
}

TEST (StrictNumber, aFloatHoldsOnlyNumbersWithinItsRange)
{
    // A float ends near 3.4e38, so 3.0e38 fits and 3.5e38 does not. An empty input stays empty.
    EXPECT_EQ (fittingFloat (3.0e38), 3.0e38f);
    EXPECT_EQ (fittingFloat (-3.0e38), -3.0e38f);
    EXPECT_FALSE (fittingFloat (3.5e38).has_value());
    EXPECT_FALSE (fittingFloat (-1.0e300).has_value());
    EXPECT_FALSE (fittingFloat (std::nullopt).has_value());
}
