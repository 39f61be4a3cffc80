/*
 * Turns an image into the bytes of a PNG file. The pixels are first read into a flat list of
 * straight-alpha colours and their distinct colours counted; that count and the caller's
 * permission to quantise decide between an indexed and a truecolour file. The indexed path builds
 * a palette, by median cut if there are too many colours, and maps each distinct colour to its
 * nearest entry. The truecolour path tries the five PNG row filters on each row instead. Both end
 * in the same row packing, compression and chunk writing, and the chunks must be written in the
 * order the format prescribes.
 */
#include "Artwork.h"

#include <algorithm>
#include <array>
#include <map>

// Our own PNG writer: colour tables where they fit, the best row filter otherwise, and the
// strongest compression, so the embedded set stays small. The output depends only on the pixels.
namespace imagegen
{
    namespace
    {
        using Rgba = std::array<juce::uint8, 4>;

        // Returns the running register, without the final inversion PNG asks for; writeChunk
        // applies that. The default start value is the all-ones register the standard requires.
        juce::uint32 crc32 (const juce::uint8* data, size_t size, juce::uint32 crc = 0xffffffffu)
        {
            // Built on the first call and kept. Entry n is what remains of byte n after eight
            // shift steps, which lets the loop below handle a whole byte at a time.
            static const auto table = []
            {
                std::array<juce::uint32, 256> t {};
                for (juce::uint32 n = 0; n < 256; ++n)
                {
                    auto c = n;
                    for (int k = 0; k < 8; ++k)
                        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
                    t[n] = c;
                }
                return t;
            }();

            for (size_t i = 0; i < size; ++i)
                crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);

            return crc;
        }

        // The type must have four characters. The length field counts the data alone, while the
        // checksum covers type and data, hence the joined block.
        void writeChunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& data)
        {
            out.writeIntBigEndian ((int) data.getSize());
            juce::MemoryBlock typed (type, 4);
            typed.append (data.getData(), data.getSize());
            out.write (typed.getData(), typed.getSize());
            out.writeIntBigEndian ((int) (crc32 ((const juce::uint8*) typed.getData(), typed.getSize()) ^ 0xffffffffu));
        }

        // Gives the pixels row by row from the top. Without alpha, each pixel is forced to 255 so
        // that alpha can't split one colour into several.
        std::vector<Rgba> unpremultipliedPixels (const juce::Image& image, bool withAlpha)
        {
            std::vector<Rgba> pixels ((size_t) image.getWidth() * (size_t) image.getHeight());
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    // Fully transparent pixels all become the same value, because their hidden
                    // colour is invisible and would otherwise use up palette entries.
                    auto c = data.getPixelColour (x, y);
                    if (! withAlpha)
                        c = c.withAlpha ((juce::uint8) 255);
                    else if (c.getAlpha() == 0)
                        c = juce::Colours::transparentBlack;

                    pixels[(size_t) y * (size_t) image.getWidth() + (size_t) x]
                        = { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() };
                }

            return pixels;
        }

        //==============================================================================
        // Median cut over the image's colours, weighted by how often each occurs
        struct ColourCount
        {
            Rgba colour;
            juce::int64 count;
        };

        // Starts with one box holding all the colours and keeps splitting until there are enough
        // boxes or none can be split, so the result may be shorter than asked. The list is taken
        // by value because it gets reordered, and it must not be empty, since a box's mean divides
        // by its weight.
        std::vector<Rgba> medianCut (std::vector<ColourCount> colours, size_t paletteSize)
        {
            // A half-open range of the colour list. Together the boxes cover the list without gaps
            // or overlaps.
            struct Box { size_t begin, end; };
            std::vector<Box> boxes { { 0, colours.size() } };

            // Returns the widest channel range in a box and reports which channel it was; on a tie
            // the earlier channel wins. With red from 10 to 110 and alpha from 200 to 255, alpha
            // is chosen, as its doubled range of 110 beats 100.
            auto spread = [&] (const Box& b, int& channel)
            {
                int best = -1;
                for (int c = 0; c < 4; ++c)
                {
                    int lo = 255, hi = 0;
                    for (auto i = b.begin; i < b.end; ++i)
                    {
                        lo = std::min (lo, (int) colours[i].colour[(size_t) c]);
                        hi = std::max (hi, (int) colours[i].colour[(size_t) c]);
                    }
                    // alpha errors show more than colour errors on soft edges
                    const auto range = (hi - lo) * (c == 3 ? 2 : 1);
                    if (range > best) { best = range; channel = c; }
                }
                return best;
            };

            while (boxes.size() < paletteSize)
            {
                // An index one past the last box means that nothing has been chosen yet.
                size_t chosen = boxes.size();
                int chosenChannel = 0;
                juce::int64 chosenScore = 0;

                for (size_t i = 0; i < boxes.size(); ++i)
                {
                    if (boxes[i].end - boxes[i].begin < 2)
                        continue;

                    int channel = 0;
                    const auto range = spread (boxes[i], channel);
                    juce::int64 weight = 0;
                    for (auto k = boxes[i].begin; k < boxes[i].end; ++k)
                        weight += colours[k].count;

                    // The square root keeps large flat areas from taking all the splits: range 40
                    // over 10000 pixels scores 4000, range 100 over 900 pixels scores 3000.
                    const auto score = (juce::int64) range * (juce::int64) std::sqrt ((double) weight);
                    if (range > 0 && score > chosenScore)
                    {
                        chosen = i;
                        chosenChannel = channel;
                        chosenScore = score;
                    }
                }

                if (chosen == boxes.size())
                    break;

                auto box = boxes[chosen];
                // Only this box's stretch is sorted, so the other boxes' ranges stay valid. A
                // stable sort leaves equal values in a defined order, which the reproducible
                // output relies on.
                std::stable_sort (colours.begin() + (long) box.begin, colours.begin() + (long) box.end,
                                  [chosenChannel] (const ColourCount& a, const ColourCount& b)
                                  { return a.colour[(size_t) chosenChannel] < b.colour[(size_t) chosenChannel]; });

                juce::int64 total = 0, half = 0;
                for (auto k = box.begin; k < box.end; ++k)
                    total += colours[k].count;

                // Cuts where the pixel count reaches half, not at the middle colour. Counts 5, 1,
                // 1, 1 split after the first. Stopping one short of the end leaves the right side
                // at least one colour: 1, 1, 1, 9 splits before the last.
                auto split = box.begin + 1;
                for (auto k = box.begin; k < box.end - 1; ++k)
                {
                    half += colours[k].count;
                    split = k + 1;
                    if (half * 2 >= total)
                        break;
                }

                // The left half replaces the old box and the right half is appended, so the
                // palette's order follows from the order of the splits.
                boxes[chosen] = { box.begin, split };
                boxes.push_back ({ split, box.end });
            }

            std::vector<Rgba> palette;
            for (auto& b : boxes)
            {
                // The palette entry is the mean weighted by pixel count: value 10 seen three times
                // and 20 seen once average 12.5, which rounds to 13.
                double sum[4] {};
                double weight = 0.0;
                for (auto k = b.begin; k < b.end; ++k)
                {
                    const auto w = (double) colours[k].count;
                    for (size_t c = 0; c < 4; ++c)
                        sum[c] += w * colours[k].colour[c];
                    weight += w;
                }

                Rgba mean {};
                for (size_t c = 0; c < 4; ++c)
                    mean[c] = (juce::uint8) juce::jlimit (0, 255, (int) std::lround (sum[c] / weight));
                palette.push_back (mean);
            }

            return palette;
        }

        int distance (const Rgba& a, const Rgba& b)
        {
            // colour differences count in proportion to how opaque the colours are
            const auto alpha = (int) std::max (a[3], b[3]) + 1;
            // A red difference of 10 adds 100 between opaque colours, but 25 when the larger alpha
            // is 63, as 64/256 is a quarter. An alpha difference of 10 adds 200 either way. The
            // bytes are promoted to int before subtracting, so a negative difference doesn't wrap.
            int d = 0;
            for (size_t c = 0; c < 3; ++c)
                d += (int) (a[c] - b[c]) * (int) (a[c] - b[c]) * alpha / 256;
            d += 2 * (int) (a[3] - b[3]) * (int) (a[3] - b[3]);
            return d;
        }

        //==============================================================================
        int paeth (int a, int b, int c)
        {
            // Picks the neighbour closest to a + b - c, where a is left, b above and c upper left.
            // For 50, 60 and 52 the estimate is 58, so 60 is returned. Ties must go to a, then b,
            // then c, as decoders repeat the same choice.
            const auto p = a + b - c;
            const auto pa = std::abs (p - a), pb = std::abs (p - b), pc = std::abs (p - c);
            return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        }

        // Raw rows, each behind its filter byte: palette rows unfiltered, truecolour rows with
        // the filter that gives the smallest sum of residuals
        juce::MemoryBlock filterRows (const std::vector<juce::uint8>& raw, int rowBytes, int height, int bytesPerPixel, bool adaptive)
        {
            juce::MemoryOutputStream out;
            // PNG treats the row above the first one as all zeros, which the zero row supplies.
            std::vector<juce::uint8> zero ((size_t) rowBytes, 0), candidate ((size_t) rowBytes), best ((size_t) rowBytes);

            for (int y = 0; y < height; ++y)
            {
                const auto* row = raw.data() + (size_t) y * (size_t) rowBytes;
                const auto* above = y > 0 ? row - rowBytes : zero.data();

                // Palette indexes are labels, so differences between neighbours mean little;
                // filter type 0 stores them as they are.
                if (! adaptive)
                {
                    out.writeByte (0);
                    out.write (row, (size_t) rowBytes);
                    continue;
                }

                int bestFilter = 0;
                // A negative sum marks that no filter has been tried, so filter 0 is accepted
                // first.
                long bestSum = -1;

                for (int filter = 0; filter < 5; ++filter)
                {
                    long sum = 0;
                    for (int i = 0; i < rowBytes; ++i)
                    {
                        // Looks back a whole pixel, not one byte, so red is predicted from red.
                        // The first pixel has no left neighbour and uses 0.
                        const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
                        const int up = above[i];
                        const int upLeft = i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
                        int predicted = 0;
                        switch (filter)
                        {
                            case 1: predicted = left; break;
                            case 2: predicted = up; break;
                            // The sum is formed in int, so it can pass 255 before being halved, as
                            // the format requires.
                            case 3: predicted = (left + up) / 2; break;
                            case 4: predicted = paeth (left, up, upLeft); break;
                            default: break;
                        }
                        // The residual wraps modulo 256 and the decoder's addition wraps back: 3
                        // minus a prediction of 5 is stored as 254. The sum then counts it as 2,
                        // its size as a signed value.
                        const auto v = (juce::uint8) (row[i] - predicted);
                        candidate[(size_t) i] = v;
                        sum += v < 128 ? v : 256 - v;
                    }

                    // A tie keeps the lower filter number. After the swap, candidate holds an old
                    // row, which the next filter overwrites completely.
                    if (bestSum < 0 || sum < bestSum)
                    {
                        bestSum = sum;
                        bestFilter = filter;
                        best.swap (candidate);
                    }
                }

                out.writeByte ((char) bestFilter);
                out.write (best.data(), (size_t) rowBytes);
            }

            return out.getMemoryBlock();
        }

        juce::MemoryBlock deflate (const juce::MemoryBlock& data)
        {
            juce::MemoryOutputStream out;
            {
                // The default window setting yields a zlib stream, which is what IDAT holds; 9 is
                // zlib's highest level. The compressor must finish before the output is read,
                // hence the inner scope.
                juce::GZIPCompressorOutputStream zip (out, 9);
                zip.write (data.getData(), data.getSize());
                zip.flush();
            }
            return out.getMemoryBlock();
        }

        // The 13 bytes of IHDR: size, 8 bits per sample, the colour type, then zeros for the
        // standard compression and filter methods and no interlacing.
        juce::MemoryBlock header (int width, int height, int colourType)
        {
            juce::MemoryOutputStream out;
            out.writeIntBigEndian (width);
            out.writeIntBigEndian (height);
            out.writeByte (8);
            out.writeByte ((char) colourType);
            out.writeByte (0);
            out.writeByte (0);
            out.writeByte (0);
            return out.getMemoryBlock();
        }
    }

    juce::MemoryBlock encodePng (const juce::Image& image, bool mayQuantise)
    {
        const auto width = image.getWidth();
        const auto height = image.getHeight();
        const auto withAlpha = image.hasAlphaChannel();
        const auto pixels = unpremultipliedPixels (image, withAlpha);

        // Besides counting, the map hands out the colours in sorted order, so the palette doesn't
        // depend on where they occur in the image.
        std::map<Rgba, juce::int64> counts;
        for (auto& p : pixels)
            ++counts[p];

        juce::MemoryOutputStream png;
        const juce::uint8 signature[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
        png.write (signature, sizeof (signature));

        if (counts.size() <= 256 || mayQuantise)
        {
            std::vector<Rgba> palette;
            // Up to 256 colours go into the palette unchanged, even when quantising is allowed.
            if (counts.size() <= 256)
            {
                for (auto& [colour, count] : counts)
                    palette.push_back (colour);
            }
            else
            {
                std::vector<ColourCount> colours;
                for (auto& [colour, count] : counts)
                    colours.push_back ({ colour, count });
                palette = medianCut (std::move (colours), 256);
            }

            // opaque entries after the translucent ones keep the transparency table short
            std::stable_sort (palette.begin(), palette.end(), [] (const Rgba& a, const Rgba& b) { return a[3] < b[3]; });

            // The nearest entry is searched once per distinct colour instead of once per pixel.
            // With equal distances the earlier entry stays, and at most 256 entries means the
            // index fits a byte.
            std::map<Rgba, juce::uint8> index;
            for (auto& [colour, count] : counts)
            {
                size_t best = 0;
                for (size_t i = 1; i < palette.size(); ++i)
                    if (distance (colour, palette[i]) < distance (colour, palette[best]))
                        best = i;
                index[colour] = (juce::uint8) best;
            }

            std::vector<juce::uint8> raw (pixels.size());
            for (size_t i = 0; i < pixels.size(); ++i)
                raw[i] = index[pixels[i]];

            juce::MemoryOutputStream plte, trns;
            int translucent = 0;
            for (auto& c : palette)
            {
                plte.writeByte ((char) c[0]);
                plte.writeByte ((char) c[1]);
                plte.writeByte ((char) c[2]);
                if (c[3] < 255)
                    translucent++;
            }
            // The palette is sorted by alpha, so the translucent entries are exactly the first
            // ones. Alphas 0, 128, 255, 255 need two tRNS bytes; a decoder takes entries beyond
            // the table as opaque.
            for (int i = 0; i < translucent; ++i)
                trns.writeByte ((char) palette[(size_t) i][3]);

            writeChunk (png, "IHDR", header (width, height, 3));
            // PLTE has to come before tRNS, and both before IDAT.
            writeChunk (png, "PLTE", plte.getMemoryBlock());
            if (translucent > 0)
                writeChunk (png, "tRNS", trns.getMemoryBlock());
            writeChunk (png, "IDAT", deflate (filterRows (raw, width, height, 1, false)));
        }
        else
        {
            // Colour type 6 carries alpha and type 2 doesn't; the bytes per pixel must agree with
            // it, both here and in the filter's look-back distance.
            const auto bytesPerPixel = withAlpha ? 4 : 3;
            std::vector<juce::uint8> raw;
            raw.reserve (pixels.size() * (size_t) bytesPerPixel);
            for (auto& p : pixels)
                for (int c = 0; c < bytesPerPixel; ++c)
                    raw.push_back (p[(size_t) c]);

            writeChunk (png, "IHDR", header (width, height, withAlpha ? 6 : 2));
            writeChunk (png, "IDAT", deflate (filterRows (raw, width * bytesPerPixel, height, bytesPerPixel, true)));
        }

        writeChunk (png, "IEND", {});
        return png.getMemoryBlock();
    }
}
