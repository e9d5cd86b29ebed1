#pragma once
// The one table of asset names the app asks the pack for: fixed names and printf-style patterns
// with their allowed numbers. Screens make their names here (asset::NavkarSound(3) gives
// "Navkar_Sound_3.mp3"); the pack checker walks allPatterns(). Patterns hold only "%d" fields,
// 0, 1 or 2 of them; the allowed numbers are a union of blocks (a range, or a range of first
// numbers times a range of second numbers), so sparse sets such as "1-5 and 7-9" fit.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace asset {

/// Inclusive range of numbers.
struct Range {
    int first = 0;
    int last = -1;
    constexpr bool contains(int v) const { return v >= first && v <= last; }
};

/// One block of allowed numbers: a (first field), times b (second field) for two-field patterns.
struct Block {
    Range a;
    Range b;
};

/// How many items one numbered group (a lesson, a worksheet) holds; items are numbered 1..count.
struct ItemCount {
    int group = 0;
    int count = 0;
};

/// A file name, or a family of file names made by filling a printf-style format's "%d" fields.
class Pattern {
public:
    /// Where the allowed numbers come from.
    enum class Numbers {
        Listed,     ///< the blocks below
        LevelData,  ///< level 1..9 times piece 1..n(level), n read from GetData.plist; blocks give the bounds
    };
    static constexpr int kMaxBlocks = 10;

    /// A fixed name (no "%d").
    constexpr explicit Pattern(const char* format) : m_format(format), m_arity(countFields(format)) {}
    /// One "%d" with numbers in a.
    constexpr Pattern(const char* format, Range a) : Pattern(format, {Block{a, {}}}) {}
    /// Two "%d" with every pair in a times b.
    constexpr Pattern(const char* format, Range a, Range b, Numbers numbers = Numbers::Listed)
        : Pattern(format, {Block{a, b}}, numbers)
    {
    }
    /// Numbers from the union of blocks (at most kMaxBlocks).
    constexpr Pattern(const char* format, std::initializer_list<Block> blocks, Numbers numbers = Numbers::Listed)
        : m_format(format), m_arity(countFields(format)), m_numbers(numbers)
    {
        for (const Block& b : blocks)
            if (m_blockCount < kMaxBlocks)
                m_blocks[static_cast<std::size_t>(m_blockCount++)] = b;
    }
    /// Two "%d": group g (first field) with items 1..count (second field), one block per group.
    constexpr Pattern(const char* format, std::span<const ItemCount> groups)
        : m_format(format), m_arity(countFields(format))
    {
        for (const ItemCount& g : groups)
            if (m_blockCount < kMaxBlocks)
                m_blocks[static_cast<std::size_t>(m_blockCount++)] = Block{{g.group, g.group}, {1, g.count}};
    }

    /// The printf-style format, e.g. "Navkar_Sound_%d.mp3".
    constexpr const char* format() const { return m_format; }
    /// Number of "%d" fields: 0, 1 or 2.
    constexpr int arity() const { return m_arity; }
    constexpr Numbers numbers() const { return m_numbers; }
    /// The blocks of allowed numbers (empty for a fixed name).
    constexpr std::span<const Block> blocks() const
    {
        return {m_blocks.data(), static_cast<std::size_t>(m_blockCount)};
    }
    /// True when a (and b, for two fields) is an allowed number; LevelData uses its bounds.
    constexpr bool allows(int a, int b = 0) const
    {
        for (const Block& block : blocks())
            if (block.a.contains(a) && (m_arity < 2 || block.b.contains(b)))
                return true;
        return false;
    }
    /// True when the counts agree: one block per field layout, no empty range, at most 2 fields.
    constexpr bool wellFormed() const
    {
        if (m_arity < 0 || m_arity > 2 || (m_arity == 0) != (m_blockCount == 0))
            return false;
        for (const Block& block : blocks())
            if (block.a.first > block.a.last || (m_arity == 2 && block.b.first > block.b.last))
                return false;
        return true;
    }

    /// The fixed name.
    std::string operator()() const;
    /// The name for one number (not checked against the allowed numbers).
    std::string operator()(int a) const;
    /// The name for two numbers (not checked against the allowed numbers).
    std::string operator()(int a, int b) const;
    /// Every allowed name in block order; empty for LevelData patterns (they need the level data).
    std::vector<std::string> names() const;

private:
    static constexpr int countFields(const char* format)
    {
        int n = 0;
        for (const char* p = format; p[0] != '\0'; ++p) {
            if (p[0] == '%' && p[1] == 'd') {
                ++n;
                ++p;
            }
        }
        return n;
    }

    const char* m_format;
    int m_arity;
    Numbers m_numbers = Numbers::Listed;
    std::array<Block, kMaxBlocks> m_blocks{};
    int m_blockCount = 0;
};

// --- shared per-item data -------------------------------------------------------------------------

/// Lessons 1..6; lesson 3 has no item pictures or sounds.
inline constexpr int kLessonCount = 6;
/// Items of each lesson that has them (Learning_Sub_item_L_i / learning_Sound_L_i, i = 1..count).
inline constexpr ItemCount kLessonItems[] = {{1, 12}, {2, 30}, {4, 20}, {5, 18}, {6, 18}};
/// Worksheets 1..5 and their items (WorkSeet_item_S_i, i = 1..count).
inline constexpr ItemCount kWorksheetItems[] = {{1, 12}, {2, 24}, {3, 20}, {4, 16}, {5, 16}};

/// Items of a lesson (1..6); 0 for a lesson without items or out of range.
constexpr int lessonItemCount(int lesson)
{
    for (const ItemCount& g : kLessonItems)
        if (g.group == lesson)
            return g.count;
    return 0;
}

/// Items of a worksheet (1..5); 0 out of range.
constexpr int worksheetItemCount(int sheet)
{
    for (const ItemCount& g : kWorksheetItems)
        if (g.group == sheet)
            return g.count;
    return 0;
}

/// Navkar lines (learning and match levels alike).
inline constexpr int kNavkarLines = 9;
/// Most pieces one Navkar match level may have.
inline constexpr int kMaxNavkarPieces = 14;
/// Seconds the Navkar learning screen stays locked after a line's recitation starts, line 1..9.
inline constexpr float kNavkarLineLockSeconds[kNavkarLines] = {3.8f, 4.5f, 4.7f, 4.55f, 4.1f, 4.55f, 4.3f, 3.63f, 3.89f};
/// Balloon colours 1..4, each with burst frames 1..5.
inline constexpr int kBalloonColours = 4;
inline constexpr int kBalloonBurstFrames = 5;
/// The balloon picture stem the balloon screen formats with "%s%d.png".
inline constexpr const char* kBalloonStem = "balloon";
/// Tirthankaras with an emblem.
inline constexpr int kEmblemCount = 24;
/// Colouring book pages and palette colours.
inline constexpr int kColouringPages = 24;
inline constexpr int kPaletteColours = 27;
/// Gallery pictures.
inline constexpr int kGalleryCount = 16;

// --- loading screen -------------------------------------------------------------------------------
inline constexpr Pattern StartScreenBackground{"StartScreen_BG.png"};
inline constexpr Pattern StartScreenTimerFrame{"StartScreen_Timer%d.png", Range{1, 10}};
inline constexpr Pattern StartScreenLoadingText{"startscreen_loading.png"};
inline constexpr Pattern StartScreenDot{"Startscreen_dot.png"};
inline constexpr Pattern StartScreenIcon{"StartScreen_Icon.png"};
inline constexpr Pattern StartScreenProgressBack{"StartScreen_ProgressBack.png"};
inline constexpr Pattern StartScreenProgressFront{"StartScreen_ProgressFront.png"};

// --- title screen ---------------------------------------------------------------------------------
inline constexpr Pattern TitleBackground{"Main_level_bg_ipad.png"};
inline constexpr Pattern TitleBoard{"Bord.png"};
inline constexpr Pattern TitleHandFrame{"hand_%d.png", Range{1, 3}};
inline constexpr Pattern TitleBoy{"boy.png"};
inline constexpr Pattern TitleLaptop{"Laptop.png"};
inline constexpr Pattern TitleLegFrame{"Lag_%d.png", Range{1, 2}};
inline constexpr Pattern TitleGirl{"girl.png"};
inline constexpr Pattern TitleLogo{"logo_lape.png"};
inline constexpr Pattern TitleGirlEye{"girl_eye.png"};
inline constexpr Pattern TitleGirlBrow{"girl_brow.png"};
inline constexpr Pattern TitleVideoButton{"videoBtn.png"};
inline constexpr Pattern TitlePlayButton{"play_btn.png"};
inline constexpr Pattern MoreAppsButton{"more-apps.png"};
inline constexpr Pattern TitleSong{"shikhora.mp3"};
inline constexpr Pattern TitlePlaySound{"play_btn_click.mp3"};

// --- category menu --------------------------------------------------------------------------------
inline constexpr Pattern MenuNextButton{"btnNext.png"};
inline constexpr Pattern MenuPrevButton{"btnPrev.png"};
inline constexpr Pattern SettingsButton{"Setting_2.png"};
inline constexpr Pattern MenuGirlPage1{"girl1.png"};
inline constexpr Pattern MenuGirlPage2{"girl2.png"};
inline constexpr Pattern MenuPage1Label{"text_1_%d.png", Range{1, 5}};
inline constexpr Pattern MenuPage2Label{"text_2_%d.png", Range{1, 4}};
inline constexpr Pattern ButtonSound{"button-17.mp3"};
inline constexpr Pattern MoreButtonSound{"button_more.mp3"};
inline constexpr Pattern ArrowSound{"arrow.mp3"};

// --- activity chooser -----------------------------------------------------------------------------
inline constexpr Pattern ChooserBackButton{"prev.png"};
inline constexpr Pattern ChooserPanelTitle{"penal_txt_%d.png", {Block{{1, 5}, {}}, Block{{7, 9}, {}}}};
inline constexpr Pattern ChooserBoy{"Sub_boy_%d.png", Range{1, 3}};
inline constexpr Pattern ChooserEntryLabel{"Sub_text_%d_%d.png",
                                           {Block{{1, 1}, {1, 2}}, Block{{2, 2}, {1, 3}}, Block{{3, 3}, {1, 2}},
                                            Block{{4, 4}, {1, 3}}, Block{{5, 5}, {1, 2}}, Block{{7, 9}, {1, 2}}}};

// --- exit popup -----------------------------------------------------------------------------------
inline constexpr Pattern ExitBackground{"loading_LandScape_background.png"};
inline constexpr Pattern ExitTitle{"exit_title_3_2.png"};
inline constexpr Pattern ExitYesButton{"exit_yes.png"};
inline constexpr Pattern ExitNoButton{"exit_no.png"};
inline constexpr Pattern ExitMoreButton{"exit_more.png"};

// --- Navkar learning ------------------------------------------------------------------------------
inline constexpr Pattern NavkarBackground{"Navkar_bg_ipad.png"};
inline constexpr Pattern NavkarPanelTitle{"main_penal_text.png"};
inline constexpr Pattern NavkarTapHint{"tap_navkar_line.png"};
inline constexpr Pattern NavkarLineText{"navkar_penal_text_%d.png", Range{1, kNavkarLines}};
inline constexpr Pattern SoundButton{"Sound_btn.png"};
inline constexpr Pattern NavkarSound{"Navkar_Sound_%d.mp3", Range{1, kNavkarLines}};

// --- Navkar match ---------------------------------------------------------------------------------
inline constexpr Pattern NavkarMatchPanel{"navkar_penal_bg.png"};
inline constexpr Pattern NavkarMatchTitle{"match navkar mantra.png"};
inline constexpr Pattern NavkarMatchLineText{"Main_txt_in_penal_%d.png", Range{1, kNavkarLines}};
inline constexpr Pattern CloseButton{"Close_btn.png"};
/// Level L (1..9), piece i (1..n from GetData.plist): the piece the child drags.
inline constexpr Pattern NavkarMatchPiece{"main_text_%d_%d.png", Range{1, kNavkarLines}, Range{1, kMaxNavkarPieces},
                                          Pattern::Numbers::LevelData};
/// Level L (1..9), piece i (1..n from GetData.plist): the slot the piece belongs in.
inline constexpr Pattern NavkarMatchSlot{"navkar_penal_text_%d_%d.png", Range{1, kNavkarLines},
                                         Range{1, kMaxNavkarPieces}, Pattern::Numbers::LevelData};
/// Level L (1..9), piece i (1..n from GetData.plist): the piece said alone, when a placed one is tapped.
inline constexpr Pattern NavkarPieceSound{"Navkar_piece_Sound_%d_%d.mp3", Range{1, kNavkarLines},
                                          Range{1, kMaxNavkarPieces}, Pattern::Numbers::LevelData};
inline constexpr Pattern NextButton{"next.png"};
/// Piece positions of every Navkar match level.
inline constexpr Pattern NavkarLevelData{"GetData.plist"};
inline constexpr Pattern CorrectShapeParticles{"correct_shape%d.plist", Range{1, kNavkarLines}};
inline constexpr Pattern RightShapeSound{"rightShape.mp3"};
inline constexpr Pattern WrongShapeSound{"wrongShape.mp3"};

// --- balloons -------------------------------------------------------------------------------------
/// Colour 1..4; the screen makes it from kBalloonStem with "%s%d.png".
inline constexpr Pattern Balloon{"balloon%d.png", Range{1, kBalloonColours}};
inline constexpr Pattern BalloonBurstFrame{"balloon%d_%d.png", Range{1, kBalloonColours},
                                           Range{1, kBalloonBurstFrames}};
inline constexpr Pattern FruitParticles{"fruit.plist"};
inline constexpr Pattern BubbleBurstSound{"bubble_burst.mp3"};
/// A finished level, page or puja: a short cheer with its chime.
inline constexpr Pattern CheerSound{"cheer.mp3"};

// --- emblem learning ------------------------------------------------------------------------------
inline constexpr Pattern EmblemLearningTitle{"learing bhagvan-lanchhan.png"};
inline constexpr Pattern EmblemBluePanel{"Blue_panel.png"};
inline constexpr Pattern EmblemYellowPanel{"Yello_Panel.png"};
inline constexpr Pattern EmblemLearningGod{"lern_God_%d.png", Range{1, kEmblemCount}};
inline constexpr Pattern EmblemAnimal{"animal_God_%d.png", Range{1, kEmblemCount}};
/// Tirthankara 1..24 in emblem order: his name, and his emblem's, said when its picture is tapped.
inline constexpr Pattern GodNameSound{"God_name_Sound_%d.mp3", Range{1, kEmblemCount}};
inline constexpr Pattern EmblemNameSound{"Lanchhan_name_Sound_%d.mp3", Range{1, kEmblemCount}};

// --- emblem match ---------------------------------------------------------------------------------
inline constexpr Pattern EmblemMatchPanel{"Lanchhan_match_penal.png"};
inline constexpr Pattern EmblemMatchGod{"Lanchhan_god_%d.png", Range{1, kEmblemCount}};
inline constexpr Pattern EmblemMatchBox{"Lanchhan_match_Box.png"};
inline constexpr Pattern EmblemMatchItem{"Lanchhan_match_penal_item_%d.png", Range{1, kEmblemCount}};
inline constexpr Pattern PickShapeSound{"pickShape.mp3"};

// --- lessons --------------------------------------------------------------------------------------
inline constexpr Pattern LessonTitle{"Learning_main_sentens_%d.png", Range{1, kLessonCount}};
inline constexpr Pattern LessonSubTitleFirst{"Learning_Sub_sentens_%d_1.png", Range{1, kLessonCount}};
inline constexpr Pattern LessonSubTitleSecond{"Learning_Sub_sentens_%d_2.png", Range{1, kLessonCount}};
inline constexpr Pattern TapForSound{"tap_for_sound.png"};
/// Lesson 1..6: its sentence panel read aloud.
inline constexpr Pattern LessonTitleSound{"learning_main_Sound_%d.mp3", Range{1, kLessonCount}};
inline constexpr Pattern LessonBluePanel{"UP_Blue_panel.png"};
inline constexpr Pattern LessonYellowPanel{"UP_Yello Panel.png"};
inline constexpr Pattern LessonNextButton{"UP_next.png"};
inline constexpr Pattern LessonPrevButton{"UP_prv.png"};
/// Lesson L, item i, numbered as kLessonItems.
inline constexpr Pattern LessonItemPicture{"Learning_Sub_item_%d_%d.png", kLessonItems};
inline constexpr Pattern LessonItemSound{"learning_Sound_%d_%d.mp3", kLessonItems};

// --- worksheets -----------------------------------------------------------------------------------
inline constexpr Pattern WorksheetTitle{"Workseet_%d.png", Range{1, 5}};
inline constexpr Pattern WorksheetPanel{"Workseet_penal.png"};
/// Worksheet 1..5: its question read aloud.
inline constexpr Pattern WorksheetQuestionSound{"Workseet_question_Sound_%d.mp3", Range{1, 5}};
/// Worksheet S, item i, numbered as kWorksheetItems.
inline constexpr Pattern WorksheetItem{"WorkSeet_item_%d_%d.png", kWorksheetItems};
inline constexpr Pattern WorksheetRightMarkFirst{"Right_1.png"};
inline constexpr Pattern WorksheetRightMarkSecond{"Right_2.png"};

// --- colouring book -------------------------------------------------------------------------------
inline constexpr Pattern ColouringBackground{"play_bg_ipad.png"};
inline constexpr Pattern ColouringPanel{"Panel.png"};
inline constexpr Pattern ColouringPage{"Color_book_%d.png", Range{1, kColouringPages}};
inline constexpr Pattern HomeButton{"home.png"};
inline constexpr Pattern UndoButton{"undo.png"};
inline constexpr Pattern ZoomOutButton{"zoom out.png"};
inline constexpr Pattern ZoomInButton{"zoom in.png"};
inline constexpr Pattern BrushSmallerButton{"Brush_min.png"};
inline constexpr Pattern BrushLargerButton{"Brush_plush.png"};
inline constexpr Pattern EraserButton{"eraser.png"};
inline constexpr Pattern FillButton{"fill.png"};
/// The ring around the tool in use.
inline constexpr Pattern ToolChosen{"tool_chosen.png"};
/// Shown for a few seconds after a clear: the cleared colouring comes back.
inline constexpr Pattern BringBackButton{"bring_back.png"};
/// The grown-ups' button that keeps the page shown as a picture.
inline constexpr Pattern SavePictureButton{"save_picture.png"};
inline constexpr Pattern PaletteColour{"Color_%d.png", Range{1, kPaletteColours}};
inline constexpr Pattern PaletteDownButton{"down.png"};
inline constexpr Pattern PaletteUpButton{"up.png"};
inline constexpr Pattern PaletteSelection{"Blue image.png"};
inline constexpr Pattern BrushCircle{"Circle.png"};
inline constexpr Pattern BrushDot{"dot.png"};

// --- puja -----------------------------------------------------------------------------------------
inline constexpr Pattern PujaIdol{"Prabhelo_swami.png"};
inline constexpr Pattern PujaPlate{"puja_Plate.png"};
inline constexpr Pattern PujaFlower{"Flower_%d.png", Range{1, 3}};
inline constexpr Pattern PujaBlackDot{"black_Dot.png"};
inline constexpr Pattern PujaKesarDot{"Kesar_dot.png"};
inline constexpr Pattern PujaHand{"Hand_puja.png"};
inline constexpr Pattern HintButton{"hint.png"};
inline constexpr Pattern PujaPlayButton{"play.png"};
/// A dot marked in its turn, and a gentle word for one tapped out of turn.
inline constexpr Pattern PujaDotSound{"puja_dot.mp3"};
inline constexpr Pattern TryAgainSound{"try_again.mp3"};

// --- gallery --------------------------------------------------------------------------------------
inline constexpr Pattern GalleryIdol{"tirth_murti_%d.png", Range{1, kGalleryCount}};
inline constexpr Pattern GalleryPhoto{"Tirth_photo_%d.png", Range{1, kGalleryCount}};
/// Place 1..16: its name, and whose idol it shows, said when the picture is tapped.
inline constexpr Pattern GalleryPlaceSound{"Tirth_name_Sound_%d.mp3", Range{1, kGalleryCount}};
inline constexpr Pattern GalleryIdolSound{"Tirth_murti_Sound_%d.mp3", Range{1, kGalleryCount}};

// --- what the hosts draw over every screen -----------------------------------------------------------
inline constexpr Pattern MutedSign{"gate_muted.png"};
inline constexpr Pattern GatePanel{"gate_panel.png"};
inline constexpr Pattern GateTitle{"gate_title.png"};
inline constexpr Pattern GateHint{"gate_hint.png"};
/// The gate's hint when it guards saving a finished page.
inline constexpr Pattern GateSaveHint{"gate_hint_save.png"};
inline constexpr Pattern GateCornerHint{"gate_hint_corner.png"};
/// The question in words: "What is", the first term (11 to 19), "plus", the second (3 to 9) with "?".
inline constexpr Pattern GateWhatIs{"gate_what_is.png"};
inline constexpr Pattern GateFirstTerm{"gate_first_%d.png", Range{11, 19}};
inline constexpr Pattern GatePlus{"gate_plus.png"};
inline constexpr Pattern GateSecondTerm{"gate_second_%d.png", Range{3, 9}};
inline constexpr Pattern GateEntry{"gate_entry.png"};
inline constexpr Pattern GateTypedDigit{"gate_digit_%d.png", Range{0, 9}};
inline constexpr Pattern GateWrong{"gate_wrong.png"};
inline constexpr Pattern GateLocked{"gate_locked.png"};
inline constexpr Pattern GateKeyDigit{"gate_key_%d.png", Range{0, 9}};
inline constexpr Pattern GateKeyDelete{"gate_key_delete.png"};
inline constexpr Pattern GateKeyOk{"gate_key_ok.png"};
inline constexpr Pattern GateKeyCancel{"gate_key_cancel.png"};
/// The window's icon at the sizes a window system asks for.
inline constexpr Pattern WindowIcon{"window_icon_%d.png", {Block{Range{16, 16}, {}}, Block{Range{32, 32}, {}}, Block{Range{48, 48}, {}},
                                                           Block{Range{64, 64}, {}}, Block{Range{128, 128}, {}}}};

// --- the grown-ups' corner -------------------------------------------------------------------
inline constexpr Pattern CornerButton{"grownups_corner.png"};
inline constexpr Pattern CornerTitle{"grownups_title.png"};
inline constexpr Pattern CornerLanguageLabel{"grownups_language.png"};
/// 1 English, 2 Hindi, 3 Gujarati, each written in its own script (the same in every language).
inline constexpr Pattern CornerLanguageChoice{"grownups_lang_%d.png", Range{1, 3}};
inline constexpr Pattern CornerSoundLabel{"grownups_sound.png"};
/// 1 sound on, 2 sound off.
inline constexpr Pattern CornerSoundChoice{"grownups_sound_%d.png", Range{1, 2}};
inline constexpr Pattern CornerMark{"grownups_chosen.png"};
inline constexpr Pattern CornerStartAgain{"grownups_start_again.png"};
inline constexpr Pattern CornerQuestion{"grownups_question.png"};

/// Every entry above, in screen order, for the pack checker.
inline constexpr const Pattern* kAllPatterns[] = {
    &StartScreenBackground, &StartScreenTimerFrame, &StartScreenLoadingText, &StartScreenDot, &StartScreenIcon,
    &StartScreenProgressBack, &StartScreenProgressFront, &TitleBackground, &TitleBoard, &TitleHandFrame, &TitleBoy,
    &TitleLaptop, &TitleLegFrame, &TitleGirl, &TitleLogo, &TitleGirlEye, &TitleGirlBrow, &TitleVideoButton,
    &TitlePlayButton, &MoreAppsButton, &TitleSong, &TitlePlaySound, &MenuNextButton, &MenuPrevButton,
    &SettingsButton, &MenuGirlPage1, &MenuGirlPage2, &MenuPage1Label, &MenuPage2Label, &ButtonSound,
    &MoreButtonSound, &ArrowSound, &ChooserBackButton, &ChooserPanelTitle, &ChooserBoy, &ChooserEntryLabel,
    &ExitBackground, &ExitTitle, &ExitYesButton, &ExitNoButton, &ExitMoreButton, &NavkarBackground,
    &NavkarPanelTitle, &NavkarTapHint, &NavkarLineText, &SoundButton, &NavkarSound, &NavkarMatchPanel,
    &NavkarMatchTitle, &NavkarMatchLineText, &CloseButton, &NavkarMatchPiece, &NavkarMatchSlot, &NavkarPieceSound, &NextButton,
    &NavkarLevelData, &CorrectShapeParticles, &RightShapeSound, &WrongShapeSound, &Balloon, &BalloonBurstFrame,
    &FruitParticles, &BubbleBurstSound, &CheerSound, &EmblemLearningTitle, &EmblemBluePanel, &EmblemYellowPanel,
    &EmblemLearningGod, &EmblemAnimal, &GodNameSound, &EmblemNameSound, &EmblemMatchPanel, &EmblemMatchGod, &EmblemMatchBox, &EmblemMatchItem,
    &PickShapeSound, &LessonTitle, &LessonSubTitleFirst, &LessonSubTitleSecond, &TapForSound, &LessonTitleSound, &LessonBluePanel,
    &LessonYellowPanel, &LessonNextButton, &LessonPrevButton, &LessonItemPicture, &LessonItemSound, &WorksheetTitle,
    &WorksheetPanel, &WorksheetQuestionSound, &WorksheetItem, &WorksheetRightMarkFirst, &WorksheetRightMarkSecond, &ColouringBackground,
    &ColouringPanel, &ColouringPage, &HomeButton, &UndoButton, &ZoomOutButton, &ZoomInButton, &BrushSmallerButton,
    &BrushLargerButton, &EraserButton, &FillButton, &ToolChosen, &BringBackButton, &SavePictureButton, &PaletteColour, &PaletteDownButton, &PaletteUpButton, &PaletteSelection,
    &BrushCircle, &BrushDot, &PujaIdol, &PujaPlate, &PujaFlower, &PujaBlackDot, &PujaKesarDot, &PujaHand,
    &HintButton, &PujaPlayButton, &PujaDotSound, &TryAgainSound, &GalleryIdol, &GalleryPhoto, &GalleryPlaceSound,
    &GalleryIdolSound, &MutedSign, &GatePanel, &GateTitle, &GateHint, &GateSaveHint, &GateCornerHint, &GateWhatIs, &GateFirstTerm, &GatePlus, &GateSecondTerm,
    &GateEntry, &GateTypedDigit, &GateWrong, &GateLocked, &GateKeyDigit, &GateKeyDelete, &GateKeyOk, &GateKeyCancel,
    &WindowIcon,
    &CornerButton, &CornerTitle, &CornerLanguageLabel, &CornerLanguageChoice, &CornerSoundLabel, &CornerSoundChoice,
    &CornerMark, &CornerStartAgain, &CornerQuestion,
};

/// The pack's folder of every picture again at twice the width and height, under the same names
/// (2x/hi/ and 2x/gu/ mirror hi/ and gu/).
inline constexpr const char* kTwiceFolder = "2x";

// --- languages ------------------------------------------------------------------------------------
/// One language other than English: its folder in the pack, which holds only the files whose words
/// differ from the English ones under the same names, and the patterns whose every file it must hold.
struct LanguageFiles {
    const char* folder;  ///< "hi", "gu"
    const char* name;    ///< as a fault names it: "Hindi"
    std::span<const Pattern* const> patterns;
};

/// What has words in Hindi: every picture with English words (the grown-ups' gate's too, so that its
/// question is asked in the chosen language) and every spoken recording.
inline constexpr const Pattern* kHindiFiles[] = {
    &StartScreenLoadingText, &StartScreenIcon, &TitleBoard, &MenuPage1Label, &MenuPage2Label, &ChooserPanelTitle,
    &ChooserEntryLabel, &ExitTitle, &ExitYesButton, &ExitNoButton, &ExitMoreButton, &NavkarPanelTitle,
    &NavkarTapHint, &NavkarMatchTitle, &EmblemLearningTitle, &EmblemLearningGod, &EmblemAnimal, &EmblemMatchGod,
    &EmblemMatchItem, &LessonTitle, &LessonSubTitleFirst, &LessonSubTitleSecond, &TapForSound, &LessonItemPicture,
    &LessonItemSound, &WorksheetTitle, &WorksheetItem, &ColouringPage, &HintButton, &GalleryIdol, &GalleryPhoto,
    &CheerSound, &GodNameSound, &EmblemNameSound, &LessonTitleSound, &WorksheetQuestionSound, &TryAgainSound,
    &GalleryPlaceSound, &GalleryIdolSound,
    &GateTitle, &GateHint, &GateSaveHint, &GateCornerHint, &GateWhatIs, &GateFirstTerm, &GatePlus, &GateSecondTerm, &GateWrong, &GateLocked,
    &GateKeyOk, &GateKeyCancel,
    &CornerTitle, &CornerLanguageLabel, &CornerSoundLabel, &CornerSoundChoice, &CornerStartAgain, &CornerQuestion,
};
/// Gujarati has the same, and the Navkar in Gujarati script besides: its lines, the match's pieces
/// and the level data that places them.
inline constexpr const Pattern* kGujaratiFiles[] = {
    &StartScreenLoadingText, &StartScreenIcon, &TitleBoard, &MenuPage1Label, &MenuPage2Label, &ChooserPanelTitle,
    &ChooserEntryLabel, &ExitTitle, &ExitYesButton, &ExitNoButton, &ExitMoreButton, &NavkarPanelTitle,
    &NavkarTapHint, &NavkarLineText, &NavkarMatchTitle, &NavkarMatchLineText, &NavkarLevelData,
    &EmblemLearningTitle, &EmblemLearningGod, &EmblemAnimal, &EmblemMatchGod, &EmblemMatchItem, &LessonTitle,
    &LessonSubTitleFirst, &LessonSubTitleSecond, &TapForSound, &LessonItemPicture, &LessonItemSound,
    &WorksheetTitle, &WorksheetItem, &ColouringPage, &HintButton, &GalleryIdol, &GalleryPhoto,
    &CheerSound, &GodNameSound, &EmblemNameSound, &LessonTitleSound, &WorksheetQuestionSound, &TryAgainSound,
    &GalleryPlaceSound, &GalleryIdolSound,
    &GateTitle, &GateHint, &GateSaveHint, &GateCornerHint, &GateWhatIs, &GateFirstTerm, &GatePlus, &GateSecondTerm, &GateWrong, &GateLocked,
    &GateKeyOk, &GateKeyCancel,
    &CornerTitle, &CornerLanguageLabel, &CornerSoundLabel, &CornerSoundChoice, &CornerStartAgain, &CornerQuestion,
};

inline constexpr LanguageFiles kLanguageFiles[] = {
    {"hi", "Hindi", kHindiFiles},
    {"gu", "Gujarati", kGujaratiFiles},
};

/// Every language other than English, as the pack holds it.
constexpr std::span<const LanguageFiles> languageFiles()
{
    return kLanguageFiles;
}

/// Every entry of the catalog, in screen order.
constexpr std::span<const Pattern* const> allPatterns()
{
    return kAllPatterns;
}

} // namespace asset
