// The tour's stops in the lessons and the worksheets: one page of every lesson and every worksheet,
// and a worksheet page solved.
#include "activities/lessons/Learning_all_level.h"
#include "activities/lessons/Workseet_all_level.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <string>

namespace host {

using namespace scenario;

namespace {

constexpr engine::Vec2 kLessonNext{540, 105};
constexpr engine::Vec2 kWorksheetNext{615, 88};

app::Workseet_all_level* worksheet() { return dynamic_cast<app::Workseet_all_level*>(liveScreen()); }

/// A lesson from its chooser entry, `turns` pages on, every item of the page grown.
TourStop lessonStop(const std::string& name, int category, int item, int turns)
{
    return {name, "Learning_all_level", [=](HeadlessRunner& r) {
                goToActivity(r, category, item);
                r.wait(1.4);
                for (int i = 0; i < turns; ++i) {
                    r.tap(kLessonNext);
                    r.wait(0.9);
                }
                r.wait(1.0); // the fourth item has grown
            }};
}

/// A worksheet from its chooser entry, its first page shown.
TourStop worksheetStop(const std::string& name, int category, int item)
{
    return {name, "Workseet_all_level", [=](HeadlessRunner& r) {
                goToActivity(r, category, item);
                r.wait(2.5); // input on at 1 s, the page shown at 1.4 s, the fourth answer grown at 2.4 s
            }};
}

/// Taps the two right answers of the page shown, each once its lock has passed.
void findRightAnswers(HeadlessRunner& r)
{
    for (const int m : {1, 2}) {
        if (app::Workseet_all_level* w = worksheet())
            r.tap(w->answerPictures[4 * (w->currentPage - 1) + m]->position());
        r.wait(0.9);
    }
}

} // namespace

std::vector<TourStop> lessonStops()
{
    return {
        // Lesson 2's last page: its two items side by side in the upper row.
        lessonStop("lesson-2-last-page", 2, 1, 4),
        // Lesson 3, whose items go on with lesson 2's numbers.
        lessonStop("lesson-3", 2, 2, 0),
        // Worksheet 2 on its first page.
        worksheetStop("worksheet-2", 2, 3),
        // The same page solved: both right answers ticked and the next arrow pulsing.
        {"worksheet-2-solved", "Workseet_all_level", [](HeadlessRunner& r) { findRightAnswers(r); }},
        // A wrong answer tapped on the next page: its cross flashes.
        {"worksheet-2-wrong", "Workseet_all_level",
         [](HeadlessRunner& r) {
             r.tap(kWorksheetNext);
             r.wait(2.0);
             if (app::Workseet_all_level* w = worksheet())
                 r.tap(w->answerPictures[4 * (w->currentPage - 1) + 3]->position());
             r.wait(0.1);
         }},
        lessonStop("lesson-5", 3, 1, 0),
        worksheetStop("worksheet-4", 3, 2),
        lessonStop("lesson-6", 5, 1, 0),
        worksheetStop("worksheet-5", 5, 2),
        lessonStop("lesson-4", 7, 1, 0),
        worksheetStop("worksheet-3", 7, 2),
        lessonStop("lesson-1", 8, 1, 0),
        worksheetStop("worksheet-1", 8, 2),
    };
}

} // namespace host
