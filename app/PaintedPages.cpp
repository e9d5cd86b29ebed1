#include "app/PaintedPages.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/render/PictureBlobs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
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
    for (auto& reading : m_reading)
        reading.reset();
}

void PaintedPages::readAhead(std::initializer_list<int> pages)
{
    for (int n = 1; n <= kPages; ++n) {
        auto& reading = m_reading[static_cast<std::size_t>(n)];
        const bool wanted = std::find(pages.begin(), pages.end(), n) != pages.end();
        if (!wanted)
            reading.reset();
        else if (!reading && !m_pages[static_cast<std::size_t>(n)].known)
            reading = PictureBlobs::instance().readAhead(blobName(n));
    }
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
        // Read ahead when it was asked for in time; a read begun here waits for nothing else.
        auto& reading = m_reading[static_cast<std::size_t>(n)];
        const auto got = reading ? PictureBlobs::instance().take(*reading, *read, why)
                                 : PictureBlobs::instance().load(blobName(n), *read, why);
        reading.reset();
        const bool listed = Settings::instance().getBool(settingKey(n));
        if (got == PictureBlobs::Load::Loaded) {
            if (!isBlank(*read))
                page.paint = std::move(read);
        } else if (got == PictureBlobs::Load::Damaged) {
            engine::logFormat("velmora: colouring page %d opens blank: its stored picture is damaged (%s)", n, why.c_str());
        } else if (listed) {
            engine::logFormat("velmora: colouring page %d opens blank: its stored picture is missing", n);
        }
    }
    if (page.paint && (page.paint->width != width || page.paint->height != height)) {
        // Coloured at another resolution (stored on another screen, or kept before the window
        // crossed to pictures of another size): the same page, scaled to this paint layer. What is
        // stored stays as it is until the page is kept again.
        auto fitted = std::make_shared<const Image>(scaledPicture(*page.paint, width, height));
        page.paint = isBlank(*fitted) ? nullptr : std::move(fitted);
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
    m_reading[static_cast<std::size_t>(n)].reset();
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

Image scaledPicture(const Image& picture, int width, int height)
{
    Image out;
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    if (picture.width <= 0 || picture.height <= 0 || out.pixels.empty())
        return out;
    if (picture.width == width && picture.height == height) {
        out.pixels = picture.pixels;
        return out;
    }
    // The picture's pixels as the target's whole space: the renderer samples it smoothly.
    engine::RefPtr<engine::Texture> source = engine::Texture::create(picture, "scaled");
    const engine::Size whole{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    engine::Renderer renderer(out, whole);
    renderer.drawQuad(*source, engine::Rect{0, 0, whole.width, whole.height}, renderer.targetFromDesign(),
                      {255, 255, 255, 255}, engine::BlendFunc{});
    return out;
}

bool isBlank(const Image& paint)
{
    for (std::size_t i = 3; i < paint.pixels.size(); i += 4)
        if (paint.pixels[i] != 0)
            return false;
    return true;
}

} // namespace app
