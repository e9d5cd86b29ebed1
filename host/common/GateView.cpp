/*
 * Draws the grown-ups' gate from pictures and maps points back to its keys. The constructor makes
 * the sprites once under a hidden root; update then copies the gate's state into them, and keyAt
 * tests a point against the keys that update left visible. Control runs one way: the view reads
 * the gate and never changes it, so update must follow a change of the gate before the screen or
 * keyAt reflects it.
 */
#include "host/common/GateView.h"

#include "app/AssetCatalog.h"
#include "app/Language.h"

#include <string>

namespace host {

using namespace engine;

namespace {

// The centre of the 1024 x 768 design space; y grows upward, so the title at 680 is near the top.
constexpr Vec2 kPanelAt{512, 384};
constexpr float kTitleY = 680, kHintY = 632, kQuestionY = 578, kEntryY = 508, kNoticeY = 448;
constexpr float kWordGap = 2; // the word pictures carry their own margins
// The pad: three columns of 104-point keys 8 apart, four rows of 84-point keys 8 apart.
constexpr float kColumnX[3] = {388, 500, 612};
constexpr float kRowY[4] = {372, 280, 188, 96};
constexpr Vec2 kCancelAt{780, 96};
// 25 points either side of 512. If kAnswerDigits grew, the added places would be 0 until filled in
// here.
constexpr float kTypedDigitX[GrownUpGate::kAnswerDigits] = {487, 537};

// Digits 1 to 9 are placed by value: 5 gives d = 4, so column 1 and row 1, at {500, 280}. 0 needs
// its own case, since d would be -1.
Vec2 padPlace(GateKey k)
{
    switch (k) {
    case GateKey::Delete:
        return {kColumnX[0], kRowY[3]};
    case GateKey::Digit0:
        return {kColumnX[1], kRowY[3]};
    case GateKey::Ok:
        return {kColumnX[2], kRowY[3]};
    case GateKey::Cancel:
        return kCancelAt;
    default: {
        const int d = static_cast<int>(k) - 1; // 1 2 3 on the top row, as on a phone's pad
        return {kColumnX[d % 3], kRowY[d / 3]};
    }
    }
}

// Values below 10 are the digits themselves. The last branch takes whatever remains, so a newly
// added key would get the Cancel picture.
std::string keyPicture(GateKey key)
{
    const int k = static_cast<int>(key);
    return k < 10 ? asset::GateKeyDigit(k)
           : key == GateKey::Delete ? asset::GateKeyDelete()
           : key == GateKey::Ok     ? asset::GateKeyOk()
                                    : asset::GateKeyCancel();
}

Sprite* picture(Node& parent, const std::string& file, const std::string& field, Vec2 at)
{
    Sprite* s = Sprite::create(file);
    s->setName(field);
    s->setPosition(at);
    parent.addChild(s);
    return s;
}

} // namespace

GateView::GateView(Node& parent)
{
    // Recorded as the pictures are made, so update reloads them only after a later change of
    // language.
    m_language = static_cast<int>(app::currentLanguage());
    root = Node::create();
    root->setName("gateView");
    root->setVisible(false);
    parent.addChild(root);
    panel = picture(*root, asset::GatePanel(), "panel", kPanelAt);
    title = picture(*root, asset::GateTitle(), "title", {512, kTitleY});
    hint = picture(*root, asset::GateHint(), "hint", {512, kHintY});
    // The x of 0 and the terms 11 and 3 are only starting values; update sets the real ones while
    // the gate is shown.
    whatIs = picture(*root, asset::GateWhatIs(), "whatIs", {0, kQuestionY});
    firstTerm = picture(*root, asset::GateFirstTerm(11), "firstTerm", {0, kQuestionY});
    plusWord = picture(*root, asset::GatePlus(), "plusWord", {0, kQuestionY});
    secondTerm = picture(*root, asset::GateSecondTerm(3), "secondTerm", {0, kQuestionY});
    entryBox = picture(*root, asset::GateEntry(), "entryBox", {512, kEntryY});
    for (int i = 0; i < GrownUpGate::kAnswerDigits; ++i)
        typedDigits[static_cast<std::size_t>(i)] = picture(*root, asset::GateTypedDigit(0),
                                                           "typedDigits[" + std::to_string(i) + "]", {kTypedDigitX[i], kEntryY});
    wrongNotice = picture(*root, asset::GateWrong(), "wrongNotice", {512, kNoticeY});
    lockedNotice = picture(*root, asset::GateLocked(), "lockedNotice", {512, 400});
    // The index of a key equals its GateKey value; update and keyAt cast between the two.
    for (int k = 0; k < static_cast<int>(keys.size()); ++k)
        keys[static_cast<std::size_t>(k)] = picture(*root, keyPicture(static_cast<GateKey>(k)),
                                                    "keys[" + std::to_string(k) + "]", padPlace(static_cast<GateKey>(k)));
}

// Reloads the pictures that depend on the language alone. The hint, the terms and the typed digits
// are left out because update sets them itself.
void GateView::showFixedPictures()
{
    panel->setTextureWithRect(asset::GatePanel());
    title->setTextureWithRect(asset::GateTitle());
    whatIs->setTextureWithRect(asset::GateWhatIs());
    plusWord->setTextureWithRect(asset::GatePlus());
    entryBox->setTextureWithRect(asset::GateEntry());
    wrongNotice->setTextureWithRect(asset::GateWrong());
    lockedNotice->setTextureWithRect(asset::GateLocked());
    for (std::size_t k = 0; k < keys.size(); ++k)
        keys[k]->setTextureWithRect(keyPicture(static_cast<GateKey>(k)));
}

// Returns early while the gate is hidden, so a change of language or question is picked up at the
// next update that finds it shown.
void GateView::update(const GrownUpGate& gate)
{
    root->setVisible(gate.shown());
    if (!gate.shown())
        return;
    const bool asking = gate.state() == GrownUpGate::State::Asking;
    for (Sprite* s : {hint, whatIs, firstTerm, plusWord, secondTerm, entryBox})
        s->setVisible(asking);
    // Cancel stays visible in the locked state too, when the other keys go.
    for (std::size_t k = 0; k < keys.size(); ++k)
        keys[k]->setVisible(asking || static_cast<GateKey>(k) == GateKey::Cancel);
    wrongNotice->setVisible(asking && gate.afterWrong());
    lockedNotice->setVisible(!asking);

    if (const int language = static_cast<int>(app::currentLanguage()); language != m_language) {
        // Chosen in the grown-ups' corner since the last showing: the words in the new language.
        m_language = language;
        // Must come before the line is measured below, as new word pictures can have other widths.
        showFixedPictures();
    }
    switch (gate.purpose()) {
    case GatePurpose::OpenLink:
        hint->setTextureWithRect(asset::GateHint());
        break;
    case GatePurpose::SavePicture:
        hint->setTextureWithRect(asset::GateSaveHint());
        break;
    case GatePurpose::OpenCorner:
        hint->setTextureWithRect(asset::GateCornerHint());
        break;
    }
    // The question's words in one line, centred.
    firstTerm->setTextureWithRect(asset::GateFirstTerm(gate.question().first));
    secondTerm->setTextureWithRect(asset::GateSecondTerm(gate.question().second));
    Sprite* const words[] = {whatIs, firstTerm, plusWord, secondTerm};
    // Starting at minus one gap makes four words count three gaps. Widths 100, 40, 20 and 40 give
    // 206, so x starts at 409, the first word is centred at 459 and the second begins at 511.
    float width = -kWordGap;
    for (const Sprite* w : words)
        width += w->contentSize().width + kWordGap;
    float x = 512 - width / 2;
    for (Sprite* w : words) {
        w->setPosition(x + w->contentSize().width / 2, kQuestionY);
        x += w->contentSize().width + kWordGap;
    }

    const std::string& typed = gate.typed();
    for (std::size_t i = 0; i < typedDigits.size(); ++i) {
        typedDigits[i]->setVisible(asking && i < typed.size());
        // The character becomes its number, '7' giving 7, so typed must hold digits only.
        if (i < typed.size())
            typedDigits[i]->setTextureWithRect(asset::GateTypedDigit(typed[i] - '0'));
    }
}

// Boxes are in root's space, and root is not moved here, so p is a point in the space of the
// constructor's parent. If boxes overlapped, the lower GateKey would win.
std::optional<GateKey> GateView::keyAt(Vec2 p) const
{
    if (!shown())
        return std::nullopt;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Rect box = keys[k]->boundingBox();
        // A key whose picture did not load has a zero-size box and cannot be hit.
        if (keys[k]->isVisible() && box.size.width > 0 && box.size.height > 0 && box.containsPoint(p))
            return static_cast<GateKey>(k);
    }
    return std::nullopt;
}

// Read from the layout, so it answers for hidden keys too.
Vec2 GateView::keyCentre(GateKey k) { return padPlace(k); }

} // namespace host
