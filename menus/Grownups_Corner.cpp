/*
 * Builds the grown-ups' settings screen and turns touches into a new language, sound on or off, or
 * a fresh start. touchBegan finds the button under the finger, has press give the click, the pulse
 * and a half-second lock, and then carries out the choice. questionShown splits the screen into
 * two states: while it is set, only the question's two buttons and the back button answer. The
 * mute watcher set in init holds a pointer to this screen, so it has to be removed before the
 * screen goes.
 */
#include "menus/Grownups_Corner.h"

#include "app/AssetCatalog.h"
#include "app/GrownUps.h"
#include "app/Language.h"
#include "app/Navigation.h"

namespace app {

using namespace engine;

Grownups_Corner* Grownups_Corner::create() { return createScreen<Grownups_Corner>(); }
Scene* Grownups_Corner::createScene() { return createSceneWith<Grownups_Corner>(); }

bool Grownups_Corner::init()
{
    if (!Layer::init())
        return false;
    computeDesignFactors();
    addViewScaler();

    addBackground(asset::TitleBackground());
    titlePanel = addSprite(asset::CornerTitle(), "titlePanel", {512, 680}, sm, sm, 1);
    backButton = addSprite(asset::ChooserBackButton(), "backButton", kBackAt, sm, sm, 1);
    languageLabel = addSprite(asset::CornerLanguageLabel(), "languageLabel", {512, 565}, sm, sm, 1);
    // Pictures and names count from 1, the arrays from 0: k = 0 takes picture 1, is named
    // languageChoices[1] and stands at {262, 470}.
    for (int k = 0; k < 3; ++k)
        languageChoices[static_cast<std::size_t>(k)] =
            addSprite(asset::CornerLanguageChoice(k + 1), "languageChoices[" + std::to_string(k + 1) + "]",
                      kLanguageAt[k], sm, sm, 1);
    // The language's number is used directly as an index, so the order of kLanguageAt and of the
    // Language values must stay the same.
    const int language = static_cast<int>(currentLanguage());
    languageMark = addSprite(asset::CornerMark(), "languageMark", kLanguageAt[language], sm, sm, 2);
    soundLabel = addSprite(asset::CornerSoundLabel(), "soundLabel", {512, 375}, sm, sm, 1);
    for (int k = 0; k < 2; ++k)
        soundChoices[static_cast<std::size_t>(k)] =
            addSprite(asset::CornerSoundChoice(k + 1), "soundChoices[" + std::to_string(k + 1) + "]", kSoundAt[k],
                      sm, sm, 1);
    soundMark = addSprite(asset::CornerMark(), "soundMark", kSoundAt[grownups::muted() ? 1 : 0], sm, sm, 2);
    startAgainButton = addSprite(asset::CornerStartAgain(), "startAgainButton", kStartAgainAt, sm, sm, 1);
    // The question stands over everything until it is answered.
    questionPanel = addSprite(asset::CornerQuestion(), "questionPanel", {512, 400}, sm, sm, 10);
    yesButton = addSprite(asset::ExitYesButton(), "yesButton", kYesAt, sm, sm, 11);
    noButton = addSprite(asset::ExitNoButton(), "noButton", kNoAt, sm, sm, 11);
    // The three question sprites were just added like the others; this hides them and brings
    // questionShown in line.
    showQuestion(false);

    // The host's own mute (the desktop's M key) may change while the corner is shown.
    grownups::watchMute(this, [this](bool muted) { placeSoundMark(muted); });

    registerListeners();
    return true;
}

void Grownups_Corner::onExit()
{
    grownups::unwatchMute(this);
    Screen::onExit();
}

// A corner built but never shown (or released without leaving) must not stay the watcher either.
Grownups_Corner::~Grownups_Corner() { grownups::unwatchMute(this); }

// Index 1 is the muted choice, so true puts the mark at {637, 285} and false at {387, 285}, each
// scaled by sx and sy because setPosition is called directly here.
void Grownups_Corner::placeSoundMark(bool muted)
{
    soundMark->setPosition(Vec2{kSoundAt[muted ? 1 : 0].x * sx, kSoundAt[muted ? 1 : 0].y * sy});
}

// Sets the flag and the sprites together, so that what touchBegan accepts matches what is seen.
// The title and the back button are left out of both lists and stay visible.
void Grownups_Corner::showQuestion(bool shown)
{
    questionShown = shown;
    for (Sprite* s : {questionPanel, yesButton, noButton})
        s->setVisible(shown);
    // The question alone under the title while it is asked: no choice peeks out from behind it.
    for (Sprite* s : {languageLabel, languageMark, soundLabel, soundMark, startAgainButton})
        s->setVisible(!shown);
    for (Sprite* s : languageChoices)
        s->setVisible(!shown);
    for (Sprite* s : soundChoices)
        s->setVisible(!shown);
}

void Grownups_Corner::press(Sprite* button)
{
    playEffect(asset::ButtonSound());
    button->runAction(pulse(0.9f, sm));
    // Further touches are ignored for half a second, so a double tap acts once. The back key does
    // not look at this lock.
    lockTouches(0.5f, "touch_point_true", [this] { touchLock = false; });
}

void Grownups_Corner::chooseLanguage(int k)
{
    // The app:: is needed: inside this method the plain name would find the member itself, not the
    // free function.
    app::chooseLanguage(static_cast<Language>(k));
    // Every picture of the corner in the new language at once.
    nav::toActivity(className());
}

void Grownups_Corner::chooseSound(bool muted)
{
    grownups::setMuted(muted);
    // The mark is moved here directly instead of waiting for the watcher; being told the same
    // value again would only put it in the same place.
    placeSoundMark(muted);
}

void Grownups_Corner::askStartAgain() { showQuestion(true); }

void Grownups_Corner::startAgain()
{
    grownups::startAgain();
    showQuestion(false);
}

void Grownups_Corner::closeQuestion() { showQuestion(false); }

void Grownups_Corner::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (touchLock)
        return;
    // This branch returns even when nothing was hit. The yes button at {387, 300} lies almost on
    // the hidden sound choice at {387, 285}, and hidden buttons are not told apart by the tests
    // further down.
    if (questionShown) {
        if (inside(yesButton, p)) {
            press(yesButton);
            startAgain();
        } else if (inside(noButton, p) || inside(backButton, p)) {
            // The back button, like the back key, closes the question.
            press(inside(noButton, p) ? noButton : backButton);
            closeQuestion();
        }
        return;
    }
    if (inside(backButton, p)) {
        press(backButton);
        nav::toTitle(nav::Fade{0.5});
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (inside(languageChoices[static_cast<std::size_t>(k)], p)) {
            press(languageChoices[static_cast<std::size_t>(k)]);
            // Touching the language already in use gives the click and the pulse but does not open
            // the screen anew.
            if (k != static_cast<int>(currentLanguage()))
                chooseLanguage(k);
            return;
        }
    for (int k = 0; k < 2; ++k)
        if (inside(soundChoices[static_cast<std::size_t>(k)], p)) {
            press(soundChoices[static_cast<std::size_t>(k)]);
            chooseSound(k == 1);
            return;
        }
    if (inside(startAgainButton, p)) {
        press(startAgainButton);
        askStartAgain();
    }
}

void Grownups_Corner::backKeyReleased()
{
    // The first back key only takes the question away; the next one leaves for the title.
    if (questionShown) {
        closeQuestion();
        return;
    }
    stopEffectsAndTimers();
    nav::toTitle(nav::Fade{0.5});
}

} // namespace app
