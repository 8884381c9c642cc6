/*
 * Scrambles text by shifting each character's alphabet position by a running sum and reading the
 * result from the other alphabet. The sum is fed by a stream derived from the key and by the
 * cipher positions already passed, so a character's output depends on everything before it. Both
 * directions share transform(), which restarts the stream at each call. It overwrites the members
 * adj and ff, so one object cannot serve two calls at once.
 */
#include "services/ScoreCipher.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Text.hpp"

namespace quorvex {

namespace {

int position(std::string_view alphabet, char c) {
    const std::size_t at = alphabet.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

// A repeated character would stand for two positions and could not be decrypted. Sorting a copy
// brings equal characters together, so comparing neighbours finds them.
bool usableAlphabet(const std::string& a) {
    if (a.size() != ScoreCipher::ALPHABET_LENGTH) return false;
    std::string sorted = a;
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) == sorted.end();
}

}  // namespace

ScoreCipher::Settings ScoreCipher::defaults() {
    return read([](std::string_view, std::string_view fallback) { return std::string(fallback); },
                [](std::string) {});
}

ScoreCipher::Settings ScoreCipher::read(const Lookup& lookup,
                                        const std::function<void(std::string)>& report) {
    // The fallback is returned without being tested, so a new default must itself be usable:
    // number() dereferences its parsed value unchecked.
    auto text = [&](std::string_view key, std::string_view fallback, auto usable) {
        std::string value = lookup(key, fallback);
        if (usable(value)) return value;
        report("score cipher: the setting '" + std::string(key) +
               "' is unusable; using its default");
        return std::string(fallback);
    };
    auto number = [&](std::string_view key, std::string_view fallback) {
        auto readable = [](const std::string& v) {
            const auto n = engine::parseNumber<float>(v);
            return n && std::isfinite(*n);
        };
        return *engine::parseNumber<float>(text(key, fallback, readable));
    };
    Settings s;
    s.plainAlphabet = text(PLAIN_ALPHABET_KEY, PLAIN_ALPHABET_DEFAULT, usableAlphabet);
    s.cipherAlphabet = text(CIPHER_ALPHABET_KEY, CIPHER_ALPHABET_DEFAULT, usableAlphabet);
    s.key = text(KEY_KEY, KEY_DEFAULT, [](const std::string& k) { return !k.empty(); });
    s.initialAdj = number(ADJ_KEY, ADJ_DEFAULT);
    s.increment = number(INCREMENT_KEY, INCREMENT_DEFAULT);
    return s;
}

ScoreCipher::ScoreCipher(Settings settings)
    : arKey(std::move(settings.key)),
      ar_1(std::move(settings.plainAlphabet)),
      ar_2(std::move(settings.cipherAlphabet)),
      adj(settings.initialAdj),
      initialAdj_(settings.initialAdj),
      increment_(settings.increment) {}

// The key "z" gives {1, 1, 1} with the default alphabet: length, position of 'z', sum. Even an
// empty key gives two entries, so applyFudgeFactor() always finds a front.
std::vector<float> ScoreCipher::convertKey(std::string_view key) const {
    std::vector<float> out{static_cast<float>(key.size())};
    float sum = 0;
    for (char c : key) {
        const auto p = static_cast<float>(position(ar_1, c));
        out.push_back(p);
        sum += p;
    }
    out.push_back(sum);
    return out;
}

float ScoreCipher::applyFudgeFactor() {
    const float x = ff.front();
    ff.erase(ff.begin());
    const float v = x + adj;
    ff.push_back(v);
    return v;
}

int ScoreCipher::checkRange(long long n) {
    // The % operator keeps the sign of its left side, so the length is added and reduced again: -3
    // becomes 38, and -41 becomes 0.
    const auto length = static_cast<long long>(ALPHABET_LENGTH);
    return static_cast<int>((n % length + length) % length);
}

std::string ScoreCipher::encryptString(std::string_view key, std::string_view s) {
    return transform(key, s, true);
}

std::string ScoreCipher::decryptString(std::string_view key, std::string_view s) {
    return transform(key, s, false);
}

std::string ScoreCipher::transform(std::string_view key, std::string_view s, bool encrypt) {
    const std::string_view from = encrypt ? ar_1 : ar_2;
    const std::string_view to = encrypt ? ar_2 : ar_1;
    adj = initialAdj_;
    ff = convertKey(key);
    float sum = 0;
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        const int p = position(from, c);
        const float v = applyFudgeFactor();
        // The step's result becomes the next adjustment, so the stream accumulates instead of
        // repeating with the key's length.
        adj = v;
        sum += v;
        // The default rounding mode: nearest, halves to even. Only the sum's
        // remainder counts, taken exactly in floating point: on long texts
        // the sum outgrows every integer type and at last the float itself.
        const double whole = std::nearbyint(static_cast<double>(sum));
        const auto r =
            std::isfinite(whole)
                ? static_cast<long long>(std::fmod(whole, static_cast<double>(ALPHABET_LENGTH)))
                : 0LL;
        const int q = checkRange(encrypt ? p + r : p - r);
        out += to[static_cast<std::size_t>(q)];
        // When encrypting, q is the cipher position; when decrypting, p is. Adding the same number
        // both ways keeps the two sums equal, which is what makes the text reversible.
        sum += static_cast<float>(encrypt ? q : p) + increment_;
    }
    return out;
}

}  // namespace quorvex
