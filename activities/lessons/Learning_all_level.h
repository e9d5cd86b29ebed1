#pragma once
// Lessons: one of six picture lessons, chosen by Selected_learnig. A fixed page of sentences between
// two panels, and a column of item pictures on each side, four to a page. The arrows at the top and
// bottom turn the pages; a tap on an item pulses it and plays its spoken sentence. The back key asks,
// through the exit popup, whether to leave.
#include "app/PageArrows.h"
#include "app/Screen.h"

#include <algorithm>
#include <array>

namespace app {

class Learning_all_level : public ActivityScreen {
public:
    static Learning_all_level* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Learning_all_level"; }
    bool init() override;

    static constexpr int kLessons = 6;
    /// The most items a lesson numbers (lesson 3 goes on from lesson 2's 18 to 30).
    static constexpr int kMaxItem = 30;
    static constexpr int kItemsPerPage = 4;
    // By lesson 1..6; entries 0 and 7..9 are never read.
    static constexpr std::array<int, 10> lessonFirstItem = {0, 1, 1, 19, 1, 1, 1, 0, 0, 0};
    static constexpr std::array<int, 10> lessonLastItem = {0, 12, 18, 30, 20, 18, 18, 0, 0, 0};
    static constexpr std::array<int, 10> lessonPageCount = {0, 3, 5, 3, 5, 5, 5, 0, 0, 0};
    /// Entry L of a lesson table; 0 for a number outside it.
    static constexpr int entry(const std::array<int, 10>& table, int L)
    {
        return L >= 0 && L < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(L)] : 0;
    }

    /// The lesson number the pictures and sounds of lesson L's items carry: lesson 3 goes on with
    /// lesson 2's numbers.
    static constexpr int itemFileLesson(int L) { return L == 3 ? 2 : L; }
    /// The place (1..4) of item j of lesson L. A last page of two items keeps both in the upper row.
    static int slotOf(int L, int j);

    /// Shrinks every item away, then shows the page's items.
    void first_effect();
    /// Grows the items of currentPage in, one after another.
    void second_Effect();
    /// Lets arrows and items react again.
    void touch_point_true();

    int lesson = 1; ///< Selected_learnig when the screen was built
    engine::Sprite* mainSentence = nullptr;
    engine::Sprite* tapForSound = nullptr;
    engine::Sprite* bluePanel = nullptr;
    engine::Sprite* yellowPanel = nullptr;
    engine::Sprite* subSentenceLeft = nullptr;
    engine::Sprite* subSentenceRight = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Sprite*, kMaxItem> itemPictures{};
    engine::Numbered<engine::Vec2, kItemsPerPage> itemSlots;
    int currentPage = 1;
    NODE_FIELDS(lesson, currentPage, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    int firstItem() const { return entry(lessonFirstItem, lesson); }
    int lastItem() const { return entry(lessonLastItem, lesson); }
    int pageCount() const { return entry(lessonPageCount, lesson); }
    /// Item j of this lesson exists (a lesson outside the tables has none).
    bool hasItem(int j) const { return j >= 1 && j >= firstItem() && j <= lastItem(); }
    /// The first and last item of page p.
    int pageFirst(int p) const { return firstItem() + kItemsPerPage * (p - 1); }
    int pageLast(int p) const { return std::min(pageFirst(p) + kItemsPerPage - 1, lastItem()); }

    PageArrows arrows;
};

} // namespace app
