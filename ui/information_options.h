// What moon-unfold prints instead of opening its window: its usage and its
// version. Read before the application object is made, which needs a screen.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace moon {

// The text to print for --help (-h) or --version (-v) among `arguments`
// (the program's name first); empty when the window is to open.
std::optional<QString> informationRequested(const QStringList& arguments);

}  // namespace moon
