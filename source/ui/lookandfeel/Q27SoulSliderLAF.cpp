/*
 * Only passes settings to TextSliderLAF, which does all the drawing.
 */
#include "Q27SoulSliderLAF.h"

#include "BinaryData.h"

Q27SoulSliderLAF::Q27SoulSliderLAF()
    : TextSliderLAF ({ Q27_EMBEDDED_IMAGE (ICON_24_SOUL_png), 105, false, 0, 0.775f, true })
{
}
