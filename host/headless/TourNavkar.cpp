// The tour's stops in the Navkar activities.
#include "activities/navkar/Navakar_match.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

namespace host {

using namespace scenario;

namespace {

app::Navakar_match* match() { return dynamic_cast<app::Navakar_match*>(liveScreen()); }

/// Drags the choice of piece i onto its place, as a finger does, then waits `settle` seconds (the
/// pick's lock is 0.7 s). Nothing is dragged when the match is not live or has no piece i.
void placePiece(HeadlessRunner& r, int i, double settle = 0.8)
{
    if (app::Navakar_match* m = match(); m && i <= m->pieceCount)
        r.drag(m->choiceTexts[i]->position(), m->targetPositions[i], 8);
    r.wait(settle);
}

void levelArrow(HeadlessRunner& r, int times)
{
    for (int i = 0; i < times; ++i) {
        r.tap({979, 326});
        r.wait(0.9);
    }
}

} // namespace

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
        // Navkar match on level 1, its choices shuffled below the line.
        {"navkar-match-level-1", "Navakar_match",
         [](HeadlessRunner& r) {
             goToActivity(r, 1, 2);
             r.wait(0.5);
         }},
        // Two pieces dragged onto their places, the sparkle of the second fading.
        {"navkar-match-pieces-placed", "Navakar_match",
         [](HeadlessRunner& r) {
             placePiece(r, 1);
             placePiece(r, 2, 0.15);
         }},
        // The last level, its next arrow dimmed.
        {"navkar-match-level-9", "Navakar_match",
         [](HeadlessRunner& r) {
             r.wait(1);
             levelArrow(r, 8);
             r.wait(0.5);
         }},
        // The whole line placed: balloons of one colour rising.
        {"navkar-match-balloons", "Navakar_match",
         [](HeadlessRunner& r) {
             const int pieces = match() ? match()->pieceCount : 0;
             for (int i = 1; i <= pieces; ++i)
                 placePiece(r, i);
             r.wait(6);
         }},
    };
}

} // namespace host
