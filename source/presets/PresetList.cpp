#include "PresetList.h"

#include "engine/PluginProcessor.h"
#include "parameters/SharedConstants.h"

#include <cstring>

namespace
{
    constexpr juce::uint32 stateMagic = 0x21324356;   // "VC2!"
    constexpr int stateHeaderSize = 8;

    // Our states nest two levels deep. Refusing far deeper texts before parsing keeps a crafted
    // preset or project from exhausting the stack in the recursive XML reader.
    constexpr int deepestAcceptedNesting = 32;

    juce::String presetFolderPath()
    {
        return "Corvalen Audio/" + productName + "/Presets";
    }

    // Our own writer never emits declarations, comments or CDATA; a text that holds one, or
    // nests implausibly deep, is not a state of ours. The scan follows the reader's own reading
    // of tags, so no quoting trick hides a level from it.
    bool hasPlainShallowMarkup (const char* text, size_t length)
    {
        int depth = 0;

        for (size_t i = 0; i < length; ++i)
        {
            if (text[i] != '<')
                continue;

            const auto next = i + 1 < length ? text[i + 1] : 0;

            if (next == '!')
                return false;

            if (next == '?')
            {
                for (i += 2; i + 1 < length && ! (text[i] == '?' && text[i + 1] == '>'); ++i) {}

                ++i;
                continue;
            }

            // A closing tag ends at its first '>', as the reader takes it
            if (next == '/')
            {
                while (i < length && text[i] != '>')
                    ++i;

                --depth;
                continue;
            }

            char quote = 0;
            bool selfClosing = false;

            for (++i; i < length; ++i)
            {
                const auto c = text[i];

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    selfClosing = text[i - 1] == '/';
                    break;
                }
            }

            if (! selfClosing && ++depth > deepestAcceptedNesting)
                return false;
        }

        return true;
    }

    // Our writer names each attribute of an element once. The XML reader keeps a repeated one
    // twice, and a tree built from that element reads the first but saves the last, so a value
    // that was checked could hide one that was not. The tree takes "base64:value" as "value".
    bool namesEachAttributeOnce (const juce::XmlElement& element)
    {
        const juce::String binaryPrefix ("base64:");
        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            const auto name = element.getAttributeName (i);
            names.add (name.startsWith (binaryPrefix) ? name.substring (binaryPrefix.length()) : name);
        }

        names.sort (false);

        for (int i = 1; i < names.size(); ++i)
            if (names[i] == names[i - 1])
                return false;

        for (auto* child : element.getChildIterator())
            if (! namesEachAttributeOnce (*child))
                return false;

        return true;
    }
}

juce::File getCommonDocumentsFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
   #else
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory);
   #endif
}

// Without a documents folder there is no preset folder: the framework would resolve the
// relative path from the root of the file system.
juce::File getPresetFolder()
{
    const auto documents = getCommonDocumentsFolder();

    if (documents == juce::File())
        return {};

    return documents.getChildFile (presetFolderPath());
}

juce::String presetNameOf (const juce::File& file)
{
    const auto fileName = file.getFileName();
    return fileName.endsWithIgnoreCase (presetFileExtension) ? fileName.dropLastCharacters (presetFileExtensionLength) : fileName;
}

// The list finds presets by their extension, in its own letters where file names tell letters
// apart: a name typed with it in other letters has it put right
juce::File withPresetExtension (const juce::File& file)
{
    const auto name = file.getFileName();

    if (name.endsWith (presetFileExtension) || file.isDirectory())
        return file;

    const auto base = name.endsWithIgnoreCase (presetFileExtension) ? name.dropLastCharacters (presetFileExtensionLength)
                                                                     : name;
    return file.getSiblingFile (base + presetFileExtension);
}

bool isDefaultPreset (const juce::File& file)
{
    return file.getFileName().equalsIgnoreCase ("Default" + presetFileExtension);
}

namespace
{
    juce::Array<juce::File> listPresetFiles (const juce::File& folder)
    {
        if (folder == juce::File())
            return {};

        return folder.findChildFiles (juce::File::findFiles, false, "*" + presetFileExtension);
    }

    // juce::File::replaceWithData writes "." + name + "_temp" + hex digits + extension beside
    // its target and moves it over the target; one that is still there was left by a write that
    // never finished. A preset the user named with a leading dot is none of these.
    bool isLeftoverTemporaryFile (const juce::File& file)
    {
        const auto name = file.getFileName();

        if (! name.startsWithChar ('.'))
            return false;

        const auto stem = name.dropLastCharacters (presetFileExtensionLength);
        const auto marker = stem.lastIndexOf ("_temp");

        if (marker < 1)
            return false;

        const auto digits = stem.substring (marker + 5);
        return digits.isNotEmpty() && digits.containsOnly ("0123456789abcdefABCDEF");
    }
}

juce::Array<juce::File> scanPresetFiles (juce::File folder)
{
    for (const auto& file : listPresetFiles (folder))
        if (isLeftoverTemporaryFile (file))
            file.deleteFile();

    return listPresetFiles (folder);
}

juce::Array<juce::File> ensureDefaultPreset (PluginProcessor& processor, juce::Array<juce::File> files)
{
    for (const auto& file : files)
        if (isDefaultPreset (file))
            return files;

    if (processor.presetFolder == juce::File())
        return files;

    const auto target = processor.presetFolder.getChildFile ("Default" + presetFileExtension);
    target.create();

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    target.replaceWithData (state.getData(), state.getSize());

    files.add (target);
    return files;
}

juce::Array<juce::File> moveDefaultPresetFirst (juce::Array<juce::File> files)
{
    for (int i = 0; i < files.size(); ++i)
    {
        if (isDefaultPreset (files.getReference (i)))
        {
            files.swap (0, i);
            break;
        }
    }

    return files;
}

// Equal names change places too, as every pass of this order always has.
juce::Array<juce::File> sortPresetFilesByName (juce::Array<juce::File> files)
{
    const auto n = files.size();

    for (int pass = 0; pass < n - 2; ++pass)
        for (int j = 2; j < n; ++j)
            if (files.getReference (j - 1).getFileNameWithoutExtension()
                    .compareIgnoreCase (files.getReference (j).getFileNameWithoutExtension()) >= 0)
                files.swap (j - 1, j);

    return files;
}

juce::MemoryBlock loadPresetData (juce::Array<juce::File> files, int index)
{
    juce::MemoryBlock data;

    if (! juce::isPositiveAndBelow (index, files.size()) || ! files.getReference (index).loadFileAsData (data))
        return {};

    return data;
}

std::unique_ptr<juce::XmlElement> parseBinaryState (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return {};

    const auto claimedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (claimedLength <= 0)
        return {};

    const auto* text = bytes + stateHeaderSize;
    auto length = (size_t) juce::jmin (sizeInBytes - stateHeaderSize, claimedLength);

    if (const auto* nul = static_cast<const char*> (std::memchr (text, 0, length)))
        length = (size_t) (nul - text);

    if (length == 0
        || ! juce::CharPointer_UTF8::isValidString (text, (int) length)
        || ! hasPlainShallowMarkup (text, length))
        return {};

    auto element = juce::parseXML (juce::String::fromUTF8 (text, (int) length));

    if (element == nullptr || ! namesEachAttributeOnce (*element))
        return {};

    return element;
}

juce::MemoryBlock serialiseBinaryState (const juce::XmlElement& element)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (element, bytes);
    return bytes;
}
