/*
 * Splits text at commas and converts both parts, allowing spaces around each.
 */
#include "number_pair.h"

#include <QStringList>

namespace moon {

std::optional<std::pair<double, double>> readNumberPair(const QString& text)
{
    const QStringList fields = text.split(u',');
    // "1,2,3" stops here; "4," has two fields and fails at converting the empty one.
    if (fields.size() != 2)
        return std::nullopt;
    bool firstOk = false;
    bool secondOk = false;
    const double first = fields[0].trimmed().toDouble(&firstOk);
    const double second = fields[1].trimmed().toDouble(&secondOk);
    if (!firstOk || !secondOk)
        return std::nullopt;
    return std::pair{first, second};
}

}  // namespace moon
