#pragma once
// What the child coloured on each page of the colouring book, kept so that turning the page,
// leaving the book, closing the app (or its being killed) and coming back show every page as it
// was left. A page is blank until it is kept with any paint on it; keeping an all-clear layer (a
// clear, or everything erased) makes it blank again.
//
// Each coloured page is stored as one PNG beside the settings ("colour-page-NN.png", written in the
// background through engine::PictureBlobs), and the setting "colouring.page.NN" says that it is
// there. A stored page that is damaged, or missing while its setting says it is there, opens blank
// with one log line. Only the page in use and those still being saved are held in memory. Main
// thread only.
#include "app/AssetCatalog.h"
#include "engine/render/Image.h"
#include "engine/render/PictureBlobs.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace app {

class PaintedPages {
public:
    static constexpr int kPages = asset::kColouringPages;
    enum class State { Blank, Coloured };

    /// The process-wide pages.
    static PaintedPages& instance();

    /// Finishes the saves still queued and forgets every page in memory (a new start of the app);
    /// pages are read again from the store when asked for.
    void reset();
    /// Page n's paint layer (1..kPages) for a layer of width x height, or null when it is blank (or
    /// n is no page). A page stored at another size (coloured on a screen of another resolution) is
    /// scaled to this one, never lost.
    const engine::Image* find(int n, int width, int height);
    /// Starts reading the stored pages among pages (1..kPages) off the main thread, so that find()
    /// has them decoded when a screen opens one; lets go of pages read ahead that are not listed.
    void readAhead(std::initializer_list<int> pages);
    /// Keeps a copy of page n's paint layer in memory; save() stores it.
    void keep(int n, const engine::Image& paint);
    /// Queues the store of what keep() last kept for page n (nothing when nothing changed).
    void save(int n);
    /// Returns when every queued save is done.
    void waitForSaves();
    State state(int n) const;

    /// The setting that says page n is stored coloured, and the blob that holds it.
    static std::string settingKey(int n);
    static std::string blobName(int n);

private:
    struct Page {
        std::shared_ptr<const engine::Image> paint;  ///< null: blank
        bool known = false;    ///< paint is what the page holds (read from the store, or kept)
        bool unsaved = false;  ///< kept since the last save
    };
    /// Lets go of the pages that are safely stored, but page n.
    void forgetStoredBut(int n);
    std::array<Page, kPages + 1> m_pages;
    std::array<std::shared_ptr<engine::PictureBlobs::Reading>, kPages + 1> m_reading;
};

/// The picture (premultiplied) scaled smoothly to width x height, each axis on its own.
engine::Image scaledPicture(const engine::Image& picture, int width, int height);

/// True when no pixel of the picture holds any paint (every alpha 0).
bool isBlank(const engine::Image& paint);

} // namespace app
