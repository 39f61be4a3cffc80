#include "Style.h"

namespace imagegen
{
    void addBackgrounds (std::vector<ImageSpec>&) {}
}
