/*
 * Stacks sixteen pairs of pictures at the same two spots and shows one pair by scale alone.
 * placeIndex selects the pair; an arrow press passes it to PageArrows and then schedules
 * first_effect, which shrinks every picture, and second_Effect, which grows the selected pair. The
 * opening runs through the same two steps, so a page has one way of appearing.
 */
#include "activities/worship/Tirth_page.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"

namespace app {

using namespace engine;

// The loops below ask the catalog for pictures 1..kPlaces, so both counts must agree.
static_assert(Tirth_page::kPlaces == asset::kGalleryCount);

Tirth_page* Tirth_page::create() { return createScreen<Tirth_page>(); }
Scene* Tirth_page::createScene() { return createSceneWith<Tirth_page>(); }

namespace {
constexpr Vec2 kNextAt{950, 70};
constexpr Vec2 kPrevAt{660, 70};
// Every place's pair stands at the same two places; only the shown one is ever full size.
constexpr Vec2 kMurtiAt{820, 395};
constexpr Vec2 kPhotoAt{330, 310};
constexpr float kFirstEffectDelay = 1.0f;
constexpr float kSecondEffectDelay = 0.4f;
constexpr float kTurnDelay = 0.4f;
constexpr double kGrowDelay = 0.2;
} // namespace

bool Tirth_page::init()
{
    if (!Layer::init())
        return false;
    computeDesignFactors();
    addBackOverlay();
    writeRectads(false);
    addViewScaler();
    whichLevel = 1; // the exit popup's yes leads back to the category menu
    placeIndex = 1;

    addBackground(asset::NavkarBackground());
    addMoreAppsButton();
    nextButton = addSprite(asset::NextButton(), "nextButton", kNextAt, 0.9f * sm, 0.9f * sm, 1);
    // "prev.png", the same arrow as the back buttons.
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", kPrevAt, 0.9f * sm, 0.9f * sm, 1);
    arrows = PageArrows(nextButton, prevButton,
                        {.first = 1, .last = kPlaces, .pressedScale = 0.8f, .restingScale = 0.9f, .lockSeconds = 0.8f});
    light(nextButton);
    arrows.dimEnds(placeIndex);
    for (int i = 1; i <= kPlaces; ++i) {
        // Pictures start at scale 0, so the page stays empty until second_Effect runs, about 1.0 +
        // 0.4 = 1.4 s after the build.
        murtiSprites[i] = addSprite(asset::GalleryIdol(i), indexedName("murtiSprites", i), kMurtiAt, 0, 0, 1);
        photoSprites[i] = addSprite(asset::GalleryPhoto(i), indexedName("photoSprites", i), kPhotoAt, 0, 0, 1);
    }
    after(kFirstEffectDelay, "first_effect", [this] { first_effect(); });

    registerListeners();
    return true;
}

void Tirth_page::first_effect()
{
    // Shrinking all the pairs means this step need not know which page was shown before.
    for (int i = 1; i <= kPlaces; ++i) {
        shrinkAwayNow(murtiSprites[i]);
        shrinkAwayNow(photoSprites[i]);
    }
    after(kSecondEffectDelay, "second_Effect", [this] { second_Effect(); });
}

void Tirth_page::second_Effect()
{
    murtiSprites[placeIndex]->runAction(growIn(kGrowDelay, sm));
    photoSprites[placeIndex]->runAction(growIn(kGrowDelay, sm));
}

void Tirth_page::touch_point_true() { touchLock = false; }

void Tirth_page::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    // A step of 0 means no arrow was hit. After a hit, second_Effect follows 0.4 + 0.4 = 0.8 s
    // later, the same time as the lockSeconds given to the arrows.
    if (const int step = arrows.pressed(*this, p)) {
        arrows.turn(*this, step, placeIndex, "touch_point_true", [this] { touch_point_true(); });
        after(kTurnDelay, "first_effect", [this] { first_effect(); });
    }
    // The place's name and whose idol it shows, said for a child who cannot read the plaques.
    if (touchLock)
        return;
    // The scale test keeps a picture silent while it is shrunk to nothing, as it is just after the
    // build. Where both boxes hold the point, the photo wins.
    if (inside(photoSprites[placeIndex], p) && photoSprites[placeIndex]->scaleX() > 0)
        playEffect(asset::GalleryPlaceSound(placeIndex));
    else if (inside(murtiSprites[placeIndex], p) && murtiSprites[placeIndex]->scaleX() > 0)
        playEffect(asset::GalleryIdolSound(placeIndex));
}

} // namespace app
