// The tour's stops in the puja and the pilgrimage gallery.
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <array>

namespace host {

using namespace scenario;

namespace {

// The places the guided puja marks, in their order, and its buttons (design points).
constexpr std::array<engine::Vec2, 14> kDots{{
    {}, {667, 172}, {351, 170}, {308, 140}, {750, 135}, {452, 206}, {601, 215},
    {398, 377}, {641, 390}, {520, 610}, {517, 550}, {520, 415}, {520, 313}, {520, 227},
}};
constexpr engine::Vec2 kActionButton{860, 580};
constexpr engine::Vec2 kOfferingFlower{184, 110};
constexpr engine::Vec2 kFeet{517, 212};
constexpr engine::Vec2 kGalleryNext{950, 70};

/// Taps dots first..last in order, each once the previous tap's lock has passed.
void markDots(HeadlessRunner& r, int first, int last)
{
    for (int j = first; j <= last; ++j) {
        r.tap(kDots[static_cast<std::size_t>(j)]);
        r.wait(0.6);
    }
}

/// The gallery's next arrow `times` times, each once the page has turned, then until the pair stands.
void turnGallery(HeadlessRunner& r, int times)
{
    for (int i = 0; i < times; ++i) {
        r.tap(kGalleryNext);
        r.wait(0.85);
    }
    r.wait(0.4);
}

} // namespace

std::vector<TourStop> worshipStops()
{
    return {
        // The guided puja at rest: the hand blinks over the first place (seen in the second half of
        // each blink).
        {"puja-guided", "Puja_page",
         [](HeadlessRunner& r) {
             goToActivity(r, 9, 2);
             r.wait(1.75);
         }},
        // Two places marked, then the hint: the hand over the third.
        {"puja-hint", "Puja_page",
         [](HeadlessRunner& r) {
             markDots(r, 1, 2);
             r.tap(kActionButton);
             r.wait(1.05);
         }},
        // Half done: seven of the thirteen places saffron.
        {"puja-half-done", "Puja_page", [](HeadlessRunner& r) { markDots(r, 3, 7); }},
        // Every place marked; the hint shows the flower's way from the plate to the feet.
        {"puja-flower-hint", "Puja_page",
         [](HeadlessRunner& r) {
             markDots(r, 8, 13);
             r.tap(kActionButton);
             r.wait(0.8);
         }},
        // Complete: the flower offered at the feet, the hint button dimmed.
        {"puja-complete", "Puja_page",
         [](HeadlessRunner& r) {
             r.drag(kOfferingFlower, kFeet);
             r.wait(0.6);
         }},
        // The demonstration in mid-run: the hand pressing the seventh place (6.0 s after play, then
        // every 4.0 s).
        {"puja-demonstration", "Puja_page",
         [](HeadlessRunner& r) {
             goToActivity(r, 9, 1);
             r.wait(1.5);
             r.tap(kActionButton);
             r.wait(6.0 + 4.0 * 6 - 0.1);
         }},
        // Its end: every place marked, the hand gone, the flower at the feet (55.5 s after play).
        {"puja-demonstration-end", "Puja_page", [](HeadlessRunner& r) { r.wait(56.0 - 29.9); }},
        // The gallery on its first, eighth and last place.
        {"gallery-place-1", "Tirth_page",
         [](HeadlessRunner& r) {
             goToActivity(r, 6, 0);
             r.wait(2.0);
         }},
        {"gallery-place-8", "Tirth_page", [](HeadlessRunner& r) { turnGallery(r, 7); }},
        {"gallery-place-16", "Tirth_page", [](HeadlessRunner& r) { turnGallery(r, 8); }},
    };
}

} // namespace host
