/*
 * Keeps one process-wide wiring, which each install overwrites whole.
 */
#include "app/Wiring.h"

#include <utility>

namespace app {

namespace {

Wiring& store()
{
    // Built on first use, whatever the static initialisation order.
    static Wiring wiring;
    return wiring;
}

} // namespace

void install(Wiring wiring) { store() = std::move(wiring); }

const Wiring& installed() { return store(); }

} // namespace app
