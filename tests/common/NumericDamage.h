#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Texts that stand where a state holds a number. The framework's own number parsers overflow on
// some of them; none of them is a number the plug-in may take.
inline std::vector<juce::String> unusableNumberTexts()
{
    const auto digits = [] (int count) { return juce::String::repeatedString ("9", count); };
    const auto zeros = [] (int count) { return juce::String::repeatedString ("0", count); };

    return {
        // exponents the framework reads into an int
        "1e99999999999", "1e22800000300", "-1e-99999999999", "1e+2147483648", "0e99999999999", "1e0001",
        // digit runs the framework reads into an int, or past its buffer of significant digits
        digits (11), "-2147483648", "4294967296", "1" + zeros (400), "0." + zeros (400) + "1",
        digits (30) + "e-25", "1e309", "-1e400",
        // signs and points in odd places
        "--1", "+-1", "-+1", "1-", "1+", "1..2", "1.2.3", ".", "-.", "+.", ".e1", "1e", "1e+", "1e-",
        "e5", "1e5.5", "1e+-5", "+", "-", "", " 1", "1 ", "1\t", "0x10", "1,5", "1_000", juce::String (juce::CharPointer_UTF8 ("\xd9\xa1")),
        // words
        "nan", "NaN", "nAN", "-nan", "+NAN", "nan(1)", "inf", "INF", "-Inf", "+iNf", "infinity",
        "-INFINITY", "true", "Invalid Tree!!",
    };
}

// Numbers that the plug-in writes, or that mean the same number plainly
inline std::vector<juce::String> usableNumberTexts()
{
    return { "0", "0.0", "-0.0", "-12.5", "1167", "3.0", "+3", "5.", ".5", "-.5", "1e-05", "1E3",
             "1.0e7", "1.234567890123457e-6", "0.00001234567890123457", "999999999", "1e-300" };
}

// Random text made of the pieces that break number parsers
inline juce::String randomNumericDamage (juce::Random& random)
{
    const char* const pieces[] = { "9", "0", "1", "-", "+", ".", "e", "E", "e-", "e+", "nan", "NaN",
                                   "inf", "INF", "Infinity", " ", "x", ",", "99999999999", "e99999999999" };
    juce::String text;

    for (int n = random.nextInt ({ 1, 12 }); --n >= 0;)
    {
        const juce::String piece (pieces[random.nextInt ((int) std::size (pieces))]);
        text << (random.nextInt (8) == 0 ? juce::String::repeatedString (piece, random.nextInt ({ 2, 40 })) : piece);
    }

    return text;
}
