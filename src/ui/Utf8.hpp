#pragma once
#include <string>
#include <string_view>

namespace quorvex {

// Code points of a UTF-8 string; every byte that does not start a valid
// sequence becomes one U+FFFD, so malformed text still lays out.
std::u32string decodeUtf8(std::string_view text);

// Length of the text in UTF-16 units (two for code points above U+FFFF).
int utf16Length(std::u32string_view text);

}  // namespace quorvex
