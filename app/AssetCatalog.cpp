/*
 * Turns catalog patterns into file names and checks the catalog while compiling, so a malformed
 * entry stops the build. The call operators all go through fill, and names uses them to list what
 * a pattern allows.
 */
#include "app/AssetCatalog.h"

namespace asset {

namespace {

constexpr bool everyPatternWellFormed()
{
    for (const Pattern* p : allPatterns())
        if (!p->wellFormed())
            return false;
    return true;
}
static_assert(everyPatternWellFormed(), "a catalog entry's numbers do not match its %d fields");
// Samples both sides of the allowed sets, including the gap at 6 in ChooserPanelTitle.
static_assert(NavkarSound.allows(9) && !NavkarSound.allows(10) && ChooserPanelTitle.allows(7) &&
              !ChooserPanelTitle.allows(6) && ChooserEntryLabel.allows(2, 3) && !ChooserEntryLabel.allows(3, 3));
static_assert(lessonItemCount(2) == 30 && lessonItemCount(3) == 0 && worksheetItemCount(5) == 16);

// Fills the "%d" fields left to right; fields beyond the numbers given stay as written.
std::string fill(const char* format, std::initializer_list<int> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        // With {2, 3}, "Sub_text_%d_%d.png" becomes "Sub_text_2_3.png"; the extra step passes over
        // the 'd'.
        if (p[0] == '%' && p[1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace

std::string Pattern::operator()() const
{
    return fill(m_format, {});
}

std::string Pattern::operator()(int a) const
{
    return fill(m_format, {a});
}

std::string Pattern::operator()(int a, int b) const
{
    return fill(m_format, {a, b});
}

std::vector<std::string> Pattern::names() const
{
    std::vector<std::string> out;
    // Here the blocks are only upper bounds, so listing them could name pieces a level lacks.
    if (m_numbers == Numbers::LevelData)
        return out;
    if (m_arity == 0) {
        out.push_back((*this)());
        return out;
    }
    // The second number runs fastest: ChooserEntryLabel gives 1_1, 1_2, 2_1 and so on, 18 names in
    // all.
    for (const Block& block : blocks()) {
        for (int a = block.a.first; a <= block.a.last; ++a) {
            if (m_arity == 1) {
                out.push_back((*this)(a));
                continue;
            }
            for (int b = block.b.first; b <= block.b.last; ++b)
                out.push_back((*this)(a, b));
        }
    }
    return out;
}

} // namespace asset
