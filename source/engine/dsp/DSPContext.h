#pragma once

#include <juce_core/juce_core.h>

namespace stk
{
    // Something that wants to hear when the shared sample rate changes
    class DSPClient
    {
    public:
        virtual ~DSPClient() = default;
        virtual void sampleRateChanged (double newRate, double oldRate);
    };

    // The sample rate and rate divisor shared by the saturation units of one processor
    class DSPContext
    {
    public:
        explicit DSPContext (double initialSampleRate = 44100.0, int initialRateDivisor = 1);

        // Ignores a rate that is not positive (NaN included) or equals the current one
        void setSampleRate (double newRate);
        double getSampleRate() const noexcept   { return sampleRate; }

        void setRateDivisor (int newDivisor) noexcept { rateDivisor = newDivisor; }
        int getRateDivisor() const noexcept     { return rateDivisor; }

        // The rate the low-cut coefficients are computed at
        double getEffectiveRate() const noexcept { return sampleRate / juce::jmax (1, rateDivisor); }

        void addClient (DSPClient* client)      { clients.addIfNotAlreadyThere (client); }
        void removeClient (DSPClient* client)   { clients.removeFirstMatchingValue (client); }

    private:
        double sampleRate;
        int rateDivisor;
        juce::Array<DSPClient*> clients;
    };
}
