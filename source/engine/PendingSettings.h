#pragma once

#include "parameters/SharedConstants.h"

#include <atomic>
#include <cstdint>

// The parameters whose DSP settings are waiting for the audio thread. Any thread marks; the audio
// thread takes the whole set at the start of a block. Lock-free and allocation-free.
class PendingSettings
{
public:
    void mark (int index) noexcept
    {
        words[(size_t) (index / 64)].fetch_or (std::uint64_t (1) << (index % 64), std::memory_order_release);
    }

    void markAll() noexcept
    {
        for (int i = 0; i < Param::count; ++i)
            mark (i);
    }

    // Calls apply (index) for every marked index, in ascending order, and unmarks it
    template <typename Apply>
    void drain (Apply&& apply) noexcept
    {
        for (size_t w = 0; w < numWords; ++w)
        {
            auto bits = words[w].exchange (0, std::memory_order_acquire);

            for (int bit = 0; bits != 0; ++bit, bits >>= 1)
                if ((bits & 1) != 0)
                    apply ((int) w * 64 + bit);
        }
    }

private:
    static constexpr size_t numWords = (Param::count + 63) / 64;
    std::atomic<std::uint64_t> words[numWords] {};
};
