#pragma once
// The monkey: the whole app headless in virtual time under a seeded storm of what children do —
// taps and drags aimed at what is on screen, fingers that never lift, second fingers, cancelled
// touches, back keys, the app sent to the background and back, the host's banner and methods
// changing — with checks after every event. A broken check prints the seed, the event number and a
// runner script that replays the events since the last menu.
#include "host/headless/HeadlessRunner.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace host {

struct MonkeyOptions {
    long long events = 1000;   ///< events to send
    std::uint64_t seed = 1;    ///< the monkey's and the app's randomness
    RunnerOptions runner;      ///< settings file and asset pack (its seed is set from `seed`)
    /// The leaving check (back key, then the exit popup's yes, reaching a menu within 2 s) runs in a
    /// forked copy of the app after every `probeEvery`-th event spent in an activity; 0 never.
    int probeEvery = 1;
    /// Most nodes the running scene may hold.
    std::size_t nodeBound = 5000;
};

struct MonkeyReport {
    long long events = 0;
    long long probes = 0;
    std::map<std::string, long long> eventsByScreen; ///< events received by each screen class
    std::size_t mostNodes = 0;
    std::string fault;                               ///< empty when every check held
};

/// Runs the monkey, printing progress and the per-screen counts to `out` and a fault with its
/// replay script to `err`. Returns 0 when every check held and every screen was reached, else 1.
int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err, MonkeyReport* report = nullptr);

/// Every screen class the monkey must reach.
const std::vector<std::string>& monkeyScreens();

} // namespace host
