#include "bot/RoomSearch.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <unordered_map>

#include "bot/ForkedRun.hpp"
#include "engine/Json.hpp"
#include "rooms/WorldUnits.hpp"

namespace bot {

namespace {

using engine::Key;

// Positions closer than this (cells) count as one when pruning.
constexpr float CELLS_PER_POSITION = 0.5f;
// A position is kept for up to this many arrivals at times this far apart
// (frames): reaching a place later than before is worth keeping where a
// crusher, a beam or a walker has moved on meanwhile, so waiting survives
// the pruning; the bound keeps the archive from growing with every frame.
constexpr std::size_t ARRIVALS_PER_POSITION = 2;
constexpr std::uint64_t FRAMES_BETWEEN_ARRIVALS = 60;
// How much less often a later arrival is picked than a position's earliest:
// most rooms are crossed by running on, and a search spread evenly over the
// waits would reach their exits later or not within its attempts.
constexpr double LATER_ARRIVAL_WEIGHT = 0.25;
// Chance per frame of an exploring attempt pressing something, one drawn per
// attempt: a busy attempt finds jumps and turns, a calm one runs under a
// low beam or across a lane without the stray jump that a busy one makes
// every few frames; none at all plays the room's default line.
constexpr double PRESS_CHANCES[] = {1.0 / 7, 1.0 / 7, 1.0 / 30, 0};

// What an exploring attempt may press, with its odds.
enum class Move { Jump, Turn, TurnAndJump, Ahead, Down };
struct MoveOdds {
    Move move;
    double weight;
    bool powerUp;  // only for a character with a power-up to use
};
constexpr MoveOdds MOVES[] = {
    {Move::Jump, 6, false},        {Move::Turn, 3, false},
    {Move::TurnAndJump, 1, false}, {Move::Ahead, 1, true},  // the key of the way it runs: the dash
    {Move::Down, 1, true},                                  // the teleport
};

std::vector<Key> keysFor(Move move, bool goingLeft) {
    const Key turn = goingLeft ? Key::Right : Key::Left;
    const Key ahead = goingLeft ? Key::Left : Key::Right;
    switch (move) {
        case Move::Jump:
            return {Key::Up};
        case Move::Turn:
            return {turn};
        case Move::TurnAndJump:
            return {turn, Key::Up};
        case Move::Ahead:
            return {ahead};
        case Move::Down:
            return {Key::Down};
    }
    return {};
}

std::uint64_t positionKey(const Observation& o) {
    const auto x = static_cast<std::int64_t>(std::floor(o.cellX / CELLS_PER_POSITION));
    const auto y = static_cast<std::int64_t>(std::floor(o.cellY / CELLS_PER_POSITION));
    return (static_cast<std::uint64_t>(x + 1024) << 24) ^
           (static_cast<std::uint64_t>(y + 1024) << 2) ^ (o.goingLeft ? 2u : 0u) ^
           (o.grounded ? 1u : 0u);
}

// The layout's name for the exit the character left by, from where it was
// when it left: beyond a side at the upper or lower band, or below the floor
// at the left or right opening. A mirrored version swaps left and right.
std::string exitName(const Observation& o, bool mirrored) {
    constexpr float width = quorvex::WorldUnits::ROOM_WIDTH_IN_TILES;
    constexpr float height = quorvex::WorldUnits::ROOM_HEIGHT_IN_TILES;
    const auto side = [mirrored](bool right) { return (right != mirrored) ? 'R' : 'L'; };
    if (o.cellY > height) return {'B', side(o.cellX > width / 2)};
    return {side(o.cellX > width / 2), o.cellY < height / 2 ? 'T' : 'B'};
}

// ", N deaths, most by X", or nothing.
std::string deathsText(const std::map<std::string, std::int32_t>& deathsBy) {
    std::int32_t all = 0;
    const std::pair<const std::string, std::int32_t>* most = nullptr;
    for (const auto& entry : deathsBy) {
        all += entry.second;
        if (!most || entry.second > most->second) most = &entry;
    }
    if (!most) return {};
    return ", " + std::to_string(all) + " deaths, most by " + most->first;
}

// A position reached at one of its kept times, with the input that reached it then.
struct Node {
    std::vector<Press> input;
    std::uint64_t frame = 0;
    std::int32_t chosen = 0;
    bool later = false;  // not its position's earliest kept arrival
};

// The frames at which the archive keeps one position, earliest first.
using Arrivals = std::vector<std::uint64_t>;

// Where an arrival at `frame` goes among a position's `arrivals`: the
// earliest slot (0) when it comes sooner than the earliest kept and the
// slots are full or that one is near, a new slot (arrivals.size()) when it
// is far from all of them, else nowhere (nullopt).
std::optional<std::size_t> arrivalSlot(const Arrivals& arrivals, std::uint64_t frame) {
    const bool full = arrivals.size() >= ARRIVALS_PER_POSITION;
    if (!arrivals.empty() && frame < arrivals.front() &&
        (full || arrivals.front() - frame < FRAMES_BETWEEN_ARRIVALS))
        return 0;
    if (full) return std::nullopt;
    for (const std::uint64_t kept : arrivals) {
        const std::uint64_t apart = kept > frame ? kept - frame : frame - kept;
        if (apart < FRAMES_BETWEEN_ARRIVALS) return std::nullopt;
    }
    return arrivals.size();
}

}  // namespace

std::string scriptText(const std::vector<Press>& presses) {
    std::string out;
    for (const Press& p : presses)
        out += std::to_string(p.frame) + " " + std::string(engine::Input::keyName(p.key)) + "\n";
    return out;
}

std::string SearchResult::json() const {
    std::string out = "{\"room\": " + engine::jsonString(version.text());
    out += ", \"crossed\": " + std::string(crossed ? "true" : "false");
    out += ", \"exit\": " + engine::jsonString(exit);
    out += ", \"steps\": " + std::to_string(steps);
    out += ", \"seconds\": " + engine::jsonNumber(static_cast<float>(seconds));
    out += ", \"restarts\": " + std::to_string(restarts);
    if (!crossed) out += ", \"reason\": " + engine::jsonString(reason);
    out += ", \"input\": " + engine::jsonString(scriptText(input)) + "}";
    return out;
}

bool RoomSearch::replays(const RoomVersion& version, const std::vector<Press>& input,
                         std::uint64_t frames) {
    if (!game_.restart(version, scriptText(input))) return false;
    while (game_.frameCount() < frames) game_.programFrame();
    return game_.observe().left;
}

namespace {

// One attempt, run in a forked copy of the game at its starting state:
// replays `prefix` to `prefixFrames`, then presses at random. It writes its
// new presses ("P frame key"), the positions it reached first or earlier
// than the archive knows ("N key frame"), and how it ended: "X frame exit"
// through an exit, "D" dead.
struct Attempt {
    BotGame& game;
    const std::vector<Press>& prefix;
    std::uint64_t prefixFrames;
    const std::unordered_map<std::uint64_t, Arrivals>& arrivals;
    std::uint64_t seed;
    std::int32_t exploreFrames;
    bool powerUp;
    bool mirrored;

    void operator()(std::string& out) const {
        std::mt19937_64 random(seed);
        std::vector<double> moveWeights;
        for (const MoveOdds& m : MOVES) moveWeights.push_back(!m.powerUp || powerUp ? m.weight : 0);
        std::discrete_distribution<int> pickMove(moveWeights.begin(), moveWeights.end());
        std::uniform_int_distribution<std::size_t> pickChance(0, std::size(PRESS_CHANCES) - 1);
        std::bernoulli_distribution press(PRESS_CHANCES[pickChance(random)]);
        std::size_t next = 0;
        Observation seen = game.observe();
        const std::uint64_t end = prefixFrames + static_cast<std::uint64_t>(exploreFrames);
        while (game.frameCount() < end) {
            const std::uint64_t frame = game.frameCount();
            std::vector<Key> keys;
            for (; next < prefix.size() && prefix[next].frame == frame; ++next)
                keys.push_back(prefix[next].key);
            if (frame >= prefixFrames && press(random)) {
                keys = keysFor(MOVES[pickMove(random)].move, seen.goingLeft);
                for (Key k : keys)
                    out += "P " + std::to_string(frame) + " " +
                           std::string(engine::Input::keyName(k)) + "\n";
            }
            game.frame(keys);
            seen = game.observe();
            const std::uint64_t now = game.frameCount();
            if (seen.left) {
                out += "X " + std::to_string(now) + " " + exitName(seen, mirrored) + "\n";
                return;
            }
            if (seen.dead) {
                out += "D " + (seen.deathCause.empty() ? std::string("-") : seen.deathCause) + "\n";
                return;
            }
            if (now <= prefixFrames) continue;
            const std::uint64_t key = positionKey(seen);
            const auto known = arrivals.find(key);
            if (known == arrivals.end() || arrivalSlot(known->second, now))
                out += "N " + std::to_string(key) + " " + std::to_string(now) + "\n";
        }
    }
};

}  // namespace

SearchResult RoomSearch::run(const RoomVersion& version, const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - began).count();
    };
    SearchResult result;
    result.version = version;
    std::mt19937_64 random(std::hash<std::string>{}(version.text()));

    // The saved starting state: the room just built, the character at its
    // entrance. Attempts run in forked copies of it.
    if (!game_.restart(version)) {
        result.reason = "the game did not start";
        return result;
    }
    std::vector<Node> nodes{Node{}};
    // Per position, the nodes of its kept arrivals, earliest first, and their frames.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byPosition;
    std::unordered_map<std::uint64_t, Arrivals> arrivals;
    std::map<std::string, std::int32_t> deathsBy;  // template name of what killed it
    while (result.restarts < limits.restarts && elapsed() < limits.seconds) {
        // Positions tried less often are picked more often, later arrivals less.
        std::vector<double> weights;
        weights.reserve(nodes.size());
        for (const Node& n : nodes)
            weights.push_back((n.later ? LATER_ARRIVAL_WEIGHT : 1.0) / std::sqrt(1.0 + n.chosen));
        std::discrete_distribution<std::size_t> pickNode(weights.begin(), weights.end());
        const std::size_t from = pickNode(random);
        ++nodes[from].chosen;
        const std::vector<Press> prefix = nodes[from].input;
        const Attempt attempt{game_,
                              prefix,
                              nodes[from].frame,
                              arrivals,
                              random(),
                              limits.exploreFrames,
                              game_.character() != 0,
                              version.mirrored};
        ++result.restarts;
        const std::optional<std::string> report = runForked(std::cref(attempt));
        if (!report) {
            result.reason = "an attempt crashed";
            break;
        }
        std::vector<Press> presses;
        std::istringstream lines(*report);
        for (std::string kind; lines >> kind;) {
            if (kind == "P") {
                std::uint64_t frame = 0;
                std::string key;
                lines >> frame >> key;
                presses.push_back({frame, engine::Input::keyByName(key).value_or(Key::Up)});
                continue;
            }
            const auto inputUntil = [&](std::uint64_t frame) {
                std::vector<Press> input = prefix;
                for (const Press& p : presses) {
                    if (p.frame < frame) input.push_back(p);
                }
                return input;
            };
            if (kind == "N") {
                std::uint64_t key = 0, frame = 0;
                lines >> key >> frame;
                std::vector<std::size_t>& kept = byPosition[key];
                const std::optional<std::size_t> slot = arrivalSlot(arrivals[key], frame);
                if (!slot) continue;
                if (*slot == kept.size()) {
                    kept.push_back(nodes.size());
                    nodes.push_back({inputUntil(frame), frame, 0});
                } else {
                    nodes[kept[*slot]].input = inputUntil(frame);
                    nodes[kept[*slot]].frame = frame;
                }
                std::sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                    return nodes[a].frame < nodes[b].frame;
                });
                Arrivals& frames = arrivals[key];
                frames.clear();
                for (const std::size_t n : kept) {
                    nodes[n].later = n != kept.front();
                    frames.push_back(nodes[n].frame);
                }
            } else if (kind == "X") {
                lines >> result.steps >> result.exit;
                result.input = inputUntil(result.steps);
            } else if (kind == "D") {
                std::string cause;
                lines >> cause;
                ++deathsBy[cause];
            }
        }
        if (!result.exit.empty()) break;
    }
    if (!result.exit.empty()) {
        result.crossed = replays(version, result.input, result.steps);
        if (!result.crossed) result.reason = "the found input did not replay";
    } else if (result.reason.empty()) {
        result.reason = "no exit reached in " + std::to_string(result.restarts) + " attempts (" +
                        std::to_string(byPosition.size()) + " positions" + deathsText(deathsBy) +
                        ")";
    }
    result.seconds = elapsed();
    return result;
}

}  // namespace bot
