#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bot/BotGame.hpp"
#include "bot/Solutions.hpp"

namespace bot {

// Step-time percentiles, microseconds per fixed step.
struct StepTimes {
    double p50 = 0, p90 = 0, p99 = 0;
    static StepTimes of(std::vector<double> samples);
};

struct SoakFigures {
    std::int32_t rooms = 0;  // rooms left through an exit
    std::int32_t runs = 0;   // runs begun (each death ends one)
    std::int32_t deaths = 0;
    std::int32_t continues = 0;  // continues the bot pressed to pay for
    std::int32_t stuck = 0;      // rooms where the found input ran out and random presses took over
    std::int32_t trapped = 0;    // rooms left through the pause menu's exit, alive
    std::set<std::string> trappedIn;  // their versions
    std::uint64_t frames = 0;
    std::int32_t searched = 0;  // versions searched during the soak
    long peakMemoryKb = 0, memoryStartKb = 0, memoryEndKb = 0;
    StepTimes start, end;  // over the first and the last SAMPLE_STEPS steps
    std::vector<std::string> problems;

    std::string json() const;
};

// Plays one long session of the real program: run after run from the start
// room, each room with the input the bot found for its version (shifted to
// the step the room was entered), random presses once that runs out, and a
// new run from the score panel after every death. A room it cannot leave
// alive it abandons as a player would: the pause menu's exit, then the score
// panel. After every death it checks
// that the saved progress the next run loads (best score, coins, completed
// layout versions) is what the session earned.
class Soak {
public:
    static constexpr std::size_t SAMPLE_STEPS = 20000;
    static constexpr std::uint64_t STUCK_AFTER_FRAMES = 600;  // past the found input's end
    static constexpr std::uint64_t GIVE_UP_FRAMES = 3000;     // of random presses: trapped

    Soak(BotGame& game, Solutions& solutions) : game_(game), solutions_(solutions) {}
    SoakFigures run(std::int32_t rooms);

private:
    BotGame& game_;
    Solutions& solutions_;
};

}  // namespace bot
