/*
 * Builds nine line pictures with their speaker buttons and lets a tap start one recitation at a
 * time. The work passes along a chain of timers: touchBegan sets touchLock and currentLine,
 * touch_effect starts the sound and arms the unlock, and touch_point_true clears the lock. Holding
 * touchLock through the whole chain keeps currentLine unchanged until touch_effect has read it.
 */
#include "activities/navkar/navkar_learning.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"

namespace app {

using namespace engine;

// lineDelay copies kLines entries out of the asset table, so the two counts have to change
// together.
static_assert(navkar_learning::kLines == asset::kNavkarLines);

navkar_learning* navkar_learning::create() { return createScreen<navkar_learning>(); }
Scene* navkar_learning::createScene() { return createSceneWith<navkar_learning>(); }

namespace {
// Where each line's text and speaker button stand (design points): two columns, then line 9 below.
constexpr engine::Numbered<Vec2, navkar_learning::kLines> kLineAt{{
    {158, 490}, {158, 390}, {210, 290}, {190, 190}, {665, 490}, {708, 390}, {720, 290}, {720, 190}, {200, 73},
}};
constexpr engine::Numbered<Vec2, navkar_learning::kLines> kSpeakerAt{{
    {460, 490}, {460, 390}, {460, 290}, {460, 190}, {965, 490}, {965, 390}, {965, 290}, {965, 190}, {460, 73},
}};
} // namespace

bool navkar_learning::init()
{
    if (!Layer::init())
        return false;
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    writeRectads(false);

    addBackground(asset::NavkarBackground());
    addMoreAppsButton();
    mainPanelText = addSprite(asset::NavkarPanelTitle(), "mainPanelText", {528, 620}, sx, sy, 1);
    tapLineHint = addSprite(asset::NavkarTapHint(), "tapLineHint", {528, 551}, sx, sy, 1);
    for (int i = 1; i <= kLines; ++i) {
        const auto n = static_cast<std::size_t>(i);
        lineTexts[n] = addSprite(asset::NavkarLineText(i), indexedName("lineTexts", i), kLineAt[n], sx, sy, 1);
        soundButtons[n] = addSprite(asset::SoundButton(), indexedName("soundButtons", i), kSpeakerAt[n], sx, sy, 1);
    }

    registerListeners();
    return true;
}

void navkar_learning::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p); // a line under the same point starts too
    for (int i = 1; i <= kLines; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // touchLock is tested inside the loop because the first line hit sets it, which makes this
        // same pass skip the lines after it.
        if (!(inside(soundButtons[n], p) || inside(lineTexts[n], p)) || touchLock)
            continue;
        touchLock = true; // one line a touch, and none until this one's lock time has passed
        currentLine = i;
        playEffect(asset::MoreButtonSound());
        for (std::size_t j = 1; j <= kLines; ++j) {
            for (Sprite* s : {soundButtons[j], lineTexts[j]}) {
                s->stopAllActions();
                s->setScale(sx, sy);
            }
        }
        // 15 pulses of 0.4 s: 6 s, longer than any lock.
        for (Sprite* s : {soundButtons[n], lineTexts[n]})
            s->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.2, 0.9f * sx, 0.9f * sy), ScaleTo::create(0.2, sx, sy)}), 15));
        after(0.4f, "touch_effect", [this] { touch_effect(); });
    }
}

void navkar_learning::touch_effect()
{
    playEffect(asset::NavkarSound(currentLine));
    const float lock = currentLine >= 1 && currentLine <= kLines ? lineDelay[currentLine] : 0;
    after(lock, "touch_point_true", [this] { touch_point_true(); });
}

void navkar_learning::touch_point_true() { touchLock = false; }

} // namespace app
