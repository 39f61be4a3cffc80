/*
 * Checks how parameter values turn into display texts and how typed texts turn back into values.
 * Two table-driven tests call the conversion functions directly; the remaining ones go through the
 * parameters of a PluginProcessor, so that ranges and fixed states take part as well. There a text
 * is converted to the parameter's 0 to 1 scale, set, and read back as a plain value or as the
 * shown text. Input without a usable number must give NaN from the function and leave the
 * parameter as it was.
 */
#include "parameters/ParameterTexts.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    struct ShownCase
    {
        ValueToText function;
        float value;
        const char* text;
    };

    struct TypedCase
    {
        TextToValue function;
        const char* text;
        float value;
    };
}

TEST (ParameterTexts, valuesShowAsTheHostAndEditorPrintThem)
{
    // The rows sit on the borders between formats: 0.001 s still shows as 1.00 ms while 0.0005 s
    // becomes 500.00 us, and 999.9 Hz switches to kHz at 1000. EQ gain shows 1.2 as 10.00, so 0.6
    // is 5.00. Between two states the lower one is named: 2.5 gives High, and MH starts at 3.0.
    const ShownCase cases[] = {
        { onOffToText, 0.5f, "OFF" }, { onOffToText, 1.0f, "ON" }, { eqRouteToText, 1.0f, "IN" },
        { eqRouteToText, 0.0f, "S/C" }, { prePostToText, 1.0f, "POST" }, { filterOrderToText, 0.0f, "1 Pole" },
        { transformerToText, 2.5f, "High" }, { transformerToText, 3.0f, "MH" }, { clipPositionToText, 0.5f, "OFF" },
        { clipPositionToText, 3.0f, "CLIP > S/C" }, { midSideToText, 2.0f, "SIDE" }, { transformerClassToText, 0.0f, "NO TR" },
        { transformerClassToText, 2.0f, "Class A/B" }, { mixingRuleToText, 3.0f, "sin6dB" },
        { oversamplingToText, 2.0f, "HD" }, { oversamplingToText, std::nanf (""), "No OS" },
        { timeToText, 0.0228f, "22.80 ms" }, { timeToText, 0.081f, "81.00 ms" }, { timeToText, 0.001f, "1.00 ms" },
        { timeToText, 0.0005f, "500.00 us" }, { timeToText, 0.000001f, "1.00 us" }, { timeToText, 2.5f, "2500.00 ms" },
        { frequencyToText, 45.0f, "45 Hz" }, { frequencyToText, 999.9f, "999.9 Hz" }, { frequencyToText, 1000.0f, "1.00 kHz" },
        { frequencyToText, 9000.0f, "9.00 kHz" }, { frequencyToText, 20000.0f, "20.00 kHz" },
        { eqGainToText, 1.2f, "10.00" }, { eqGainToText, 0.6f, "5.00" }, { eqGainToText, 0.0f, "0.00" },
        { dryPercentToText, 0.57f, "57% D" }, { dryPercentToText, 1.0f, "100% D" }, { percentToText, 100.0f, "100 %" },
        { ratioToText, 4.0f, "4.00:1" }, { decibelsToText, -24.0f, "-24.00 dB" }, { numberToText, 0.523f, "0.523" },
        { numberToText, 0.00001f, "1e-05" }, { sidechainFilterToText, 9.0f, "OFF" }, { sidechainFilterToText, 9.99f, "OFF" },
        { sidechainFilterToText, 10.0f, "10" }, { sidechainFilterToText, 1000.0f, "1000" },
        { percentTwoDecimalsToText, 0.5f, "50.00" }, { millisecondsToText, 10.0f, "10.0 ms" },
        { decibelsOneDecimalToText, -3.0f, "-3.0 dB" }, { oneDecimalToText, 10.0f, "10.0" }, { emptyText, 1.0f, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.function (c.value, 0), juce::String (c.text)) << "value " << c.value;
}

TEST (ParameterTexts, typedTextsReadBackWhatIsShown)
{
    // A time without a unit counts as milliseconds, so 20 becomes 0.02 s. negativeFromText turns
    // both 12 and -12 into -12. Leading blanks are skipped and trailing letters ignored: "
    // -7.25e1x" gives -7.25 * 10 = -72.5.
    const TypedCase cases[] = {
        { negativeFromText, "12", -12.0f }, { negativeFromText, "-12", -12.0f }, { negativeFromText, "-3.5 dB", -3.5f },
        { frequencyFromText, "2k", 2000.0f }, { frequencyFromText, "1.5K", 1500.0f }, { frequencyFromText, "900", 900.0f },
        { frequencyFromText, "1.50 kHz", 1500.0f }, { frequencyFromText, "45 Hz", 45.0f },
        { timeFromText, "500us", 0.0005f }, { timeFromText, "500 US", 0.0005f }, { timeFromText, "20", 0.02f },
        { timeFromText, "20 ms", 0.02f }, { timeFromText, "22.80 ms", 0.0228f }, { timeFromText, "1 s", 1.0f },
        { percentFromText, "50", 0.5f }, { percentFromText, "50% D", 0.5f },
        { eqGainFromText, "10", 1.2f }, { eqGainFromText, "5.00", 0.6f },
        { switchFromText, "1", 1.0f }, { switchFromText, "0.5", 0.5f }, { numberFromText, "  -7.25e1x", -72.5f },
    };

    // The tolerance scales with the expected value, 0.0015 for 1500 and 5e-10 for 0.0005. A row
    // expecting 0 would demand an exact match.
    for (const auto& c : cases)
        EXPECT_NEAR (c.function (c.text), c.value, std::abs (c.value) * 1.0e-6f) << c.text;

    // 99999999999 would fit a float and is refused all the same, while 4e38 lies beyond a float's
    // limit near 3.4e38.
    for (auto* noNumber : { "", "ON", "abc", "nan", "inf", "-inf", "k", "99999999999", "1e99999999999 ms", "4e38" })
        EXPECT_TRUE (std::isnan (numberFromText (noNumber))) << noNumber;
}

// Through the parameters themselves, as a host or a text box hands texts in
class ParameterTextRoundTrip : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no test sees parameter values left by
    // another.
    PluginProcessor processor;

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        // getParameter returns null for an unknown id, so the id must belong to an existing
        // parameter.
        return *processor.getValueTreeState().getParameter (id);
    }

    void type (const juce::String& id, const juce::String& text)
    {
        // getValueForText yields the 0 to 1 scale that setValueNotifyingHost expects, not the
        // plain value.
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.getValueForText (text));
    }

    float value (const juce::String& id)
    {
        return processor.getValueTreeState().getRawParameterValue (id)->load();
    }

    juce::String shown (const juce::String& id)
    {
        return parameter (id).getCurrentValueAsText();
    }
};

TEST_F (ParameterTextRoundTrip, shownWordsSelectTheirState)
{
    // A switch given "0.5" ends on 1.0, although switchFromText alone returns 0.5. "Class A" must
    // not be taken for "Class A/B". OFF means 4 on clipposbtn but 9 on hpass, so the word is
    // resolved per parameter.
    const struct { const juce::String& id; const char* text; float value; } cases[] = {
        { ParamID::bypss, "ON", 1.0f }, { ParamID::bypss, "off", 0.0f }, { ParamID::bypss, "0.5", 1.0f },
        { ParamID::schsw, "IN", 1.0f }, { ParamID::schsw, "S/C", 0.0f }, { ParamID::mixpos, "POST", 1.0f },
        { ParamID::inclass, "Class A/B", 2.0f }, { ParamID::inclass, "Class A", 1.0f }, { ParamID::msbtn, "SIDE", 2.0f },
        { ParamID::mixingrule, "sin3dB", 2.0f }, { ParamID::oversampletype, "Vint.", 0.0f },
        { ParamID::ca_q27_k614hpf, "MH", 3.0f }, { ParamID::clipposbtn, "OFF", 4.0f },
        { ParamID::clipposbtn, "CLIP > S/C", 3.0f }, { ParamID::hpass, "OFF", 9.0f }, { ParamID::scfilterorder, "1 Pole", 0.0f },
    };

    for (const auto& c : cases)
    {
        type (c.id, c.text);
        EXPECT_EQ (value (c.id), c.value) << c.id << " \"" << c.text << "\"";
    }
}

TEST_F (ParameterTextRoundTrip, everyShownTextReadsBackTheSameText)
{
    const struct { const juce::String& id; float value; } cases[] = {
        { ParamID::inlpbellfreq, 1500.0f }, { ParamID::inhpbellfreq, 9000.0f }, { ParamID::attck, 0.0005f },
        { ParamID::rls, 2.5f }, { ParamID::inlpbellgain, 1.2f }, { ParamID::sclpbellgain, 0.5f },
        { ParamID::trshld, -12.3f }, { ParamID::mix, 0.57f }, { ParamID::o2, 0.25f }, { ParamID::ratio, 4.0f },
        { ParamID::clipposbtn, 2.0f }, { ParamID::hpass, 120.0f }, { ParamID::ca_q27_linkper, 40.0f },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        p.setValueNotifyingHost (p.convertTo0to1 (c.value));
        const auto text = shown (c.id);
        // Moves the parameter away first. A text that could not be read would leave the value
        // alone, and without this step that would pass as a successful round trip.
        type (c.id, "0");
        type (c.id, text);
        // Texts are compared, not values, because a shown text is rounded and may not carry the
        // full value.
        EXPECT_EQ (shown (c.id), text) << c.id;
    }
}

TEST_F (ParameterTextRoundTrip, textsWithNoNumberAndNonFiniteValuesLeaveTheValue)
{
    type (ParamID::trshld, "-20");

    for (auto* text : { "", "abc", "nan", "inf", "-inf", "1e999", "1e99999999999", "-99999999999 dB" })
    {
        type (ParamID::trshld, text);
        EXPECT_EQ (value (ParamID::trshld), -20.0f) << text;
    }

    auto& threshold = parameter (ParamID::trshld);

    for (auto bad : { std::nanf (""), INFINITY, -INFINITY })
    {
        // Skips the text conversion and hands the bad value straight to the parameter, as a host
        // could.
        threshold.setValueNotifyingHost (bad);
        EXPECT_EQ (value (ParamID::trshld), -20.0f);
        EXPECT_TRUE (std::isfinite (threshold.getValue()));
    }

    type (ParamID::bypss, "ON");
    type (ParamID::bypss, "nothing");
    EXPECT_EQ (value (ParamID::bypss), 1.0f);
}
