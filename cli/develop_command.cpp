/*
 * Carries out one run of the command. The time, from the command or the photograph, is settled
 * first in a copy, so that whichever mode follows works from the resolved values. A single mode is
 * then chosen by the first test that holds, and its exit code is returned.
 */
#include "develop_command.h"

#include "batch_command.h"
#include "command_messages.h"
#include "develop_map.h"
#include "measure_command.h"
#include "messages.h"
#include "mosaic_command.h"
#include "session_time.h"
#include "translations.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace moon {
namespace {

// The failure with the option whose value it is about.
QString optionError(EphemerisFailure failure)
{
    // Only a date out of range is laid to --time; every other failure is told as the site's.
    return (failure == EphemerisFailure::dateOutOfRange ? QStringLiteral("--time: ") : QStringLiteral("--site: "))
           + describe(failure);
}

int printViewCentre(const ApparentMoon& moon, bool json)
{
    QTextStream out(stdout);
    if (json) {
        // The JSON keeps the values unrounded, on a single line; the words below round them to
        // fixed decimals.
        out << QJsonDocument(QJsonObject{{"frame", "mean Earth/polar axis"},
                                         {"L0", moon.viewLonDeg}, {"B0", moon.viewLatDeg},
                                         {"P", moon.axisPositionAngleDeg}, {"distanceKm", moon.distanceKm},
                                         {"illuminatedFraction", moon.illuminatedFraction}})
                   .toJson(QJsonDocument::Compact)
            << '\n';
        return 0;
    }
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    out << tr("frame: mean Earth/polar axis\nL0: %1 deg\nB0: %2 deg\nP: %3 deg\ndistance: %4 km\n"
              "illuminated fraction: %5\n")
               .arg(fixed(moon.viewLonDeg, 6), fixed(moon.viewLatDeg, 6), fixed(moon.axisPositionAngleDeg, 6),
                    fixed(moon.distanceKm, 3), fixed(moon.illuminatedFraction, 6));
    return 0;
}

}  // namespace

int runDevelop(const DevelopCommand& command)
{
    // The caller's command is const, so what the time or the EXIF data adds goes into this copy,
    // and the modes below must be given it, not the original.
    DevelopCommand resolved = command;
    if (command.time) {
        const ApparentMoonResult apparent = apparentMoon(*command.time, command.site);
        if (!apparent.moon)
            return fail(optionError(apparent.failure));
        // A Moon below the horizon is only warned of; the run goes on and its exit code is
        // unaffected.
        if (const QString belowHorizon = moonBelowHorizon(*apparent.moon); !belowHorizon.isEmpty())
            warn(QStringLiteral("--time: ") + belowHorizon);
        // Printing the view centre ends the run here, ahead of the other modes, so no photograph
        // is opened for it.
        if (command.printViewCentre)
            return printViewCentre(*apparent.moon, command.json);
        resolved.takeApparentMoon(*apparent.moon);
    } else if (command.automatic && !command.viewCentreGiven && command.batchFile.isEmpty()) {
        // A photograph registered with no clicks and no time given takes its
        // EXIF time, as a session's lines do.
        if (!takePhotoTime(resolved) && command.site)
            return fail(tr("--site needs --time, or a photograph whose EXIF records when it was taken"));
        if (const QString belowHorizon = belowHorizonWarning(resolved); !belowHorizon.isEmpty())
            warn(belowHorizon);
    }
    // The order decides when a command would fit several modes: a mosaic goes before a session, a
    // session before measures, and one photo's map is what remains.
    if (!resolved.mosaic.isEmpty())
        return developMosaic(resolved);
    if (!resolved.batchFile.isEmpty())
        return developBatch(resolved);
    if (!resolved.measures.empty())
        return runMeasure(resolved);
    // Called without a session, developMap returns only once the map is written, so its error text
    // alone tells the outcome and no map is left in flight to land.
    const QString error = developMap(resolved).error;
    return error.isEmpty() ? 0 : fail(error);
}

}  // namespace moon
