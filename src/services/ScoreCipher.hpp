#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The reversible character cipher that scrambles score submissions. Client
// and score server must agree on the two alphabets, the key, the starting
// adjustment and the per-character increment, so those are settings with the
// same built-in defaults on both sides. Alphabets are single-byte characters;
// a character missing from the alphabet searched counts as its position 0.
// All key-stream arithmetic is in 32-bit floats, rounded half to even.
class ScoreCipher {
public:
    static constexpr std::size_t ALPHABET_LENGTH = 41;

    struct Settings {
        std::string plainAlphabet, cipherAlphabet, key;
        float initialAdj = 0;
        float increment = 0;
    };
    // Setting keys and their defaults.
    static constexpr std::string_view PLAIN_ALPHABET_KEY = "score cipher plain alphabet";
    static constexpr std::string_view PLAIN_ALPHABET_DEFAULT =
        "*zy3g.8svt_dxq1afclmr2ie!w-6bk905jo4u7phn";
    static constexpr std::string_view CIPHER_ALPHABET_KEY = "score cipher alphabet";
    static constexpr std::string_view CIPHER_ALPHABET_DEFAULT =
        "7P*8NFRE2SVZ0~OLIA!45BMHCUQYX619.K-TJ3WGD";
    static constexpr std::string_view KEY_KEY = "score cipher key";
    static constexpr std::string_view KEY_DEFAULT = "h688wlx5p14k8jkrs2c7ycdunwvkbaolcbr27vc9c";
    static constexpr std::string_view ADJ_KEY = "score cipher adjustment";
    static constexpr std::string_view ADJ_DEFAULT = "2.5";
    static constexpr std::string_view INCREMENT_KEY = "score cipher increment";
    static constexpr std::string_view INCREMENT_DEFAULT = "1.25";

    // Looks a setting up by key, with the default to give when it is absent.
    using Lookup = std::function<std::string(std::string_view key, std::string_view fallback)>;
    // The settings as `lookup` finds them. A value that is unusable (an
    // alphabet of another length or with a repeated character, a number that
    // does not read) gives way to its default, with one line through `report`
    // naming the key; values are never reported.
    static Settings read(const Lookup& lookup, const std::function<void(std::string)>& report);
    static Settings defaults();

    explicit ScoreCipher(Settings settings = defaults());

    std::string arKey;  // the key
    std::string ar_1;   // plain alphabet
    std::string ar_2;   // cipher alphabet
    float adj = 0;
    std::vector<float> ff;  // the key stream state

    // [length of key, plain-alphabet position of each key character, their sum]
    std::vector<float> convertKey(std::string_view key) const;
    // One key-stream step: the first entry plus `adj`, moved to the end.
    float applyFudgeFactor();
    // n reduced into 0 .. ALPHABET_LENGTH - 1.
    static int checkRange(long long n);
    std::string encryptString(std::string_view key, std::string_view s);
    std::string decryptString(std::string_view key, std::string_view s);

private:
    // Both directions: `from` is searched, `to` gives the output; the sum
    // always grows by the cipher-alphabet position.
    std::string transform(std::string_view key, std::string_view s, bool encrypt);

    float initialAdj_;
    float increment_;
};

}  // namespace quorvex
