#pragma once
// The colouring book: one of 24 line-art pages, coloured by dragging a finger. Each finger movement
// stamps a trail of dots into the paint layer, which lies behind the page's line art so that the
// outlines stay on top. Around the page: a 27-colour palette on three palette pages, clearing, a
// two-step zoom (drag a frame over a region, which then shows at 1.9 times; a second button shows the
// whole page again), brush sizes, an eraser, a fill tool (one tap colours a whole area up to the
// lines), page arrows, and a home button that asks whether to leave. The tool in use wears a ring on
// the board and shows at the finger while it is down.
#include "app/AssetCatalog.h"
#include "app/PageArrows.h"
#include "app/Screen.h"
#include "engine/core/Ref.h"
#include "engine/render/FloodFill.h"
#include "engine/scene/RenderTexture.h"

#include <array>
#include <memory>
#include <vector>

namespace app {

class Color_book : public ActivityScreen {
public:
    static Color_book* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Color_book"; }
    bool init() override;

    static constexpr int kPages = asset::kColouringPages;
    static constexpr int kColours = asset::kPaletteColours;
    static constexpr int kPalettePages = 3;
    static constexpr int kSlots = 9;
    static constexpr int kMaxBrushStep = 8;
    /// brushScale at step 0 and its growth per step.
    static constexpr float kSmallestBrush = 0.2f;
    static constexpr float kBrushStepScale = 0.1f;
    static constexpr float kZoom = 1.9f;
    /// Palette colour k (1..27).
    static constexpr engine::Numbered<engine::Color3B, kColours> palette{{
        {208, 16, 177}, {255, 50, 188}, {204, 31, 255}, {0, 56, 239},   {43, 117, 232}, {0, 174, 205},
        {4, 129, 106},  {0, 145, 54},   {88, 214, 0},   {234, 232, 0},  {192, 118, 47}, {133, 68, 3},
        {228, 0, 0},    {98, 0, 0},     {128, 0, 63},   {198, 14, 169}, {255, 57, 195}, {4, 136, 112},
        {255, 168, 0},  {255, 64, 0},   {65, 62, 63},   {203, 31, 254}, {0, 56, 239},   {55, 123, 246},
        {255, 140, 52}, {0, 255, 255},  {0, 0, 0},
    }};
    /// How strokes combine with the paint layer: painting lays colour over it, erasing takes the
    /// paint away under the dot's shape (the white page shows again).
    static constexpr engine::BlendFunc kPaintBlend{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha};
    static constexpr engine::BlendFunc kEraseBlend{engine::BlendFactor::Zero, engine::BlendFactor::OneMinusSrcAlpha};
    /// A page pixel with at least this alpha is line art: the fill stops at it (the pack's own
    /// threshold for where paint shows through).
    static constexpr std::uint8_t kLineAlpha = 128;

    // --- the screen's named steps ----------------------------------------------------------------
    /// Shows palette page palettePage: its nine swatches react, all others vanish.
    void Level_effect();
    /// Clears the paint layer to fully transparent: all colouring of the page goes.
    void Undo_Function();
    /// Puts back the colouring the last clear took away (offered for a few seconds after it).
    void bringBack();
    /// Keeps the page's colouring and stores it (in the background).
    void keepPage();
    /// Seconds after a painting touch ends before the page is stored (it is kept in memory at once).
    static constexpr float kSaveDelay = 1;
    /// Seconds the bring-back button is offered after a clear.
    static constexpr float kBringBackSeconds = 6;
    /// Chooses zoomTarget from where the zoom frame stands.
    void Ancurpoint_Set();
    /// Lets the buttons and swatches react again.
    void touch_True();
    /// Replaces the screen with a new colouring book showing page sub_count.
    void next_prv_Effect();

    /// The page as it shows at its full size, unmagnified: the paper, the colouring, the line art
    /// over it (a finished page for a grown-up to keep).
    engine::Image finishedPage() const;

    /// The drawn width of one stroke dot on screen, in points: the width brushMarker is drawn at.
    float brushWidth() const;
    /// The scale a stroke dot is drawn at into the paint layer, so that it shows brushWidth() wide
    /// on screen however the page is magnified.
    float dotScale() const;

    // --- pictures --------------------------------------------------------------------------------
    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* pageSprite = nullptr;
    engine::RenderTexture* paintLayer = nullptr;
    engine::Sprite* homeButton = nullptr;
    /// Hands the finished page to the host, which keeps it once a grown-up passes the gate.
    engine::Sprite* savePictureButton = nullptr;
    engine::Sprite* undoButton = nullptr;
    /// Beside undo for a few seconds after a clear, until the next painting.
    engine::Sprite* bringBackButton = nullptr;
    engine::Sprite* frameButton = nullptr;
    engine::Sprite* wholePageButton = nullptr;
    engine::Sprite* brushMinusButton = nullptr;
    engine::Sprite* brushPlusButton = nullptr;
    engine::Sprite* eraserButton = nullptr;
    engine::Sprite* fillButton = nullptr;
    /// Around the tool in use: both brush-size buttons for the brush, else the eraser or the fill.
    engine::Numbered<engine::Sprite*, 2> toolRings;
    /// At the finger while it is down: the brush's (or eraser's) footprint, and the picture of the
    /// eraser or fill beside it.
    engine::Sprite* fingerMarker = nullptr;
    engine::Sprite* fingerTool = nullptr;
    engine::Layer* paletteStrip = nullptr;
    engine::Numbered<engine::Layer*, kPalettePages> palettePages;
    engine::Numbered<engine::Sprite*, kColours> swatches;
    engine::Numbered<engine::Vec2, kSlots> slotPositions;
    engine::Sprite* paletteDownButton = nullptr;
    engine::Sprite* paletteUpButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Sprite* zoomFrame = nullptr;
    engine::Sprite* brushMarker = nullptr;
    /// The dots of the last finger movement, held until the next one.
    std::vector<engine::RefPtr<engine::Sprite>> strokeDots;

    // --- numbers and flags -----------------------------------------------------------------------
    int palettePage = 0;
    /// The page this screen shows (sub_count moves on at once when an arrow is tapped).
    int shownPage = 0;
    int colourIndex = 0;
    int lastSwatch = 0, newSwatch = 0;
    float brushScale = 0;
    int brushStep = 0;
    bool erasing = false;
    bool filling = false;
    std::array<float, 2> zoomRatio{};
    engine::Vec2 zoomTarget;
    engine::Vec2 frameMin, frameMax;
    bool frameMode = false;
    bool frameTouched = false;
    NODE_FIELDS(shownPage, palettePage, colourIndex, lastSwatch, newSwatch, brushScale, brushStep, erasing, filling, zoomRatio, zoomTarget,
                frameMin, frameMax, frameMode, frameTouched, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchMoved(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchEnded(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    int exitPopupZ() const override { return 1000; }
    void onExit() override;
    void onEnter() override;

private:
    /// Clips the board and the page to the frame art's opening, found in the art's pixels: when
    /// the screen comes in, by which time they are decoded.
    void clipToFrameOpening();
    /// One step of the button chain; true when it acted (the rest of the chain is skipped).
    bool buttonChain(engine::Vec2 p);
    /// A palette arrow: the strip slides one palette page on.
    void turnPalette(int step);
    void chooseSwatch(int k);
    void chooseEraser();
    void changeBrush(int step);
    void askToLeave();
    void startChoosingZoom();
    void showWholePage();
    void clearPage();
    /// Leaves zoom choosing: the frame hides and finger movements paint again.
    void endZoomChoosing();
    /// Back to painting in palette colour colourIndex (the eraser no longer shown as chosen).
    void paintWithColour();
    /// The fill tool: chosen, or (tapped while chosen) back to the brush.
    void chooseFill();
    void saveForGrownUp();
    /// Fills the area under a screen (world) point with the chosen colour; true when it coloured any
    /// pixel (nothing on a line, or outside the page's opening).
    bool fillAt(engine::Vec2 world);
    /// The ring on the board around the tool in use, and the finger's marker, after a tool change.
    void showTool();
    /// The marker of the tool in use at the finger (world point), or hidden when the finger is up.
    void showFinger(engine::Vec2 world, bool down);
    /// Stamps the dots of one finger movement (world points) into the paint layer.
    void paint(engine::Vec2 from, engine::Vec2 to);
    void lock(float seconds);

    engine::FloodFill flood;
    /// The paint layer changed since the page was last kept.
    bool paintChanged = false;
    /// What the last clear took away, while bring-back is offered.
    std::unique_ptr<engine::Image> clearedPaint;
    void hideBringBack();
    void paintedSomething();
    PageArrows pageArrows;
    PageArrows paletteArrows;
};

} // namespace app
