/*
 * Loads the app's icon at several sizes from the asset pack and attaches it to an SDL window. Each
 * picture is decoded, checked and turned back to straight alpha, then the largest goes to SDL.
 * Under X11 the whole set is then also written to the window's icon property, replacing what is
 * there.
 */
#include "host/sdl/WindowIcon.h"

#include "app/AssetCatalog.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace host {

using namespace engine;

/// The app's icon from the pack, at the sizes given (those it has); none when the pack lacks them.
namespace {

std::vector<Image> windowIcons(std::initializer_list<int> sizes)
{
    std::vector<Image> icons;
    for (const int size : sizes) {
        Image icon;
        std::string why;
        const std::string path = FileUtils::instance().fullPathForFilename(asset::WindowIcon(size));
        // The decoded size must match the one asked for; a size that fails is skipped, so the
        // result may be shorter than the list.
        if (path.empty() || !Image::loadPng(path, icon, why) || icon.width != size || icon.height != size)
            continue;
        // Decoded pictures are premultiplied; SDL and the window system take straight alpha.
        for (std::size_t i = 0; i + 3 < icon.pixels.size(); i += 4) {
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            const unsigned a = icon.pixels[i + 3];
            if (a == 0 || a == 255)
                continue;
            // Rounded division: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
            // holds a colour above its alpha to 255.
            for (std::size_t c = 0; c < 3; ++c)
                icon.pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (icon.pixels[i + c] * 255u + a / 2) / a));
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

} // namespace

void setWindowIcon(SDL_Window* window)
{
    // Keep the sizes ascending: the last one loaded is taken as the largest.
    const std::vector<Image> icons = windowIcons({16, 32, 48, 64, 128});
    if (icons.empty())
        return;
    Image largest = icons.back();
    // The surface borrows these pixels, so the copy must outlive it.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(largest.pixels.data(), largest.width, largest.height, 32,
                                                                   largest.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // Width, height, then ARGB pixels, each in a long, as the property's format 32 wants.
    std::vector<unsigned long> data;
    for (const Image& icon : icons) {
        data.push_back(static_cast<unsigned long>(icon.width));
        data.push_back(static_cast<unsigned long>(icon.height));
        for (std::size_t i = 0; i + 3 < icon.pixels.size(); i += 4) {
            // RGBA bytes 11 22 33 FF (hex) become FF112233.
            data.push_back((static_cast<unsigned long>(icon.pixels[i + 3]) << 24) | (static_cast<unsigned long>(icon.pixels[i]) << 16) |
                           (static_cast<unsigned long>(icon.pixels[i + 1]) << 8) | icon.pixels[i + 2]);
        }
    }
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // The length counts longs, not bytes.
    XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(display);
#endif
}

} // namespace host
