// The score cipher: decrypts any text, and brings back any text of its plain
// alphabet that it encrypted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/ScoreCipher.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every call starts the key stream afresh, so the ciphers are made once:
    // one as the server holds it, one each for the game's and the server's end
    // of a round trip.
    static quorvex::ScoreCipher cipher;
    static quorvex::ScoreCipher there;
    static quorvex::ScoreCipher back;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (cipher.decryptString(cipher.arKey, text).size() != size) __builtin_trap();

    // The same bytes mapped into the plain alphabet: a name the game could send.
    std::string plain;
    plain.reserve(size);
    for (unsigned char c : text) plain += cipher.ar_1[c % cipher.ar_1.size()];
    if (back.decryptString(back.arKey, there.encryptString(there.arKey, plain)) != plain)
        __builtin_trap();
    return 0;
}
