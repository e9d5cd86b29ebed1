#include "app/PaintedPages.h"

#include <algorithm>

namespace app {

PaintedPages& PaintedPages::instance()
{
    static PaintedPages pages;
    return pages;
}

void PaintedPages::reset()
{
    for (auto& page : m_pages)
        page.reset();
}

const engine::Image* PaintedPages::find(int n) const
{
    return n >= 1 && n <= kPages ? m_pages[static_cast<std::size_t>(n)].get() : nullptr;
}

void PaintedPages::keep(int n, const engine::Image& paint)
{
    if (n < 1 || n > kPages)
        return;
    auto& page = m_pages[static_cast<std::size_t>(n)];
    if (isBlank(paint))
        page.reset();
    else if (page)
        *page = paint;
    else
        page = std::make_unique<engine::Image>(paint);
}

PaintedPages::State PaintedPages::state(int n) const { return find(n) ? State::Coloured : State::Blank; }

bool isBlank(const engine::Image& paint)
{
    for (std::size_t i = 3; i < paint.pixels.size(); i += 4)
        if (paint.pixels[i] != 0)
            return false;
    return true;
}

} // namespace app
