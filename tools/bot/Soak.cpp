/*
 * Drives the game frame by frame through a long session and gathers counts, memory use and step
 * times. Each pass of the loop in Soak::run reads the controller's state to choose keys or a
 * click, then runs and times one frame. It notices change by comparing with values kept from
 * earlier passes, in a fixed order: new run, new room, death, then the panel on screen. Earned
 * holds what the session has achieved until the next run appears and is checked against it. Frames
 * without a controller get no input.
 */
#include "bot/Soak.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>

#include "engine/Json.hpp"
#include "engine/Time.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "ui/SimpleButton.hpp"

namespace bot {

namespace {

using quorvex::GameController;
constexpr double RANDOM_PRESS_CHANCE = 1.0 / 7;
constexpr double RANDOM_JUMP_SHARE = 0.6;          // of the random presses; the rest turn
constexpr std::uint64_t MENU_PRESS_EVERY = 20;     // frames
constexpr const char* EXIT_BUTTON = "exitButton";  // the pause menu's
// The continue panel's: pay while the coins last, else decline.
constexpr const char* PAY_BUTTON = "payButton";
constexpr const char* DECLINE_BUTTON = "closeButton";

// The second field of statm is the resident size in pages, so 1000 pages of 4096 bytes give 4000.
// If the file cannot be read the result is 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kilobytes, and as the peak over the whole life of the process, so it
    // includes anything before the soak.
    return usage.ru_maxrss;
}

// The version the run is in now, as the bot names it. A layout with one
// version is the same whichever pool entry picked it.
RoomVersion currentVersion() {
    const quorvex::Persistent& run = *quorvex::Persistent::instance;
    const quorvex::RoomData& data = *run.currentRoomData;
    return {data.roomName, run.currentRoomIsHard && data.difficulty2 != data.difficulty1,
            run.currentRoomIsFlipped};
}

// The key of its completion record, unless the room is not one that counts.
std::string completionId(const RoomVersion& v) {
    if (quorvex::RoomCatalogue::isStartRoom(v.name) || quorvex::RoomCatalogue::isBonusRoom(v.name))
        return {};
    // The mirrored flag is left out: a layout and its mirror image count as one completion, while
    // hard and normal count apart.
    return v.name + (v.hard ? "_h" : "_e");
}

std::string timesJson(const StepTimes& t) {
    return "{\"p50\": " + engine::jsonNumber(static_cast<float>(t.p50)) +
           ", \"p90\": " + engine::jsonNumber(static_cast<float>(t.p90)) +
           ", \"p99\": " + engine::jsonNumber(static_cast<float>(t.p99)) + "}";
}

// What the session expects the next run to load.
struct Earned {
    std::int32_t bestScore = 0;
    std::int32_t coins = 0;
    std::set<std::string> completed;

    void check(std::vector<std::string>& problems, std::int32_t run) const {
        const auto expect = [&](const char* what, std::int32_t loaded, std::int32_t earned) {
            if (loaded != earned) {
                problems.push_back("run " + std::to_string(run) + " loaded " + what + " " +
                                   std::to_string(loaded) + ", the session earned " +
                                   std::to_string(earned));
            }
        };
        expect("best score", GameController::bestScore, bestScore);
        expect("coins", GameController::totalCoins, coins);
        expect("completed layout versions", GameController::roomLayoutsCompleted,
               static_cast<std::int32_t>(completed.size()));
    }
};

}  // namespace

StepTimes StepTimes::of(std::vector<double> samples) {
    StepTimes t;
    if (samples.empty()) return t;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        // The index is rounded down, with no interpolation: for five samples p90 is 0.9 * 4 = 3.6,
        // so index 3, the second largest.
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    t.p50 = at(0.5);
    t.p90 = at(0.9);
    t.p99 = at(0.99);
    return t;
}

std::string SoakFigures::json() const {
    std::string out =
        "{\"rooms\": " + std::to_string(rooms) + ", \"runs\": " + std::to_string(runs) +
        ", \"deaths\": " + std::to_string(deaths) +
        ", \"continues\": " + std::to_string(continues) + ", \"stuck\": " + std::to_string(stuck) +
        ", \"trapped\": " + std::to_string(trapped) + ", \"frames\": " + std::to_string(frames) +
        ", \"searched\": " + std::to_string(searched) +
        ", \"peakMemoryKb\": " + std::to_string(peakMemoryKb) +
        ", \"memoryStartKb\": " + std::to_string(memoryStartKb) +
        ", \"memoryEndKb\": " + std::to_string(memoryEndKb) +
        ", \"stepMicrosStart\": " + timesJson(start) + ", \"stepMicrosEnd\": " + timesJson(end) +
        ", \"problems\": [";
    for (std::size_t i = 0; i < problems.size(); ++i)
        out += (i ? ", " : "") + engine::jsonString(problems[i]);
    out += "], \"trappedIn\": [";
    // A set has no index to test, so the opening bracket at the end of the text marks the first
    // entry, which takes no comma.
    for (const std::string& v : trappedIn)
        out += (out.back() == '[' ? "" : ", ") + engine::jsonString(v);
    return out + "]}";
}

SoakFigures Soak::run(std::int32_t rooms) {
    SoakFigures f;
    if (!game_.restart({})) {
        f.problems.push_back("the game did not start");
        return f;
    }
    std::mt19937_64 random(BotGame::SEED);
    std::bernoulli_distribution randomPress(RANDOM_PRESS_CHANCE), jump(RANDOM_JUMP_SHARE);
    std::vector<double> first, last(SAMPLE_STEPS);
    std::size_t lastCount = 0;

    const GameController* scene = nullptr;
    std::int32_t sceneTimer = 0, roomsInRun = -1;
    RoomVersion room;
    // Points at the list the solutions hold, not a copy, so that list must stay in place until the
    // next room is entered.
    const std::vector<Press>* presses = nullptr;
    std::size_t next = 0;
    std::uint64_t entryStep = 0, roomFrames = 0;
    bool randomly = false, wasDead = false, leaving = false, payTried = false;
    Earned earned;

    while (f.rooms < rooms) {
        std::vector<engine::Key> keys;
        std::optional<engine::Vec2> click;
        // Menus take a press every few frames, as they come up.
        const bool menuTurn = f.frames % MENU_PRESS_EVERY == 0;
        if (GameController* gc = GameController::instance.get()) {
            // A timer that has gone backwards also marks a new run, which the pointer alone would
            // miss if the same address came up again.
            if (gc != scene || gc->timer < sceneTimer) {
                // A new run: it loaded the progress the last one saved.
                if (scene) earned.check(f.problems, f.runs);
                scene = gc;
                ++f.runs;
                // With -1 the room block below sets up the run's first room without counting a
                // room as left.
                roomsInRun = -1;
                wasDead = leaving = false;
            }
            sceneTimer = gc->timer;
            if (gc->nRoomsSinceRestarted != roomsInRun) {
                if (roomsInRun >= 0) {
                    // `room` still names the room just left here; it must be credited before
                    // currentVersion() replaces it.
                    ++f.rooms;
                    if (const std::string id = completionId(room); !id.empty())
                        earned.completed.insert(id);
                    // The starting figure is taken a tenth of the way in, so that early loading
                    // does not look like growth: for 200 rooms, after the 20th.
                    if (f.rooms == rooms / 10) f.memoryStartKb = residentKb();
                }
                roomsInRun = gc->nRoomsSinceRestarted;
                room = currentVersion();
                presses = &solutions_.find(room);
                next = 0;
                // Found presses are numbered from the room's start, so a press at frame 30 in a
                // room entered at step 500 is due at step 530.
                entryStep = engine::Time::fixedStepCount();
                roomFrames = 0;
                randomly = false;
            }
            const Observation seen = game_.observe();
            // Counted only on the change from alive to dead, as the character stays dead for many
            // frames.
            if (seen.dead && !wasDead) ++f.deaths;
            wasDead = seen.dead;
            // Refreshed every frame, but after the check above, so a new run's loaded coins are
            // compared with the last amount seen in the run before.
            earned.coins = GameController::totalCoins;
            const std::uint64_t lastPress = presses->empty() ? 0 : presses->back().frame;
            // Once the panel has gone, the next continue panel gets a pay press first again.
            if (gc->currentPanelId() != quorvex::PanelHost::CONTINUE) payTried = false;
            if (gc->currentPanelId() == quorvex::PanelHost::SCORE) {
                // The run is over (a continue keeps it going): its score counts now.
                earned.bestScore = std::max(earned.bestScore, quorvex::Persistent::instance->score);
                if (menuTurn) keys.push_back(engine::Key::Space);
            } else if (gc->currentPanelId() == quorvex::PanelHost::CONTINUE) {
                // A pay press the panel ignores (too few coins) leaves it up
                // for the next turn, which declines.
                const auto centres = quorvex::SimpleButton::clickableCentres();
                const auto choice = centres.find(payTried ? DECLINE_BUTTON : PAY_BUTTON);
                if (menuTurn && choice != centres.end()) {
                    click = choice->second;
                    if (!payTried) ++f.continues;
                    payTried = true;
                }
            } else if (leaving) {
                const auto centres = quorvex::SimpleButton::clickableCentres();
                const auto exit = centres.find(EXIT_BUTTON);
                // Leaving takes at least two menu turns when not yet paused: Escape opens the
                // pause menu, and a later turn clicks the exit button once it is among the
                // clickable ones.
                if (menuTurn && !gc->isPaused()) keys.push_back(engine::Key::Escape);
                if (menuTurn && exit != centres.end()) click = exit->second;
            } else if (!seen.dead) {
                const std::uint64_t steps = engine::Time::fixedStepCount() - entryStep;
                // A rendered frame may advance several fixed steps, so presses that are due or
                // overdue go in together; testing for equality would skip some and then block the
                // rest.
                for (; next < presses->size() && (*presses)[next].frame <= steps; ++next)
                    keys.push_back((*presses)[next].key);
                // With a last press at 200, random presses start at room frame 801 and the room is
                // given up at 3801.
                if (!randomly && roomFrames > lastPress + STUCK_AFTER_FRAMES) {
                    randomly = true;
                    ++f.stuck;
                }
                if (randomly && randomPress(random))
                    keys.push_back(jump(random)     ? engine::Key::Up
                                   : seen.goingLeft ? engine::Key::Right
                                                    : engine::Key::Left);
                if (randomly && roomFrames > lastPress + STUCK_AFTER_FRAMES + GIVE_UP_FRAMES) {
                    leaving = true;
                    // The set keeps each version once, while `trapped` counts every time, so the
                    // two can differ.
                    f.trappedIn.insert(room.text());
                    ++f.trapped;
                }
            }
            ++roomFrames;
        }
        const std::uint64_t stepsBefore = engine::Time::fixedStepCount();
        const auto began = std::chrono::steady_clock::now();
        game_.frame(keys, click);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began)
                .count();
        ++f.frames;
        // A frame may run no fixed step, which gives no sample, or several, which share its time:
        // 3000 microseconds over two steps is one sample of 1500.
        if (const std::uint64_t steps = engine::Time::fixedStepCount() - stepsBefore; steps > 0) {
            const double perStep = micros / static_cast<double>(steps);
            if (first.size() < SAMPLE_STEPS) first.push_back(perStep);
            // `last` is used as a ring: sample 20000, counted from 0, overwrites slot 0. The order
            // is lost, but StepTimes::of sorts anyway.
            last[lastCount++ % SAMPLE_STEPS] = perStep;
        }
    }
    // Drops slots a short session never filled, whose zeros would pull the percentiles down.
    last.resize(std::min(lastCount, SAMPLE_STEPS));
    f.start = StepTimes::of(first);
    f.end = StepTimes::of(last);
    f.memoryEndKb = residentKb();
    f.peakMemoryKb = peakResidentKb();
    f.searched = solutions_.searched();
    return f;
}

}  // namespace bot
