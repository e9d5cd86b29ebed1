// The property-list reader over arbitrary bytes, with every loose conversion of every value read.
#include "FuzzSupport.h"

#include "engine/data/PropertyList.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

// Recurses into dicts and arrays, with the root at depth 0. The depth limit holds the parser to
// bounded nesting, which this recursion needs to stay within the stack.
void walk(const engine::PlistValue& v, int depth)
{
    FUZZ_EXPECT(depth <= 300);
    (void)v.toInt(7);
    const double d = v.toDouble(0.5);
    if (v.isInteger() || v.isBool())
        FUZZ_EXPECT(std::isfinite(d));
    (void)v.toBool(true);
    (void)v.toString();
    if (v.isDict()) {
        FUZZ_EXPECT(v.size() == v.dict().size());
        for (const auto& [key, child] : v.dict()) {
            // Comparing addresses proves that find returns the stored child itself, not a copy.
            FUZZ_EXPECT(v.find(key) == &child);
            walk(child, depth + 1);
        }
    } else if (v.isArray()) {
        FUZZ_EXPECT(v.size() == v.array().size());
        for (const auto& child : v.array())
            walk(child, depth + 1);
    } else {
        // A scalar answers as an empty container, with size 0 and no children.
        FUZZ_EXPECT(v.size() == 0 && v.find("key") == nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const engine::PlistLoad load = engine::parsePropertyList(xml, "fuzz.plist");
    if (load.ok) {
        FUZZ_EXPECT(load.error.empty());
        walk(load.value, 0);
    } else {
        // rfind with position 0 tests only the prefix, here the name given to the parser.
        FUZZ_EXPECT(load.error.rfind("fuzz.plist:", 0) == 0);
    }
    return 0;
}
