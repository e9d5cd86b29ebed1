#include "activities/emblems/Lanchhan_match.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/core/Random.h"
#include "engine/scene/ParticleSystem.h"

namespace app {

using namespace engine;

static_assert(Lanchhan_match::kLevels * Lanchhan_match::kPerLevel == Lanchhan_match::kCount);

Lanchhan_match* Lanchhan_match::create() { return createScreen<Lanchhan_match>(); }
Scene* Lanchhan_match::createScene() { return createSceneWith<Lanchhan_match>(); }

namespace {
// The places of a level (design points): three Tirthankaras in each of two rows on the board, each
// with his box up and to his right, and the six row places for the emblems below the board.
constexpr Vec2 kGodAt[Lanchhan_match::kPerLevel + 1] = {
    {}, {212, 513}, {477, 513}, {744, 513}, {212, 285}, {477, 285}, {744, 285},
};
constexpr Vec2 kBoxAt[Lanchhan_match::kPerLevel + 1] = {
    {}, {324, 565}, {591, 565}, {860, 565}, {324, 320}, {591, 320}, {860, 320},
};
constexpr Vec2 kRowAt[Lanchhan_match::kPerLevel + 1] = {
    {}, {190, 95}, {320, 95}, {450, 95}, {580, 95}, {710, 95}, {840, 95},
};
} // namespace

bool Lanchhan_match::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    addBackground(asset::NavkarBackground());
    addMoreAppsButton(/*invisible=*/true);

    tirthankaraOrder.fill(0);
    usedFlags24.fill(false);
    Rendome_number1(kCount, 1);

    boardPanel = addSprite(asset::EmblemMatchPanel(), "boardPanel", {518, 326}, sm, sm, 1);
    nextButton = addSprite(asset::NextButton(), "nextButton", {979, 100}, 0.7f * sm, 0.7f * sm, 1);
    // "prev.png", the picture of the back buttons too.
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", {50, 100}, 0.7f * sm, 0.7f * sm, 1);
    arrows = PageArrows(nextButton, prevButton, {.first = 1, .last = kLevels});
    arrows.dimEnds(Lanchhan_count);

    for (int L = 1; L <= kLevels; ++L) {
        levelLayers[L] = addLayer(indexedName("levelLayers", L), 1);
        levelLayers[L]->setScale(0);
    }
    for (int k = 1; k <= kPerLevel; ++k) {
        godSlots[k] = {kGodAt[k].x * sx, kGodAt[k].y * sy};
        boxSlots[k] = {kBoxAt[k].x * sx, kBoxAt[k].y * sy};
        rowSlots[k] = {kRowAt[k].x * sx, kRowAt[k].y * sy};
    }
    // Picture i and emblem i show the same Tirthankara; box i and emblem i carry the same tag.
    for (int i = 1; i <= kCount; ++i) {
        Layer* level = levelLayers[levelOf(i)];
        const int k = placeOf(i);
        godPictures[i] = addSprite(asset::EmblemMatchGod(tirthankaraOrder[i]), indexedName("godPictures", i), kGodAt[k],
                                   0, 0, 1, level);
        boxes[i] = addSprite(asset::EmblemMatchBox(), indexedName("boxes", i), kBoxAt[k], 0, 0, 1, level);
        boxes[i]->setTag(10 * i);
        // Laid into the row when its level is shown.
        emblems[i] = addSprite(asset::EmblemMatchItem(tirthankaraOrder[i]), indexedName("emblems", i), {}, 0, 0, 1, level);
        emblems[i]->setTag(10 * i);
    }
    dragMarker = addSprite(asset::CloseButton(), "dragMarker", {518, 389}, 0.7f * sx, 0.7f * sy, -1);
    m_probe = DragProbe(dragMarker);

    after(1.0f, "first_effect", [this] { first_effect(); });
    registerListeners();
    return true;
}

void Lanchhan_match::Rendome_number1(int n, int)
{
    randomPermutation(n, tirthankaraOrder.withSpare(), usedFlags24.withSpare(), duplicateCount, Random::instance());
}

void Lanchhan_match::Rendome_number(int n, int)
{
    randomPermutation(n, rowOrder.withSpare(), usedFlags6.withSpare(), duplicateCount, Random::instance());
}

void Lanchhan_match::first_effect()
{
    rowOrder.fill(0);
    usedFlags6.fill(false);
    placed.fill(false); // every emblem of the level is laid back into the row
    Rendome_number(kPerLevel, 1);
    for (Layer* level : levelLayers)
        shrinkAwayNow(level);
    for (int i = 1; i <= kCount; ++i)
        for (Sprite* s : {godPictures[i], boxes[i], emblems[i]})
            shrinkAwayNow(s);
    after(0.4f, "second_Effect", [this] { second_Effect(); });
}

void Lanchhan_match::second_Effect()
{
    const int L = Lanchhan_count;
    if (!levelLayers.contains(L))
        return;
    levelLayers[L]->runAction(ScaleTo::create(0.2, sm));
    for (int k = 1; k <= kPerLevel; ++k) {
        const int i = indexOf(L, k);
        emblems[i]->setPosition(rowSlots[rowOrder[k]]);
        for (Sprite* s : {godPictures[i], boxes[i], emblems[i]})
            s->runAction(growIn(0.2 * k, sm));
    }
}

void Lanchhan_match::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p); // the touch goes on to the arrows and the emblems either way
    if (const int step = arrows.pressed(*this, p)) {
        arrows.turn(*this, step, Lanchhan_count, "touch_point_true", [this] { touch_point_true(); });
        after(0.4f, "first_effect", [this] { first_effect(); });
    }
    // Only the emblems of the level on screen: those of the others lie at the same row and box
    // places at scale 0, and a zero-size box still holds its centre point.
    if (!levelLayers.contains(Lanchhan_count))
        return;
    for (int k = 1; k <= kPerLevel && !touchLock; ++k) {
        const int i = indexOf(Lanchhan_count, k);
        // A child who cannot read the names hears whose picture it is.
        if (inside(godPictures[i], p) && godPictures[i]->scaleX() > 0)
            playEffect(asset::GodNameSound(tirthankaraOrder[i]));
        if (!inside(emblems[i], p))
            continue;
        playEffect(asset::PickShapeSound());
        playEffect(asset::EmblemNameSound(tirthankaraOrder[i]));
        touchLock = true;
        pickedIndex = i;
        pickedPlace = k;
        m_probe.pick();
    }
}

void Lanchhan_match::touchMoved(Vec2 p, const Touch&, TouchEvent&)
{
    if (pickedIndex <= 0)
        return;
    Sprite* emblem = emblems[pickedIndex];
    emblem->setPosition(p);
    emblem->setLocalZOrder(1000);
    m_probe.follow(p);
}

void Lanchhan_match::touchEnded(Vec2, const Touch&, TouchEvent&)
{
    if (pickedIndex <= 0)
        return;
    const int i = pickedIndex;
    Sprite* emblem = emblems[i];
    emblem->setLocalZOrder(1);
    pickedIndex = 0;
    after(0.4f, "touch_point_true", [this] { touch_point_true(); });
    // A pick let go without moving is no drop: the probe still lies where the last drag left it.
    if (!m_probe.isDrop())
        return;
    if (m_probe.over(boxes[i])) { // its own box: the one with the emblem's tag
        emblem->runAction(MoveTo::create(0.2, boxSlots[pickedPlace]));
        after(0.2f, "partical_setup", [this] { partical_setup(); });
        playEffect(asset::RightShapeSound());
        placed[i] = true;
        if (levelDone())
            after(0.6f, "cheer", [this] { cheer(); });
        return;
    }
    placed[i] = false; // a placed emblem picked up again and let go elsewhere is back in the row
    emblem->runAction(Spawn::create({MoveTo::create(0.2, rowSlots[rowOrder[pickedPlace]]), ScaleTo::create(0.2, sx, sy)}));
    // Over another box it says so; a drop away from every box goes back silently. The boxes of the
    // hidden levels are points at the same box places.
    if (m_probe.overAny(boxes))
        playEffect(asset::WrongShapeSound());
}

void Lanchhan_match::partical_setup()
{
    auto* burst = ParticleSystem::create(asset::FruitParticles());
    burst->setPosition(boxSlots[pickedPlace]);
    burst->setDuration(0.3f);
    addChild(burst, 1000);
}

void Lanchhan_match::touch_point_true() { touchLock = false; }

bool Lanchhan_match::levelDone() const
{
    for (int k = 1; k <= kPerLevel; ++k)
        if (!placed[indexOf(Lanchhan_count, k)])
            return false;
    return levelLayers.contains(Lanchhan_count);
}

void Lanchhan_match::cheer()
{
    if (!isExitShow)
        playEffect(asset::CheerSound());
}

} // namespace app
