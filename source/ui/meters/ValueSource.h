#pragma once

#include <cmath>
#include <functional>

// One quantity a meter or lamp shows, read on the component's own timer on the message thread.
using ValueSource = std::function<float()>;

// The source's value, or floor when it returns NaN or infinity (or the source is empty): a broken
// reading shows as silence, never as a frame index.
inline float pollValueSource (const ValueSource& source, float floor)
{
    if (! source)
        return floor;

    const auto value = source();
    return std::isfinite (value) ? value : floor;
}
