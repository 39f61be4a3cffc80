#pragma once

#include "GainCurveLanes.h"

#if Q27_WIDE_LANES
// A stereo follower's coefficients and its envelopes (left, right), which the wide pass advances
struct StereoFollower
{
    double attack, release;
    double envelopes[2];
};

// The envelope steps over the keys and the curve's steps there, four lanes (two frames) at a time,
// with AVX2: each frame's gains (left and right side by side) go to frames and their decibels to
// decibels. Returns the number of frames done. Fewer than two frames from the end it stops before
// the rest, its envelopes not followed. Before that it stops only at a pair of frames with a
// number too small for the lane logarithm: that pair's envelopes are followed, but left in frames
// for the caller's curve. Call it only where the processor has AVX2.
int wideFollowAndSteps (const GainCurveSettings& settings, StereoFollower& follower, const double* keyLeft,
                        const double* keyRight, double* frames, double* decibels, int numFrames) noexcept;
#endif
