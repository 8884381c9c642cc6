// quorvex-bot: plays the real game headless to find input that crosses a
// room, for one layout version or, in parallel, for all of them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bot/AllRooms.hpp"
#include "bot/BotGame.hpp"
#include "bot/Gallery.hpp"
#include "bot/RoomSearch.hpp"
#include "bot/ScratchDir.hpp"
#include "bot/Soak.hpp"
#include "bot/Solutions.hpp"
#include "engine/Resources.hpp"
#include "engine/Text.hpp"

namespace {

constexpr const char* USAGE =
    "usage: quorvex-bot --room NAME[:hard][:mirror] [--character N] [--out FILE]\n"
    "       quorvex-bot --all|--check [--jobs N] [--doc FILE] [--inputs DIR]\n"
    "       quorvex-bot --soak ROOMS [--inputs DIR]\n"
    "       quorvex-bot --gallery DIR [--inputs DIR]\n"
    "options: --assets DIR (the built resources), --restarts N, --seconds S (search limits)\n";

// What the command line asked for. Once parse has returned one, exactly one of room, all, check,
// soak and gallery is set, and main relies on that to pick the mode.
struct Command {
    std::optional<std::string> room;
    bool all = false;
    bool check = false;  // --all's unmirrored half held to the doc's table
    std::optional<std::int32_t> soak;
    std::optional<std::string> gallery;
    std::string inputs = QUORVEX_BINARY_DIR "/bot-inputs";
    std::int32_t character = 0;
    std::optional<std::string> out;
    std::string assets = QUORVEX_ASSET_DIR;
    std::string doc = QUORVEX_SOURCE_DIR "/docs/levels.md";
    std::int32_t jobs = bot::AllRooms::DEFAULT_JOBS;
    bot::RoomSearch::Limits limits;
};

// Gives nothing on an unknown option, an unreadable number or a missing value: an option that
// stands last without its value fails its hasValue test and ends in the final else.
std::optional<Command> parse(int argc, char** argv) {
    Command c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Takes the next argument as a number of the field's own type, so one helper serves fields
        // of different types. It moves i past the value even when that does not parse, and the
        // field then keeps what it had.
        const auto number = [&](auto& field) {
            const auto n = engine::parseNumber<std::remove_reference_t<decltype(field)>>(argv[++i]);
            if (n) field = *n;
            return n.has_value();
        };
        if (a == "--all") {
            c.all = true;
        } else if (a == "--check") {
            c.check = true;
        } else if (a == "--room" && hasValue) {
            c.room = argv[++i];
        } else if (a == "--soak" && hasValue) {
            // The emplace puts a zero in the optional first, so that number has a field to write
            // to.
            if (!number(c.soak.emplace())) return std::nullopt;
        } else if (a == "--gallery" && hasValue) {
            c.gallery = argv[++i];
        } else if (a == "--inputs" && hasValue) {
            c.inputs = argv[++i];
        } else if (a == "--out" && hasValue) {
            c.out = argv[++i];
        } else if (a == "--assets" && hasValue) {
            c.assets = argv[++i];
        } else if (a == "--doc" && hasValue) {
            c.doc = argv[++i];
        } else if (a == "--character" && hasValue) {
            if (!number(c.character)) return std::nullopt;
        } else if (a == "--jobs" && hasValue) {
            if (!number(c.jobs)) return std::nullopt;
        } else if (a == "--restarts" && hasValue) {
            if (!number(c.limits.restarts)) return std::nullopt;
        } else if (a == "--seconds" && hasValue) {
            if (!number(c.limits.seconds)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // The flags add up as 0 or 1 each: "--all --check" gives 2 and no mode at all gives 0, and
    // both are refused.
    if (c.all + c.check + c.room.has_value() + c.soak.has_value() + c.gallery.has_value() != 1)
        return std::nullopt;
    return c;
}

// Exits with 0 when the room was crossed, 1 when it was not and 2 when the name does not parse.
// Solutions::find runs this mode and tests that status, so success must stay 0.
int searchOne(const Command& c) {
    std::string error;
    const auto version = bot::RoomVersion::parse(*c.room, error);
    if (!version) {
        std::fprintf(stderr, "quorvex-bot: %s\n", error.c_str());
        return 2;
    }
    // Declared before the game, so it is destroyed after the game whose data directory lies inside
    // it.
    const bot::ScratchDir scratch;
    bot::BotGame game(c.assets, scratch.path() / "data", c.character);
    bot::RoomSearch search(game);
    const bot::SearchResult result = search.run(*version, c.limits);
    std::printf("%s\n", result.json().c_str());
    if (c.out) std::ofstream(*c.out, std::ios::binary) << bot::scriptText(result.input);
    return result.crossed ? 0 : 1;
}

int soak(const Command& c, const char* program) {
    const bot::ScratchDir scratch;
    bot::BotGame game(c.assets, scratch.path() / "data", c.character);
    // The program's own path goes along so that Solutions can start this same program for a
    // version that has no script yet.
    bot::Solutions solutions(c.inputs, program, c.assets);
    const bot::SoakFigures figures = bot::Soak(game, solutions).run(*c.soak);
    std::printf("%s\n", figures.json().c_str());
    // A soak that ends early fails even without problems: 49 rooms when 50 were asked for returns
    // 1.
    return figures.problems.empty() && figures.rooms >= *c.soak ? 0 : 1;
}

int gallery(const Command& c, const char* program) {
    const bot::ScratchDir scratch;
    bot::BotGame game(c.assets, scratch.path() / "data", c.character);
    bot::Solutions solutions(c.inputs, program, c.assets);
    return bot::Gallery(game, solutions).write(*c.gallery) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = parse(argc, argv);
    if (!command) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Set before any mode starts, since each of them works with the built resources.
    engine::Resources::setRoot(command->assets);
    if (command->room) return searchOne(*command);
    if (command->soak) return soak(*command, argv[0]);
    if (command->gallery) return gallery(*command, argv[0]);
    bot::AllRooms all(argv[0], command->assets, command->inputs, command->jobs);
    // With the other three modes ruled out, either check or all is set here.
    return (command->check ? all.check(command->doc) : all.write(command->doc)) ? 0 : 1;
}
