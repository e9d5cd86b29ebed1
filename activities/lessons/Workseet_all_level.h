#pragma once
// Worksheets: a picture quiz, one of five chosen by selected_workseet. A question picture in the
// middle, and on every page four answer pictures in four panels, in new random places each time the
// page is shown; the first two of every four are right. A right answer found is marked with a tick, a
// particle burst and a chime; a wrong one flashes a cross. Both right answers found, the next arrow
// pulses until an arrow is tapped. The arrows turn the pages at any time. Input is off for the first
// second. The back key asks, through the exit popup, whether to leave.
#include "app/PageArrows.h"
#include "app/Screen.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <array>

namespace app {

class Workseet_all_level : public ActivityScreen {
public:
    static Workseet_all_level* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Workseet_all_level"; }
    bool init() override;

    static constexpr int kWorksheets = 5;
    static constexpr int kMaxItem = 24;
    static constexpr int kPlaces = 4;
    /// Tags of the answers: the first two of every four are right.
    static constexpr int kRightTag = 10;
    static constexpr int kWrongTag = 1;
    /// A right answer found keeps this opacity: it looks the same, but takes no more taps.
    static constexpr std::uint8_t kFound = 254;
    /// rightFound once the next arrow pulses: the page takes no more answers.
    static constexpr int kSolved = 3;
    // By worksheet 1..5; entries 0 and 6..9 are never read.
    static constexpr std::array<int, 10> worksheetItemCount = {0, 12, 24, 20, 16, 16, 0, 0, 0, 0};
    static constexpr std::array<int, 10> worksheetPageCount = {0, 3, 6, 5, 4, 4, 0, 0, 0, 0};
    /// Entry W of a worksheet table; 0 for a number outside it.
    static constexpr int entry(const std::array<int, 10>& table, int W)
    {
        return W >= 0 && W < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(W)] : 0;
    }
    /// Answer j is right: the first two of its four.
    static constexpr bool isRightAnswer(int j) { return j % 4 == 1 || j % 4 == 2; }

    /// Fills placeOrder[1..n] with a random permutation of 1..n; k has no effect.
    void Rendome_number(int n, int k);
    /// Input on again and the question said; every answer shrinks away, then the page is shown.
    void first_effect();
    /// The worksheet's question read aloud, unless the exit popup is up.
    void sayQuestion();
    /// The solved page's cheer, unless the page has turned or the exit popup is up meanwhile.
    void cheer();
    /// The page's answers in new random places, growing in one after another.
    void second_Effect();
    /// Lets arrows and answers react again.
    void touch_point_true();

    int worksheet = 1; ///< selected_workseet when the screen was built
    engine::Sprite* questionPicture = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Sprite*, kPlaces> answerPanels{};
    engine::Numbered<engine::Sprite*, kMaxItem> answerPictures{};
    /// 1 and 2 mark the right answers found, 3 flashes on a wrong one.
    engine::Numbered<engine::Sprite*, 3> marks{};
    engine::ParticleSystem* answerParticles = nullptr;
    engine::Numbered<engine::Vec2, kPlaces> panelSlots;
    engine::Numbered<engine::Vec2, kPlaces> answerSlots;
    engine::Numbered<int, kPlaces> placeOrder;
    engine::Numbered<bool, kPlaces> usedFlags4;
    int duplicateCount = 0;
    int currentPage = 1;
    int rightFound = 0;
    NODE_FIELDS(worksheet, currentPage, rightFound, touchLock, placeOrder, duplicateCount)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchEnded(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    int itemCount() const { return entry(worksheetItemCount, worksheet); }
    int pageCount() const { return entry(worksheetPageCount, worksheet); }
    int pageFirst(int p) const { return kPlaces * (p - 1) + 1; }
    int pageLast(int p) const { return std::min(kPlaces * p, itemCount()); }
    void turnPage(int step);
    void answer(engine::Sprite* picture);

    PageArrows arrows;
};

} // namespace app
