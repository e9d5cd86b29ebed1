#include "menus/Sub_level_Screen.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Navigation.h"
#include "app/PaintedPages.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "menus/Main_Level_Screen.h"

#include <algorithm>
#include <string_view>

namespace app {

using namespace engine;

namespace {

// What each item of each category sets and opens; a category has as many items as it has entries
// here (category 6 has none: its card opens the pilgrimage gallery).
const Sub_level_Screen::Activity kActivities[] = {
    {1, 1, nullptr, 0, "navkar_learning"},
    {1, 2, nullptr, 0, "Navakar_match"},
    {2, 1, &Selected_learnig, 2, "Learning_all_level"},
    {2, 2, &Selected_learnig, 3, "Learning_all_level"},
    {2, 3, &selected_workseet, 2, "Workseet_all_level"},
    {3, 1, &Selected_learnig, 5, "Learning_all_level"},
    {3, 2, &selected_workseet, 4, "Workseet_all_level"},
    {4, 1, nullptr, 0, "Color_book"},
    {4, 2, nullptr, 0, "Lanchhan_Learnig"},
    {4, 3, nullptr, 0, "Lanchhan_match"},
    {5, 1, &Selected_learnig, 6, "Learning_all_level"},
    {5, 2, &selected_workseet, 5, "Workseet_all_level"},
    {7, 1, &Selected_learnig, 4, "Learning_all_level"},
    {7, 2, &selected_workseet, 3, "Workseet_all_level"},
    {8, 1, &Selected_learnig, 1, "Learning_all_level"},
    {8, 2, &selected_workseet, 1, "Workseet_all_level"},
    {9, 1, &puja_int, 1, "Puja_page"},
    {9, 2, &puja_int, 2, "Puja_page"},
};

} // namespace

std::span<const Sub_level_Screen::Activity> Sub_level_Screen::activityTable() { return kActivities; }

const Sub_level_Screen::Activity* Sub_level_Screen::findActivity(int category, int item)
{
    for (const Activity& a : kActivities)
        if (a.category == category && a.item == item)
            return &a;
    return nullptr;
}

int Sub_level_Screen::itemCount(int category)
{
    int count = 0;
    for (const Activity& a : kActivities)
        count += a.category == category ? 1 : 0;
    return count;
}

Sub_level_Screen* Sub_level_Screen::create() { return createScreen<Sub_level_Screen>(); }
Scene* Sub_level_Screen::createScene() { return createSceneWith<Sub_level_Screen>(); }

bool Sub_level_Screen::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    whichLevel = 0; // the exit popup of the next activity returns here
    addViewScaler();

    if (isFromMainScreen) {
        isFromMainScreen = false;
        // A category menu that is never shown: its build prepares the interstitial (and sets
        // isFromMainScreen again); it is freed at the end of the frame without running a timer.
        if (Main_Level_Screen* menu = Main_Level_Screen::create())
            menu->showVideoAd();
    }

    addBackground(asset::TitleBackground());
    backButton = addSprite(asset::ChooserBackButton(), "backButton", {50, 580}, 0.9f * sx, 0.9f * sy, 1);
    addMoreAppsButton();
    titlePanel = addSprite(asset::ChooserPanelTitle(level_part), "titlePanel", {512, 600}, sx, sy, 1);

    items = itemCount(level_part);
    if (items == 3) {
        itemPositions[1] = {210, 314};
        itemPositions[2] = {510, 314};
        itemPositions[3] = {810, 314};
    } else {
        itemPositions[1] = {356, 314};
        itemPositions[2] = {656, 316};
        itemPositions[3] = {};
    }
    captionPositions[1] = {110, 261};
    captionPositions[2] = {107, 261};
    captionPositions[3] = {112, 299};

    for (int i = 1; i <= items; ++i) {
        const Vec2 stop = itemPositions[i];
        Sprite* figure = addSprite(asset::ChooserBoy(i), indexedName("itemFigures", i), {1500, stop.y - 30}, sm, sm, 1);
        // They start running in at 0.5, 0.8 and 1.1 s and stand still 0.5 s later.
        figure->runAction(Sequence::create({DelayTime::create(0.2), DelayTime::create(i * 0.3),
                                            MoveTo::create(0.5, {stop.x * sx, (stop.y - 30) * sy})}));
        itemFigures[i] = figure;

        Sprite* caption = Sprite::create(asset::ChooserEntryLabel(level_part, i));
        caption->setName(indexedName("itemCaptions", i));
        caption->setPosition(captionPositions[i]);
        figure->addChild(caption, 1);
        itemCaptions[i] = caption;
    }

    // The colouring book opens at its last page: that page is read from the store and decoded while
    // this menu is shown, not in the frame the book is built in. Any other menu lets go of pages read.
    const bool colouringHere = std::any_of(kActivities, std::end(kActivities), [](const Activity& a) {
        return a.category == level_part && std::string_view(a.screen) == "Color_book";
    });
    if (colouringHere)
        PaintedPages::instance().readAhead({std::clamp(sub_count, 1, PaintedPages::kPages)});
    else
        PaintedPages::instance().readAhead({});

    registerListeners();
    return true;
}

void Sub_level_Screen::play_area()
{
    const Activity* a = findActivity(level_part, chosenItem);
    if (!a)
        return;
    if (a->variable)
        *a->variable = a->value;
    nav::toActivity(a->screen);
}

void Sub_level_Screen::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    if (inside(backButton, p)) {
        playEffect(asset::MoreButtonSound());
        nav::toCategoryMenu();
    }
    moreAppsTouched(p); // like every other more-apps button of the app, it opens the developer page
    for (int i = 1; i <= items; ++i) {
        Sprite* figure = itemFigures[i];
        if (!inside(figure, p) || itemChosen)
            continue;
        playEffect(asset::ArrowSound());
        itemChosen = true;
        chosenItem = i;
        figure->runAction(pulse(0.9f, sm));
        after(0.5f, "play_area", [this] { play_area(); });
    }
}

void Sub_level_Screen::backKeyReleased()
{
    stopEffectsAndTimers();
    nav::toCategoryMenu(nav::Fade{0.5});
}

} // namespace app
