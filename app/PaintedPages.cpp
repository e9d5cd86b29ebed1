#include "app/PaintedPages.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/render/PictureBlobs.h"

#include <cstdio>

namespace app {

using engine::Image;
using engine::PictureBlobs;
using engine::Settings;

PaintedPages& PaintedPages::instance()
{
    // The store it saves through is made first, so it outlives this.
    PictureBlobs::instance();
    static PaintedPages pages;
    return pages;
}

std::string PaintedPages::settingKey(int n)
{
    char key[32];
    std::snprintf(key, sizeof key, "colouring.page.%02d", n);
    return key;
}

std::string PaintedPages::blobName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "colour-page-%02d.png", n);
    return name;
}

void PaintedPages::reset()
{
    PictureBlobs::instance().wait();
    for (Page& page : m_pages)
        page = {};
}

const Image* PaintedPages::find(int n, int width, int height)
{
    if (n < 1 || n > kPages)
        return nullptr;
    forgetStoredBut(n);
    Page& page = m_pages[static_cast<std::size_t>(n)];
    if (!page.known) {
        page.known = true;
        auto read = std::make_shared<Image>();
        std::string why;
        const auto got = PictureBlobs::instance().load(blobName(n), *read, why);
        const bool listed = Settings::instance().getBool(settingKey(n));
        if (got == PictureBlobs::Load::Loaded && (read->width != width || read->height != height)) {
            why = "it is " + std::to_string(read->width) + " x " + std::to_string(read->height) + " pixels, not " +
                  std::to_string(width) + " x " + std::to_string(height);
            engine::logFormat("velmora: colouring page %d opens blank: its stored picture is damaged (%s)", n, why.c_str());
        } else if (got == PictureBlobs::Load::Loaded) {
            if (!isBlank(*read))
                page.paint = std::move(read);
        } else if (got == PictureBlobs::Load::Damaged) {
            engine::logFormat("velmora: colouring page %d opens blank: its stored picture is damaged (%s)", n, why.c_str());
        } else if (listed) {
            engine::logFormat("velmora: colouring page %d opens blank: its stored picture is missing", n);
        }
    }
    return page.paint.get();
}

void PaintedPages::keep(int n, const Image& paint)
{
    if (n < 1 || n > kPages)
        return;
    Page& page = m_pages[static_cast<std::size_t>(n)];
    page.known = true;
    page.unsaved = true;
    // A new picture each time: the one before may still be being written.
    page.paint = isBlank(paint) ? nullptr : std::make_shared<const Image>(paint);
}

void PaintedPages::save(int n)
{
    if (n < 1 || n > kPages)
        return;
    Page& page = m_pages[static_cast<std::size_t>(n)];
    if (!page.unsaved)
        return;
    PictureBlobs& blobs = PictureBlobs::instance();
    // The picture is written before the setting that lists it, so that a page listed is there.
    const bool queued = page.paint ? blobs.save(blobName(n), page.paint) : blobs.remove(blobName(n));
    Settings::instance().setBool(settingKey(n), page.paint != nullptr);
    Settings::instance().flushInBackground();
    page.unsaved = !queued;
}

void PaintedPages::waitForSaves() { PictureBlobs::instance().wait(); }

void PaintedPages::forgetStoredBut(int n)
{
    for (int i = 1; i <= kPages; ++i) {
        Page& page = m_pages[static_cast<std::size_t>(i)];
        if (i != n && page.known && !page.unsaved)
            page = {};
    }
}

PaintedPages::State PaintedPages::state(int n) const
{
    if (n < 1 || n > kPages)
        return State::Blank;
    const Page& page = m_pages[static_cast<std::size_t>(n)];
    if (page.known)
        return page.paint ? State::Coloured : State::Blank;
    return Settings::instance().getBool(settingKey(n)) ? State::Coloured : State::Blank;
}

bool isBlank(const Image& paint)
{
    for (std::size_t i = 3; i < paint.pixels.size(); i += 4)
        if (paint.pixels[i] != 0)
            return false;
    return true;
}

} // namespace app
