/*
 * Fills the shared logarithm and exponential tables during static initialisation.
 */
#include "LogExpTables.h"

#include <cmath>

namespace
{
    LogExpTables makeTables() noexcept
    {
        LogExpTables t {};

        for (int j = 0; j < LogExpTables::logSize; ++j)
        {
            t.inverseCentre[j] = 1.0 / (1.0 + (j + 0.5) / LogExpTables::logSize);
            // Uses the rounded inverse just stored, so both entries describe the same centre; j =
            // 0 has c = 1.00390625.
            t.logCentre[j] = -std::log (t.inverseCentre[j]);
        }

        for (int j = 0; j < LogExpTables::expSize; ++j)
            t.powersOfTwo[j] = std::exp2 ((double) j / LogExpTables::expSize);

        return t;
    }
}

const LogExpTables logExpTables = makeTables();
