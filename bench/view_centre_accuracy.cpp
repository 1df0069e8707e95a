// The view centre and axis angle against NASA SVS's hourly libration table
// for 2020 (JPL DE421), side by side with the rotation model alone: the IAU
// rotation applied to the table's own J2000 place of the Moon, which leaves
// out the error of our lunar theory (ELP-2000/82 as Meeus truncates it).
// Usage: moon-bench-view-centre [TABLE]
#include "apparent_moon.h"
#include "delta_t.h"
#include "goal_record.h"
#include "julian_day.h"
#include "moon_orientation.h"
#include "svs_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Errors {
    double maxLon = 0.0, maxLat = 0.0, maxAxis = 0.0, sumLon = 0.0, sumLat = 0.0;
    int rows = 0;

    void add(double dLon, double dLat, double dAxis)
    {
        maxLon = std::max(maxLon, std::abs(dLon));
        maxLat = std::max(maxLat, std::abs(dLat));
        maxAxis = std::max(maxAxis, std::abs(dAxis));
        sumLon += dLon;
        sumLat += dLat;
        ++rows;
    }

    void print(const char* what, bool withAxis) const
    {
        std::printf("%-48s %8.4f %8.4f ", what, maxLon, maxLat);
        if (withAxis)
            std::printf("%8.4f", maxAxis);
        else
            std::printf("%8s", "-");
        std::printf(" %+9.4f %+9.4f\n", sumLon / rows, sumLat / rows);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    using namespace moon;
    const std::vector<SvsRow> rows = readSvsTable(argc > 1 ? argv[1] : MOON_SVS_TABLE);
    if (rows.empty()) {
        std::fprintf(stderr, "no rows in the table\n");
        return 1;
    }
    Errors program, rotationModel;
    for (const SvsRow& row : rows) {
        const ApparentMoon m = *apparentMoon(row.time, std::nullopt).moon;
        const double axisJ2000 = m.axisPositionAngleDeg - j2000NorthAngleDeg(row.time);
        program.add(m.viewLonDeg - row.subEarthLonDeg, m.viewLatDeg - row.subEarthLatDeg,
                    std::remainder(axisJ2000 - row.axisAngleJ2000Deg, 360.0));

        const UtcTime& t = row.time;
        const double jde = julianDay(t.year, t.month, t.day + (t.hour + t.minute / 60.0) / 24.0)
                           + deltaTSeconds(t.year, t.month) / 86400.0;
        const Vec3 towardsMoon = unitVector(row.raHours * 15.0, row.decDeg);
        const Vec3 subEarth = moonOrientation(jde - m.distanceKm / (299792.458 * 86400.0)).bodyFromIcrf()
                              * Vec3{-towardsMoon[0], -towardsMoon[1], -towardsMoon[2]};
        rotationModel.add(std::remainder(longitudeDeg(subEarth) - row.subEarthLonDeg, 360.0),
                          latitudeDeg(subEarth) - row.subEarthLatDeg, 0.0);
    }
    std::printf("Against %d hours of NASA SVS \"Moon Phase and Libration, 2020\", degrees\n", program.rows);
    std::printf("%-48s %8s %8s %8s %9s %9s\n", "", "max|dL0|", "max|dB0|", "max|dP|", "mean dL0", "mean dB0");
    program.print("apparentMoon (ELP-2000/82 Moon, IAU rotation)", true);
    rotationModel.print("IAU rotation on the table's J2000 place", false);
    // The table gives its angles to 0.001 degrees: no comparison with it can
    // show an error below half of that, the floor of each goal.
    constexpr double goalLon = 0.005, goalLat = 0.005, goalAxis = 0.01, tableRounding = 0.0005;
    std::printf("%-48s %8.4f %8.4f %8.4f   (table rounding %.4f)\n", "goal", goalLon, goalLat, goalAxis,
                tableRounding);
    const auto verdict = [](double figure, double goal) { return figure <= goal ? "met" : "NOT MET"; };
    std::printf("%-48s %8s %8s %8s\n", "apparentMoon against the goal", verdict(program.maxLon, goalLon),
                verdict(program.maxLat, goalLat), verdict(program.maxAxis, goalAxis));
    recordGoal("view centre: max|dL0| against NASA SVS, degrees", program.maxLon, "<=", goalLon, tableRounding);
    recordGoal("view centre: max|dB0| against NASA SVS, degrees", program.maxLat, "<=", goalLat, tableRounding);
    recordGoal("view centre: max|dP| against NASA SVS, degrees", program.maxAxis, "<=", goalAxis, tableRounding);
    return 0;
}
