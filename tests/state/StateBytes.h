#pragma once

#include <juce_core/juce_core.h>

// State bytes put together by hand, as a host or a damaged file might hand them over:
// the magic, a length field, the text, a NUL.
inline juce::MemoryBlock stateBytes (const juce::String& xmlText, int lengthFieldChange = 0,
                                     juce::uint32 magic = 0x21324356)
{
    const auto text = xmlText.toRawUTF8();
    const auto length = (int) std::strlen (text);

    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt (length + lengthFieldChange);
    out.write (text, (size_t) length);
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::String stateText (const juce::String& children, const juce::String& root = "Brume")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}
