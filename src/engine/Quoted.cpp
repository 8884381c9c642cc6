/*
 * Makes text fit for one line by copying it byte by byte and replacing control characters, quotes
 * and backslashes with escapes. Both public functions share one escaper; quoted adds the quotes
 * and the cut.
 */
#include "engine/Quoted.hpp"

#include <cstdio>

namespace engine {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

std::string quoted(std::string_view text, std::size_t maxBytes) {
    std::string out(1, '"');
    // Cut before escaping, so the limit counts source bytes and no escape is split.
    appendEscaped(out, text.substr(0, maxBytes));
    out += '"';
    if (text.size() > maxBytes) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string escapedControls(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

}  // namespace engine
