// The tour's stops in the emblem activities.
#include "activities/emblems/Lanchhan_match.h"
#include "app/Globals.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

namespace host {

using namespace scenario;

namespace {
constexpr engine::Vec2 kLearningNext{980, 316};
}

std::vector<TourStop> emblemStops()
{
    return {
        // Emblem learning, opened by its figure: page 1 with all four pairs grown in.
        {"emblem-learning-page-1", "Lanchhan_Learnig",
         [](HeadlessRunner& r) {
             goToActivity(r, 4, 2);
             r.wait(2.6);
         }},
        // Five turns later: page 6, its next arrow dimmed.
        {"emblem-learning-page-6", "Lanchhan_Learnig",
         [](HeadlessRunner& r) {
             for (int turn = 0; turn < 5; ++turn) {
                 r.tap(kLearningNext);
                 r.wait(0.9);
             }
             r.wait(1.1);
         }},
        // Emblem match on level 1 at rest: the six emblems shuffled in the row below the board.
        {"emblem-match-level-1", "Lanchhan_match",
         [](HeadlessRunner& r) {
             goToActivity(r, 4, 3);
             r.wait(3.0);
         }},
        // Four emblems dragged into their boxes, their bursts faded; two still wait in the row.
        {"emblem-match-placed", "Lanchhan_match",
         [](HeadlessRunner& r) {
             const auto* match = dynamic_cast<const app::Lanchhan_match*>(liveScreen());
             if (!match)
                 return;
             for (int k = 1; k <= 4; ++k) {
                 const int i = app::Lanchhan_match::indexOf(Lanchhan_count, k);
                 r.drag(match->emblems[i]->position(), match->boxSlots[k]);
                 r.wait(0.5);
             }
             r.wait(2.2);
         }},
    };
}

} // namespace host
