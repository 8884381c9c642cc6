#pragma once
// The C++ library of Debian's emscripten predates two things the game uses:
// C++20's range algorithms and the reading of floating-point numbers by
// std::from_chars. The browser build includes this header in every file
// ahead of its own includes (and only there); it gives the ones the game
// calls, with their standard signatures and behaviour, from the classic
// algorithms and the C library. A newer emscripten makes it unnecessary.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

template <class Range, class Value, class Projection = std::identity>
constexpr auto find(Range&& r, const Value& value, Projection proj = {}) {
    return std::find_if(std::begin(r), std::end(r),
                        [&](auto&& e) { return std::invoke(proj, e) == value; });
}

template <class Range, class Predicate>
constexpr bool all_of(Range&& r, Predicate pred) {
    return std::all_of(std::begin(r), std::end(r), std::move(pred));
}

template <class Range, class Out, class Operation>
constexpr auto transform(Range&& r, Out out, Operation op) {
    const auto last = std::end(r);
    return std::pair{last, std::transform(std::begin(r), last, out, std::move(op))};
}

template <class Range>
constexpr auto sort(Range&& r) {
    std::sort(std::begin(r), std::end(r));
    return std::end(r);
}

template <class Range>
constexpr auto adjacent_find(Range&& r) {
    return std::adjacent_find(std::begin(r), std::end(r));
}

}  // namespace std::ranges

namespace quorvex_library_gaps {

// from_chars's rules on top of strtod's: no blanks, no '+', and only decimal
// digits, a point and an exponent (no hexadecimal, infinity or nan).
template <class F, class Parse>
std::from_chars_result readFloat(const char* first, const char* last, F& value, Parse parse) {
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(digit(*p) || *p == '.')) return {first, std::errc::invalid_argument};
    const char* q = p;
    while (q != last && (digit(*q) || *q == '.' || *q == 'e' || *q == 'E' ||
                         ((*q == '+' || *q == '-') && (q[-1] == 'e' || q[-1] == 'E'))))
        ++q;
    const std::string text(first, q);
    char* end = nullptr;
    errno = 0;
    const F read = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

}  // namespace quorvex_library_gaps

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return quorvex_library_gaps::readFloat(first, last, value, std::strtof);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return quorvex_library_gaps::readFloat(first, last, value, std::strtod);
}

}  // namespace std
#endif
