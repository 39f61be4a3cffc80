/*
 * Describes the host parameters as data: identity, range, default and the pair of functions that
 * show and read the value. The rows are built once, on first use, and then shared read-only. The
 * layout walks them in order and leaves out the gain-reduction meter, which it fetches separately
 * through grMeterParameterSpec. That lookup relies on the meter being the last row, so position
 * matters as well as content.
 */
#include "ParameterTable.h"
#include "ParameterTexts.h"

namespace
{
    using Kind = HostParameter::Kind;

    // Start, end, interval, skew and default are five floats in a row, so the compiler won't
    // notice two that are swapped. The row keeps a reference to id and not a copy: pass a string
    // object that outlives the table, never a literal, whose temporary String would be gone after
    // the call.
    ParameterSpec number (Param::Index index, const juce::String& id, const char* name,
                          float start, float end, float interval, float skew, float defaultValue,
                          ValueToText toText, TextToValue fromText)
    {
        // The values fill ParameterSpec by position, so this order has to follow the order of its
        // fields.
        return { index, id, name, Kind::number, start, end, interval, skew, defaultValue,
                 std::move (toText), std::move (fromText) };
    }

    // A switch is a range of 0 to 1 with one step. Its text function may be replaced, for example
    // to show "IN" and "S/C", but typed text is always read by switchFromText; such words are
    // recognised earlier, by HostParameter's comparison with the displayed text.
    ParameterSpec toggle (Param::Index index, const juce::String& id, const char* name,
                          bool defaultOn, ValueToText toText = onOffToText)
    {
        return { index, id, name, Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, defaultOn ? 1.0f : 0.0f,
                 std::move (toText), switchFromText };
    }

    // The two text functions of a row must agree with its units. Attack is held in seconds, so
    // 0.0228 is shown as "22.80 ms" and timeFromText divides by 1000; numberFromText would take a
    // typed 22.8 as seconds and end at the maximum of 0.25. Mix runs from 0 to 1 and needs
    // percentFromText, whereas "Link %" runs from 0 to 100 and takes the plain number. Thresholds
    // at or below zero use negativeFromText, so a typed 12 means -12 and isn't limited to 0.
    std::vector<ParameterSpec> buildTable()
    {
        namespace P = Param;
        namespace I = ParamID;

        // A skew below 1 gives more of the control's travel to low values. With 0.5 the position
        // is squared: halfway on "IN EQ2 Freq" is a quarter of the range, 15 + 19985 * 0.25 =
        // 5011.25, snapped to 5011 Hz. A skew above 1 does the opposite. Choices use whole steps
        // from 0, and the value is the position in the word list of their text function, so
        // reordering those words changes what a stored number means. Add new rows before the
        // meter, which has to stay last.
        return {
            toggle (P::infoDump, I::infoDump, "InfoDump", false, emptyText),
            number (P::hpass, I::hpass, "S/C HPF", 9.0f, 1000.0f, 1.0f, 1.0f, 0.5f, sidechainFilterToText, numberFromText),
            number (P::outvol, I::outvol, "T. OUT", -24.0f, 24.0f, 0.01f, 1.0f, 0.0f, decibelsToText, numberFromText),
            number (P::invol, I::invol, "T. IN", 0.0f, 12.0f, 0.01f, 1.0f, 0.0f, decibelsToText, numberFromText),
            number (P::mix, I::mix, "Mix", 0.0f, 1.0f, 0.01f, 1.02f, 0.0f, dryPercentToText, percentFromText),
            toggle (P::bypss, I::bypss, "Bypass#", false),
            toggle (P::phaseflip, I::phaseflip, "Phase W", false),
            toggle (P::mixedphaseflip, I::mixedphaseflip, "Phase", false),
            number (P::trshld, I::trshld, "Threshold", -50.0f, 0.0f, 0.1f, 1.1f, 0.0f, decibelsToText, negativeFromText),
            number (P::ratio, I::ratio, "Ratio", 1.0f, 50.0f, 0.01f, 0.4f, 1.0f, ratioToText, numberFromText),
            number (P::attck, I::attck, "Attack", 0.000001f, 0.25f, 0.000001f, 0.5f, 0.0228f, timeToText, timeFromText),
            number (P::rls, I::rls, "Release", 0.000001f, 2.5f, 0.000001f, 0.5f, 0.081f, timeToText, timeFromText),
            number (P::gainrl, I::gainrl, "GR Limit", 0.0f, 50.0f, 0.001f, 0.4f, 50.0f, decibelsToText, numberFromText),
            number (P::knee, I::knee, "Knee", 0.0f, 20.0f, 0.01f, 0.5f, 0.0f, decibelsToText, numberFromText),
            toggle (P::scbtn, I::scbtn, "S/C Listen", false),
            toggle (P::modvin, I::modvin, "MOD", false),
            number (P::inlpbellgain, I::inlpbellgain, "IN EQ1 Gain", 0.0f, 1.2f, 0.001f, 1.0f, 0.0f, eqGainToText, eqGainFromText),
            number (P::inlpbellfreq, I::inlpbellfreq, "IN EQ1 Freq", 15.0f, 20000.0f, 1.0f, 0.5f, 45.0f, frequencyToText, frequencyFromText),
            number (P::inhpbellgain, I::inhpbellgain, "IN EQ2 Gain", 0.0f, 1.2f, 0.001f, 1.0f, 0.0f, eqGainToText, eqGainFromText),
            number (P::inhpbellfreq, I::inhpbellfreq, "IN EQ2 Freq", 15.0f, 20000.0f, 1.0f, 0.5f, 9000.0f, frequencyToText, frequencyFromText),
            toggle (P::autorl, I::autorl, "Auto Rls", false),
            toggle (P::autoat, I::autoat, "Auto Atk", false),
            number (P::masvol, I::masvol, "M. OUT", -24.0f, 24.0f, 0.001f, 1.0f, 0.0f, decibelsToText, numberFromText),
            number (P::inclass, I::inclass, "T. IN Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, transformerClassToText, numberFromText),
            number (P::outclass, I::outclass, "T. OUT Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, transformerClassToText, numberFromText),
            toggle (P::link, I::link, "Link", false),
            number (P::sclpbellgain, I::sclpbellgain, "S/C EQ1 Gain", 0.0f, 1.2f, 0.001f, 1.0f, 0.0f, eqGainToText, eqGainFromText),
            number (P::sclpbellfreq, I::sclpbellfreq, "S/C EQ1 Freq", 15.0f, 20000.0f, 1.0f, 0.5f, 45.0f, frequencyToText, frequencyFromText),
            number (P::schpbellgain, I::schpbellgain, "S/C EQ2 Gain", 0.0f, 1.2f, 0.001f, 1.0f, 0.0f, eqGainToText, eqGainFromText),
            number (P::schpbellfreq, I::schpbellfreq, "S/C EQ2 Freq", 15.0f, 20000.0f, 1.0f, 0.5f, 9000.0f, frequencyToText, frequencyFromText),
            toggle (P::schsw, I::schsw, "EQ Route SW.", false, eqRouteToText),
            number (P::inbandsw1, I::inbandsw1, "IN EQ1 Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, numberToText, numberFromText),
            number (P::inbandsw2, I::inbandsw2, "IN EQ2 Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, numberToText, numberFromText),
            number (P::scbandsw1, I::scbandsw1, "S/C EQ1 Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, numberToText, numberFromText),
            number (P::scbandsw2, I::scbandsw2, "S/C EQ2 Type", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, numberToText, numberFromText),
            number (P::clipper, I::clipper, "CLIP Threshold", -20.0f, 0.0f, 0.1f, 1.0f, 0.0f, decibelsOneDecimalToText, negativeFromText),
            number (P::ca_q27_clipperrls_sldr, I::ca_q27_clipperrls_sldr, "CLIP Rls", 0.1f, 10.0f, 0.1f, 1.0f, 10.0f, millisecondsToText, numberFromText),
            number (P::o2, I::o2, "O2", 0.0f, 1.0f, 0.0001f, 1.0f, 0.0f, percentTwoDecimalsToText, percentFromText),
            number (P::pressure, I::pressure, "PSI", 0.0f, 10.0f, 0.1f, 1.0f, 10.0f, oneDecimalToText, numberFromText),
            number (P::clipposbtn, I::clipposbtn, "CLIP Pos", 0.0f, 4.0f, 0.1f, 1.0f, 1.0f, clipPositionToText, numberFromText),
            toggle (P::expbtn, I::expbtn, "XPND SW.", false),
            toggle (P::osbtn, I::osbtn, "OS SW.", false),
            number (P::oversampletype, I::oversampletype, "OS TYPE", 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, oversamplingToText, numberFromText),
            toggle (P::sidechain, I::sidechain, "S/C SW.", false),
            toggle (P::delta, I::delta, "Delta SW.", false),
            toggle (P::ineq1onoff, I::ineq1onoff, "IN EQ1 SW.", false),
            toggle (P::ineq2onoff, I::ineq2onoff, "IN EQ2 SW.", false),
            toggle (P::sceq1onoff, I::sceq1onoff, "S/C EQ1 SW.", false),
            toggle (P::sceq2onoff, I::sceq2onoff, "S/C EQ2 SW.", false),
            number (P::msbtn, I::msbtn, "M/S SW.", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, midSideToText, numberFromText),
            toggle (P::brickbtn, I::brickbtn, "LMT SW.", false),
            number (P::brickthreshold, I::brickthreshold, "LMT Threshold", -18.0f, 0.0f, 0.1f, 1.0f, 0.0f, oneDecimalToText, negativeFromText),
            number (P::ca_q27_bwrls_sldr, I::ca_q27_bwrls_sldr, "LMT Rls", 3.0f, 10.0f, 0.1f, 1.0f, 10.0f, oneDecimalToText, numberFromText),
            toggle (P::solomidsidebtn, I::solomidsidebtn, "M/S Solo SW.", false),
            number (P::soul, I::soul, "SOUL", 0.0f, 100.0f, 1.0f, 1.0f, 100.0f, numberToText, numberFromText),
            number (P::autoattackspd, I::autoattackspd, "AUTO Atk Hinting", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f, oneDecimalToText, numberFromText),
            number (P::autorlsspd, I::autorlsspd, "AUTO Rls Hinting", -10.0f, 10.0f, 0.1f, 1.0f, 0.0f, oneDecimalToText, numberFromText),
            number (P::intrim, I::intrim, "Trim IN", -9.0f, 9.0f, 0.1f, 1.01f, 0.0f, oneDecimalToText, numberFromText),
            number (P::outtrim, I::outtrim, "Trim OUT", -9.0f, 9.0f, 0.1f, 1.01f, 0.0f, oneDecimalToText, numberFromText),
            number (P::mixpos, I::mixpos, "Mix Pos", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, prePostToText, numberFromText),
            number (P::scfilterorder, I::scfilterorder, "S/C Filter Type", 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, filterOrderToText, numberFromText),
            number (P::mixingrule, I::mixingrule, "Mixing Rule", 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, mixingRuleToText, numberFromText),
            number (P::o2pos, I::o2pos, "O2 Pos", 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, prePostToText, numberFromText),
            number (P::ca_q27_k614hpf, I::ca_q27_k614hpf, "Transformer", 0.0f, 4.0f, 1.0f, 1.0f, 0.0f, transformerToText, numberFromText),
            number (P::ca_q27_linkper, I::ca_q27_linkper, "Link %", 0.0f, 100.0f, 1.0f, 1.0f, 100.0f, percentToText, numberFromText),
            toggle (P::ca_q27_attackgroove_btn, I::ca_q27_attackgroove_btn, "ATK Groove", true),
            toggle (P::ca_q27_releasegroove_btn, I::ca_q27_releasegroove_btn, "RLS Groove", true),
            toggle (P::ca_q27_kneetype_btn, I::ca_q27_kneetype_btn, "log(x)", false),
            number (P::ca_w62_aax, grMeterID, "GR", 0.0f, 1.0f, 0.001f, 1.0f, 5.0f, numberToText, numberFromText),
        };
    }
}

// The reference stays valid until the program ends, so callers may keep pointers to rows. A row
// holds a reference member and so can be copied but not assigned, which rules out sorting a copy
// of the table in place: the order has to be right where the rows are written.
const std::vector<ParameterSpec>& parameterTable()
{
    // A local static is initialised at the first call, and the language makes concurrent first
    // calls wait for that one construction.
    static const auto table = buildTable();
    return table;
}

// Takes the row by position, while createParameterLayout skips it by index. A row added after the
// meter would break that agreement: under AAX it would be added twice and the meter not at all.
const ParameterSpec& grMeterParameterSpec()
{
    return parameterTable().back();
}
