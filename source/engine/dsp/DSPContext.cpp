/*
 * Stores a sample rate and divisor for sharing and, when the rate really changes, saves the new
 * one before telling each registered client both new and old.
 */
#include "DSPContext.h"

namespace stk
{
    void DSPClient::sampleRateChanged (double, double) {}

    DSPContext::DSPContext (double initialSampleRate, int initialRateDivisor)
        : sampleRate (initialSampleRate), rateDivisor (initialRateDivisor)
    {
    }

    void DSPContext::setSampleRate (double newRate)
    {
        if (! (newRate > 0.0) || newRate == sampleRate)
            return;

        const auto oldRate = sampleRate;
        sampleRate = newRate;

        for (auto* client : clients)
            client->sampleRateChanged (newRate, oldRate);
    }
}
