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

/// Every stop, in the order the tour visits them.
const std::vector<TourStop>& tourStops();

/// Writes DIR/NAME.png for every stop and prints one line per file to out; errors go to err.
/// Returns 0, or 1 when a screenshot could not be written.
int runTour(const std::string& dir, const RunnerOptions& options, std::ostream& out, std::ostream& err);

} // namespace host
