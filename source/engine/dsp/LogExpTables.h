#pragma once

// The tables behind the gain computer's own logarithm and exponential, filled once when the
// library loads. Plain data only: the unit built for wider vector instructions reads them too,
// and must share no compiled function with the rest.
struct LogExpTables
{
    static constexpr int logSize = 128, expSize = 64;

    // For the logarithm: 1 / c and ln c for the centre c of each 1/logSize wide interval of [1, 2)
    double inverseCentre[logSize], logCentre[logSize];

    // For the exponential: 2^(j / expSize)
    double powersOfTwo[expSize];
};

extern const LogExpTables logExpTables;
