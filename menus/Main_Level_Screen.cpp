/*
 * Shows the categories as pages of two cards and opens the one that is touched. Page p holds
 * category 2p - 1 on the left and 2p on the right, and pageOfCategory goes the other way, so the
 * screen reopens where the last choice was made. The moves run on timers: First_effect slides
 * arrows and cards in, texture_change swaps the labels while the cards are out of sight, and
 * playaera leaves once a chosen card has reached the middle. touchLock keeps a second page turn or
 * card choice from starting meanwhile.
 */
#include "menus/Main_Level_Screen.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Navigation.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "shell/HostBridge.h"

namespace app {

using namespace engine;

Main_Level_Screen* Main_Level_Screen::create() { return createScreen<Main_Level_Screen>(); }
Scene* Main_Level_Screen::createScene() { return createSceneWith<Main_Level_Screen>(); }

// The division rounds down, so 7 and 8 both give page 4. A number outside 1 to 10 gives 0, which
// init reads as no earlier choice.
int Main_Level_Screen::pageOfCategory(int category) { return category >= 1 && category <= 10 ? (category + 1) / 2 : 0; }

bool Main_Level_Screen::init()
{
    if (!Layer::init())
        return false;
    addViewScaler();
    writeRectads(false);
    computeDesignFactors();
    page = 1;
    bridge::cacheInterstitial();
    bridge::sendAdmobInterstitial();
    isFromMainScreen = true;

    // Arrows and cards start off screen; First_effect brings them in.
    addBackground(asset::TitleBackground());
    nextButton = addSprite(asset::MenuNextButton(), "nextButton", {573, -307}, sx, sy, 1);
    prevButton = addSprite(asset::MenuPrevButton(), "prevButton", {398, -307}, sx, sy, 1);
    dim(prevButton);
    homeButton = addSprite(asset::SettingsButton(), "homeButton", {50, 580}, 0.9f * sx, 0.9f * sy, 1);
    addMoreAppsButton();
    leftCard = addSprite(asset::MenuGirlPage1(), "leftCard", {-546, 316}, sx, sy, 1);
    rightCard = addSprite(asset::MenuGirlPage2(), "rightCard", {1680, 345}, sx, sy, 1);

    // Back on the page of the category chosen last.
    if (const int shown = pageOfCategory(level_part)) {
        // The labels below are still made with page 1's pictures; texture_change puts in this
        // page's own before the cards slide in.
        page = shown;
        // The arrows start as on page 1, next lit and previous dimmed, so only the differences are
        // set here.
        if (page > 1)
            light(prevButton);
        if (page == kPages)
            dim(nextButton);
    }

    // Inside their cards: not moved by the design factors, scale 1.
    leftText = Sprite::create(asset::MenuPage1Label(1));
    leftText->setName("leftText");
    leftText->setPosition(298, 325);
    leftCard->addChild(leftText, 1);
    rightText = Sprite::create(asset::MenuPage2Label(1));
    rightText->setName("rightText");
    rightText->setPosition(94, 372);
    rightCard->addChild(rightText, 1);

    after(1.0f, "First_effect", [this] { First_effect(); });
    registerListeners();
    return true;
}

// Runs for the opening and again after each page turn. The move of length 0 puts a node at its
// starting point at once; it waits there for 0.5 s and then slides in for 0.5 s. Points are given
// in design units and scaled inside slideIn.
void Main_Level_Screen::First_effect()
{
    auto slideIn = [this](Node* node, Vec2 from, Vec2 to) {
        node->runAction(Sequence::create({MoveTo::create(0, {from.x * sx, from.y * sy}), DelayTime::create(0.5),
                                          MoveTo::create(0.5, {to.x * sx, to.y * sy})}));
    };
    slideIn(nextButton, {573, -107}, {573, 107});
    slideIn(prevButton, {398, -107}, {398, 107});
    slideIn(leftCard, {-346, 316}, {246, 316});
    if (page < kPages)
        slideIn(rightCard, {1680, 345}, {680, 345});
    else
        rightCard->runAction(MoveTo::create(0, {1680 * sx, 345 * sy})); // page 5 has one card
    // While the cards are still off screen.
    after(0.5f, "texture_change", [this] { texture_change(); });
}

void Main_Level_Screen::texture_change()
{
    leftText->setTexture(asset::MenuPage1Label(page));
    // The last page has no second label to load, so the right card keeps its old one while it
    // waits out of view.
    if (page <= 4)
        rightText->setTexture(asset::MenuPage2Label(page));
}

void Main_Level_Screen::touch_True() { touchLock = false; }

void Main_Level_Screen::playaera()
{
    // Category 6, the right card of page 3, has a gallery of its own; the others go to the
    // chooser.
    if (level_part == 6)
        nav::toPilgrimageGallery();
    else
        nav::toChooser();
}

void Main_Level_Screen::home_page() { nav::toTitle(); }

void Main_Level_Screen::showVideoAd() { bridge::showInterstitial(); }

void Main_Level_Screen::turnPage(Sprite* arrow, int step)
{
    lockTouches(0.8f, "touch_True", [this] { touch_True(); });
    // No range check is needed here: touchBegan calls this only for a lit arrow, and the arrows
    // are dimmed on the first and last page.
    page += step;
    playEffect(asset::ButtonSound());
    arrow->runAction(pulse(0.9f, sm));
    if (step > 0) {
        // Having stepped forward there is now a page behind, so the previous arrow is lit whatever
        // it was before; the other branch mirrors this.
        light(prevButton);
        if (page == kPages)
            dim(nextButton);
    } else {
        light(nextButton);
        if (page == 1)
            dim(prevButton);
    }
    // Counted from the touch, the cards jump out at 0.1 s, the labels change at about 0.6 s and
    // the new cards stand at about 1.1 s.
    after(0.1f, "First_effect", [this] { First_effect(); });
}

void Main_Level_Screen::chooseCard(bool left)
{
    playEffect(asset::ArrowSound());
    touchLock = true; // until the scene changes
    // These positions already carry sx and sy, so they are used below without scaling them again.
    const Vec2 l = leftCard->position(), r = rightCard->position();
    const Vec2 next = nextButton->position(), prev = prevButton->position();
    if (left) {
        // On page 3 the left card gives 5 and the right one 6. level_part outlives this screen:
        // playaera reads it to pick the next one, and init to find the page again.
        level_part = 2 * page - 1;
        leftCard->runAction(MoveTo::create(0.5, {512 * sx, l.y}));
        nextButton->runAction(MoveTo::create(0.5, {next.x + 1000, next.y}));
        prevButton->runAction(MoveTo::create(0.5, {prev.x + 1000, prev.y}));
        rightCard->runAction(MoveTo::create(0.5, {r.x + 1000, r.y}));
    } else {
        level_part = 2 * page;
        rightCard->runAction(MoveTo::create(0.5, {512 * sx, l.y}));
        nextButton->runAction(MoveTo::create(0.5, {next.x - 1000, next.y}));
        prevButton->runAction(MoveTo::create(0.5, {prev.x - 1000, prev.y}));
        leftCard->runAction(MoveTo::create(0.5, {r.x - 1000, r.y}));
    }
    // The moves take 0.5 s, so the chosen card rests in the middle for about 0.4 s before the
    // scene changes.
    after(0.9f, "playaera", [this] { playaera(); });
}

void Main_Level_Screen::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    // An arrow must be lit as well as touched, which is what keeps page within its range.
    if (inside(nextButton, p) && !touchLock && isLit(nextButton)) {
        turnPage(nextButton, +1);
    } else if (inside(prevButton, p) && !touchLock && isLit(prevButton)) {
        turnPage(prevButton, -1);
    } else if (inside(moreAppsButton, p)) {
        playEffect(asset::MoreButtonSound());
        moreAppsButton->runAction(moreAppsPulse());
        bridge::openPersonalDeveloperPage();
    } else if (inside(leftCard, p) && !touchLock) {
        chooseCard(true);
    } else if (inside(rightCard, p) && !touchLock && page < kPages) {
        // Page 5 has no right card: it waits off screen.
        chooseCard(false);
    }
    // The home button also answers a touch that chose a card: whichever timer fires first wins.
    if (inside(homeButton, p)) {
        playEffect(asset::MoreButtonSound());
        touchLock = true;
        homeButton->runAction(Sequence::create({ScaleTo::create(0.2, 0.8f * sm), ScaleTo::create(0.2, 0.9f * sm)}));
        // The two scalings take 0.4 s together, so the button is back at its size before the
        // screen is left.
        after(0.5f, "home_page", [this] { home_page(); });
    }
}

void Main_Level_Screen::backKeyReleased()
{
    // The back key does not ask for touchLock, so it can leave while a chosen card is still
    // moving; effects and timers are stopped before the title is opened.
    stopEffectsAndTimers();
    nav::toTitle(nav::Fade{0.5});
}

} // namespace app
