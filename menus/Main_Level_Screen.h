#pragma once
// The category menu: nine categories on five pages, two girls a page carrying their captions. Arrows
// turn the pages, a card opens its category's activity chooser (category 6: the pilgrimage gallery),
// the home button and the back key lead back to the title screen. Every build prepares an
// interstitial with the host.
#include "app/Screen.h"

namespace app {

class Main_Level_Screen : public Screen {
public:
    static Main_Level_Screen* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Main_Level_Screen"; }
    bool init() override;

    /// The page a category is shown on (1 or 2: page 1, ..., 9 or 10: page 5), or 0 for none.
    static int pageOfCategory(int category);

    /// Shows the current page: arrows and cards jump off screen and slide in, the captions change.
    void First_effect();
    /// Gives the cards the current page's captions, keeping their rectangles.
    void texture_change();
    /// Lets the arrows and cards react again.
    void touch_True();
    /// Opens the chosen category: the pilgrimage gallery for 6, else the activity chooser.
    void playaera();
    /// Back to a new title screen, plainly.
    void home_page();
    /// Asks the host to show the interstitial it prepared.
    void showVideoAd();

    int page = 1;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* leftCard = nullptr;
    engine::Sprite* rightCard = nullptr;
    engine::Sprite* leftText = nullptr;
    engine::Sprite* rightText = nullptr;
    NODE_FIELDS(page, touchLock)

    static constexpr int kPages = 5;

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void backKeyReleased() override;

private:
    void turnPage(engine::Sprite* arrow, int step);
    void chooseCard(bool left);
};

} // namespace app
