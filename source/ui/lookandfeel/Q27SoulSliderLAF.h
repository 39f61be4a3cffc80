#pragma once

#include "TextSliderLAF.h"

// The SOUL slider: a bar printed SOUL that fills from the left, the value without decimals in
// its window at the right, in a condensed font as tall as three quarters of the slider.
class Q27SoulSliderLAF : public TextSliderLAF
{
public:
    Q27SoulSliderLAF();
};
