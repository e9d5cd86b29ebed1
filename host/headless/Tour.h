#pragma once
// The tour: the whole app run headless through every screen that exists, with a screenshot of each
// at a moment where it is fully shown. Each stop is a name and the steps that lead to it from the
// previous stop, so later screens add their stops to the table.
#include "host/headless/HeadlessRunner.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

struct TourStop {
    std::string name;                           ///< file name without ".png"
    std::string screen;                         ///< class of the screen that must be live there
    std::function<void(HeadlessRunner&)> reach;  ///< steps from the previous stop to this one
};

/// Every stop, in the order the tour visits them, each name numbered in that order ("01-loading").
const std::vector<TourStop>& tourStops();

/// The stops of one area of the app, in visiting order and without their numbers. A group begins
/// wherever the one before it left the app (scenario::goToActivity finds the way from there).
using TourGroup = std::vector<TourStop> (*)();
std::vector<TourStop> shellAndMenuStops(); ///< loading and title screens, the menus, the choosers
std::vector<TourStop> navkarStops();       ///< Navkar learning and its exit popup
std::vector<TourStop> emblemStops();       ///< emblem learning and emblem match
std::vector<TourStop> worshipStops();      ///< the puja in both modes and the pilgrimage gallery
std::vector<TourStop> lessonStops();       ///< a page of every lesson and every worksheet
std::vector<TourStop> colouringStops();    ///< the colouring book: colouring, zoom, brush, eraser, palette

/// Writes DIR/NAME.png for every stop and prints one line per file to out; errors go to err.
/// Returns 0, 1 when a stop showed another screen or a screenshot could not be written, or 2 when
/// DIR cannot be made.
int runTour(const std::string& dir, const RunnerOptions& options, std::ostream& out, std::ostream& err);

} // namespace host
