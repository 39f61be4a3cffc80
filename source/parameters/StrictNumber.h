#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The one reader of numbers in text that comes from outside: saved states, preset files, texts a
// host hands in. A number is plain decimal text only: an optional sign, digits with an optional
// fraction (".5" and "5." included), an optional exponent. Anything else, "nan", "inf", hex,
// spaces or a thousands separator, holds no number. Digit runs are bounded (9 before the point,
// 24 after it, 3 in the exponent): that holds every number our states hold as the framework
// writes it, and the framework's own parsers, which overflow on longer runs, read any such text
// safely.

struct StrictNumberPrefix
{
    std::optional<double> number;   // empty when the text there is too long or beyond a double
    size_t length = 0;              // bytes the number's text takes up; 0 when the text starts with none
};

// The number at the start of UTF-8 text of that many bytes
StrictNumberPrefix readStrictNumberPrefix (const char* text, size_t numBytes);

// The whole text as a finite number, or nothing
std::optional<double> readStrictNumber (const juce::String& text);

// A value from a state tree: its text read strictly, a finite number as it is, or nothing
std::optional<double> readStrictNumber (const juce::var& value);

// The number as a float when a float holds it, else nothing
std::optional<float> fittingFloat (std::optional<double> number);
