// velmora: the desktop app, the headless runner and the asset checker in one executable.
#include "app/Language.h"
#include "engine/core/Log.h"
#include "host/headless/AssetChecker.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Monkey.h"
#include "host/headless/Tour.h"
#include "host/sdl/DesktopApp.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <cstdio>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

namespace {

/// One line for each option: its name, what it takes (named once, not followed by "x 2")
/// and what it does.
class OneLineHelp : public CLI::Formatter {
public:
    // Replaces CLI11's own option text, which would add defaults, counts and the like. A flag has
    // no type name and gets nothing; any other option gets a space and its type name, as in "
    // FILE".
    std::string make_option_opts(const CLI::Option* opt) const override
    {
        return opt->get_type_name().empty() ? std::string() : " " + opt->get_type_name();
    }
};

/// The check alone, so that the help shows only the type name given.
CLI::Validator quiet(CLI::Validator check)
{
    // CLI11 prints a validator's description beside the type name, so an empty one leaves just
    // what type_name gives. The check is taken by value: clearing it here leaves the library's
    // shared ExistingFile and ExistingDirectory as they were.
    check.description("");
    return check;
}

/// A whole number from `lo` to `hi`, said in words when it is not one.
CLI::Validator wholeNumber(long long lo, long long hi)
{
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            // from_chars skips no spaces and takes no plus sign, and it reports overflow through
            // ec instead of wrapping.
            long long v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The end test refuses trailing text: "12x" parses as 12 but stops at the x. An empty
            // text fails through ec, and both bounds are allowed values.
            if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
                return "takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + text + "'";
            // To CLI11 an empty string means the value passed; a non-empty one is the error
            // message.
            return {};
        },
        "");
}

int runHeadless(const std::string& scriptPath, const host::RunnerOptions& options)
{
    // The script is read in full before a runner exists, so a script that does not parse ends with
    // status 2 and nothing of the app has started.
    const host::ScriptParse script = host::readScript(scriptPath);
    if (!script.ok) {
        std::cerr << script.error << '\n';
        return 2;
    }
    host::HeadlessRunner runner(options);
    return runner.run(script.commands, scriptPath, std::cout, std::cerr);
}

int runWindow(const host::DesktopOptions& options)
{
#ifdef VELMORA_HAVE_SDL
    // An empty result means that no display could be used, and only then does control go on to the
    // hint below. A window that failed to open comes back as status 1 and is returned here, its
    // reason already printed by runDesktop.
    if (const std::optional<int> status = host::runDesktop(options))
        return *status;
    std::cerr << "velmora: no display to open a window on; run it headless: velmora --headless --script FILE, "
                 "or velmora --tour DIR\n";
#else
    (void)options;
    std::cerr << "velmora: this build has no desktop window; run it headless: velmora --headless --script FILE, "
                 "or velmora --tour DIR\n";
#endif
    return 1;
}

} // namespace

// Parses the options, refuses bad values and clashing modes, then runs exactly one mode: the
// display test, the asset check, the tour, the monkey, a script or, with none of these asked for,
// the window. Status 2 means that the command line or something it names was refused; other
// statuses come from the mode that ran.
int main(int argc, char** argv)
{
    CLI::App cli{"Velmora: learn the basics of the Jain faith, for young children."};
    bool headless = false;
    bool hasDesktop = false;
    std::string checkAssets;
    std::string script;
    std::string tour;
    std::string settings;
    std::string assets;
    // Some options below write straight into this struct while parsing; the rest of it is filled
    // in just before the window runs.
    host::DesktopOptions desktop;
    std::vector<std::string> banner;
    std::string window;
    std::string seedText;
    std::string language;
    long long monkeyEvents = 0;
    int probeEvery = 1;
    // Set before parsing, because the help text is built when cli.exit handles the help request.
    cli.formatter(std::make_shared<OneLineHelp>());
    cli.footer("In the window: F11 full screen on and off, M sound off and on (kept), Escape or Backspace the back key; "
               "with --debug-keys, F2 the banner space.");
    cli.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION, "Print the version and exit");
    cli.add_flag("--headless", headless, "Run without window or sound, in virtual time, obeying --script");
    cli.add_option("--script", script, "Headless script to run (see the README)")->check(quiet(CLI::ExistingFile))->type_name("FILE");
    cli.add_option("--tour", tour, "Run headless through every screen, writing a screenshot of each into DIR")
        ->type_name("DIR");
    cli.add_option("--settings", settings, "Settings file to use instead of the user's own")->type_name("FILE");
    cli.add_option("--assets", assets, "Asset pack folder")->check(quiet(CLI::ExistingDirectory))->type_name("DIR");
    // The folder may be left out, so an empty string does not tell whether the option was given;
    // the code below asks cli.count instead.
    cli.add_option("--check-assets", checkAssets, "Check an asset pack (default: the app's own) and report every fault")
        ->expected(0, 1)
        ->default_str("")
        ->type_name("[DIR]");
    cli.add_flag("--open-links", desktop.openLinks,
                 "Put the web links the app asks for before the grown-ups' gate; those that pass open in the browser (headless: noted in the dump)");
    std::string pictures;
    cli.add_option("--pictures", pictures,
                   "Headless: write the finished pages that pass the grown-ups' gate into DIR (noted in the dump)")
        ->type_name("DIR");
    cli.add_flag("--fullscreen", desktop.fullscreen, "Start full screen (F11 switches)");
    // Exactly two values are required, so a banner that is not empty can be indexed at 0 and 1
    // below.
    cli.add_option("--banner", banner, "Show the banner at top or bottom, the view scaled by RATE in (0, 1], for this run")
        ->expected(2)
        ->type_name("top|bottom RATE");
    cli.add_flag("--more-apps", desktop.moreApps, "Let the app offer more apps, for this run");
    cli.add_flag("--debug-keys", desktop.debugKeys, "Developer keys in the window: F2 shows and hides the banner space, for this run");
    cli.add_flag("--verbose", desktop.verbose, "Write the debug log's touch positions too (or set VELMORA_VERBOSE=1)");
    cli.add_option("--window", window, "Window size at start, e.g. 1280x960")->type_name("WxH");
    std::string outputSize;
    int scale = 0;
    cli.add_option("--output-size", outputSize,
                   "Headless and tour: draw the frames and screenshots at this pixel size (default 1024x768); "
                   "scripts and dumps stay in design points")
        ->type_name("WxH");
    // The range starts at 1, so a scale of 0 can only mean that the option was not given.
    cli.add_option("--scale", scale, "Headless and tour: draw at N times 1024x768 (--scale 2: 2048x1536)")
        ->check(wholeNumber(1, 8))
        ->type_name("N");
    cli.add_option("--monkey", monkeyEvents, "Run headless under N random events a child might make, checking after each")
        ->check(wholeNumber(1, 1000000000000LL))
        ->type_name("N");
    cli.add_option("--probe-every", probeEvery, "With --monkey: try leaving the activity after every K-th event in one (0: never)")
        ->check(wholeNumber(0, 1000000000))
        ->type_name("K");
    cli.add_option("--language", language, "The language of this run: en (English), hi (Hindi) or gu (Gujarati); "
                                           "unset: the one chosen in the grown-ups' corner")
        ->check(quiet(CLI::IsMember({"en", "hi", "gu"})))
        ->type_name("en|hi|gu");
    // Kept as text and parsed below as an unsigned 64-bit number, so that the full range is
    // accepted and a bad value gets a message of its own.
    cli.add_option("--seed", seedText, "Seed the random sources, so that a run replays")->type_name("N");
    cli.add_flag("--has-desktop", hasDesktop, "Exit 0 when this build can open its window here (it has one and a display)");
    try {
        // Help and version requests arrive as exceptions too. Their types derive from ParseError,
        // so they must be caught before it, or asking for help would be reported as a bad command
        // line.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line that says what is wrong, and the status of a bad command line.
        std::string what = e.what();
        std::replace(what.begin(), what.end(), '\n', ' ');
        std::cerr << "velmora: " << what << " (velmora --help lists the options)\n";
        return 2;
    }
    {
        // Each of these runs something of its own to its end; given together, all but one would be
        // dropped without a word.
        std::vector<std::string> modes;
        if (hasDesktop)
            modes.push_back("--has-desktop");
        if (cli.count("--check-assets") > 0)
            modes.push_back("--check-assets");
        if (cli.count("--tour") > 0)
            modes.push_back("--tour");
        if (cli.count("--monkey") > 0)
            modes.push_back("--monkey");
        if (headless)
            modes.push_back("--headless");
        if (modes.size() > 1) {
            std::string named;
            // Joins the names as a sentence would: two give "--tour and --monkey", three give
            // "--tour, --monkey and --headless". The last name is the one where i + 1 equals the
            // size.
            for (std::size_t i = 0; i < modes.size(); ++i)
                named += (i == 0 ? "" : i + 1 == modes.size() ? " and " : ", ") + modes[i];
            std::cerr << "velmora: " << named << " cannot run together; give one of them\n";
            return 2;
        }
    }
    // Empty means that no seed was given, which must stay distinct from a seed of 0.
    std::optional<std::uint64_t> seed;
    if (!seedText.empty()) {
        std::uint64_t v = 0;
        const auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), v);
        // For an unsigned type from_chars takes no minus sign, so "-1" is refused here instead of
        // wrapping to a huge seed.
        if (ec != std::errc() || end != seedText.data() + seedText.size()) {
            std::cerr << "velmora: --seed takes a whole number from 0 to 18446744073709551615, not '" << seedText << "'\n";
            return 2;
        }
        seed = v;
    }
    if (!settings.empty()) {
        // A settings file that cannot be read, or whose folder cannot be made, is said at once.
        std::error_code ec;
        // The filesystem calls below take an error code so that they do not throw; a query that
        // fails simply answers false.
        const std::filesystem::path path(settings);
        if (std::filesystem::is_directory(path, ec)) {
            std::cerr << "velmora: --settings: " << settings << " is a folder, not a file\n";
            return 2;
        }
        // A device or a pipe is not ours to replace: the store would move it aside like a bad file.
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
            std::cerr << "velmora: --settings: " << settings << " is not a regular file\n";
            return 2;
        }
        // An existing file is opened once for reading as a trial and closed again. For a new one
        // the parent folder is made if needed; a bare file name has no parent and skips that. The
        // folder is looked for first because create_directories also returns false when there was
        // nothing to make.
        if (std::filesystem::exists(path, ec)) {
            if (!std::ifstream(path)) {
                std::cerr << "velmora: --settings: cannot read " << settings << '\n';
                return 2;
            }
        } else if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec) &&
                   !std::filesystem::create_directories(path.parent_path(), ec)) {
            std::cerr << "velmora: --settings: cannot make the folder of " << settings << '\n';
            return 2;
        }
    }

    if (!banner.empty()) {
        std::string error;
        desktop.banner = host::parseBanner(banner[0], banner[1], error);
        if (!desktop.banner) {
            std::cerr << "velmora: --banner: " << error << '\n';
            return 2;
        }
    }
    if (!window.empty()) {
        // Whole numbers of pixels a screen can show: from a quarter of the frame to 16384.
        char rest = 0;
        // The trailing %c catches anything after the height, so only a count of 2 is good:
        // "1280x960" gives 2, "1280x960p" gives 3 and "1280" gives 1.
        if (std::sscanf(window.c_str(), "%dx%d%c", &desktop.windowWidth, &desktop.windowHeight, &rest) != 2 ||
            desktop.windowWidth < 256 || desktop.windowHeight < 192 || desktop.windowWidth > 16384 ||
            desktop.windowHeight > 16384) {
            std::cerr << "velmora: --window wants WIDTHxHEIGHT from 256x192 to 16384x16384, not '" << window << "'\n";
            return 2;
        }
    }
    engine::Size output;
    // Tested before either is used, since the branches below would otherwise let --output-size win
    // silently.
    if (!outputSize.empty() && scale > 0) {
        std::cerr << "velmora: --output-size and --scale cannot be given together; give one of them\n";
        return 2;
    }
    if (!outputSize.empty()) {
        // The design size scaled by a quarter to eight along each axis, as far as a frame can go.
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(outputSize.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 256 || h < 192 || w > 8192 ||
            h > 8192) {
            std::cerr << "velmora: --output-size wants WIDTHxHEIGHT from 256x192 to 8192x8192, not '" << outputSize
                      << "'\n";
            return 2;
        }
        output = {static_cast<float>(w), static_cast<float>(h)};
    } else if (scale > 0) {
        // Both axes grow alike, so the 4:3 shape holds. The largest scale, 8, gives 8192x6144,
        // which is within the limit set for --output-size.
        output = {1024.0f * static_cast<float>(scale), 768.0f * static_cast<float>(scale)};
    }
    // Answered only after the checks above, so a bad option still gives 2 rather than a yes or no
    // about the display.
    if (hasDesktop) {
#ifdef VELMORA_HAVE_SDL
        return host::desktopDisplayAvailable() ? 0 : 1;
#else
        return 1;
#endif
    }
    if (cli.count("--check-assets") > 0) {
        // The folder named with --check-assets comes first, then the one from --assets, then the
        // default pack. The parser does not check the first of these, hence the directory test
        // below.
        const std::string dir = !checkAssets.empty() ? checkAssets : !assets.empty() ? assets : host::defaultAssetDir(argv[0]);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "velmora: --check-assets: no asset folder at " << dir << '\n';
            return 2;
        }
        const asset::AssetReport report = asset::checkAssetPack(dir);
        std::cout << "Checking the asset pack in " << dir << "\n" << asset::formatReport(report);
        // Faults found give 1, apart from the 2 for a folder that is not there.
        return report.ok() ? 0 : 1;
    }

    // Shared by the tour, the monkey and the script run; the window takes its settings path, seed,
    // language and asset folder from here as well.
    host::RunnerOptions options;
    options.settingsPath = settings;
    options.seed = seed;
    // The parser let only en, hi or gu through. Without the option the field stays unset, and the
    // language chosen in the app holds.
    if (!language.empty())
        options.language = app::languageFromCode(language);
    options.assetDir = assets.empty() ? host::defaultAssetDir(argv[0]) : assets;
    options.openLinks = desktop.openLinks;
    options.pictureDir = pictures;
    options.outputSize = output;

    if (!tour.empty())
        return host::runTour(tour, options, std::cout, std::cerr);
    if (monkeyEvents > 0) {
        host::MonkeyOptions monkey;
        monkey.events = monkeyEvents;
        // Without --seed the monkey uses 1 for its own events, while the runner's options keep the
        // seed unset.
        monkey.seed = options.seed.value_or(1);
        monkey.runner = options;
        monkey.probeEvery = probeEvery;
        return host::runMonkey(monkey, std::cout, std::cerr);
    }
    if (headless) {
        // The parser does not tie the two options together, so the missing script is caught here.
        if (script.empty()) {
            std::cerr << "velmora: --headless needs --script FILE\n";
            return 2;
        }
        return runHeadless(script, options);
    }
    desktop.settingsPath = options.settingsPath;
    desktop.seed = options.seed;
    desktop.language = options.language;
    desktop.assetDir = options.assetDir;
    // The variable can only switch the debug lines on: unset, empty or "0" leaves whatever
    // --verbose chose.
    if (const char* verbose = std::getenv("VELMORA_VERBOSE"); verbose && *verbose && std::string(verbose) != "0")
        desktop.verbose = true;
    // Must come before the window starts, because debug lines are already written while its frame
    // texture is made.
    engine::setDebugLinesShown(desktop.verbose);
    return runWindow(desktop);
}
