// The command line of moon-develop, read into what develop needs: the photo, the
// output, the two clicks and the box texts (the window's texts at start unless
// given).
#pragma once

#include "develop.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace moon {

// A position over the photo view as the view reports it: surface column from
// the left and row from the top, fractions allowed.
struct Click {
    float column = 0.0f;
    float row = 0.0f;
};

struct DevelopCommand {
    QString photo;
    QString output;
    Click click1;
    Click click2;
    DevelopTexts texts;
    bool progress = false;
};

// Either help was asked for, or a command, or an error naming the culprit.
struct ParsedArguments {
    bool help = false;
    std::optional<DevelopCommand> command;
    QString error;
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after "=", so negative numbers work both ways
// ("--ref1 -13.9,-52.0", "--ref1=-13.9,-52.0"). Every number must be a whole
// decimal number; the boxes then receive its text unchanged.
ParsedArguments parseDevelopArguments(const QStringList& arguments);

QString developUsage();

}  // namespace moon
