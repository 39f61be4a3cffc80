#include "engine/dsp/CrestFactorAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    CrestFactorAnalyser preparedAnalyser()
    {
        CrestFactorAnalyser analyser;
        analyser.prepare (48000.0);
        return analyser;
    }
}

// The trackers take the first sample itself, not its square: a negative one leaves the mean
// square negative until the 200 ms tracker recovers, and those samples add nothing
TEST (CrestFactorAnalyser, aNegativeFirstSampleSeedsTheTrackers)
{
    auto analyser = preparedAnalyser();
    std::vector<double> block (512, 1.0);
    block[0] = -0.5;

    analyser.process (block.data(), (int) block.size());
    EXPECT_EQ (analyser.averageAttack, 0.0);
    EXPECT_EQ (analyser.averageRelease, 0.0);
    EXPECT_LT (analyser.meanSquare, 0.0);
    EXPECT_NEAR (analyser.peakSquared, 1.0, 1.0e-12) << "the peak recovers at the next sample";

    block[0] = 1.0;

    for (int i = 0; i < 190; ++i)
        analyser.process (block.data(), (int) block.size());

    // A steady level has a crest factor of 1
    EXPECT_NEAR (analyser.getAttackTime(), 0.16, 0.16 * 1.0e-3);
    EXPECT_NEAR (analyser.getReleaseTime(), 1.84, 1.84 * 1.0e-3);
    EXPECT_NEAR (analyser.crestFactorSquared, 1.0, 1.0e-3);
}

TEST (CrestFactorAnalyser, averagesDescribeOneBlock)
{
    auto analyser = preparedAnalyser();
    std::vector<double> steady (512, 0.5);

    for (int i = 0; i < 200; ++i)
        analyser.process (steady.data(), (int) steady.size());

    // A spike to twice the level: the peak tracker takes its square at once, the mean square
    // hardly moves, so the crest factor squared is about 4 from there on
    auto spiked = steady;
    spiked[256] = 1.0;
    analyser.process (spiked.data(), (int) spiked.size());
    EXPECT_NEAR (analyser.crestFactorSquared, 4.0, 0.1);
    EXPECT_NEAR (analyser.getAttackTime(), (256.0 * 0.16 + 256.0 * 0.04) / 512.0, 1.0e-3);
    EXPECT_DOUBLE_EQ (analyser.getReleaseTime(), analyser.getAttackTime() * (1.0 - 0.08) / 0.08);
}

TEST (CrestFactorAnalyser, recoversFromANonFiniteBlock)
{
    auto analyser = preparedAnalyser();
    std::vector<double> block (512, 0.5);
    block[100] = std::numeric_limits<double>::quiet_NaN();
    analyser.process (block.data(), (int) block.size());

    block[100] = 0.5;

    for (int i = 0; i < 200; ++i)
        analyser.process (block.data(), (int) block.size());

    EXPECT_NEAR (analyser.getAttackTime(), 0.16, 0.16 * 1.0e-3);

    analyser.process (block.data(), 0);
    EXPECT_NEAR (analyser.getAttackTime(), 0.16, 0.16 * 1.0e-3) << "an empty block changes nothing";
}
