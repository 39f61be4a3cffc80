#include "Style.h"

namespace imagegen
{
    void addMeterHousings (std::vector<ImageSpec>&) {}
}
