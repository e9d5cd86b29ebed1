/*
 * Decides whether a text may open as a web link, refusing it at the first rule it breaks. The
 * checks run in order: length, a UTF-8 walk, the scheme, forbidden bytes, and last a host cut out
 * of the authority. The text itself is never decoded or rewritten.
 */
#include "host/common/LinkOpener.h"

namespace host {

namespace {

// `prefix` must already be lower case, since only the letters of `text` are folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xbf; // the allowed range of the second byte
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        n = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        n = 3;
        lo = b0 == 0xe0 ? 0xa0 : 0x80; // no overlong forms
        hi = b0 == 0xed ? 0x9f : 0xbf; // no surrogates
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        n = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
        // pass U+10FFFF.
        lo = b0 == 0xf0 ? 0x90 : 0x80;
        hi = b0 == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xbf))
            return 0;
    }
    return n;
}

bool isOpenableUrl(std::string_view text)
{
    if (text.size() > kMaxUrlLength)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8SequenceLength(text.substr(i));
        // `i` is inside the text, so 0 means bad bytes here, not an empty rest; going on would
        // leave `i` stuck.
        if (n == 0)
            return false;
        i += n;
    }
    std::size_t schemeLength = 0;
    if (startsWithNoCase(text, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(text, "https://"))
        schemeLength = 8;
    else
        return false;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    // The authority runs to the first '/', '?' or '#'; its host part follows any "user@" and
    // precedes any ":port".
    std::string_view authority = text.substr(schemeLength);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last '@' counts: "a@b@c" leaves the host "c".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed host has colons of its own, so it is handled before the port is cut; "[]" puts
    // `close` at 1 and is refused.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close != std::string_view::npos && close > 1;
    }
    return !authority.substr(0, authority.find(':')).empty();
}

LinkOpener::~LinkOpener() = default;
PictureSaver::~PictureSaver() = default;

} // namespace host
