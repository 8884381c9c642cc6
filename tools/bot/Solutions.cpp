/*
 * Turns a room version into key presses, looking first in memory, then at a script file, and last
 * to a new bot process. That process is waited for and writes the file, which is then read back. A
 * file that exists, even an empty one, is not searched again.
 */
#include "bot/Solutions.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bot {

std::vector<Press> Solutions::parse(const std::string& script) {
    std::vector<Press> out;
    std::istringstream lines(script);
    std::uint64_t frame = 0;
    // Reading stops at the first pair that does not parse; a pair with an unknown key is skipped.
    for (std::string key; lines >> frame >> key;) {
        if (const auto k = engine::Input::keyByName(key)) out.push_back({frame, *k});
    }
    return out;
}

const std::vector<Press>& Solutions::find(const RoomVersion& version) {
    const std::string name = version.text();
    auto known = known_.find(name);
    if (known == known_.end()) {
        const std::filesystem::path file = dir_ / (name + ".txt");
        if (!std::filesystem::exists(file)) {
            std::filesystem::create_directories(dir_);
            const std::string command = "'" + program_ + "' --room " + name + " --assets '" +
                                        assets_ + "' --out '" + file.string() +
                                        "' > /dev/null 2>&1";
            ++searched_;
            // A version the bot cannot cross leaves an empty script.
            if (std::system(command.c_str()) != 0) std::ofstream{file};
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Map nodes do not move, so references returned earlier stay valid.
        known = known_.emplace(name, parse(text.str())).first;
    }
    return known->second;
}

}  // namespace bot
