// The colouring book. Sections, in order:
//   1. Layout constants and band; init (the page, palette, tools, brush sizes, zoom).
//   2. Touches: began, the button chain, moved, ended.
//   3. Painting: dot scale and the stroke (clipped to the page, stamped into the page's texture).
//   4. Buttons: palette, pages, eraser, colour, fill, tool and finger signs, brush size, leaving,
//      zoom choosing, the whole page, clearing, swatches, the zoom anchor.
#include "activities/colouring/Color_book.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Overlays.h"
#include "app/TouchArea.h"
#include "app/PaintedPages.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/HostBridge.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace engine;

namespace {

// Layout (design points).
constexpr Vec2 kPanelAt{351, 337};
constexpr Vec2 kPageAt{360, 340};
constexpr Vec2 kHomeAt{755, 585};
constexpr Vec2 kSavePictureAt{845, 585};
constexpr Vec2 kUndoAt{755, 495};
constexpr Vec2 kBringBackAt{845, 495};
constexpr Vec2 kFrameAt{755, 405};
constexpr Vec2 kWholePageAt{845, 405};
constexpr Vec2 kBrushPlusAt{755, 315};
constexpr Vec2 kBrushMinusAt{845, 315};
constexpr Vec2 kEraserAt{755, 180};
constexpr Vec2 kFillAt{845, 180};
// The tool's picture at the finger stands up and to the left of it, where a finger does not hide it.
constexpr Vec2 kFingerToolOffset{-40, 40};
constexpr float kFingerToolScale = 0.55f;
constexpr float kFingerMarkerWider = 1.3f;
constexpr Vec2 kPaletteDownAt{990, 45};
constexpr Vec2 kPaletteUpAt{990, 615};
constexpr Vec2 kNextAt{870, 70};
constexpr Vec2 kPrevAt{760, 70};
constexpr float kColumnX = 1005;   // the swatch column
constexpr float kSelectedX = 975;  // a selected swatch stands 30 points left of it
constexpr float kPaletteStride = 768;
constexpr float kPanelScale = 1.2f;

// Where the magnified page goes, by the band of each zoom ratio; a ratio between two bands belongs
// to the lower one, so every frame position has a target.
constexpr float kColumnBandStarts[] = {0.29f, 0.60f};  // bands: [0, 0.28], [0.29, 0.59], [0.60, 0.76]
constexpr float kRowBandStarts[] = {0.26f, 0.53f};     // bands: [0, 0.25], [0.26, 0.52], [0.53, 0.76]
constexpr Vec2 kZoomTargets[3][3] = {
    {{610, 570}, {580, 300}, {560, 190}},
    {{420, 570}, {360, 340}, {370, 180}},
    {{90, 570}, {90, 340}, {90, 210}},
};

int band(double ratio, const float (&starts)[2])
{
    if (ratio < static_cast<double>(starts[0]))
        return 0;
    return ratio < static_cast<double>(starts[1]) ? 1 : 2;
}

} // namespace

Color_book* Color_book::create() { return createScreen<Color_book>(); }
Scene* Color_book::createScene() { return createSceneWith<Color_book>(); }

bool Color_book::init()
{
    if (!Layer::init())
        return false;
    computeDesignFactors();
    writeRectads(false);
    lastSwatch = newSwatch = colourIndex = 1;

    panelSprite = addSprite(asset::ColouringPanel(), "panelSprite", kPanelAt, 1, 1, 100);
    sub_count = std::clamp(sub_count, 1, kPages);
    shownPage = sub_count;
    pageSprite = addSprite(asset::ColouringPage(sub_count), "pageSprite", kPageAt, sm, sm, 101);
    addViewScaler();
    addBackground(asset::ColouringBackground(), 102);
    panelSprite->setScale(kPanelScale * sm);
    // Under the buttons, over the board.
    for (int i = 1; i <= 2; ++i)
        toolRings[i] = addSprite(asset::ToolChosen(), indexedName("toolRings", i), kBrushPlusAt, sm, sm, 102);
    frameMin = {195, 170};
    frameMax = {525, 505};
    brushScale = kSmallestBrush;

    homeButton = addSprite(asset::HomeButton(), "homeButton", kHomeAt, sm, sm, 102);
    savePictureButton = addSprite(asset::SavePictureButton(), "savePictureButton", kSavePictureAt, sm, sm, 102);
    addMoreAppsButton(true);
    undoButton = addSprite(asset::UndoButton(), "undoButton", kUndoAt, sm, sm, 102);
    dim(undoButton);
    bringBackButton = addSprite(asset::BringBackButton(), "bringBackButton", kBringBackAt, sm, sm, 102);
    bringBackButton->setVisible(false);
    frameButton = addSprite(asset::ZoomOutButton(), "frameButton", kFrameAt, sm, sm, 102);
    wholePageButton = addSprite(asset::ZoomInButton(), "wholePageButton", kWholePageAt, sm, sm, 102);
    dim(wholePageButton);
    brushMinusButton = addSprite(asset::BrushSmallerButton(), "brushMinusButton", kBrushMinusAt, sm, sm, 102);
    dim(brushMinusButton);
    brushPlusButton = addSprite(asset::BrushLargerButton(), "brushPlusButton", kBrushPlusAt, sm, sm, 102);
    eraserButton = addSprite(asset::EraserButton(), "eraserButton", kEraserAt, sm, sm, 102);
    fillButton = addSprite(asset::FillButton(), "fillButton", kFillAt, sm, sm, 102);

    paletteStrip = addLayer("paletteStrip", 102);
    for (int i = 1; i <= kPalettePages; ++i) {
        palettePages[i] = addLayer(indexedName("palettePages", i), 1, paletteStrip);
        palettePages[i]->setPosition(0, static_cast<float>(1 - i) * kPaletteStride);
    }
    for (int j = 1; j <= kSlots; ++j)
        slotPositions[j] = {kColumnX, 605.0f - 55.0f * static_cast<float>(j)};
    for (int k = 1; k <= kColours; ++k) {
        const int page = (k + kSlots - 1) / kSlots;
        swatches[k] = addSprite(asset::PaletteColour(k), indexedName("swatches", k), slotPositions[k - kSlots * (page - 1)],
                                sm, sm, 1, palettePages[page]);
        swatches[k]->setOpacity(254);
        if (page == 1)
            light(swatches[k]);
        else
            swatches[k]->setScale(0);
    }
    paletteDownButton = addSprite(asset::PaletteDownButton(), "paletteDownButton", kPaletteDownAt, sm, sm, 102);
    paletteUpButton = addSprite(asset::PaletteUpButton(), "paletteUpButton", kPaletteUpAt, sm, sm, 102);
    dim(paletteUpButton);
    paletteArrows = PageArrows(paletteDownButton, paletteUpButton,
                               {0, kPalettePages - 1, 0.95f, 1.0f, 0.8f});

    zoomFrame = addSprite(asset::PaletteSelection(), "zoomFrame", kPageAt, sm, sm, 101);
    zoomFrame->setVisible(false);

    brushMarker = Sprite::create(asset::BrushCircle());
    brushMarker->setName("brushMarker");
    brushMarker->setScale(sm * brushScale);
    brushMarker->setColor(palette[1]);
    // It only holds the brush; drawn, it would peek out under the frame art's corner while the view
    // scaler leaves a band for a banner at the bottom.
    brushMarker->setVisible(false);
    addChild(brushMarker, -1000);

    // The colouring, behind the line art, over the whole page, pixel for pixel with the art: at the
    // output's resolution when the art comes at twice the size, and the fill finds its lines at the
    // paint's own pixels.
    const Texture* lineArt = pageSprite->texture();
    const int artWide = lineArt ? lineArt->width() : static_cast<int>(pageSprite->contentSize().width);
    const int artHigh = lineArt ? lineArt->height() : static_cast<int>(pageSprite->contentSize().height);
    paintLayer = RenderTexture::create(std::max(1, artWide), std::max(1, artHigh),
                                       lineArt ? lineArt->pixelsPerPoint() : Vec2{1, 1});
    const Size art = paintLayer->contentSize();
    paintLayer->setName("paintLayer");
    paintLayer->setPosition(art.width / 2, art.height / 2);
    pageSprite->addChild(paintLayer, -1);
    // The page as the child left it.
    {
        Image& canvas = paintLayer->texture()->mutableImage();
        if (const Image* kept = PaintedPages::instance().find(shownPage, canvas.width, canvas.height)) {
            canvas.pixels = kept->pixels;
            light(undoButton);
        }
    }
    brushMarker->setBlendFunc(kPaintBlend);

    nextButton = addSprite(asset::NextButton(), "nextButton", kNextAt, sm, sm, 102);
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", kPrevAt, sm, sm, 102);
    pageArrows = PageArrows(nextButton, prevButton, {1, kPages, 0.9f, 1.0f, 0.8f});
    pageArrows.dimEnds(sub_count);

    swatches[1]->setPosition(kSelectedX * sx, swatches[1]->position().y);

    fingerMarker = addSprite(asset::BrushCircle(), "fingerMarker", kPageAt, sm, sm, 103);
    fingerTool = addSprite(asset::FillButton(), "fingerTool", kPageAt, kFingerToolScale * sm, kFingerToolScale * sm, 103);
    showTool();
    showFinger({}, false);
    registerListeners();
    return true;
}

// --- touches -------------------------------------------------------------------------------------

void Color_book::touchBegan(Vec2 p, const Touch& touch, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    buttonChain(p);
    // At most one swatch a touch, and none when a button has just locked the screen. A swatch
    // answers to at least 64 points each way around its centre; of two, the nearer centre wins.
    int chosen = 0;
    float nearest = 0;
    for (int k = 1; k <= kColours; ++k) {
        Sprite* swatch = swatches[k];
        const Vec2 inPage = swatch->parent()->convertToNodeSpace(convertToWorldSpace(p));
        const Rect box = swatch->boundingBox();
        if (!isLit(swatch) || !touchArea(box, kMinTouchSide * sx, kMinTouchSide * sy).containsPoint(inPage))
            continue;
        const float d = distanceSquared(centreOf(box), inPage);
        if (chosen == 0 || d < nearest) {
            chosen = k;
            nearest = d;
        }
    }
    if (chosen != 0 && !touchLock)
        chooseSwatch(chosen);
    // A fill happens where the touch starts; its drag fills nothing more. Like painting, it works
    // while the buttons are locked.
    if (filling && !frameMode && fillAt(touch.location)) {
        light(undoButton);
        paintedSomething();
    }
    showFinger(touch.location, !frameMode);
}

bool Color_book::buttonChain(Vec2 p)
{
    if (const int step = paletteArrows.pressed(*this, p)) {
        turnPalette(step);
        return true;
    }
    if (const int step = pageArrows.pressed(*this, p)) {
        pageArrows.turn(*this, step, sub_count, "touch_True", [this] { touch_True(); });
        // The page turned to, if stored, is read and decoded off the main thread while the turn
        // shows (at twice the size that took 26-30 ms of the new page's first frame).
        PaintedPages::instance().readAhead({sub_count});
        after(0.4f, "next_prv_Effect", [this] { next_prv_Effect(); });
        return true;
    }
    const bool unlocked = !touchLock;
    if (inside(eraserButton, p) && unlocked) {
        chooseEraser();
        return true;
    }
    if (inside(fillButton, p) && unlocked) {
        chooseFill();
        return true;
    }
    if (inside(brushPlusButton, p) && unlocked && isLit(brushPlusButton)) {
        changeBrush(+1);
        return true;
    }
    if (inside(brushMinusButton, p) && unlocked && isLit(brushMinusButton)) {
        changeBrush(-1);
        return true;
    }
    if (inside(homeButton, p) && unlocked) {
        askToLeave();
        return true;
    }
    if (inside(savePictureButton, p) && unlocked) {
        saveForGrownUp();
        return true;
    }
    if (inside(frameButton, p) && unlocked && isLit(frameButton)) {
        startChoosingZoom();
        return true;
    }
    if (inside(wholePageButton, p) && unlocked && isLit(wholePageButton)) {
        showWholePage();
        return true;
    }
    if (inside(undoButton, p) && unlocked && isLit(undoButton)) {
        clearPage();
        return true;
    }
    if (bringBackButton->isVisible() && inside(bringBackButton, p) && unlocked) {
        bringBack();
        return true;
    }
    return false;
}

void Color_book::touchMoved(Vec2 p, const Touch& touch, TouchEvent&)
{
    if (isExitShow)
        return;
    if (frameMode) {
        zoomFrame->setPosition(std::clamp(p.x, frameMin.x, frameMax.x), std::clamp(p.y, frameMin.y, frameMax.y));
        if (inside(zoomFrame, p))
            frameTouched = true;
        return;
    }
    showFinger(touch.location, true);
    if (filling)
        return;
    paint(touch.location, touch.previousLocation);
    if (inside(pageSprite, p))
        light(undoButton);
}

void Color_book::touchEnded(Vec2, const Touch&, TouchEvent&)
{
    showFinger({}, false);
    if (paintChanged) {
        // Kept at once; stored a moment later, so that a run of strokes is written once.
        PaintedPages::instance().keep(shownPage, paintLayer->image());
        paintChanged = false;
        unschedule("savePage");
        after(kSaveDelay, "savePage", [this] { PaintedPages::instance().save(shownPage); });
    }
    lastSwatch = newSwatch;
    if (isExitShow || !frameTouched)
        return;
    Ancurpoint_Set();
    pageSprite->setScale(kZoom * sm);
    pageSprite->setPosition(zoomTarget.x * sx, zoomTarget.y * sy);
    endZoomChoosing();
}

// --- painting ------------------------------------------------------------------------------------

float Color_book::brushWidth() const { return brushMarker->contentSize().width * brushMarker->scaleX(); }

float Color_book::dotScale() const
{
    // The page (and the paint layer with it) may be magnified; the dot shrinks by as much.
    const Texture* dot = TextureCache::instance().addImage(asset::BrushDot());
    const float dotWidth = dot ? dot->pointSize().width : 0;
    const float magnified = pageSprite->scaleX() * paintLayer->scaleX();
    return dotWidth > 0 && magnified > 0 ? brushWidth() / (dotWidth * magnified) : 0;
}

void Color_book::paint(Vec2 current, Vec2 previous)
{
    paintLayer->begin();
    // One dot a point along the movement (as the finger moves on the screen), from the current
    // place back towards the previous one; each lands where the finger is on the page. A finger (or
    // a script) may travel far beyond the page in one movement: only the dots that can reach the
    // paint layer are made. In doubles, so that no distance overflows however far the points are.
    const double d = std::hypot(static_cast<double>(current.x) - previous.x, static_cast<double>(current.y) - previous.y);
    if (d > 1 && std::isfinite(d)) {
        strokeDots.clear();
        struct Point {
            double x, y;
        };
        const Affine toLayer = paintLayer->worldToNodeTransform();
        auto inLayer = [&](Vec2 p) {
            return Point{static_cast<double>(toLayer.a) * p.x + static_cast<double>(toLayer.c) * p.y + toLayer.tx,
                         static_cast<double>(toLayer.b) * p.x + static_cast<double>(toLayer.d) * p.y + toLayer.ty};
        };
        const Point from = inLayer(current), to = inLayer(previous);
        // Dot i (0 .. n - 1, n = d truncated) lies i screen points from the current place.
        const double n = std::floor(d);
        const Point step{(to.x - from.x) / d, (to.y - from.y) / d};
        const float scale = dotScale();
        const Texture* dotArt = TextureCache::instance().addImage(asset::BrushDot());
        // A turned dot reaches half its diagonal from its centre.
        const double reach =
            dotArt ? 0.75 * scale * std::max(dotArt->pointSize().width, dotArt->pointSize().height) + 1 : 1;
        const Size layer = paintLayer->contentSize();
        const double lo[2] = {-reach, -reach};
        const double hi[2] = {layer.width + reach, layer.height + reach};

        // Counted from the end nearer the page, so that a far end costs no precision: dot i is
        // `base + m` steps from that end, m a whole number in [mFirst, mLast].
        auto far = [&](Point p) { return std::hypot(p.x - layer.width / 2, p.y - layer.height / 2); };
        const bool fromCurrent = far(from) <= far(to);
        const Point anchor = fromCurrent ? from : to;
        const Point dir = fromCurrent ? step : Point{-step.x, -step.y};
        const double base = fromCurrent ? 0 : d - n;
        double mFirst = fromCurrent ? 0 : 1, mLast = fromCurrent ? n - 1 : n;
        // Where anchor + dir·s lies within reach of the layer.
        double sFirst = -HUGE_VAL, sLast = HUGE_VAL;
        const double anchorAt[2] = {anchor.x, anchor.y}, dirAt[2] = {dir.x, dir.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (dirAt[axis] == 0) {
                if (anchorAt[axis] < lo[axis] || anchorAt[axis] > hi[axis])
                    sFirst = HUGE_VAL; // runs beside the layer
                continue;
            }
            const double s1 = (lo[axis] - anchorAt[axis]) / dirAt[axis], s2 = (hi[axis] - anchorAt[axis]) / dirAt[axis];
            sFirst = std::max(sFirst, std::min(s1, s2));
            sLast = std::min(sLast, std::max(s1, s2));
        }
        mFirst = std::max(mFirst, std::ceil(sFirst - base));
        mLast = std::min(mLast, std::floor(sLast - base));
        if (mFirst <= mLast) {
            // Never more dots than the layer's diagonal holds (a bound that only points far beyond
            // what doubles resolve could otherwise break).
            const double perDot = std::hypot(step.x, step.y);
            const double most = std::ceil(std::hypot(hi[0] - lo[0], hi[1] - lo[1]) / perDot) + 2;
            const int count = static_cast<int>(std::min(mLast - mFirst + 1, most));
            const Point start{anchor.x + dir.x * (base + mFirst), anchor.y + dir.y * (base + mFirst)};
            Random& rng = Random::instance();
            for (int k = 0; k < count; ++k) {
                // In the order of i: from the current place back towards the previous one.
                const double along = fromCurrent ? k : count - 1 - k;
                Sprite* dot = Sprite::create(asset::BrushDot());
                dot->setScale(scale);
                dot->setColor(brushMarker->color());
                dot->setBlendFunc(brushMarker->blendFunc());
                dot->setPosition(static_cast<float>(start.x + dir.x * along), static_cast<float>(start.y + dir.y * along));
                dot->setRotation(static_cast<float>(rng.stdRand() % 360));
                strokeDots.emplace_back(dot);
                paintLayer->drawNode(*dot);
            }
            paintedSomething();
        }
    }
    paintLayer->end();
}

// --- buttons -------------------------------------------------------------------------------------

void Color_book::lock(float seconds) { lockTouches(seconds, "touch_True", [this] { touch_True(); }); }

void Color_book::touch_True() { touchLock = false; }

void Color_book::turnPalette(int step)
{
    endZoomChoosing();
    paletteArrows.turn(*this, step, palettePage, "touch_True", [this] { touch_True(); });
    paletteStrip->runAction(MoveTo::create(0.5, {0, paletteStrip->position().y + static_cast<float>(step) * kPaletteStride}));
    Level_effect();
}

void Color_book::Level_effect()
{
    for (Sprite* swatch : swatches) {
        swatch->setOpacity(254);
        swatch->setScale(0);
    }
    for (int k = kSlots * palettePage + 1; k <= kSlots * palettePage + kSlots; ++k) {
        light(swatches[k]);
        swatches[k]->setScale(sm);
    }
}

void Color_book::chooseEraser()
{
    endZoomChoosing();
    playEffect(asset::ArrowSound());
    lock(0.5f);
    erasing = true;
    filling = false;
    brushMarker->setBlendFunc(kEraseBlend);
    brushMarker->setColor(Color3B::white());
    eraserButton->runAction(ScaleTo::create(0.2, 0.9f * sm));
    showTool();
}

void Color_book::paintWithColour()
{
    erasing = false;
    eraserButton->runAction(ScaleTo::create(0.2, sm));
    brushMarker->setBlendFunc(kPaintBlend);
    brushMarker->setColor(palette[std::clamp(colourIndex, 1, kColours)]);
    showTool();
}

void Color_book::saveForGrownUp()
{
    endZoomChoosing();
    playEffect(asset::ArrowSound());
    lock(0.5f);
    savePictureButton->runAction(pulse(0.9f, sm));
    // The host asks a grown-up first, once this touch is over.
    bridge::saveFinishedPage(finishedPage(), shownPage);
}

void Color_book::chooseFill()
{
    endZoomChoosing();
    playEffect(asset::ArrowSound());
    lock(0.5f);
    fillButton->runAction(pulse(0.9f, sm));
    // A second tap puts the fill away: the brush again, as a child who is done filling expects.
    filling = !filling;
    if (erasing)
        paintWithColour(); // a fill pours colour, never white
    showTool();
}

bool Color_book::fillAt(Vec2 world)
{
    // Only where the page shows: while magnified, it reaches under the board too.
    const auto& opening = pageSprite->clipRect();
    if (opening && !opening->containsPoint(convertToNodeSpace(world)))
        return false;
    // In the canvas's pixels, which may be more than one a point.
    const Vec2 ppp = paintLayer->texture()->pixelsPerPoint();
    const Vec2 inPoints = paintLayer->convertToNodeSpace(world);
    const Vec2 at{inPoints.x * ppp.x, inPoints.y * ppp.y};
    const Image& lines = pageSprite->texture()->image();
    Image& canvas = paintLayer->texture()->mutableImage();
    if (!(at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(canvas.width) && at.y < static_cast<float>(canvas.height)))
        return false;
    const Color3B c = palette[std::clamp(colourIndex, 1, kColours)];
    const int row = canvas.height - 1 - static_cast<int>(at.y);
    return flood.fill(canvas, lines, static_cast<int>(at.x), row, {c.r, c.g, c.b, 255}, {kLineAlpha, 2}) > 0;
}

Image Color_book::finishedPage() const
{
    const Image& lines = pageSprite->texture()->image();
    // The paint has the art's pixels; were it ever of another size, it is scaled, never left out.
    const Image& layer = paintLayer->image();
    Image fitted;
    if (layer.width != lines.width || layer.height != lines.height)
        fitted = scaledPicture(layer, lines.width, lines.height);
    const Image& paint = fitted.pixels.empty() ? layer : fitted;
    Image out;
    out.width = lines.width;
    out.height = lines.height;
    out.pixels.resize(lines.pixels.size());
    // The paper is the board's, under the middle of the page.
    Color4B paper{255, 255, 255, 255};
    if (const Texture* board = panelSprite->texture(); board && board->width() > 0 && board->height() > 0) {
        const Image& b = board->image();
        const std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(b.height / 2) * b.width + b.width / 2) * 4];
        paper = {p[0], p[1], p[2], 255};
    }
    const bool samePaint = paint.width == lines.width && paint.height == lines.height;
    // Premultiplied "over": what lies on top, plus what is under it where the top lets it through.
    auto over = [](std::uint8_t top, std::uint8_t under, std::uint8_t topAlpha) {
        return static_cast<std::uint8_t>(top + (under * (255 - topAlpha) + 127) / 255);
    };
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        std::uint8_t c[4] = {paper.r, paper.g, paper.b, 255};
        if (samePaint)
            for (int k = 0; k < 3; ++k)
                c[k] = over(paint.pixels[i + static_cast<std::size_t>(k)], c[k], paint.pixels[i + 3]);
        for (int k = 0; k < 3; ++k)
            c[k] = over(lines.pixels[i + static_cast<std::size_t>(k)], c[k], lines.pixels[i + 3]);
        std::copy(c, c + 4, &out.pixels[i]);
    }
    return out;
}

void Color_book::showTool()
{
    Sprite* chosen = filling ? fillButton : erasing ? eraserButton : brushPlusButton;
    toolRings[1]->setPosition(chosen->position());
    toolRings[2]->setPosition(brushMinusButton->position());
    toolRings[2]->setVisible(!filling && !erasing);
    fingerMarker->setColor(brushMarker->color());
    // A little wider than the dot it stands for, so that its rim shows around the fresh paint.
    fingerMarker->setScale(kFingerMarkerWider * brushMarker->scaleX());
    if (filling || erasing)
        fingerTool->setTexture(filling ? asset::FillButton() : asset::EraserButton());
}

void Color_book::showFinger(Vec2 world, bool down)
{
    const auto& opening = pageSprite->clipRect();
    const Vec2 p = convertToNodeSpace(world);
    const bool onPage = down && (!opening || opening->containsPoint(p));
    fingerMarker->setVisible(onPage && !filling);
    fingerTool->setVisible(onPage && (filling || erasing));
    fingerMarker->setPosition(p);
    fingerTool->setPosition(p + Vec2{kFingerToolOffset.x * sx, kFingerToolOffset.y * sy});
}

void Color_book::changeBrush(int step)
{
    lock(0.5f);
    // A brush size is for painting: it puts the fill away (the eraser keeps it, and its size).
    filling = false;
    brushStep = std::clamp(brushStep + step, 0, kMaxBrushStep);
    brushScale = kSmallestBrush + kBrushStepScale * static_cast<float>(brushStep);
    if (brushStep >= kMaxBrushStep)
        dim(brushPlusButton);
    else
        light(brushPlusButton);
    if (brushStep > 0)
        light(brushMinusButton);
    else
        dim(brushMinusButton);
    brushMarker->setScale(sm * brushScale);
    (step > 0 ? brushPlusButton : brushMinusButton)->runAction(pulse(0.9f, sm));
    showTool();
}

void Color_book::askToLeave()
{
    playEffect(asset::MoreButtonSound());
    filling = false;
    paintWithColour();
    homeButton->runAction(pulse(0.95f, sm));
    overlays::showExitPopup(*this, exitPopupZ());
}

void Color_book::startChoosingZoom()
{
    lock(0.5f);
    frameButton->runAction(pulse(0.95f, sm));
    zoomFrame->setVisible(true);
    dim(frameButton);
    light(wholePageButton);
    playEffect(asset::MoreButtonSound());
    frameMode = true;
}

void Color_book::showWholePage()
{
    lock(0.5f);
    wholePageButton->runAction(pulse(0.95f, sm));
    pageSprite->setScale(sm);
    pageSprite->setPosition(kPageAt.x * sx, kPageAt.y * sy);
    light(frameButton);
    dim(wholePageButton);
    endZoomChoosing();
    playEffect(asset::MoreButtonSound());
}

void Color_book::clearPage()
{
    endZoomChoosing();
    lock(0.5f);
    playEffect(asset::MoreButtonSound());
    dim(undoButton);
    undoButton->runAction(pulse(0.95f, sm));
    // A kept page holds more work than one sitting: the clear can be taken back for a while.
    clearedPaint = std::make_unique<Image>(paintLayer->image());
    Undo_Function();
    keepPage();
    bringBackButton->stopAllActions();
    bringBackButton->setVisible(true);
    bringBackButton->setScale(0);
    // It grows in, then beats gently so that a child sees it is there to tap.
    bringBackButton->runAction(Sequence::create({ScaleTo::create(0.2, sm), RepeatForever::create(pulse(1.12f, sm, 0.4))}));
    after(kBringBackSeconds, "hideBringBack", [this] { hideBringBack(); });
}

void Color_book::bringBack()
{
    lock(0.5f);
    playEffect(asset::MoreButtonSound());
    if (clearedPaint) {
        Image& canvas = paintLayer->texture()->mutableImage();
        if (clearedPaint->width == canvas.width && clearedPaint->height == canvas.height)
            canvas.pixels = clearedPaint->pixels;
        light(undoButton);
        keepPage();
    }
    hideBringBack();
}

void Color_book::hideBringBack()
{
    unschedule("hideBringBack");
    clearedPaint.reset();
    bringBackButton->stopAllActions();
    bringBackButton->setVisible(false);
}

void Color_book::paintedSomething()
{
    paintChanged = true;
    // New paint after a clear: bringing the old page back would wipe it.
    if (clearedPaint)
        hideBringBack();
}

void Color_book::keepPage()
{
    PaintedPages::instance().keep(shownPage, paintLayer->image());
    PaintedPages::instance().save(shownPage);
    paintChanged = false;
}

void Color_book::onEnter()
{
    ActivityScreen::onEnter();
    clipToFrameOpening();
}

void Color_book::clipToFrameOpening()
{
    // The frame art above hides all but its opening: the board and the (magnified) page need to be
    // drawn only there.
    if (const Texture* frame = backgroundSprite->texture()) {
        // Found in the picture's pixels; the sprite's space is its points.
        const Rect open = frame->seeThroughBox();
        const Vec2 ppp = frame->pixelsPerPoint();
        const Rect inArt{open.minX() / ppp.x, (static_cast<float>(frame->height()) - open.maxY()) / ppp.y,
                         open.size.width / ppp.x, open.size.height / ppp.y};
        const Rect onScreen = backgroundSprite->nodeToParentTransform().applyToRect(inArt);
        panelSprite->setClipRect(onScreen);
        pageSprite->setClipRect(onScreen);
    }
}

void Color_book::onExit()
{
    // The back key cancels the save's timer: what is not stored yet is stored now.
    if (paintChanged)
        PaintedPages::instance().keep(shownPage, paintLayer->image());
    PaintedPages::instance().save(shownPage);
    paintChanged = false;
    ActivityScreen::onExit();
}

void Color_book::chooseSwatch(int k)
{
    endZoomChoosing();
    lock(0.5f);
    playEffect(asset::PickShapeSound());
    colourIndex = k;
    paintWithColour();
    if (lastSwatch > 0 && lastSwatch != k) {
        Sprite* old = swatches[lastSwatch];
        old->runAction(MoveTo::create(0.2, {kColumnX * sx, old->position().y}));
    }
    newSwatch = k;
    swatches[k]->runAction(MoveTo::create(0.2, {kSelectedX * sx, swatches[k]->position().y}));
}

void Color_book::endZoomChoosing()
{
    frameTouched = false;
    frameMode = false;
    zoomFrame->setVisible(false);
}

void Color_book::Undo_Function() { paintLayer->clear({0, 0, 0, 0}); }

void Color_book::Ancurpoint_Set()
{
    const Vec2 at = zoomFrame->position();
    const double rx = std::trunc(static_cast<double>(at.x)) * 0.5 / 360;
    const double ry = std::trunc(static_cast<double>(at.y)) * 0.5 / 340;
    zoomRatio = {static_cast<float>(rx), static_cast<float>(ry)};
    zoomTarget = kZoomTargets[band(zoomRatio[0], kColumnBandStarts)][band(zoomRatio[1], kRowBandStarts)];
}

void Color_book::next_prv_Effect() { Director::instance().replaceScene(createScene()); }

} // namespace app
