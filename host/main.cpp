// velmora: the desktop app, the headless runner and the asset checker in one executable.
#include "app/AssetChecker.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Velmora: learn the basics of the Jain faith, for young children."};
    bool headless = false;
    bool hasDesktop = false;
    std::string checkAssets;
    std::string script;
    std::string settings;
    std::string assets;
    cli.add_flag("--headless", headless, "Run without window or sound, in virtual time, obeying --script");
    cli.add_option("--script", script, "Headless script to run (see the README)")->check(CLI::ExistingFile);
    cli.add_option("--settings", settings, "Settings file to use instead of the user's own");
    cli.add_option("--assets", assets, "Asset pack folder")->check(CLI::ExistingDirectory);
    cli.add_option("--check-assets", checkAssets, "Check an asset pack (default: the app's own) and report every fault")
        ->expected(0, 1)
        ->default_str("");
    cli.add_flag("--has-desktop", hasDesktop, "Exit 0 when this build has the desktop window");
    CLI11_PARSE(cli, argc, argv);

    if (hasDesktop) {
#ifdef VELMORA_HAVE_SDL
        return 0;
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
    options.assetDir = assets.empty() ? host::defaultAssetDir(argv[0]) : assets;

    if (headless) {
        if (script.empty()) {
            std::cerr << "velmora: --headless needs --script FILE\n";
            return 2;
        }
        return runHeadless(script, options);
    }
    std::cerr << "velmora: this build has no desktop window yet; run it headless: velmora --headless --script FILE\n";
    return 1;
}
