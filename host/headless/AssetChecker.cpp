// The asset checker (velmora --check-assets). Sections, in order:
//   1. Helpers: the tap targets the screens press, extensions, sizes, numbers, MP3 lengths.
//   2. class Checker: run; every file read once (checkFile); backgrounds and same-size sets;
//      colouring pages; balloons; the Navkar level data; particles; recitations; tap targets.
//   3. The pictures at twice the size: PNG chunks, the twins' names and sizes, the generator's notes.
//   4. catalogNames, checkAssetPack (the root, each language folder, 2x/), formatReport.
#include "host/headless/AssetChecker.h"

#include "app/AssetCatalog.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Image.h"

#include <mpg123.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace asset {

namespace {

namespace fs = std::filesystem;

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
constexpr int kColouringPageWidth = 690;
constexpr int kColouringPageHeight = 650;
constexpr double kMinTapTarget = 64;

/// A button and the scale the screens show it at.
struct TapTarget {
    const Pattern* pattern;
    double scaleX;
    double scaleY;
};

/// The flower a child drags to the idol's feet (the other two only lie on the plate).
constexpr Pattern kOfferingFlower{"Flower_3.png"};

const TapTarget kTapTargets[] = {
    {&NextButton, 0.7, 0.7},        {&ChooserBackButton, 0.7, 0.7},  {&MoreAppsButton, 1, 1},
    {&TitlePlayButton, 1, 1},       {&SettingsButton, 0.9, 0.9},     {&MenuNextButton, 1, 1},
    {&MenuPrevButton, 1, 1},        {&ExitYesButton, 0.8, 0.85},     {&ExitNoButton, 0.8, 0.85},
    {&ExitMoreButton, 0.8, 0.85},   {&SoundButton, 1, 1},            {&HintButton, 0.9, 0.9},
    {&PujaPlayButton, 0.9, 0.9},    {&LessonNextButton, 0.9, 0.9},   {&LessonPrevButton, 0.9, 0.9},
    {&HomeButton, 1, 1},            {&UndoButton, 1, 1},             {&ZoomOutButton, 1, 1},
    {&ZoomInButton, 1, 1},          {&BrushSmallerButton, 1, 1},     {&BrushLargerButton, 1, 1},
    {&EraserButton, 1, 1},          {&PaletteDownButton, 1, 1},      {&PaletteUpButton, 1, 1},
    {&ChooserBoy, 1, 1},            {&EmblemMatchItem, 1, 1},        {&NavkarLineText, 1, 1},
    {&Balloon, 1, 1},               {&LessonItemPicture, 1, 1},      {&WorksheetItem, 1, 1},
    {&PujaBlackDot, 1, 1},          {&kOfferingFlower, 1, 1},
    {&CornerButton, 1, 1},          {&CornerLanguageChoice, 1, 1},   {&CornerSoundChoice, 1, 1},
    {&CornerStartAgain, 1, 1},
};

const Pattern* const kFullScreenBackgrounds[] = {&StartScreenBackground, &TitleBackground, &NavkarBackground,
                                                 &ExitBackground, &ColouringBackground};

std::string lowerExtension(const std::string& name)
{
    std::string ext = fs::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string sizeText(int w, int h)
{
    return std::to_string(w) + " x " + std::to_string(h);
}

std::string number(double v, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

/// Length of an MP3 in seconds, by decoding it; nullopt with a reason when it cannot be measured.
std::optional<double> mp3Seconds(const std::string& path, std::string& why)
{
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) {
        why = "the MP3 decoder did not start";
        return std::nullopt;
    }
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        why = mpg123_plain_strerror(err);
        return std::nullopt;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    std::optional<double> seconds;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(mh, path.c_str()) != MPG123_OK || mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK ||
        mpg123_scan(mh) != MPG123_OK) {
        why = mpg123_strerror(mh);
    } else {
        const off_t samples = mpg123_length(mh);
        if (samples < 0 || rate <= 0)
            why = "its length is unknown";
        else
            seconds = static_cast<double>(samples) / static_cast<double>(rate);
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return seconds;
}

class Checker {
public:
    struct FileState;
    using Files = std::map<std::string, FileState>;

    /// The pack in dir; with a language folder, each name's file in that folder stands in for the
    /// root's, as the app's lookup takes it, and faults of such files are named with the folder.
    /// The root's files that a language shares are taken as the English run found them (rootFiles),
    /// so that they are neither read again nor their faults named twice.
    explicit Checker(const std::string& dir, const std::string& languageFolder = {}, const Files* rootFiles = nullptr)
        : m_dir(dir), m_language(languageFolder), m_rootFiles(rootFiles)
    {
    }

    /// Every file looked at, as it was found; complete after run().
    const Files& files() const { return m_files; }

    AssetReport run()
    {
        std::error_code ec;
        if (!fs::is_directory(m_dir, ec)) {
            fault(m_dir.string(), "asset folder not found");
            return std::move(m_report);
        }
        for (const Pattern* pattern : allPatterns())
            for (const std::string& name : pattern->names())
                checkFile(name);

        checkBackgrounds();
        checkSameSize(MenuPage1Label.names(), "text_1_N.png");
        checkSameSize(MenuPage2Label.names(), "text_2_N.png");
        checkColouringPages();
        checkBalloons();
        checkSameSize(StartScreenTimerFrame.names(), "StartScreen_Timer frame");
        checkSameSize(TitleHandFrame.names(), "hand_N.png frame");
        checkSameSize(TitleLegFrame.names(), "Lag_N.png frame");
        checkLevelData();
        for (const std::string& name : CorrectShapeParticles.names())
            checkParticles(name);
        checkParticles(FruitParticles());
        checkRecitations();
        checkTapTargets();
        return std::move(m_report);
    }

    struct Picture {
        int width = 0;
        int height = 0;
        bool hasTransparent = false;  ///< some pixel with alpha 0
        bool hasOpaque = false;       ///< some pixel with alpha 255
    };

    struct FileState {
        bool valid = false;
        std::optional<Picture> picture;
        std::optional<engine::PlistValue> plist;
    };

private:

    void fault(const std::string& file, const std::string& problem)
    {
        m_report.faults.push_back({inLanguage(file) ? m_language + "/" + file : file, problem});
    }

    /// True when the language folder has its own file of this name.
    bool inLanguage(const std::string& name) const
    {
        std::error_code ec;
        return !m_language.empty() && fs::is_regular_file(m_dir / m_language / name, ec);
    }

    std::string pathOf(const std::string& name) const
    {
        return (inLanguage(name) ? m_dir / m_language / name : m_dir / name).string();
    }

    /// Looks at one file once: present, readable and well-formed for its kind.
    const FileState& checkFile(const std::string& name)
    {
        auto found = m_files.find(name);
        if (found != m_files.end())
            return found->second;
        const bool own = m_language.empty() || inLanguage(name);
        if (!own && m_rootFiles) {
            const auto shared = m_rootFiles->find(name);
            if (shared != m_rootFiles->end())
                return m_files.emplace(name, shared->second).first->second;
        }
        FileState& state = m_files[name];
        // A language's run counts only the files of its own folder: the others were the pack's.
        if (own)
            ++m_report.filesChecked;

        const std::string path = pathOf(name);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            fault(name, "missing");
            return state;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            fault(name, "cannot be read");
            return state;
        }
        if (bytes.empty()) {
            fault(name, "is empty");
            return state;
        }

        const std::string ext = lowerExtension(name);
        if (ext == ".png") {
            engine::Image image;
            std::string why;
            if (!engine::Image::decodePng(bytes.data(), bytes.size(), image, why)) {
                // A picture over the budget is whole but refused: said as such, not as damage.
                fault(name, why.starts_with("over the picture budget") ? "is " + why : "is not a readable PNG (" + why + ")");
                return state;
            }
            Picture picture{image.width, image.height, false, false};
            for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
                picture.hasTransparent = picture.hasTransparent || image.pixels[i] == 0;
                picture.hasOpaque = picture.hasOpaque || image.pixels[i] == 255;
            }
            state.picture = picture;
        } else if (ext == ".mp3") {
            const bool id3 = bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
            const bool frameSync = bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
            if (!id3 && !frameSync) {
                fault(name, "is not an MP3 (it begins with neither an ID3 tag nor an MPEG audio frame)");
                return state;
            }
        } else if (ext == ".plist") {
            const std::string_view xml(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            engine::PlistLoad load = engine::parsePropertyList(xml, name);
            if (!load.ok) {
                fault(name, withoutFilePrefix(load.error, name));
                return state;
            }
            state.plist = std::move(load.value);
        }
        state.valid = true;
        return state;
    }

    /// "NAME:12: why" becomes "line 12: why"; "NAME: why" becomes "why".
    static std::string withoutFilePrefix(const std::string& error, const std::string& name)
    {
        if (error.compare(0, name.size() + 1, name + ":") != 0)
            return error;
        std::string rest = error.substr(name.size() + 1);
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits > 0 && rest.compare(digits, 2, ": ") == 0)
            return "line " + rest.substr(0, digits) + ": " + rest.substr(digits + 2);
        return rest.size() > 0 && rest[0] == ' ' ? rest.substr(1) : rest;
    }

    const Picture* picture(const std::string& name)
    {
        const FileState& state = checkFile(name);
        return state.valid && state.picture ? &*state.picture : nullptr;
    }

    void checkBackgrounds()
    {
        for (const Pattern* pattern : kFullScreenBackgrounds) {
            const std::string name = (*pattern)();
            const Picture* p = picture(name);
            if (p && (p->width != kDesignWidth || p->height != kDesignHeight))
                fault(name, "is " + sizeText(p->width, p->height) + " pixels; a full-screen background must be " +
                                sizeText(kDesignWidth, kDesignHeight));
        }
    }

    /// Every picture of a set must share one size; the most common size (the first on a tie) is
    /// taken as meant, and each picture of another size is named.
    void checkSameSize(const std::vector<std::string>& names, const std::string& what)
    {
        std::vector<std::pair<std::pair<int, int>, int>> tally;  // size -> count, in order of first sight
        for (const std::string& name : names) {
            if (const Picture* p = picture(name)) {
                const std::pair<int, int> size{p->width, p->height};
                auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& t) { return t.first == size; });
                if (it == tally.end())
                    tally.push_back({size, 1});
                else
                    ++it->second;
            }
        }
        if (tally.size() < 2)
            return;
        const auto meant = std::max_element(tally.begin(), tally.end(),
                                            [](const auto& x, const auto& y) { return x.second < y.second; })
                               ->first;
        for (const std::string& name : names) {
            const Picture* p = picture(name);
            if (p && std::pair<int, int>{p->width, p->height} != meant)
                fault(name, "is " + sizeText(p->width, p->height) + " pixels; every " + what +
                                " must be one size (the others are " + sizeText(meant.first, meant.second) + ")");
        }
    }

    void checkColouringPages()
    {
        for (const std::string& name : ColouringPage.names()) {
            const Picture* p = picture(name);
            if (!p)
                continue;
            if (p->width != kColouringPageWidth || p->height != kColouringPageHeight)
                fault(name, "is " + sizeText(p->width, p->height) + " pixels; a colouring page must be " +
                                sizeText(kColouringPageWidth, kColouringPageHeight));
            if (!p->hasTransparent)
                fault(name, "has no fully transparent pixels; the inside of a colouring page must be transparent");
            if (!p->hasOpaque)
                fault(name, "has no opaque pixels; the outlines of a colouring page must be opaque");
        }
    }

    void checkBalloons()
    {
        std::vector<std::string> all = Balloon.names();
        const std::vector<std::string> frames = BalloonBurstFrame.names();
        all.insert(all.end(), frames.begin(), frames.end());
        for (const std::string& name : all) {
            const Picture* p = picture(name);
            if (p && p->width >= kDesignWidth)
                fault(name, "is " + std::to_string(p->width) + " pixels wide; a balloon must be narrower than " +
                                std::to_string(kDesignWidth));
        }
        for (int colour = 1; colour <= kBalloonColours; ++colour) {
            std::vector<std::string> set{Balloon(colour)};
            for (int frame = 1; frame <= kBalloonBurstFrames; ++frame)
                set.push_back(BalloonBurstFrame(colour, frame));
            checkSameSize(set, "balloon" + std::to_string(colour) + " frame");
        }
    }

    /// A coordinate is an <integer> or a <string> of digits, within 0..limit.
    void checkCoordinate(const engine::PlistValue& entry, const char* axis, int limit, const std::string& where)
    {
        const std::string name = NavkarLevelData();
        const engine::PlistValue* v = entry.find(axis);
        if (!v) {
            fault(name, where + " has no " + axis);
            return;
        }
        const std::string text = v->toString();
        const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isdigit(c);
        });
        if (!(v->isInteger() || v->isString()) || (v->isString() && !digitsOnly)) {
            fault(name, where + " " + axis + " must be an integer or a string of digits");
            return;
        }
        long long value = -1;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || end != text.data() + text.size() || value < 0 || value > limit)
            fault(name, where + " " + axis + " = " + text + " is outside 0.." + std::to_string(limit));
    }

    void checkPieceEntries(const engine::PlistValue& dict, int pieces, const std::string& dictName)
    {
        for (int i = 1; i <= pieces; ++i) {
            const std::string where = dictName + "/" + std::to_string(i);
            const engine::PlistValue* entry = dict.find(std::to_string(i));
            if (!entry)
                continue;  // reported by the caller
            if (!entry->isDict()) {
                fault(NavkarLevelData(), where + " is not a dict");
                continue;
            }
            checkCoordinate(*entry, "X", kDesignWidth, where);
            checkCoordinate(*entry, "Y", kDesignHeight, where);
        }
    }

    /// Number of pieces of a level's main dict (keys exactly "1".."n", 1 <= n <= 14), or 0 after a fault.
    int piecesOf(const engine::PlistValue& main, const std::string& dictName)
    {
        const std::string name = NavkarLevelData();
        std::vector<int> keys;
        for (const auto& [key, value] : main.dict()) {
            const bool canonical = !key.empty() && key.size() <= 3 && key[0] != '0' &&
                                   std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
            if (!canonical) {
                fault(name, dictName + " has the key \"" + key + "\"; its keys must be \"1\"..\"n\"");
                return 0;
            }
            keys.push_back(std::stoi(key));
        }
        if (keys.empty()) {
            fault(name, dictName + " holds no pieces");
            return 0;
        }
        std::sort(keys.begin(), keys.end());
        for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
            if (keys[static_cast<std::size_t>(i)] != i + 1) {
                fault(name, dictName + " keys must run \"1\"..\"n\" without gaps; \"" + std::to_string(i + 1) +
                                "\" is missing");
                return 0;
            }
        }
        const int n = static_cast<int>(keys.size());
        if (n > kMaxNavkarPieces) {
            fault(name, dictName + " has " + std::to_string(n) + " pieces; a level has at most " +
                            std::to_string(kMaxNavkarPieces));
            return 0;
        }
        return n;
    }

    void checkLevelData()
    {
        const std::string name = NavkarLevelData();
        const FileState& state = checkFile(name);
        if (!state.valid || !state.plist)
            return;
        const engine::PlistValue& root = *state.plist;
        const engine::PlistValue* image = root.find("Image");
        if (!root.isDict() || !image || !image->isDict()) {
            fault(name, "the root must be a dict holding an \"Image\" dict");
            return;
        }
        for (int level = 1; level <= kNavkarLines; ++level) {
            const std::string mainName = "level_" + std::to_string(level) + "_main";
            const std::string penalName = "level_" + std::to_string(level) + "_penal";
            const engine::PlistValue* main = image->find(mainName);
            const engine::PlistValue* penal = image->find(penalName);
            if (!main || !main->isDict()) {
                fault(name, "Image has no " + mainName + " dict");
                continue;
            }
            const int pieces = piecesOf(*main, mainName);
            if (pieces == 0)
                continue;
            checkPieceEntries(*main, pieces, mainName);
            if (!penal || !penal->isDict()) {
                fault(name, "Image has no " + penalName + " dict");
            } else {
                for (int i = 1; i <= pieces; ++i)
                    if (!penal->find(std::to_string(i)))
                        fault(name, penalName + " lacks the key \"" + std::to_string(i) + "\" (" + mainName +
                                        " has " + std::to_string(pieces) + " pieces)");
                checkPieceEntries(*penal, pieces, penalName);
            }
            for (int i = 1; i <= pieces; ++i) {
                checkFile(NavkarMatchPiece(level, i));
                checkFile(NavkarMatchSlot(level, i));
                checkFile(NavkarPieceSound(level, i));
            }
        }
    }

    void checkParticles(const std::string& name)
    {
        const FileState& state = checkFile(name);
        if (!state.valid || !state.plist)
            return;
        const engine::PlistValue& root = *state.plist;
        if (!root.isDict()) {
            fault(name, "the root must be a dict");
            return;
        }
        const engine::PlistValue* max = root.find("maxParticles");
        if (!max || !(max->toDouble(0) > 0))
            fault(name, "maxParticles must be above 0");

        const engine::PlistValue* file = root.find("textureFileName");
        const engine::PlistValue* data = root.find("textureImageData");
        const std::string texture = file ? file->toString() : std::string();
        const bool embedded = data && !data->toString().empty();
        if (!texture.empty()) {
            const fs::path texturePath(texture);
            bool inPack = !texturePath.is_absolute();
            for (const fs::path& part : texturePath)
                inPack = inPack && part != "..";
            std::error_code ec;
            if (inPack && fs::is_regular_file(m_dir / texturePath, ec))
                checkFile(texture);
            else if (!embedded)
                fault(name, "textureFileName \"" + texture + "\" is not in the pack and there is no textureImageData");
        } else if (!embedded) {
            fault(name, "names no texture (neither textureFileName nor textureImageData)");
        }
    }

    void checkRecitations()
    {
        for (int line = 1; line <= kNavkarLines; ++line) {
            const std::string name = NavkarSound(line);
            if (!checkFile(name).valid)
                continue;
            std::string why;
            const std::optional<double> seconds = mp3Seconds(pathOf(name), why);
            const double lock = kNavkarLineLockSeconds[line - 1];
            if (!seconds)
                fault(name, "its length cannot be measured (" + why + ")");
            else if (*seconds >= lock)
                fault(name, "lasts " + number(*seconds, 2) + " s; a recitation must be shorter than its line's lock time of " +
                                number(lock, 2) + " s");
        }
    }

    void checkTapTargets()
    {
        for (const TapTarget& target : kTapTargets) {
            for (const std::string& name : target.pattern->names()) {
                const Picture* p = picture(name);
                if (!p)
                    continue;
                const double w = p->width * target.scaleX;
                const double h = p->height * target.scaleY;
                // The tolerance absorbs rounding in scales like 0.7 (92 * 0.7 is 64.4, 80 * 0.8 is 64).
                if (w + 1e-6 < kMinTapTarget || h + 1e-6 < kMinTapTarget) {
                    std::string scale = number(target.scaleX, 2);
                    if (target.scaleY != target.scaleX)
                        scale += " x " + number(target.scaleY, 2);
                    fault(name, "shown at scale " + scale + " it is " + number(w, 1) + " x " + number(h, 1) +
                                    " design points; a tap target needs at least 64 x 64");
                }
            }
        }
    }

    fs::path m_dir;
    std::string m_language;
    const Files* m_rootFiles = nullptr;
    AssetReport m_report;
    Files m_files;
};

// --- The pictures at twice the size ----------------------------------------------------------------

/// The text chunk the generator writes into a picture it scaled from an artist's picture of the other
/// size (tools/assetgen/overrides.py); its text names that override.
constexpr std::string_view kScaledKey = "velmora-scaled-from";
/// The desktop icons: a size of their own each, installed apart from the pack, never doubled.
constexpr const char* kIconsFolder = "icons";

std::uint32_t bigEndian(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// What a PNG's chunks say, read without decoding its pixels: the size from IHDR, the text of
/// kScaledKey if any, and whether every chunk is whole (its CRC right) from IHDR to IEND.
struct PngHead {
    int width = 0;
    int height = 0;
    std::optional<std::string> scaledFrom;
    std::string damage;  ///< empty when whole
};

std::optional<PngHead> readPngHead(const std::vector<std::uint8_t>& bytes, bool wholeFile)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR")
        return std::nullopt;
    PngHead head;
    head.width = static_cast<int>(std::min<std::uint32_t>(bigEndian(&bytes[16]), 1u << 30));
    head.height = static_cast<int>(std::min<std::uint32_t>(bigEndian(&bytes[20]), 1u << 30));
    std::size_t at = 8;
    bool pixels = false;
    for (;;) {
        if (at + 12 > bytes.size() || bigEndian(&bytes[at]) > bytes.size() - at - 12) {
            head.damage = "it ends before its last chunk";
            break;
        }
        const std::size_t length = bigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* data = &bytes[at + 8];
        if (wholeFile &&
            crc32(crc32(0, &bytes[at + 4], 4), data, static_cast<uInt>(length)) != bigEndian(data + length)) {
            head.damage = "its " + type + " chunk is damaged";
            break;
        }
        if (type == "tEXt") {
            const std::string_view text(reinterpret_cast<const char*>(data), length);
            const std::size_t nul = text.find('\0');
            if (nul != std::string_view::npos && text.substr(0, nul) == kScaledKey)
                head.scaledFrom = std::string(text.substr(nul + 1));
        }
        pixels = pixels || type == "IDAT";
        if (type == "IEND" || (type == "IDAT" && !wholeFile))
            break;
        at += length + 12;
    }
    if (head.damage.empty() && wholeFile && !pixels)
        head.damage = "it holds no pixels";
    return head;
}

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every regular file under folder as a name relative to it ('/' separators), leaving out the
/// top-level folders named in skip; sorted.
std::vector<std::string> filesUnder(const fs::path& folder, std::initializer_list<const char*> skip)
{
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return names;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (it.depth() == 0 && it->is_directory(ec) &&
            std::any_of(skip.begin(), skip.end(), [&](const char* s) { return name == s; })) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// The 2x pack: every picture of the pack (the language folders' too) has its twin of the same name in
/// 2x/, exactly twice as wide and high and readable, and 2x/ holds nothing else. A picture the
/// generator scaled from an override of the other size gets a note.
void checkTwicePack(const fs::path& dir, AssetReport& report, const std::set<std::string>& strays)
{
    // Said once: a stray 1x file needs no twin, and a 2x file whose 1x file is missing is not stray.
    std::set<std::string> missing;
    for (const AssetFault& f : report.faults)
        if (f.problem.starts_with("missing"))
            missing.insert(f.file);
    const std::string twice = kTwiceFolder;
    std::error_code ec;
    std::vector<std::string> pictures;
    for (std::string& name : filesUnder(dir, {kTwiceFolder, kIconsFolder}))
        if (lowerExtension(name) == ".png" && !strays.count(name))
            pictures.push_back(std::move(name));
    const std::vector<std::string> twins = filesUnder(dir / twice, {});
    if (!fs::is_directory(dir / twice, ec)) {
        if (!pictures.empty())
            report.faults.push_back({twice + "/", "missing: the pack has no pictures at twice the size "
                                                  "(tools/make-assets.sh makes them)"});
        return;
    }
    // The twins are read chunk by chunk, their CRCs checked, not decoded: that would take several times
    // as long as the whole 1x check, for what the CRCs and the sizes already show.
    for (const std::string& name : pictures) {
        const std::string twin = twice + "/" + name;
        auto note = [&](const std::string& file, const PngHead& head) {
            if (head.scaledFrom)
                report.notes.push_back({file, "scaled by the generator from the artist's " + *head.scaledFrom +
                                                  " (an override at one size only)"});
        };
        ++report.filesChecked;
        const std::optional<PngHead> ownHead = readPngHead(readBytes(dir / name), false);
        if (ownHead)
            note(name, *ownHead);
        if (!std::binary_search(twins.begin(), twins.end(), name)) {
            report.faults.push_back({twin, "missing: " + name + " has no picture at twice the size"});
            continue;
        }
        const std::optional<PngHead> head = readPngHead(readBytes(dir / twin), true);
        if (!head || !head->damage.empty()) {
            report.faults.push_back({twin, "is not a readable PNG (" + (head ? head->damage : "no PNG header") + ")"});
            continue;
        }
        note(twin, *head);
        if (static_cast<std::uint64_t>(head->width) * static_cast<std::uint64_t>(head->height) > engine::kPictureBudgetPixels)
            report.faults.push_back({twin, "is " + engine::pictureBudgetError(head->width, head->height)});
        else if (ownHead && (head->width != 2 * ownHead->width || head->height != 2 * ownHead->height))
            report.faults.push_back({twin, "is " + sizeText(head->width, head->height) + " pixels; twice " + name + " (" +
                                               sizeText(ownHead->width, ownHead->height) + ") is " +
                                               sizeText(2 * ownHead->width, 2 * ownHead->height)});
    }
    for (const std::string& name : twins) {
        if (std::binary_search(pictures.begin(), pictures.end(), name))
            continue;
        ++report.filesChecked;
        if (missing.count(name) || strays.count(name))
            continue;
        report.faults.push_back({twice + "/" + name,
                                 lowerExtension(name) == ".png"
                                     ? "has no picture " + name + " at 1x: a picture at twice the size needs its 1x "
                                       "picture of the same name"
                                     : "is no picture: " + twice + "/ holds only the pack's pictures at twice the size"});
    }
}

/// Every name the catalog knows, for telling a stray file in a language folder.
std::set<std::string> catalogNames()
{
    std::set<std::string> names;
    for (const Pattern* pattern : allPatterns()) {
        for (std::string& name : pattern->names())
            names.insert(std::move(name));
        // The level data says which of these exist; any within the bounds may.
        if (pattern->numbers() == Pattern::Numbers::LevelData)
            for (const Block& block : pattern->blocks())
                for (int a = block.a.first; a <= block.a.last; ++a)
                    for (int b = block.b.first; b <= block.b.last; ++b)
                        names.insert((*pattern)(a, b));
    }
    return names;
}

} // namespace

AssetReport checkAssetPack(const std::string& dir, std::span<const LanguageFiles> languages)
{
    try {
        Checker english(dir);
        AssetReport report = english.run();
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            return report;
        const std::set<std::string> known = catalogNames();
        std::set<std::string> strays;  // as languageFolder/name
        // Each language: every file with words must have its own translation, and the pack as the
        // app sees it in that language must hold what the screens rely on, like the English one.
        for (const LanguageFiles& language : languages) {
            const std::string code = language.folder;
            const fs::path folder = fs::path(dir) / code;
            for (const Pattern* pattern : language.patterns)
                for (const std::string& name : pattern->names())
                    if (!fs::is_regular_file(folder / name, ec))
                        report.faults.push_back({code + "/" + name, std::string("missing: its words differ in ") +
                                                                        language.name + ", so " + code +
                                                                        "/ must hold its own"});
            if (!fs::is_directory(folder, ec))
                continue;
            // A file of a name the app never asks for and the pack has no English file of is a
            // misspelt translation, which would leave the English one showing.
            std::vector<std::string> misspelt;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec)) {
                const std::string name = fs::relative(entry.path(), folder, ec).generic_string();
                if (entry.is_regular_file(ec) && !known.count(name) && !fs::is_regular_file(fs::path(dir) / name, ec))
                    misspelt.push_back(name);
            }
            std::sort(misspelt.begin(), misspelt.end());
            for (const std::string& name : misspelt) {
                report.faults.push_back({code + "/" + name, "is no file of the pack: the app never reads it"});
                strays.insert(code + "/" + name);
            }

            const AssetReport seen = Checker(dir, code, &english.files()).run();
            report.filesChecked += seen.filesChecked;
            for (const AssetFault& f : seen.faults) {
                const bool again = std::any_of(report.faults.begin(), report.faults.end(), [&](const AssetFault& g) {
                    return g.file == f.file && g.problem == f.problem;
                });
                if (!again)
                    report.faults.push_back(f);
            }
        }
        checkTwicePack(dir, report, strays);
        return report;
    } catch (const std::exception& e) {
        // Out of memory or a filesystem fault: report it rather than abort the artist's run.
        AssetReport report;
        report.faults.push_back({dir, std::string("the check stopped: ") + e.what()});
        return report;
    }
}

std::string formatReport(const AssetReport& report)
{
    std::string out;
    for (const AssetFault& f : report.faults)
        out += f.file + ": " + f.problem + "\n";
    for (const AssetFault& n : report.notes)
        out += n.file + ": note: " + n.problem + "\n";
    out += "checked " + std::to_string(report.filesChecked) + " files: ";
    if (report.faults.empty())
        out += "no faults\n";
    else
        out += std::to_string(report.faults.size()) + (report.faults.size() == 1 ? " fault\n" : " faults\n");
    return out;
}

} // namespace asset
