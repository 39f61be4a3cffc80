/*
 * Scans UTF-8 bytes by hand to find where a number's text ends, and only then lets std::from_chars
 * convert exactly that stretch. The String overload demands that the number fill the whole text;
 * the var overload sends strings through it and takes numeric types directly. A failure at any
 * stage comes back as an empty optional, which fittingFloat accepts and passes on.
 */
#include "StrictNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
    constexpr size_t mostWholeDigits = 9;
    constexpr size_t mostFractionDigits = 24;
    constexpr size_t mostExponentDigits = 3;

    // The byte at a position, 0 past the end
    struct Bytes
    {
        const char* text;
        size_t size;

        // A position past the end reads as 0, which is no digit, sign, point or 'e', so looking
        // ahead needs no bounds check.
        char operator[] (size_t position) const { return position < size ? text[position] : 0; }

        bool isDigit (size_t position) const { return (*this)[position] >= '0' && (*this)[position] <= '9'; }
        bool isSign (size_t position) const { return (*this)[position] == '+' || (*this)[position] == '-'; }

        size_t digitsFrom (size_t start) const
        {
            auto end = start;

            while (isDigit (end))
                ++end;

            return end - start;
        }
    };
}

StrictNumberPrefix readStrictNumberPrefix (const char* text, size_t numBytes)
{
    const Bytes bytes { text, numBytes };
    size_t end = bytes.isSign (0) ? 1 : 0;
    const auto whole = bytes.digitsFrom (end);
    end += whole;

    size_t fraction = 0;

    // A lone "." is not consumed here, and the digit count below then rejects it.
    if (bytes[end] == '.' && (whole > 0 || bytes.isDigit (end + 1)))
    {
        fraction = bytes.digitsFrom (end + 1);
        end += 1 + fraction;
    }

    if (whole + fraction == 0)
        return {};

    // An 'e' without digits after it is no exponent but the start of what follows the number
    size_t exponent = 0;

    if (bytes[end] == 'e' || bytes[end] == 'E')
    {
        // In "1e+5" the exponent digits start at 3 and end becomes 4; "1e+" keeps its length of 1.
        const auto digitsStart = end + (bytes.isSign (end + 1) ? 2 : 1);
        exponent = bytes.digitsFrom (digitsStart);

        if (exponent > 0)
            end = digitsStart + exponent;
    }

    StrictNumberPrefix prefix;
    prefix.length = end;

    if (whole > mostWholeDigits || fraction > mostFractionDigits || exponent > mostExponentDigits)
        return prefix;

    // from_chars takes no leading '+', always reads a point as the point whatever the locale,
    // and reports a number beyond a double instead of giving an infinity
    const auto* first = bytes[0] == '+' ? text + 1 : text;
    double value = 0.0;
    const auto [last, error] = std::from_chars (first, text + end, value);

    if (error == std::errc() && last == text + end && std::isfinite (value))
        prefix.number = value;

    return prefix;
}

std::optional<double> readStrictNumber (const juce::String& text)
{
    const auto numBytes = text.getNumBytesAsUTF8();
    const auto prefix = readStrictNumberPrefix (text.toRawUTF8(), numBytes);
    // "12 dB" has a prefix of 2 bytes out of 5 and gives nothing; empty text matches at 0, but its
    // number is empty too.
    return prefix.length == numBytes ? prefix.number : std::nullopt;
}

std::optional<double> readStrictNumber (const juce::var& value)
{
    if (value.isString())
        return readStrictNumber (value.toString());

    if (value.isInt() || value.isInt64() || value.isBool())
        return (double) value;

    if (value.isDouble() && std::isfinite ((double) value))
        return (double) value;

    return {};
}

std::optional<float> fittingFloat (std::optional<double> number)
{
    // Compared as doubles before the cast, because converting a value beyond float's range is
    // undefined; a NaN fails the comparison as well.
    if (number && std::abs (*number) <= (double) std::numeric_limits<float>::max())
        return (float) *number;

    return {};
}
