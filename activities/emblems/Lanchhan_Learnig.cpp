#include "activities/emblems/Lanchhan_Learnig.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Interval.h"

namespace app {

using namespace engine;

static_assert(Lanchhan_Learnig::kPages * Lanchhan_Learnig::kPerPage == Lanchhan_Learnig::kPairs);

Lanchhan_Learnig* Lanchhan_Learnig::create() { return createScreen<Lanchhan_Learnig>(); }
Scene* Lanchhan_Learnig::createScene() { return createSceneWith<Lanchhan_Learnig>(); }

namespace {
// The four places of a page (design points): each Tirthankara with his emblem to his right, two
// pairs on the yellow panel above and two on the blue one below.
constexpr Vec2 kGodAt[Lanchhan_Learnig::kPerPage + 1] = {{}, {238, 476}, {674, 476}, {238, 170}, {674, 170}};
constexpr Vec2 kAnimalAt[Lanchhan_Learnig::kPerPage + 1] = {{}, {405, 490}, {846, 490}, {405, 175}, {846, 175}};
} // namespace

bool Lanchhan_Learnig::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    currentPage = 1;

    addBackground(asset::NavkarBackground());
    addMoreAppsButton(/*invisible=*/true);
    titlePicture = addSprite(asset::EmblemLearningTitle(), "titlePicture", {508, 644}, sx, sy, 1);
    bluePanel = addSprite(asset::EmblemBluePanel(), "bluePanel", {518, 165}, sm, sm, 1);
    yellowPanel = addSprite(asset::EmblemYellowPanel(), "yellowPanel", {518, 470}, sm, sm, 1);
    nextButton = addSprite(asset::NextButton(), "nextButton", {980, 316}, 0.7f * sm, 0.7f * sm, 1);
    // "prev.png", the picture of the back buttons too.
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", {50, 316}, 0.7f * sm, 0.7f * sm, 1);
    arrows = PageArrows(nextButton, prevButton, {.first = 1, .last = kPages});
    arrows.dimEnds(currentPage);

    for (int p = 1; p <= kPages; ++p) {
        pageLayers[p] = addLayer(indexedName("pageLayers", p), 1);
        pageLayers[p]->setScale(0);
    }
    for (int k = 1; k <= kPerPage; ++k) {
        godSlots[k] = {kGodAt[k].x * sx, kGodAt[k].y * sy};
        animalSlots[k] = {kAnimalAt[k].x * sx, kAnimalAt[k].y * sy};
    }
    for (int i = 1; i <= kPairs; ++i) {
        Layer* page = pageLayers[pageOf(i)];
        const int k = placeOf(i);
        godPictures[i] = addSprite(asset::EmblemLearningGod(i), indexedName("godPictures", i), kGodAt[k], 0, 0, 1, page);
        animalPictures[i] = addSprite(asset::EmblemAnimal(i), indexedName("animalPictures", i), kAnimalAt[k], 0, 0, 1, page);
    }

    // Nothing of the pages shows until then.
    after(1.0f, "first_effect", [this] { first_effect(); });
    registerListeners();
    return true;
}

void Lanchhan_Learnig::first_effect()
{
    for (Layer* page : pageLayers)
        shrinkAwayNow(page);
    for (int i = 1; i <= kPairs; ++i) {
        shrinkAwayNow(godPictures[i]);
        shrinkAwayNow(animalPictures[i]);
    }
    after(0.4f, "second_Effect", [this] { second_Effect(); });
}

void Lanchhan_Learnig::second_Effect()
{
    if (!pageLayers.contains(currentPage))
        return;
    pageLayers[currentPage]->runAction(ScaleTo::create(0.2, sm));
    for (int k = 1; k <= kPerPage; ++k) {
        const int i = kPerPage * (currentPage - 1) + k;
        godPictures[i]->runAction(growIn(0.2 * k, sm));
        animalPictures[i]->runAction(growIn(0.2 * k, sm));
    }
}

void Lanchhan_Learnig::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p); // the touch goes on to the arrows either way
    if (const int step = arrows.pressed(*this, p)) {
        arrows.turn(*this, step, currentPage, "touch_point_true", [this] { touch_point_true(); });
        after(0.4f, "first_effect", [this] { first_effect(); });
    }
    // The names are said for a child who cannot read them: only the pairs of the page on screen,
    // once they have grown in (the others lie at the same places at scale 0).
    for (int k = 1; k <= kPerPage && !touchLock; ++k) {
        const int i = kPerPage * (currentPage - 1) + k;
        if (inside(godPictures[i], p) && godPictures[i]->scaleX() > 0)
            playEffect(asset::GodNameSound(i));
        else if (inside(animalPictures[i], p) && animalPictures[i]->scaleX() > 0)
            playEffect(asset::EmblemNameSound(i));
    }
}

void Lanchhan_Learnig::touch_point_true() { touchLock = false; }

} // namespace app
