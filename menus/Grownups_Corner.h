#pragma once
// The grown-ups' corner, opened from the title screen's small corner button once a grown-up has
// passed the gate: the language (three large choices, each in its own script), the sound on or off,
// and starting again (asked once more before it clears). Its back button and the back key lead to
// the title screen.
#include "app/Screen.h"

#include <array>

namespace app {

class Grownups_Corner : public Screen {
public:
    static Grownups_Corner* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Grownups_Corner"; }
    bool init() override;

    /// Where the buttons stand (design points): the languages in kLanguages' order, sound on, off.
    static constexpr engine::Vec2 kLanguageAt[3] = {{262, 470}, {512, 470}, {762, 470}};
    static constexpr engine::Vec2 kSoundAt[2] = {{387, 285}, {637, 285}};
    static constexpr engine::Vec2 kStartAgainAt{512, 120};
    static constexpr engine::Vec2 kYesAt{387, 300};
    static constexpr engine::Vec2 kNoAt{637, 300};
    static constexpr engine::Vec2 kBackAt{50, 580};

    /// Uses and keeps language k (0 English, 1 Hindi, 2 Gujarati) and shows the corner again in it.
    void chooseLanguage(int k);
    /// Turns the sound off (true) or on, and moves the mark to the choice.
    void chooseSound(bool muted);
    /// Asks once more whether to start again.
    void askStartAgain();
    /// Starts again and closes the question.
    void startAgain();
    /// Closes the question without starting again.
    void closeQuestion();

    engine::Sprite* titlePanel = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* languageLabel = nullptr;
    std::array<engine::Sprite*, 3> languageChoices{};
    engine::Sprite* languageMark = nullptr;
    engine::Sprite* soundLabel = nullptr;
    std::array<engine::Sprite*, 2> soundChoices{};  ///< on, off
    engine::Sprite* soundMark = nullptr;
    engine::Sprite* startAgainButton = nullptr;
    engine::Sprite* questionPanel = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Sprite* noButton = nullptr;
    bool questionShown = false;
    NODE_FIELDS(questionShown, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void backKeyReleased() override;

    void onExit() override;
    ~Grownups_Corner() override;

private:
    void placeSoundMark(bool muted);
    void press(engine::Sprite* button);
    void showQuestion(bool shown);
};

} // namespace app
