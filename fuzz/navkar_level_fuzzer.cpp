// The Navkar match's level data over a property list read from arbitrary bytes: every level is read,
// and a level that reads well has what the screen's layout relies on.
#include "FuzzSupport.h"

#include "app/NavkarLevelData.h"
#include "engine/data/PropertyList.h"

#include <cmath>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const engine::PlistLoad load = engine::parsePropertyList(xml, "GetData.plist");
    if (!load.ok)
        return 0;
    for (int level = 0; level <= 10; ++level) {
        app::NavkarLevel out;
        std::string fault;
        if (app::readNavkarLevel(load.value, level, out, fault)) {
            FUZZ_EXPECT(out.pieces >= 1 && out.pieces <= asset::kMaxNavkarPieces);
            for (int i = 1; i <= out.pieces; ++i) {
                FUZZ_EXPECT(std::isfinite(out.places[i].x) && std::isfinite(out.places[i].y));
                FUZZ_EXPECT(std::isfinite(out.choices[i].x) && std::isfinite(out.choices[i].y));
            }
        } else {
            FUZZ_EXPECT(!fault.empty() && out.pieces == 0);
        }
    }
    return 0;
}
