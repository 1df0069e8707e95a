// Command-line values of the form "A,B", such as a size or a centre.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace moon {

// The two numbers of "A,B"; empty unless both read fully as numbers.
std::optional<std::pair<double, double>> readNumberPair(const QString& text);

}  // namespace moon
