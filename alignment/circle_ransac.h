// The circle most edge pixels vote for, found by RANSAC: circles through
// three pixels drawn at random, each scored by the pixels on it whose
// gradient points at its centre, as many draws as the best circle's share
// of the pixels asks for.
#pragma once

#include "circle_fit.h"
#include "limb_candidates.h"

#include <optional>
#include <vector>

namespace moon {

// The best-supported circle (rows downward) of radius 10 pixels to twenty
// times the frame's larger side; empty when fewer than 30 pixels support it.
std::optional<Circle> ransacCircle(std::vector<EdgePixel> edges, int width, int height);

}  // namespace moon
