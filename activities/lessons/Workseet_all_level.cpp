/*
 * Runs a paged picture quiz as a chain of timed steps. init builds the answers of all pages at
 * scale 0; then first_effect asks the question and shrinks them, and 0.4 s later second_Effect
 * shuffles the places and grows the answers of currentPage. turnPage enters the same chain again
 * at first_effect. rightFound links the touch handlers: answer counts it up to 2, touchEnded moves
 * it on to kSolved if the next arrow is lit, and turnPage sets it back to 0.
 */
#include "activities/lessons/Workseet_all_level.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "shell/HostBridge.h"

namespace app {

using namespace engine;

Workseet_all_level* Workseet_all_level::create() { return createScreen<Workseet_all_level>(); }
Scene* Workseet_all_level::createScene() { return createSceneWith<Workseet_all_level>(); }

bool Workseet_all_level::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    if (level_part == 3 || level_part == 5 || level_part == 7)
        bridge::showInterstitial();
    worksheet = selected_workseet;
    currentPage = 1;
    rightFound = 0;

    addBackground(asset::NavkarBackground());
    // Far outside the screen at scale 0 (the point is not scaled by the design factors).
    moreAppsButton = addSprite(asset::MoreAppsButton(), "moreAppsButton", {0, 0}, 0, 0, 1);
    moreAppsButton->setPosition(1200, 12000);
    questionPicture = addSprite(asset::WorksheetTitle(worksheet), "questionPicture", {545, 335}, sx, sy, 1);
    nextButton = addSprite(asset::NextButton(), "nextButton", {615, 88}, 0.9f * sm, 0.9f * sm, 1);
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", {465, 88}, 0.9f * sm, 0.9f * sm, 1);
    dim(prevButton);
    // 0.8 s is the sum of the two 0.4 s waits between a page turn and second_Effect, and 0.9
    // repeats the scale the arrows were built with.
    arrows = PageArrows(nextButton, prevButton,
                        {.first = 1, .last = pageCount(), .pressedScale = 0.6f, .restingScale = 0.9f, .lockSeconds = 0.8f});
    for (int k = 1; k <= 3; ++k) {
        marks[k] = addSprite(asset::WorksheetRightMarkFirst(), indexedName("marks", k), {490, 560}, sx, sy, 100);
        marks[k]->setVisible(false);
    }
    panelSlots[1] = {235, 520};
    panelSlots[2] = {855, 520};
    panelSlots[3] = {235, 160};
    panelSlots[4] = {855, 160};
    // Kept in design points: second_Effect multiplies them by sx and sy itself, because it calls
    // setPosition directly.
    answerSlots[1] = {236, 498};
    answerSlots[2] = {858, 487};
    answerSlots[3] = {230, 138};
    answerSlots[4] = {858, 138};
    for (int k = 1; k <= kPlaces; ++k)
        answerPanels[k] = addSprite(asset::WorksheetPanel(), indexedName("answerPanels", k), panelSlots[k], sm, sm, 1);
    // A worksheet outside the tables has an itemCount of 0 and gets no answers. The tag follows
    // the place within four: answer 6 is right (6 % 4 is 2), answer 7 is wrong.
    for (int j = 1; j <= itemCount() && j <= kMaxItem; ++j) {
        answerPictures[j] = addSprite(asset::WorksheetItem(worksheet, j), indexedName("answerPictures", j), {0, 0}, 0, 0, 1);
        answerPictures[j]->setTag(isRightAnswer(j) ? kRightTag : kWrongTag);
    }

    // No touch or key reaches any listener of the app until first_effect.
    EventDispatcher::instance().setEnabled(false);
    after(1.0f, "first_effect", [this] { first_effect(); });
    registerListeners();
    return true;
}

void Workseet_all_level::Rendome_number(int n, int /*k*/)
{
    randomPermutation(n, placeOrder.withSpare(), usedFlags4.withSpare(), duplicateCount, Random::instance());
}

void Workseet_all_level::first_effect()
{
    EventDispatcher::instance().setEnabled(true);
    sayQuestion();
    // Covers all pages, so the page just left needs no tracking. Answers found there go back from
    // kFound to kLit and can be found again on a later visit.
    for (int j = 1; j <= itemCount() && j <= kMaxItem; ++j) {
        Sprite* picture = answerPictures[j];
        picture->setOpacity(kLit);
        shrinkAwayNow(picture);
    }
    after(0.4f, "second_Effect", [this] { second_Effect(); });
}

void Workseet_all_level::second_Effect()
{
    placeOrder.fill(0);
    usedFlags4.fill(false);
    Rendome_number(kPlaces, 1);
    for (int m = 1; m <= kPlaces; ++m) {
        // Page 2 shows answers 5 to 8.
        const int j = pageFirst(currentPage) + m - 1;
        if (j > itemCount() || j > kMaxItem)
            break;
        // If placeOrder is 3, 1, 4, 2, the first answer of the page goes to slot 3 and the second
        // to slot 1.
        const Vec2 place = answerSlots[placeOrder[m]];
        answerPictures[j]->setPosition(place.x * sx, place.y * sy);
        answerPictures[j]->runAction(growIn(0.2 * m, sm));
    }
}

void Workseet_all_level::touch_point_true() { touchLock = false; }

void Workseet_all_level::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    if (const int step = arrows.pressed(*this, p))
        turnPage(step);
    if (inside(questionPicture, p) && !touchLock)
        sayQuestion();
    // Only the page on screen: the answers of the other pages wait at their last places at scale 0
    // and full opacity, and a zero-size box still holds its centre point.
    for (int j = pageFirst(currentPage); j <= pageLast(currentPage) && j <= kMaxItem; ++j) {
        Sprite* picture = answerPictures[j];
        if (inside(picture, p) && picture->opacity() == kLit && !touchLock && rightFound != kSolved)
            answer(picture);
    }
}

void Workseet_all_level::turnPage(int step)
{
    // Also silences a cheer still waiting from the old page, since cheer checks this count.
    rightFound = 0;
    for (Sprite* mark : marks)
        mark->setVisible(false);
    // The pulse of a solved page stops, whichever arrow is tapped.
    nextButton->stopAllActions();
    // The pulse may have stopped at any size between 0.6 and 0.9. Reset before arrows.turn, so
    // that nothing turn does to the button is undone here.
    nextButton->setScale(0.9f * sm);
    arrows.turn(*this, step, currentPage, "touch_point_true", [this] { touch_point_true(); });
    after(0.4f, "first_effect", [this] { first_effect(); });
}

void Workseet_all_level::answer(Sprite* picture)
{
    // The 0.8 s outlasts the 0.3 s cross, so the cross is hidden again before the next tap can
    // move it.
    lockTouches(0.8f, "touch_point_true", [this] { touch_point_true(); });
    if (picture->tag() == kRightTag) {
        picture->setOpacity(kFound);
        ++rightFound;
        playEffect(asset::RightShapeSound());
        if (rightFound == 2)
            after(0.5f, "cheer", [this] { cheer(); });
        // A page has two right answers and a found one fails the kLit test, so the index is 1 or 2
        // and marks[3] stays free for wrong answers.
        Sprite* mark = marks[rightFound];
        mark->setPosition(picture->position());
        mark->setTexture(asset::WorksheetRightMarkFirst());
        mark->setVisible(true); // until the page changes
        if (answerParticles)
            answerParticles->setName(""); // the field names the newest burst
        answerParticles = ParticleSystem::create(asset::CorrectShapeParticles(static_cast<int>(Random::instance().next32() % 9) + 1));
        answerParticles->setName("answerParticles");
        answerParticles->setPosition(picture->position());
        answerParticles->setDuration(0.3f);
        addChild(answerParticles, 1002);
    } else {
        playEffect(asset::WrongShapeSound());
        Sprite* mark = marks[3];
        mark->setPosition(picture->position());
        mark->setTexture(asset::WorksheetRightMarkSecond());
        mark->runAction(Sequence::create({Show::create(), DelayTime::create(0.3), Hide::create()}));
    }
}

void Workseet_all_level::sayQuestion()
{
    // A child who cannot read the question hears it; never from behind the exit popup.
    if (!isExitShow)
        playEffect(asset::WorksheetQuestionSound(worksheet));
}

void Workseet_all_level::cheer()
{
    // At least 2, not exactly 2: in the 0.5 s since the second find, touchEnded may have raised
    // the count to kSolved.
    if (!isExitShow && rightFound >= 2)
        playEffect(asset::CheerSound());
}

void Workseet_all_level::touchEnded(Vec2, const Touch&, TouchEvent&)
{
    // The last page dims the next arrow, so its page stays at two found and never pulses.
    if (rightFound == 2 && isLit(nextButton)) {
        // Leaving 2 makes this run once per solved page; otherwise each later touch would add
        // another endless pulse to the arrow.
        rightFound = kSolved;
        nextButton->runAction(RepeatForever::create(pulseBetween(0.6f * sm, 0.9f * sm)));
    }
}

} // namespace app
