#pragma once

#include <juce_core/juce_core.h>

// Texts shared by every part of the plug-in. Each is defined once, in SharedConstants.cpp;
// code refers to these names and never repeats the text.

extern const juce::String presetFileExtension;
extern const juce::String stateTreeType;
extern const juce::String productName;
extern const int presetFileExtensionLength;
extern const juce::String extraType;

// Keys of the settings entries kept in the state tree
extern const juce::String themeKey;
extern const juce::String globalThemeKey;
extern const juce::String widthKey;
extern const juce::String heightKey;
extern const juce::String vuMeterLRPosKey;
extern const juce::String clipMeterModeKey;
extern const juce::String meterModeKey;
extern const juce::String clipMeterColourKey;
extern const juce::String versionKey;
extern const juce::String presetIndexKey;
extern const juce::String presetNameKey;
extern const juce::String redDotStateKey;

// The gain-reduction meter parameter that exists only under an AAX host
extern const juce::String grMeterID;

// The host parameter IDs after "infoDump", in the order the host lists them. Each entry becomes
// a ParamID constant of the same text and a position in the Param enumeration.
#define Q27_PARAMETER_IDS_AFTER_INFODUMP(X) \
    X (hpass) X (outvol) X (invol) X (mix) X (bypss) X (phaseflip) X (mixedphaseflip) X (trshld) \
    X (ratio) X (attck) X (rls) X (gainrl) X (knee) X (scbtn) X (modvin) X (inlpbellgain) \
    X (inlpbellfreq) X (inhpbellgain) X (inhpbellfreq) X (autorl) X (autoat) X (masvol) \
    X (inclass) X (outclass) X (link) X (sclpbellgain) X (sclpbellfreq) X (schpbellgain) \
    X (schpbellfreq) X (schsw) X (inbandsw1) X (inbandsw2) X (scbandsw1) X (scbandsw2) \
    X (clipper) X (ca_q27_clipperrls_sldr) X (o2) X (pressure) X (clipposbtn) X (expbtn) \
    X (osbtn) X (oversampletype) X (sidechain) X (delta) X (ineq1onoff) X (ineq2onoff) \
    X (sceq1onoff) X (sceq2onoff) X (msbtn) X (brickbtn) X (brickthreshold) X (ca_q27_bwrls_sldr) \
    X (solomidsidebtn) X (soul) X (autoattackspd) X (autorlsspd) X (intrim) X (outtrim) \
    X (mixpos) X (scfilterorder) X (mixingrule) X (o2pos) X (ca_q27_k614hpf) X (ca_q27_linkper) \
    X (ca_q27_attackgroove_btn) X (ca_q27_releasegroove_btn) X (ca_q27_kneetype_btn)

namespace ParamID
{
    extern const juce::String infoDump;
   #define Q27_DECLARE_PARAM_ID(name) extern const juce::String name;
    Q27_PARAMETER_IDS_AFTER_INFODUMP (Q27_DECLARE_PARAM_ID)
   #undef Q27_DECLARE_PARAM_ID
}

// Positions of the parameters in host order, then the AAX meter and the editor's clip-meter
// mode, which has a mirror but is no host parameter. The audio thread indexes by these,
// never by text.
namespace Param
{
    enum Index : int
    {
        infoDump,
       #define Q27_PARAM_INDEX(name) name,
        Q27_PARAMETER_IDS_AFTER_INFODUMP (Q27_PARAM_INDEX)
       #undef Q27_PARAM_INDEX
        ca_w62_aax,
        clipmetermode,
        count
    };

    constexpr int numHostParameters = ca_w62_aax;   // 68, the AAX meter not counted
}

// IDs of the editor's own that are no host parameters
extern const juce::String meterModeID;
extern const juce::String clipMeterModeID;
