#pragma once
// The grown-ups' gate as the app draws it, the same on every host: a panel over the dimmed screen
// with the question in words, the answer typed so far, a number pad (0-9, delete, OK) and Cancel,
// every key at least 64 design points each way; after a wrong answer a line says so, and a locked
// gate shows only why and Cancel. All pictures come from the pack, in the language in use when it is
// shown (a grown-up may have changed it since it was built). The host draws it (HostOverlay)
// and hands it the presses; it holds no state of its own beyond what it shows.
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "host/common/GrownUpGate.h"

#include <array>
#include <optional>

namespace host {

class GateView {
public:
    /// Builds the gate, hidden, as a child of parent.
    explicit GateView(engine::Node& parent);

    /// Shows what gate shows now (nothing when it is closed).
    void update(const GrownUpGate& gate);
    /// The key of the pad at p (design points), among the keys shown; nullopt elsewhere.
    std::optional<GateKey> keyAt(engine::Vec2 p) const;
    bool shown() const { return root->isVisible(); }
    /// Where the centre of key k is, in design points: the layout is fixed.
    static engine::Vec2 keyCentre(GateKey k);

    engine::Node* root = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* hint = nullptr;
    engine::Sprite* whatIs = nullptr;
    engine::Sprite* firstTerm = nullptr;
    engine::Sprite* plusWord = nullptr;
    engine::Sprite* secondTerm = nullptr;
    engine::Sprite* entryBox = nullptr;
    std::array<engine::Sprite*, GrownUpGate::kAnswerDigits> typedDigits{};
    engine::Sprite* wrongNotice = nullptr;
    engine::Sprite* lockedNotice = nullptr;
    /// In GateKey order: keys[0] to keys[9] the digits, then delete, OK and cancel.
    std::array<engine::Sprite*, 13> keys{};

private:
    /// The pictures that stay the same whatever the gate asks, taken again from the pack.
    void showFixedPictures();
    int m_language = 0;  ///< the language the pictures were taken in
};

} // namespace host
