#pragma once

#include "parameters/SharedConstants.h"

#include <array>
#include <atomic>

// One atomic value per parameter and for the editor's clip-meter mode, set to the defaults of
// the parameter table when constructed; the layout takes its defaults from here.
class ParameterMirrors
{
public:
    ParameterMirrors();

    std::atomic<float>& operator[] (int index) noexcept             { return values[(size_t) index]; }
    const std::atomic<float>& operator[] (int index) const noexcept { return values[(size_t) index]; }

private:
    std::array<std::atomic<float>, Param::count> values;
};
