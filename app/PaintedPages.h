#pragma once
// What the child coloured on each page of the colouring book, kept for the process so that turning
// the page, leaving the book and coming back show every page as it was left. A page is blank until
// it is kept with any paint on it; keeping an all-clear layer (a clear, or everything erased) makes
// it blank again. Main thread only.
#include "app/AssetCatalog.h"
#include "engine/render/Image.h"

#include <array>
#include <memory>

namespace app {

class PaintedPages {
public:
    static constexpr int kPages = asset::kColouringPages;
    enum class State { Blank, Coloured };

    /// The process-wide pages.
    static PaintedPages& instance();

    /// Forgets every page (a new start of the app).
    void reset();
    /// Page n's paint layer (1..kPages), or null when it is blank (or n is no page).
    const engine::Image* find(int n) const;
    /// Keeps a copy of page n's paint layer.
    void keep(int n, const engine::Image& paint);
    State state(int n) const;

private:
    std::array<std::unique_ptr<engine::Image>, kPages + 1> m_pages;
};

/// True when no pixel of the picture holds any paint (every alpha 0).
bool isBlank(const engine::Image& paint);

} // namespace app
