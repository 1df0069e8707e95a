#!/bin/sh
# Makes data/moon-craters.csv from the planetary nomenclature that Debian's
# stellarium-data package ships (data/nomenclature.dat, gzip, a copy of the
# USGS Gazetteer of Planetary Nomenclature). Run once, by hand; the build
# uses the committed CSV and never needs stellarium.
#
#   sh data/make-crater-catalogue.sh NOMENCLATURE.DAT > data/moon-craters.csv
#
# NOMENCLATURE.DAT defaults to stellarium-data's installed copy. Every lunar
# feature is kept: its name, longitude turned from 0..360 east into -180..180,
# latitude, diameter in kilometres and kind. The translator comments and the
# other bodies are left out. Sorted by name, byte by byte.
set -eu
source=${1:-/usr/share/stellarium/data/nomenclature.dat}

printf 'name,lon,lat,diameter_km,kind\n'
gzip -dc "$source" | awk -F '\t' '
BEGIN {
    # The Gazetteer'\''s descriptor codes of the lunar features.
    split("AA:crater SF:satellite_crater AL:albedo_feature CA:catena DO:dorsum LC:lacus " \
          "LF:landing_site ME:mare MO:mons OC:oceanus PA:palus PL:planitia PR:promontorium " \
          "RI:rima RU:rupes SI:sinus VA:vallis", pairs, " ")
    for (i in pairs) {
        split(pairs[i], pair, ":")
        gsub(/_/, " ", pair[2])
        kind[pair[1]] = pair[2]
    }
}
# Trailing zeros of a fixed-point number dropped: 29.895700 -> 29.8957, 3.0 -> 3.
function trimmed(x,    s) {
    s = sprintf("%.6f", x)
    sub(/0+$/, "", s)
    sub(/\.$/, "", s)
    if (s == "-0") s = "0"
    return s
}
$1 == "Moon" && NF == 7 {
    name = $3
    sub(/^_\("/, "", name)
    sub(/",".*$/, "", name)
    if (!($4 in kind)) {
        print "unknown feature code " $4 " of " name > "/dev/stderr"
        exit 1
    }
    if (name ~ /[,"]/) {
        print "a comma or quote in the name " name > "/dev/stderr"
        exit 1
    }
    lon = $6 + 0
    if (lon > 180) lon -= 360
    printf "%s,%s,%s,%s,%s\n", name, trimmed(lon), trimmed($5), trimmed($7), kind[$4]
}' | LC_ALL=C sort -t, -k1,1
