/*
 * Formats parameter values for display and reads typed text back into the parameter's own units.
 * The readers share splitNumber, which separates a leading number from its unit, and then apply
 * their own scale. Text without a number gives NaN, which passes through the scaling unchanged, so
 * the readers need no check of their own.
 */
#include "ParameterTexts.h"
#include "StrictNumber.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
    juce::String fixed (float value, int decimals)
    {
        return juce::String (value, decimals);
    }

    // Six significant digits at most, no trailing zeros, exponent form for very small or large values
    juce::String plain (float value)
    {
        // Six significant digits with sign and exponent, such as "-1.17549e-38", fit well within
        // 32 characters.
        char text[32];
        std::snprintf (text, sizeof (text), "%g", (double) value);
        return text;
    }

    // Picks the word whose position equals the value; the last word also takes whatever matched
    // none before it. With "DI", "MID" and "SIDE", 1 gives "MID", and both 2 and 7 give "SIDE".
    juce::String word (float value, std::initializer_list<const char*> wordsFromZero)
    {
        auto index = 0;

        for (auto* w : wordsFromZero)
        {
            if (index + 1 == (int) wordsFromZero.size() || value == (float) index)
                return w;

            ++index;
        }

        return {};
    }

    constexpr auto noNumber = std::numeric_limits<float>::quiet_NaN();

    // The number at the start of the text and what follows it, trimmed
    struct NumberAndUnit
    {
        float number = noNumber;
        juce::String unit;
    };

    // A number too long to read, or beyond what a float holds, is no number either
    NumberAndUnit splitNumber (const juce::String& text)
    {
        // utf8 points into this string, so it has to live until the unit has been cut out below.
        const auto trimmed = text.trimStart();
        const auto* utf8 = trimmed.toRawUTF8();
        const auto prefix = readStrictNumberPrefix (utf8, trimmed.getNumBytesAsUTF8());

        if (prefix.length == 0)
            return {};

        // The prefix length is an offset in bytes, so it's added to the raw UTF-8 pointer and not
        // used as a character index.
        return { fittingFloat (prefix.number).value_or (noNumber), juce::String::fromUTF8 (utf8 + prefix.length).trim() };
    }
}

juce::String emptyText (float, int)                   { return {}; }
juce::String onOffToText (float v, int)               { return v > 0.5f ? "ON" : "OFF"; }
juce::String eqRouteToText (float v, int)             { return v > 0.5f ? "IN" : "S/C"; }
juce::String prePostToText (float v, int)             { return v > 0.5f ? "POST" : "PRE"; }
juce::String filterOrderToText (float v, int)         { return v > 0.5f ? "2 Pole" : "1 Pole"; }

// Unlike word, this falls back to the first choice for a value that matches none.
juce::String transformerClassToText (float v, int)
{
    if (v == 1.0f) return "Class A";
    if (v == 2.0f) return "Class A/B";
    return "NO TR";
}

juce::String midSideToText (float v, int)             { return word (v, { "DI", "MID", "SIDE" }); }
juce::String mixingRuleToText (float v, int)          { return word (v, { "Linear", "Balanced", "sin3dB", "sin6dB" }); }
juce::String oversamplingToText (float v, int)        { return word (v, { "Vint.", "Intel.", "HD", "No OS" }); }
juce::String transformerToText (float v, int)         { return word (v, { "Low", "LM", "Mid", "MH", "High" }); }

juce::String clipPositionToText (float v, int)
{
    return word (v, { "RAW > CLIP", "CLIP > OUT", "OUT > CLIP", "CLIP > S/C", "OFF" });
}

juce::String numberToText (float v, int)              { return plain (v); }
juce::String oneDecimalToText (float v, int)          { return fixed (v, 1); }
juce::String percentToText (float v, int)             { return plain (v) + " %"; }
juce::String percentTwoDecimalsToText (float v, int)  { return fixed (v * 100.0f, 2); }
// "30% D" stands for 0.3. percentFromText reads it back because it ignores what follows the
// number.
juce::String dryPercentToText (float v, int)          { return plain (v * 100.0f) + "% D"; }
juce::String millisecondsToText (float v, int)        { return fixed (v, 1) + " ms"; }
juce::String decibelsOneDecimalToText (float v, int)  { return fixed (v, 1) + " dB"; }
juce::String decibelsToText (float v, int)            { return fixed (v, 2) + " dB"; }
juce::String ratioToText (float v, int)               { return fixed (v, 2) + ":1"; }
// Shows the internal 0 to 1.2 as 0 to 10, so 0.6 appears as "5.00".
juce::String eqGainToText (float v, int)              { return fixed (juce::jmap (v, 0.0f, 1.2f, 0.0f, 10.0f), 2); }
// With a range that starts at 9 in steps of 1, 9 is the one position shown as "OFF".
juce::String sidechainFilterToText (float v, int)     { return v < 10.0f ? juce::String ("OFF") : plain (v); }
juce::String timeToText (float v, int)                { return secondsToText (v); }
juce::String frequencyToText (float v, int)           { return hertzToText (v); }

juce::String secondsToText (float seconds)
{
    // 0.0228 becomes "22.80 ms" and 0.0005, being under one millisecond, "500.00 us".
    const auto ms = seconds * 1000.0f;
    return ms >= 1.0f ? fixed (ms, 2) + " ms" : fixed (ms * 1000.0f, 2) + " us";
}

juce::String hertzToText (float hertz)
{
    // Two decimals of a kilohertz are steps of 10 Hz: 1234 is shown as "1.23 kHz", which reads
    // back as 1230.
    return hertz >= 1000.0f ? fixed (hertz / 1000.0f, 2) + " kHz" : plain (hertz) + " Hz";
}

float numberFromText (const juce::String& text)       { return splitNumber (text).number; }
float switchFromText (const juce::String& text)       { return splitNumber (text).number; }
// Both "12" and "-12" give -12, so the minus sign may be left out.
float negativeFromText (const juce::String& text)     { return -std::abs (splitNumber (text).number); }
float percentFromText (const juce::String& text)      { return splitNumber (text).number / 100.0f; }

// The exact inverse of eqGainToText, so a typed gain shows the same number again
float eqGainFromText (const juce::String& text)       { return splitNumber (text).number * 1.2f / 10.0f; }

// "2k", "1.5K" and "1.50 kHz" are kilohertz; a bare number or "Hz" is hertz
float frequencyFromText (const juce::String& text)
{
    const auto parsed = splitNumber (text);
    return parsed.unit.startsWithIgnoreCase ("k") ? parsed.number * 1000.0f : parsed.number;
}

// "us" is microseconds, "s" seconds; a bare number, "ms" or any other ending is milliseconds
float timeFromText (const juce::String& text)
{
    const auto parsed = splitNumber (text);
    const auto& unit = parsed.unit;

    // Accepts the micro sign, given here as its UTF-8 bytes, as well as a plain "u".
    if (unit.startsWithIgnoreCase ("us") || unit.startsWith (juce::CharPointer_UTF8 ("\xc2\xb5s")))
        return parsed.number / 1000000.0f;

    // A lone "s" has to be the whole unit; as a prefix it would also claim unrelated words, which
    // should count as milliseconds.
    if (unit.equalsIgnoreCase ("s") || unit.startsWithIgnoreCase ("sec"))
        return parsed.number;

    return parsed.number / 1000.0f;
}
