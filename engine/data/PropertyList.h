#pragma once
// XML property lists (the <plist> format of particle, level and data files).
// Supported: <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>, and <data>/<date> kept
// as text (data: its base64 text with whitespace removed, not decoded). Not supported: the binary
// and the old ASCII plist formats. Reading never throws: faults come back as PlistLoad::error.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { String, Integer, Real, Bool, Data, Date, Array, Dict };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    /// An empty string value.
    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(std::int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    /// Base64 text of a <data> element, whitespace already removed.
    static PlistValue makeData(std::string base64);
    /// Text of a <date> element as written.
    static PlistValue makeDate(std::string text);
    static PlistValue makeArray(Array items);
    static PlistValue makeDict(Dict entries);

    Type type() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isReal() const { return m_type == Type::Real; }
    bool isBool() const { return m_type == Type::Bool; }
    /// Integer or real.
    bool isNumber() const { return isInteger() || isReal(); }

    /// The value under key, or null when this is not a dict or the key is missing.
    const PlistValue* find(std::string_view key) const;
    /// Entries of a dict or items of an array; 0 for any other value.
    std::size_t size() const;
    /// The entries, or an empty dict when this is not a dict.
    const Dict& dict() const;
    /// The items, or an empty array when this is not an array.
    const Array& array() const;

    /// Integer; real truncated toward zero; text of an integer or real (spaces around allowed);
    /// bool as 1/0; anything else (or out of int range) gives def.
    int toInt(int def = 0) const;
    /// Same rules as toInt, without truncation.
    double toDouble(double def = 0) const;
    /// Bool; number != 0; text "true", "YES" or "1" is true, "false", "NO" or "0" false; else def.
    bool toBool(bool def = false) const;
    /// Text of a string, data or date; numbers and bools written out; "" for arrays and dicts.
    std::string toString() const;

private:
    Type m_type = Type::String;
    std::variant<std::string, std::int64_t, double, bool, Array, Dict> m_value;
};

/// Outcome of reading a property list: value when ok, else a message naming the file (and line).
struct PlistLoad {
    bool ok = false;
    PlistValue value;
    std::string error;
};

/// Reads and parses the file at path.
PlistLoad readPropertyList(const std::string& path);
/// Parses XML text; nameForErrors is the file name errors mention.
PlistLoad parsePropertyList(std::string_view xml, const std::string& nameForErrors);

} // namespace engine
