/*
 * Builds the loading screen in one pass, then lets it run on timed actions alone. init() places
 * the pictures, starts separate animations for timer, dots and bar, and sets the timer whose
 * levelRedirect() moves on to the title. The bar measures no real work and does not trigger the
 * redirect; only their matching times tie them together, so change both or neither.
 */
#include "shell/StartScreen.h"

#include "app/AssetCatalog.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "app/Navigation.h"


namespace app {

using namespace engine;

StartScreen* StartScreen::create() { return createScreen<StartScreen>(); }
Scene* StartScreen::createScene() { return createSceneWith<StartScreen>(); }

bool StartScreen::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    registerKeyListener();  // the loading screen has no back-key action
    // Has to come before the sprites, which are built with sx and sy.
    computeDesignFactors();
    addViewScaler();

    // Every picture sits at z-order 0 and is stretched by sx across and sy up, except the dots.
    addBackground(asset::StartScreenBackground(), 0);
    timerSprite = addSprite(asset::StartScreenTimerFrame(5), "timerSprite", {519, 590}, sx, sy, 0);

    std::vector<std::string> frames;
    for (int d = 1; d <= 10; ++d)
        frames.push_back(asset::StartScreenTimerFrame(d));
    // Ten frames of 0.3 s make a 3 s turn, so not quite two turns fit before the screen leaves.
    timerSprite->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.0), Animate::create(Animation::create(std::move(frames), 0.3))})));

    loadingText = addSprite(asset::StartScreenLoadingText(), "loadingText", {512, 492}, sx, sy, 0);
    dotPositions[1] = {585, 485};
    dotPositions[2] = {595, 485};
    dotPositions[3] = {603, 485};
    for (int i = 1; i <= 3; ++i)
        dots[i] = addSprite(asset::StartScreenDot(), indexedName("dots", i), dotPositions[i], 0, 0, 0);
    iconSprite = addSprite(asset::StartScreenIcon(), "iconSprite", {512, 317}, sx, sy, 0);
    progressBack = addSprite(asset::StartScreenProgressBack(), "progressBack", {511, 73}, sx, sy, 0);

    progressBar = ProgressTimer::create(Sprite::create(asset::StartScreenProgressFront()));
    progressBar->setName("progressBar");
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setAnchorPoint({1, 0});  // the position names the lower-right corner
    progressBar->setBarChangeRate({1, 0});
    progressBar->setMidpoint({0, 1});
    progressBar->setPercentage(0);
    progressBar->setPosition(498, -2);
    // As a child of progressBack, the bar is placed in that sprite's own space and takes on its
    // sx, sy stretch.
    progressBack->addChild(progressBar, 3);

    // Each dot grows at i s and all three shrink together at 4.1 s, then the cycle starts over.
    for (int i = 1; i <= 3; ++i) {
        // Each sequence lasts i + 0.1 + (4 - i) = 4.1 s, which keeps the three loops in step: dot
        // 3 waits 3 s, grows, then waits 1 s. Every loop calls dotAction(), so it runs three times
        // a cycle, each time towards the same scale of 0.
        dots[i]->runAction(RepeatForever::create(Sequence::create({
            DelayTime::create(i),
            ScaleTo::create(0.1, 1.0f),
            DelayTime::create(4 - i),
            CallFunc::create([this] { dotAction(); }),
        })));
    }
    progressBar->runAction(Sequence::create({DelayTime::create(0.0), ProgressFromTo::create(5.7, progressBar->percentage(), 100)}));
    after(5.8f, "levelRedirect", [this] { levelRedirect(); });

    registerTouchListener();
    scheduleUpdate();
    return true;
}

void StartScreen::dotAction()
{
    // Slot 0 is never filled and stays null, so the loop starts at 1.
    for (int i = 1; i <= 3; ++i)
        dots[i]->runAction(ScaleTo::create(0.1, 0.0f));
}

void StartScreen::levelRedirect() { nav::toTitle(); }

} // namespace app
