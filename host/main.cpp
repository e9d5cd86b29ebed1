// velmora: the desktop app, the headless runner and the asset checker in one executable.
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
    std::string script;
    std::string settings;
    std::string assets;
    cli.add_flag("--headless", headless, "Run without window or sound, in virtual time, obeying --script");
    cli.add_option("--script", script, "Headless script to run (see the README)")->check(CLI::ExistingFile);
    cli.add_option("--settings", settings, "Settings file to use instead of the user's own");
    cli.add_option("--assets", assets, "Asset pack folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);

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
