// The score cipher: decrypts any text, and brings back any text of its plain
// alphabet that it encrypted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/ScoreCipher.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quorvex::ScoreCipher cipher;
    if (cipher.decryptString(cipher.arKey, text).size() != size) __builtin_trap();

    // The same bytes mapped into the plain alphabet: a name the game could send.
    std::string plain;
    for (unsigned char c : text) plain += cipher.ar_1[c % cipher.ar_1.size()];
    quorvex::ScoreCipher there;
    quorvex::ScoreCipher back;
    if (back.decryptString(back.arKey, there.encryptString(there.arKey, plain)) != plain)
        __builtin_trap();
    return 0;
}
