/*
 * Turns XML property-list text into a tree of PlistValue nodes and converts those nodes to plain
 * C++ types. readPropertyList loads a file's bytes and passes them to parsePropertyList, which
 * uses a Reader for one run: pugixml builds the document, run checks its outline, and readValue
 * recurses through arrays and dicts. A fault inside a value unwinds as false with its message in
 * m_error, which run copies into the PlistLoad. In a PlistValue, m_type decides how the variant is
 * read, so the two must be set together. The getters test m_type before they touch the variant, so
 * a kind that does not fit gives a fallback instead of an exception.
 */
#include "engine/data/PropertyList.h"

#include "engine/core/Numbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <type_traits>

namespace engine {

// --- values ---------------------------------------------------------------------------------------

PlistValue PlistValue::makeString(std::string s)
{
    PlistValue v;
    v.m_type = Type::String;
    v.m_value = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(std::int64_t i)
{
    PlistValue v;
    v.m_type = Type::Integer;
    v.m_value = i;
    return v;
}

PlistValue PlistValue::makeReal(double d)
{
    PlistValue v;
    v.m_type = Type::Real;
    v.m_value = d;
    return v;
}

PlistValue PlistValue::makeBool(bool b)
{
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_value = b;
    return v;
}

PlistValue PlistValue::makeData(std::string base64)
{
    // Data and dates share the variant's std::string alternative with plain strings, so only
    // m_type tells them apart. Whitespace is not stripped here; the caller has to do it.
    PlistValue v = makeString(std::move(base64));
    v.m_type = Type::Data;
    return v;
}

PlistValue PlistValue::makeDate(std::string text)
{
    PlistValue v = makeString(std::move(text));
    v.m_type = Type::Date;
    return v;
}

PlistValue PlistValue::makeArray(Array items)
{
    PlistValue v;
    v.m_type = Type::Array;
    v.m_value = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(Dict entries)
{
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_value = std::move(entries);
    return v;
}

const PlistValue* PlistValue::find(std::string_view key) const
{
    if (!isDict())
        return nullptr;
    const Dict& d = std::get<Dict>(m_value);
    // Dict uses the default std::less<std::string>, which cannot look up a string_view, so a
    // temporary string is built for each lookup. The pointer returned below refers into this value
    // and is valid only while the entry exists.
    auto it = d.find(std::string(key));
    return it == d.end() ? nullptr : &it->second;
}

std::size_t PlistValue::size() const
{
    if (isDict())
        return std::get<Dict>(m_value).size();
    if (isArray())
        return std::get<Array>(m_value).size();
    return 0;
}

const PlistValue::Dict& PlistValue::dict() const
{
    // Static, so the reference returned for a value of another type stays valid after the call.
    static const Dict empty;
    return isDict() ? std::get<Dict>(m_value) : empty;
}

const PlistValue::Array& PlistValue::array() const
{
    static const Array empty;
    return isArray() ? std::get<Array>(m_value) : empty;
}

namespace {

std::string_view trimmed(std::string_view s)
{
    const char* spaces = " \t\r\n";
    const auto first = s.find_first_not_of(spaces);
    // Text that is empty or all spaces must leave here: npos used as a start index would make
    // substr throw.
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}

/// The whole text (spaces around it allowed, a leading '+' too) as one number of type T.
template <class T>
bool parseNumber(std::string_view text, T& out)
{
    text = trimmed(text);
    // std::from_chars takes a leading '-' but not a '+', so the '+' is removed first: "+7" is read
    // as 7.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        return numbers::parse(text, out);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // Both tests are needed. "12abc" converts without an error but stops at the 'a', and a
        // number too large for T reports result_out_of_range.
        return ec == std::errc() && end == text.data() + text.size();
    }
}

bool parseInteger(std::string_view text, std::int64_t& out) { return parseNumber(text, out); }
bool parseReal(std::string_view text, double& out) { return parseNumber(text, out); }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads b for the whole length of a. Setting
    // bit 0x20 folds ASCII case, as in 'T' 0x54 to 't' 0x74. It also merges some punctuation, so
    // it suits comparisons with words made of letters only, as toBool makes.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

bool doubleToInt(double d, int& out)
{
    // NaN compares false with both limits below and would pass them, so it is refused first.
    if (!std::isfinite(d))
        return false;
    // Truncating before the range test lets 2147483647.9 through as 2147483647, while 2147483648.0
    // is refused. The test has to come before the cast, since converting a double outside int's
    // range is undefined. Both int limits are exact as doubles.
    const double t = std::trunc(d);
    if (t < static_cast<double>(std::numeric_limits<int>::min()) ||
        t > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    out = static_cast<int>(t);
    return true;
}

} // namespace

int PlistValue::toInt(int def) const
{
    int out = def;
    switch (m_type) {
    case Type::Integer: {
        const std::int64_t i = std::get<std::int64_t>(m_value);
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
        return def;
    }
    case Type::Real:
        return doubleToInt(std::get<double>(m_value), out) ? out : def;
    case Type::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Type::String: {
        const std::string& s = std::get<std::string>(m_value);
        std::int64_t i = 0;
        // The integer reading is tried first and goes back through makeInteger to reuse the range
        // check above: "3000000000" is a valid integer but does not fit an int, so it gives def.
        if (parseInteger(s, i))
            return PlistValue::makeInteger(i).toInt(def);
        // Reached by text that is not a whole integer: "2.7" gives 2.
        double d = 0;
        if (parseReal(s, d))
            return doubleToInt(d, out) ? out : def;
        return def;
    }
    // Data and dates land here too, though they hold text: only Type::String is parsed as a
    // number.
    default:
        return def;
    }
}

double PlistValue::toDouble(double def) const
{
    switch (m_type) {
    case Type::Integer:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(std::get<std::int64_t>(m_value));
    case Type::Real:
        return std::get<double>(m_value);
    case Type::Bool:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Type::String: {
        double d = 0;
        return parseReal(std::get<std::string>(m_value), d) ? d : def;
    }
    default:
        return def;
    }
}

bool PlistValue::toBool(bool def) const
{
    switch (m_type) {
    case Type::Bool:
        return std::get<bool>(m_value);
    case Type::Integer:
        return std::get<std::int64_t>(m_value) != 0;
    case Type::Real:
        return std::get<double>(m_value) != 0.0;
    case Type::String: {
        // Text is matched against fixed words and not parsed as a number, so "2" gives def
        // although the integer 2 is true.
        const std::string_view s = trimmed(std::get<std::string>(m_value));
        if (equalsIgnoringCase(s, "true") || equalsIgnoringCase(s, "yes") || s == "1")
            return true;
        if (equalsIgnoringCase(s, "false") || equalsIgnoringCase(s, "no") || s == "0")
            return false;
        return def;
    }
    default:
        return def;
    }
}

std::string PlistValue::toString() const
{
    switch (m_type) {
    case Type::String:
    case Type::Data:
    case Type::Date:
        return std::get<std::string>(m_value);
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(m_value));
    case Type::Real: {
        return numbers::shortest(std::get<double>(m_value));
    }
    case Type::Bool:
        return std::get<bool>(m_value) ? "true" : "false";
    default:
        return {};
    }
}

// --- reading --------------------------------------------------------------------------------------

namespace {

class Reader {
public:
    Reader(std::string_view xml, const std::string& name) : m_xml(xml), m_name(name) {}

    PlistLoad run()
    {
        PlistLoad load;
        pugi::xml_document doc;
        // parse_ws_pcdata_single keeps whitespace-only text when it is the sole child of its
        // element, so a <string> of two spaces keeps them, while the indentation between elements
        // is dropped.
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        // Naming UTF-8 avoids encoding detection and conversion, so the offsets pugixml reports
        // count bytes of m_xml, which where relies on.
        const pugi::xml_parse_result parsed = doc.load_buffer(m_xml.data(), m_xml.size(), options, pugi::encoding_utf8);
        if (!parsed) {
            load.error = where(parsed.offset) + "malformed XML: " + parsed.description();
            return load;
        }
        const pugi::xml_node root = doc.document_element();
        if (!root || std::strcmp(root.name(), "plist") != 0) {
            load.error = where(root ? root.offset_debug() : 0) + "the root element is not <plist>";
            return load;
        }
        pugi::xml_node only;
        // Nodes that are not elements are skipped, so stray text beside the value is ignored. A
        // second element is an error.
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (only) {
                load.error = where(child.offset_debug()) + "<plist> holds more than one value";
                return load;
            }
            only = child;
        }
        if (!only) {
            load.error = where(root.offset_debug()) + "<plist> holds no value";
            return load;
        }
        if (!readValue(only, load.value)) {
            load.error = m_error;
            load.value = PlistValue();
            return load;
        }
        load.ok = true;
        return load;
    }

private:
    std::string where(std::ptrdiff_t offset) const
    {
        if (offset < 0)
            return m_name + ": ";
        const auto end = std::min<std::size_t>(static_cast<std::size_t>(offset), m_xml.size());
        const auto line = 1 + std::count(m_xml.begin(), m_xml.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        return m_name + ":" + std::to_string(line) + ": ";
    }

    bool fail(const pugi::xml_node& node, const std::string& message)
    {
        m_error = where(node.offset_debug()) + message;
        return false;
    }

    // Deep nesting is bounded so a hostile file cannot exhaust the stack.
    bool readValue(const pugi::xml_node& node, PlistValue& out, int depth = 0)
    {
        // The value directly under <plist> has depth 0 and each array or dict adds one, so depth
        // 256 is still read and 257 fails.
        if (depth > 256)
            return fail(node, "values nested too deeply");
        const std::string_view tag = node.name();
        // child_value gives an empty string, not null, when there is no text. An empty <string> is
        // therefore valid, while an empty <integer> or <real> fails to parse.
        const char* text = node.child_value();
        if (tag == "string") {
            out = PlistValue::makeString(text);
        } else if (tag == "integer") {
            std::int64_t i = 0;
            if (!parseInteger(text, i))
                return fail(node, "bad <integer> \"" + std::string(text) + "\"");
            out = PlistValue::makeInteger(i);
        } else if (tag == "real") {
            double d = 0;
            if (!parseReal(text, d))
                return fail(node, "bad <real> \"" + std::string(text) + "\"");
            out = PlistValue::makeReal(d);
        } else if (tag == "true" || tag == "false") {
            // The element's name is the value; anything inside the element is ignored.
            out = PlistValue::makeBool(tag == "true");
        } else if (tag == "data") {
            std::string compact;
            for (const char* p = text; *p; ++p)
                if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                    compact.push_back(*p);
            out = PlistValue::makeData(std::move(compact));
        } else if (tag == "date") {
            out = PlistValue::makeDate(std::string(trimmed(text)));
        } else if (tag == "array") {
            PlistValue::Array items;
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                PlistValue item;
                if (!readValue(child, item, depth + 1))
                    return false;
                items.push_back(std::move(item));
            }
            out = PlistValue::makeArray(std::move(items));
        } else if (tag == "dict") {
            PlistValue::Dict entries;
            // An empty handle means that a <key> is due next; a set one is the key waiting for its
            // value. Elements must therefore alternate: key, value, key, value.
            pugi::xml_node key;
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                const bool isKey = std::strcmp(child.name(), "key") == 0;
                if (!key) {
                    if (!isKey)
                        return fail(child, "<dict> holds <" + std::string(child.name()) + "> where a <key> belongs");
                    key = child;
                    continue;
                }
                if (isKey)
                    return fail(child, "<dict> key \"" + std::string(key.child_value()) + "\" has no value");
                PlistValue value;
                if (!readValue(child, value, depth + 1))
                    return false;
                // When a key is repeated, the last value wins.
                entries[key.child_value()] = std::move(value);
                key = pugi::xml_node();
            }
            // A key still waiting after the last child never got its value.
            if (key)
                return fail(key, "<dict> key \"" + std::string(key.child_value()) + "\" has no value");
            out = PlistValue::makeDict(std::move(entries));
        } else {
            return fail(node, "unknown element <" + std::string(tag) + ">");
        }
        return true;
    }

    std::string_view m_xml;
    // A reference, as m_xml is a view: the caller's name and text must outlive the Reader.
    const std::string& m_name;
    std::string m_error;
};

} // namespace

PlistLoad parsePropertyList(std::string_view xml, const std::string& nameForErrors)
{
    // An exception from the run, such as std::bad_alloc, becomes an error with the name but no
    // line.
    try {
        return Reader(xml, nameForErrors).run();
    } catch (const std::exception& e) {
        PlistLoad load;
        load.error = nameForErrors + ": " + e.what();
        return load;
    }
}

PlistLoad readPropertyList(const std::string& path)
{
    std::error_code ec;
    std::ifstream in;
    // Opening a directory as a stream can succeed on some platforms, so directories are kept from
    // open and reported as files that cannot be opened. With ec, a failed check does not throw;
    // open then decides.
    if (!std::filesystem::is_directory(path, ec))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        PlistLoad load;
        load.error = path + ": cannot open file";
        return load;
    }
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        PlistLoad load;
        load.error = path + ": cannot read file";
        return load;
    }
    return parsePropertyList(xml, path);
}

} // namespace engine
