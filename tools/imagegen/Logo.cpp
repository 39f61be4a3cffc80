#include "Style.h"

namespace imagegen
{
    void addLogo (std::vector<ImageSpec>&) {}
}
