/*
 * Zeroes the mirrors first, so an index without a table row starts at 0.
 */
#include "ParameterMirrors.h"
#include "parameters/ParameterTable.h"

ParameterMirrors::ParameterMirrors()
{
    for (auto& value : values)
        value.store (0.0f);

    for (const auto& row : parameterTable())
        values[(size_t) row.index].store (row.defaultValue);
}
