// The tour's stops in the Navkar activities.
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

namespace host {

using namespace scenario;

std::vector<TourStop> navkarStops()
{
    return {
        // Navkar learning, opened by its boy, with line 5 half way through a pulse.
        {"navkar-learning", "navkar_learning",
         [](HeadlessRunner& r) {
             goToActivity(r, 1, 1);
             r.wait(0.5);
             r.tap({665, 490});
             r.wait(0.2);
         }},
        // The exit popup over it, from the back button of its overlay.
        {"navkar-exit-popup", "navkar_learning",
         [](HeadlessRunner& r) {
             r.wait(4.5);
             r.tap(road::kOverlayBack);
             r.wait(0.5);
         }},
        // No closes it: the lines again, at rest.
        {"navkar-after-no", "navkar_learning",
         [](HeadlessRunner& r) {
             r.tap(road::kPopupNo);
             r.wait(2);
         }},
    };
}

} // namespace host
