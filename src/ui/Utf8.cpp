#include "ui/Utf8.hpp"

namespace quorvex {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t LAST_BMP = 0xFFFF;

// Sequence length announced by a lead byte and the smallest code point it may
// carry (shorter forms are overlong and refused); 0 for a byte that cannot lead.
struct Lead {
    int length;
    char32_t minimum;
    unsigned char payloadMask;
};
Lead leadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0x7F};
    if ((b & 0xE0) == 0xC0) return {2, 0x80, 0x1F};
    if ((b & 0xF0) == 0xE0) return {3, 0x800, 0x0F};
    if ((b & 0xF8) == 0xF0) return {4, 0x10000, 0x07};
    return {0, 0, 0};
}
}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Lead lead = leadOf(static_cast<unsigned char>(text[i]));
        const auto length = static_cast<std::size_t>(lead.length);
        char32_t cp = static_cast<unsigned char>(text[i]) & lead.payloadMask;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            valid = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        valid = valid && cp >= lead.minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : REPLACEMENT);
        i += valid ? length : 1;
    }
    return out;
}

int utf16Length(std::u32string_view text) {
    int n = 0;
    for (char32_t c : text) n += c > LAST_BMP ? 2 : 1;
    return n;
}

}  // namespace quorvex
