// velmora: the desktop app, the headless runner and the asset checker in one executable.
#include "app/AssetChecker.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Monkey.h"
#include "host/headless/Tour.h"
#include "host/sdl/DesktopApp.h"

#include <CLI/CLI.hpp>

#include <cstdint>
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
    std::string make_option_opts(const CLI::Option* opt) const override
    {
        return opt->get_type_name().empty() ? std::string() : " " + opt->get_type_name();
    }
};

/// The check alone, so that the help shows only the type name given.
CLI::Validator quiet(CLI::Validator check)
{
    check.description("");
    return check;
}

int runHeadless(const std::string& scriptPath, const host::RunnerOptions& options)
{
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
    if (host::desktopDisplayAvailable())
        return host::runDesktop(options);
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
    host::DesktopOptions desktop;
    std::vector<std::string> banner;
    std::string window;
    std::uint64_t seed = 0;
    long long monkeyEvents = 0;
    int probeEvery = 1;
    cli.formatter(std::make_shared<OneLineHelp>());
    cli.footer("In the window: F11 full screen on and off, M sound off and on, F2 banner space, "
               "Escape or Backspace the back key.");
    cli.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION, "Print the version and exit");
    cli.add_flag("--headless", headless, "Run without window or sound, in virtual time, obeying --script");
    cli.add_option("--script", script, "Headless script to run (see the README)")->check(quiet(CLI::ExistingFile))->type_name("FILE");
    cli.add_option("--tour", tour, "Run headless through every screen, writing a screenshot of each into DIR")
        ->type_name("DIR");
    cli.add_option("--settings", settings, "Settings file to use instead of the user's own")->type_name("FILE");
    cli.add_option("--assets", assets, "Asset pack folder")->check(quiet(CLI::ExistingDirectory))->type_name("DIR");
    cli.add_option("--check-assets", checkAssets, "Check an asset pack (default: the app's own) and report every fault")
        ->expected(0, 1)
        ->default_str("")
        ->type_name("[DIR]");
    cli.add_flag("--open-links", desktop.openLinks,
                 "Open the web links the app asks for in the browser, each after a grown-ups' question");
    cli.add_flag("--fullscreen", desktop.fullscreen, "Start full screen (F11 switches)");
    cli.add_option("--banner", banner, "Show the banner at top or bottom, the view scaled by RATE in (0, 1]")
        ->expected(2)
        ->type_name("top|bottom RATE");
    cli.add_flag("--more-apps", desktop.moreApps, "Let the app offer more apps");
    cli.add_option("--window", window, "Window size at start, e.g. 1280x960")->type_name("WxH");
    cli.add_option("--monkey", monkeyEvents, "Run headless under N random events a child might make, checking after each")
        ->check(quiet(CLI::PositiveNumber))
        ->type_name("N");
    cli.add_option("--probe-every", probeEvery, "With --monkey: try leaving the activity after every K-th event in one (0: never)")
        ->check(quiet(CLI::NonNegativeNumber))
        ->type_name("K");
    cli.add_option("--seed", seed, "Seed the random sources, so that a run replays")->type_name("N");
    cli.add_flag("--has-desktop", hasDesktop, "Exit 0 when this build can open its window here (it has one and a display)");
    CLI11_PARSE(cli, argc, argv);

    if (hasDesktop) {
#ifdef VELMORA_HAVE_SDL
        return host::desktopDisplayAvailable() ? 0 : 1;
#else
        return 1;
#endif
    }
    if (cli.count("--check-assets") > 0) {
        const std::string dir = !checkAssets.empty() ? checkAssets : !assets.empty() ? assets : host::defaultAssetDir(argv[0]);
        const asset::AssetReport report = asset::checkAssetPack(dir);
        std::cout << "Checking the asset pack in " << dir << "\n" << asset::formatReport(report);
        return report.ok() ? 0 : 1;
    }

    host::RunnerOptions options;
    options.settingsPath = settings;
    if (cli.count("--seed") > 0)
        options.seed = seed;
    options.assetDir = assets.empty() ? host::defaultAssetDir(argv[0]) : assets;

    if (!tour.empty())
        return host::runTour(tour, options, std::cout, std::cerr);
    if (monkeyEvents > 0) {
        host::MonkeyOptions monkey;
        monkey.events = monkeyEvents;
        monkey.seed = options.seed.value_or(1);
        monkey.runner = options;
        monkey.probeEvery = probeEvery;
        return host::runMonkey(monkey, std::cout, std::cerr);
    }
    if (headless) {
        if (script.empty()) {
            std::cerr << "velmora: --headless needs --script FILE\n";
            return 2;
        }
        return runHeadless(script, options);
    }
    desktop.settingsPath = options.settingsPath;
    desktop.seed = options.seed;
    desktop.assetDir = options.assetDir;
    if (!banner.empty()) {
        std::string error;
        desktop.banner = host::parseBanner(banner[0], banner[1], error);
        if (!desktop.banner) {
            std::cerr << "velmora: --banner: " << error << '\n';
            return 2;
        }
    }
    if (!window.empty() && (std::sscanf(window.c_str(), "%dx%d", &desktop.windowWidth, &desktop.windowHeight) != 2 ||
                            desktop.windowWidth < 1 || desktop.windowHeight < 1)) {
        std::cerr << "velmora: --window wants WIDTHxHEIGHT, not '" << window << "'\n";
        return 2;
    }
    return runWindow(desktop);
}
