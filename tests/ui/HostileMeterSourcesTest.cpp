// Sources that return NaN, infinities or absurd values: every meter and lamp keeps its frames in
// range, paints, reads a non-finite value as its floor and comes to rest afterwards.

#include "MeterTestSupport.h"

#include "ui/meters/BrickwallLimiterGRMeter.h"
#include "ui/meters/CircleLEDComponent.h"
#include "ui/meters/ClipMeter.h"
#include "ui/meters/EQLEDComponent.h"
#include "ui/meters/GRLimitLEDComponent.h"
#include "ui/meters/GainReductionMeter.h"
#include "ui/meters/IOMeter.h"

#include <cmath>
#include <memory>

using namespace meter_test;

namespace
{
    // A frame index and the number of frames it must stay below
    struct Shown
    {
        // An exclusive limit: with 65 frames the highest valid index is 64.
        int frame, numFrames;

        // numFrames is left out because it is fixed for a kind, so comparing two lists comes down
        // to the same frames in the same order.
        bool operator== (const Shown& other) const { return frame == other.frame; }
    };

    // One kind of meter or lamp, driven by a single reading through all of its sources
    struct Kind
    {
        const char* name;
        // The reading that brings the meter to rest, and the one its twin gets in place of a
        // broken reading: -100 for the level meter, 0 for the others.
        float floor;
        // False for the limiter meter and the limit lamp, which exempts them from the repaint
        // check in the last 20 ticks.
        bool restsWithoutRepaints;
        // The component goes on reading the Reading it was made from, so that must outlive it; the
        // tests declare it first, which destroys it last.
        std::function<std::unique_ptr<juce::Component> (Reading&)> make;
        std::function<std::vector<Shown> (juce::Component&)> shown;
    };

    // A cast to a reference throws std::bad_cast on a mismatch, so a row whose make and shown
    // disagree about the type fails the test.
    template <typename Meter>
    Meter& as (juce::Component& c) { return dynamic_cast<Meter&> (c); }

    // brightness in 256 steps, so that a lamp's light is checked like a frame
    int lampLevel (float brightness) { return std::isfinite (brightness) ? (int) std::lround (brightness * 255.0f) : -1; }

    const Kind kinds[] {
        { "level meter", -100.0f, true,
          [] (Reading& r) { return std::make_unique<Counted<meters::IOMeter>> (r.source(), r.source()); },
          [] (juce::Component& c) { auto& m = as<meters::IOMeter> (c); return std::vector<Shown> { { m.levelFrame(), 65 }, { m.peakFrame(), 33 } }; } },
        { "needle", 0.0f, true,
          [] (Reading& r) { return std::make_unique<Counted<meters::GainReductionMeter>> (r.source()); },
          [] (juce::Component& c) { return std::vector<Shown> { { as<meters::GainReductionMeter> (c).currentFrame(), 180 } }; } },
        { "clip meter", 0.0f, true,
          [] (Reading& r)
          {
              auto meter = std::make_unique<Counted<meters::ClipMeter>> (r.source(), r.source());
              // Called while the pointer still has the meter's own type; the caller receives a
              // plain juce::Component, which has no themes.
              meter->setTheme (0);
              return meter;
          },
          [] (juce::Component& c) { return std::vector<Shown> { { as<meters::ClipMeter> (c).currentFrame(), 100 } }; } },
        { "limiter meter", 0.0f, false,
          [] (Reading& r) { return std::make_unique<Counted<meters::BrickwallLimiterGRMeter>> (r.source()); },
          [] (juce::Component& c) { return std::vector<Shown> { { as<meters::BrickwallLimiterGRMeter> (c).currentFrame(), 99 } }; } },
        { "limit lamp", 0.0f, false,
          [] (Reading& r) { return std::make_unique<Counted<GRLimitLEDComponent>> (r.source()); },
          [] (juce::Component& c) { return std::vector<Shown> { { lampLevel (as<GRLimitLEDComponent> (c).brightness()), 256 } }; } },
        { "red ring", 0.0f, true,
          [] (Reading& r) { return std::make_unique<Counted<CircleLEDComponent>> (r.source(), 1); },
          [] (juce::Component& c) { return std::vector<Shown> { { as<CircleLEDComponent> (c).currentFrame(), 160 } }; } },
        { "blue ring", 0.0f, true,
          [] (Reading& r) { return std::make_unique<Counted<CircleLEDComponent>> (r.source(), 0); },
          [] (juce::Component& c) { return std::vector<Shown> { { as<CircleLEDComponent> (c).currentFrame(), 160 } }; } },
    };

    // Casts across from juce::Component to the meter's timer base. Calling the callback directly
    // makes the tick happen at once, with no message loop and no waiting.
    void tickOnce (juce::Component& c) { dynamic_cast<juce::MultiTimer&> (c).timerCallback (0); }
    // Relies on every make wrapping its meter in Counted; a bare meter would make this cast throw.
    int repaintsOf (juce::Component& c) { return dynamic_cast<RepaintCount&> (c).repaints; }

    // The lower bound also catches the -1 that lampLevel returns for a brightness that is not
    // finite.
    void expectInRange (const std::vector<Shown>& shown)
    {
        for (auto& s : shown)
        {
            EXPECT_GE (s.frame, 0);
            EXPECT_LT (s.frame, s.numFrames);
        }
    }

    const float ordinaryValues[] { -100.0f, -12.0f, 0.0f, 0.4f, 1.0f, 6.0f, 12.0f };
}

TEST (HostileMeterSources, FramesStayInRangePaintingWorksAndEveryMeterComesToRest)
{
    for (auto& kind : kinds)
    {
        for (auto hostile : hostileValues)
        {
            SCOPED_TRACE (juce::String (kind.name) + " fed " + juce::String (hostile));
            Reading reading { hostile };
            auto component = kind.make (reading);
            component->setSize (40, 60);
            // Begins as the state before the first tick, which stands if no repaint is ever
            // requested.
            std::vector<Shown> lastPainted = kind.shown (*component);

            // hostile readings alone, then mixed with ordinary ones, then the floor until rest
            for (int i = 0; i < 400; ++i)
            {
                // From tick 10 to 39, even ticks are hostile and odd ones ordinary: tick 11 takes
                // index 11 % 7 = 4, which is 1.0. Steps of two through seven values reach all of
                // them.
                reading.value = i < 10 ? hostile
                              : i < 40 ? (i % 2 == 0 ? hostile : ordinaryValues[(size_t) i % std::size (ordinaryValues)])
                                       : kind.floor;
                const auto before = repaintsOf (*component);
                tickOnce (*component);
                const auto shown = kind.shown (*component);
                expectInRange (shown);

                // A repaint requested during the tick would draw the state after it. If the frame
                // changes for the last time without a request, lastPainted stays behind and the
                // comparison after the loop fails.
                if (repaintsOf (*component) != before)
                    lastPainted = shown;

                if (i < 40)
                    paintOf (*component);

                // By tick 380 the floor has been fed for 340 ticks, longer than the level meter's
                // fall of 220 steps.
                if (i >= 380 && kind.restsWithoutRepaints)
                {
                    EXPECT_EQ (repaintsOf (*component), before) << "tick " << i;
                }
            }

            // what was last painted is what the meter now shows
            EXPECT_TRUE (lastPainted == kind.shown (*component));
            paintOf (*component);
        }
    }
}

TEST (HostileMeterSources, ANonFiniteReadingCountsAsTheFloor)
{
    const float nonFinite[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };
    // Each value lasts 4 ticks and the script runs 3 times, 156 ticks in all, so broken readings
    // arrive singly and in runs, after low and high values.
    const float script[] { 6.0f, -1.0f, -1.0f, 0.5f, -1.0f, 12.0f, 12.0f, -1.0f, -1.0f, -1.0f, -1.0f, 0.0f, -1.0f };

    for (auto& kind : kinds)
    {
        for (auto bad : nonFinite)
        {
            SCOPED_TRACE (juce::String (kind.name) + " fed " + juce::String (bad));
            Reading hostile, floor;
            auto a = kind.make (hostile);
            auto b = kind.make (floor);

            // -1 in the script stands for the broken reading, which the twin reads as the floor
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                for (auto value : script)
                {
                    for (int t = 0; t < 4; ++t)
                    {
                        hostile.value = value < 0.0f ? bad : value;
                        // For the level meter, -1 gives this twin -100 while the other gets the
                        // broken value; 6.0 goes to both.
                        floor.value = value < 0.0f ? kind.floor : value;
                        tickOnce (*a);
                        tickOnce (*b);
                        // Stops at the first difference, because twins that have parted would go
                        // on failing at later ticks.
                        ASSERT_TRUE (kind.shown (*a) == kind.shown (*b));
                        // Matching frames could still hide an extra or a missing repaint request,
                        // so the counts must agree as well.
                        ASSERT_EQ (repaintsOf (*a), repaintsOf (*b));
                    }
                }
            }
        }
    }
}

TEST (HostileMeterSources, EqLampsTakeAnyIntegerAndDrawOnlyKnownLooks)
{
    // One lamp serves all 343 combinations, so a look left over from an earlier state would show
    // where a blank is expected.
    EQLEDComponent lamp;
    lamp.setSize (39, 39);
    const int values[] { std::numeric_limits<int>::min(), -1, 0, 1, 2, 3, std::numeric_limits<int>::max() };

    for (auto theme : values)
        for (auto colour : values)
            for (auto state : values)
            {
                lamp.setState (theme, colour, state);
                const auto frame = lamp.currentFrame();
                EXPECT_TRUE (frame >= -1 && frame <= 1);

                // 3 themes x 2 colours x 2 states make 12 known looks. State 0 is among them, so
                // it too must draw something; the check works in both directions.
                const auto known = theme >= 0 && theme <= 2 && colour >= 0 && colour <= 1 && (state == 0 || state == 1);
                EXPECT_EQ (isBlank (paintOf (lamp)), ! known) << theme << ", " << colour << ", " << state;
            }
}
