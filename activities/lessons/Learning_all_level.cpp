#include "activities/lessons/Learning_all_level.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"

namespace app {

using namespace engine;

Learning_all_level* Learning_all_level::create() { return createScreen<Learning_all_level>(); }
Scene* Learning_all_level::createScene() { return createSceneWith<Learning_all_level>(); }

int Learning_all_level::slotOf(int L, int j)
{
    const int first = entry(lessonFirstItem, L);
    const int last = entry(lessonLastItem, L);
    const int m = (j - first) % kItemsPerPage;
    const int pageStart = j - m;
    // The second of a last page of two stands beside the first, not below it.
    if (m == 1 && last - pageStart == 1)
        return 3;
    return m + 1;
}

bool Learning_all_level::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    lesson = Selected_learnig;
    currentPage = 1;

    addBackground(asset::NavkarBackground());
    // Left of the screen at scale 0: its one-point box is out of every finger's reach.
    moreAppsButton = addSprite(asset::MoreAppsButton(), "moreAppsButton", {-1968, 580}, 0, 0, 1);
    mainSentence = addSprite(asset::LessonTitle(lesson), "mainSentence", {545, 400}, sx, sy, 1);
    tapForSound = addSprite(asset::TapForSound(), "tapForSound", {545, 235}, sx, sy, 1);
    bluePanel = addSprite(asset::LessonBluePanel(), "bluePanel", {855, 312}, sm, sm, 1);
    yellowPanel = addSprite(asset::LessonYellowPanel(), "yellowPanel", {230, 312}, sm, sm, 1);
    subSentenceLeft = addSprite(asset::LessonSubTitleFirst(lesson), "subSentenceLeft", {260, 620}, sx, sy, 1);
    subSentenceRight = addSprite(asset::LessonSubTitleSecond(lesson), "subSentenceRight", {846, 620}, sx, sy, 1);
    nextButton = addSprite(asset::LessonNextButton(), "nextButton", {540, 105}, 0.9f * sm, 0.9f * sm, 1);
    prevButton = addSprite(asset::LessonPrevButton(), "prevButton", {540, 565}, 0.9f * sm, 0.9f * sm, 1);
    dim(prevButton);
    arrows = PageArrows(nextButton, prevButton,
                        {.first = 1, .last = pageCount(), .pressedScale = 0.6f, .restingScale = 0.9f, .lockSeconds = 0.8f});

    itemSlots[1] = {226, 463}; // upper left
    itemSlots[2] = {234, 200}; // lower left
    itemSlots[3] = {860, 463}; // upper right
    itemSlots[4] = {860, 180}; // lower right
    const int fileLesson = itemFileLesson(lesson);
    for (int j = firstItem(); hasItem(j); ++j) {
        itemPictures[j] = addSprite(asset::LessonItemPicture(fileLesson, j), indexedName("itemPictures", j),
                                    itemSlots[slotOf(lesson, j)], 0, 0, 1);
    }

    after(1.0f, "first_effect", [this] { first_effect(); });
    registerListeners();
    return true;
}

void Learning_all_level::first_effect()
{
    for (int j = firstItem(); hasItem(j); ++j) {
        shrinkAwayNow(itemPictures[j]);
    }
    after(0.4f, "second_Effect", [this] { second_Effect(); });
}

void Learning_all_level::second_Effect()
{
    for (int j = pageFirst(currentPage); j <= pageLast(currentPage) && hasItem(j); ++j)
        itemPictures[j]->runAction(growIn(0.2 * (j - pageFirst(currentPage)), sm));
}

void Learning_all_level::touch_point_true() { touchLock = false; }

void Learning_all_level::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    if (const int step = arrows.pressed(*this, p)) {
        arrows.turn(*this, step, currentPage, "touch_point_true", [this] { touch_point_true(); });
        after(0.4f, "first_effect", [this] { first_effect(); });
    }
    // The sentence panel reads itself aloud for a child who cannot read yet.
    if (inside(mainSentence, p) && !touchLock) {
        lockTouches(0.8f, "touch_point_true", [this] { touch_point_true(); });
        playEffect(asset::LessonTitleSound(lesson));
    }
    // Only the page on screen: the items of the other pages wait at the same places at scale 0, and
    // a zero-size box still holds its centre point.
    for (int j = pageFirst(currentPage); j <= pageLast(currentPage) && hasItem(j); ++j) {
        if (!inside(itemPictures[j], p) || touchLock)
            continue;
        lockTouches(0.8f, "touch_point_true", [this] { touch_point_true(); });
        itemPictures[j]->runAction(pulse(0.9f, sm));
        // Not stopped by the next item's sound: sentences may overlap once the lock has passed.
        playEffect(asset::LessonItemSound(itemFileLesson(lesson), j));
    }
}

} // namespace app
