#pragma once
// Scenes more than one benchmark drives the app into, so that each measures the same moment.
#include "activities/colouring/Color_book.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

namespace bench {

/// The colouring book with the largest brush, magnified about the middle of the page; null when
/// the book did not open.
inline app::Color_book* zoomedAtLargestBrush(host::HeadlessRunner& runner)
{
    host::scenario::untilScreen(runner, "Main_Screen");
    auto* book = dynamic_cast<app::Color_book*>(host::scenario::openScreen(runner, "Color_book"));
    if (!book)
        return nullptr;
    runner.wait(0.2);
    for (int i = 0; i < app::Color_book::kMaxBrushStep; ++i) {
        runner.tap({755, 315});
        runner.wait(0.6);
    }
    runner.tap({755, 405});
    runner.wait(0.6);
    runner.drag({360, 340}, {365, 345}, 5);
    runner.wait(0.6);
    return book;
}

} // namespace bench
