/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * fault with a message in `error` and no options at all. Plain switches come from a table; the
 * other options are matched by name in a chain of branches, which fetch their values through two
 * small helpers that share the loop's index. A value is therefore consumed together with its
 * option and is not looked at again as an option. When an option is repeated the later value
 * replaces the earlier one, except for screenshots, which add up.
 */
#include "engine/AppOptions.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/Text.hpp"

namespace engine {

namespace {

// Splits at the first 'x' and writes `w` and `h` only once both sides have passed, so a refused
// text leaves the caller's numbers alone. "640x960" gives 640 and 960; "0x960" is refused, which
// keeps 0 free to mean the default size.
bool parseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto a = parseNumber<int>(text.substr(0, x));
    const auto b = parseNumber<int>(text.substr(x + 1));
    constexpr int maxSide = 16384;
    if (!a || !b || *a < 1 || *b < 1 || *a > maxSide || *b > maxSide) return false;
    w = *a;
    h = *b;
    return true;
}

// The options that take no value and only switch a mode on.
struct Switch {
    std::string_view name;
    // A pointer to member, so one table row can set its flag in whichever AppOptions is being
    // filled. Two names may share a field, as --help and -h do.
    bool AppOptions::*field;
};
constexpr Switch SWITCHES[] = {
    {"--headless", &AppOptions::headless}, {"--fullscreen", &AppOptions::fullscreen},
    {"--help", &AppOptions::help},         {"-h", &AppOptions::help},
    {"--version", &AppOptions::version},   {"--list-rooms", &AppOptions::listRooms},
};

}  // namespace

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args,
                                            std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the option's own name after value() has moved `i` on, so the
        // messages below still name the option and not its value.
        const std::string& a = args[i];
        // Steps `i` onto the next argument, which the loop's own ++i then passes over. The text is
        // taken as it stands: in "--report --headless" the report file is named "--headless".
        // Null, with `error` set, when the option is the last argument.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Leaves `out` unset when it returns false, so callers must return before using it;
        // `error` is filled by then, either here or in value().
        auto number = [&](std::uint64_t& out) {
            const std::string* v = value();
            if (!v) return false;
            const auto n = parseNumber<std::uint64_t>(*v);
            if (!n) {
                error = a + " needs a whole number, not '" + *v + "'";
                return false;
            }
            out = *n;
            return true;
        };
        // Compares `a` with the name of each row; the end of the table means it is no plain switch
        // and the branches below decide.
        const auto* flag = std::ranges::find(SWITCHES, a, &Switch::name);
        if (flag != std::end(SWITCHES)) {
            o.*flag->field = true;
        } else if (a == "--frames") {
            std::uint64_t n;
            if (!number(n)) return std::nullopt;
            o.frames = n;
        } else if (a == "--score") {
            std::uint64_t n;
            if (!number(n)) return std::nullopt;
            // Checked while the number still has 64 bits, because the cast below would change a
            // larger one: 2147483647 passes, 2147483648 is refused.
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                error = "--score is too large: " + std::to_string(n);
                return std::nullopt;
            }
            o.score = static_cast<std::int32_t>(n);
        } else if (a == "--seed") {
            std::uint64_t n;
            if (!number(n)) return std::nullopt;
            o.seed = n;
        } else if (a == "--window") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!parseSize(*v, o.width, o.height)) {
                error = "--window needs WIDTHxHEIGHT, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto at = v->rfind('@');
            const auto frame =
                at == std::string::npos || at == 0
                    ? std::nullopt
                    : parseNumber<std::uint64_t>(std::string_view(*v).substr(at + 1));
            if (!frame) {
                error = "--screenshot needs FILE@FRAME, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenshots.push_back({v->substr(0, at), *frame});
        } else if (a == "--data-dir" || a == "--input" || a == "--report" || a == "--record" ||
                   a == "--assets") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // These five fields have the same type, so the choice yields a reference to the field
            // itself and the assignment below fills it. An option added to the condition above
            // needs its own arm here, or its value lands in assetDir.
            auto& slot = a == "--data-dir" ? o.dataDir
                         : a == "--input"  ? o.inputScript
                         : a == "--report" ? o.report
                         : a == "--record" ? o.record
                                           : o.assetDir;
            slot = *v;
        } else if (a == "--highscores") {
            o.highscores = true;
        } else if (a == "--room" || a == "--scene" || a == "--scores-url") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            (a == "--room" ? o.room : a == "--scene" ? o.scene : o.scoresUrl) = *v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

// Written by hand and not derived from parse(), so a new or changed option has to be entered in
// both.
std::string AppOptions::usage() {
    return "Usage: quorvex [options]\n"
           "  --window WxH         window size (headless: the screen size the game sees, default "
           "640x960)\n"
           "  --fullscreen         fill the screen\n"
           "  --headless           no window and no sound device; runs as fast as the CPU allows\n"
           "  --frames N           stop after N rendered frames\n"
           "  --seed S             seed of the random numbers (same seed and input = same run)\n"
           "  --screenshot F@N     write frame N to the PNG file F (repeatable)\n"
           "  --input SCRIPT       play scripted input instead of the devices\n"
           "                       (the format: docs/input-scripts.md)\n"
           "  --record FILE        save this session's input as a script\n"
           "  --report FILE        write the final game state as JSON when the program ends\n"
           "                       (its keys: docs/input-scripts.md)\n"
           "  --room NAME[:hard][:mirror]\n"
           "                       start the first run in that layout, its hard version or\n"
           "                       mirrored, with the character just inside its entrance\n"
           "  --score N            start the first run at score N (room difficulty and coins "
           "follow)\n"
           "  --list-rooms         print the names of the layouts and exit\n"
           "  --scene intro|title|game\n"
           "                       the scene to start in (default: the intro; with --room or\n"
           "                       --score: the game)\n"
           "  --highscores         start in the game with the online high-score table open\n"
           "  --scores-url URL     the high-score server for this run (default: the stored\n"
           "                       setting, else http://127.0.0.1:8390)\n"
           "  --data-dir DIR       where progress is saved (default $XDG_DATA_HOME/quorvex)\n"
           "  --assets DIR         where the game's resources are\n"
           "  --version            print the version\n"
           "  --help               this text\n";
}

}  // namespace engine
