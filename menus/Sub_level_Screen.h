#pragma once
// The activity chooser: the activities of the category chosen in the category menu, as two or three
// boys running in from the right, each holding its caption. A boy opens his activity 0.5 s after the
// touch (setting first what the activity reads: lesson set, worksheet set, puja mode); the back
// button and the back key return to the category menu. Builds after a category menu ask the host
// to show an interstitial.
#include "app/Screen.h"

#include <array>
#include <span>

namespace app {

class Sub_level_Screen : public Screen {
public:
    static Sub_level_Screen* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Sub_level_Screen"; }
    bool init() override;

    /// One entry of the activity table: what a chosen item sets and which screen it opens.
    struct Activity {
        int category = 0;
        int item = 0;
        int* variable = nullptr;  ///< the process-wide variable it sets, or null
        int value = 0;
        const char* screen = "";  ///< class name of the activity screen
    };
    /// Every entry, in table order.
    static std::span<const Activity> activityTable();
    /// The entry for a category and item, or null.
    static const Activity* findActivity(int category, int item);
    /// Items of a category: its entries in the table (0 for 6 and for numbers outside 1..9).
    static int itemCount(int category);

    /// Opens the activity of the chosen item, plainly.
    void play_area();

    static constexpr int kMaxItems = 3;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* titlePanel = nullptr;
    // Numbered from 1, like the items; entry 0 is unused.
    engine::Numbered<engine::Sprite*, kMaxItems> itemFigures;
    engine::Numbered<engine::Sprite*, kMaxItems> itemCaptions;
    engine::Numbered<engine::Vec2, kMaxItems> itemPositions;
    engine::Numbered<engine::Vec2, kMaxItems> captionPositions;
    bool itemChosen = false;
    int chosenItem = 0;
    int items = 0; ///< figures shown
    NODE_FIELDS(itemChosen, chosenItem, items)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void backKeyReleased() override;
};

} // namespace app
