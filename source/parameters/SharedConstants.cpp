/*
 * Gives the shared strings their single definitions, built at start-up from top to bottom. The
 * header has to come first, since its extern declarations give these const objects the external
 * linkage that other files need.
 */
#include "SharedConstants.h"

const juce::String presetFileExtension { ".Brumepreset" };
const juce::String stateTreeType { "Brume" };
const juce::String productName { "Q27 Brume" };
// Reads the string defined above, so it must stay below it; ".Brumepreset" gives 12.
const int presetFileExtensionLength { presetFileExtension.length() };
const juce::String extraType { "EXTRA" };

const juce::String themeKey { "ca_q27_theme" };
const juce::String globalThemeKey { "ca_q27_globaltheme" };
const juce::String widthKey { "ca_q27_width" };
const juce::String heightKey { "ca_q27_height" };
const juce::String vuMeterLRPosKey { "ca_q27_vumeterLRpos" };
const juce::String clipMeterModeKey { "ca_q27_clipmetermode" };
const juce::String meterModeKey { "ca_q27_metermode" };
const juce::String clipMeterColourKey { "ca_q27_clipmetercolour" };
const juce::String versionKey { "ca_q27_version" };
const juce::String presetIndexKey { "ca_q27_presetIndex" };
const juce::String presetNameKey { "ca_q27_presetname" };
const juce::String redDotStateKey { "ca_q27_reddotstate" };

const juce::String grMeterID { "ca_w62_aax" };

namespace ParamID
{
   // The # operator turns the entry hpass into the text "hpass", so renaming a list entry also
   // changes its parameter ID.
   #define Q27_DEFINE_PARAM_ID(name) const juce::String name { #name };
    Q27_PARAMETER_IDS_AFTER_INFODUMP (Q27_DEFINE_PARAM_ID)
   #undef Q27_DEFINE_PARAM_ID
    const juce::String infoDump { "infoDump" };
}

const juce::String meterModeID { "metermode" };
const juce::String clipMeterModeID { "clipmetermode" };
