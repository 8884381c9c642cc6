/*
 * Fetches and submits online scores without blocking: a request resets its flag and queues a form
 * post, update() polls the poster each frame, and the handler run from that poll stores the page
 * or sets the flag. The addresses are built in onCreate, so a request has to come after it.
 * Outgoing scores pass through the inherited cipher, while fetched pages arrive as plain text.
 */
#include "services/HighScore.hpp"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/Text.hpp"

namespace quorvex {

namespace {

ScoreCipher::Settings storedCipherSettings() {
    // Runs while the base class is being constructed, so changed cipher settings reach only a
    // client created afterwards.
    return ScoreCipher::read(
        [](std::string_view key, std::string_view fallback) {
            return engine::Settings::getString(key, fallback);
        },
        [](std::string line) { engine::Log::write(line); });
}

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "a||b" gives three, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t next = text.find(at);
        parts.push_back(text.substr(0, next));
        if (next == std::string_view::npos) return parts;
        text.remove_prefix(next + 1);
    }
}

}  // namespace

HighScore::HighScore() : ScoreCipher(storedCipherSettings()) {}

HighScore& HighScore::ensure() {
    if (HighScore* existing = instance.get()) return *existing;
    return engine::World::instance().create(std::string(OBJECT_NAME)).add<HighScore>();
}

void HighScore::onCreate() {
    // A second client removes itself and returns before building its addresses, so the first one
    // and its transfers stay in charge.
    if (instance) {
        engine::World::instance().destroy(gameObject());
        return;
    }
    instance.reset(this);
    gameObject().setSurvivesSceneLoad(true);
    const std::string server =
        serverOverride.value_or(engine::Settings::getString(SERVER_KEY, SERVER_DEFAULT));
    submitUrl = server + std::string(SUBMIT_PATH);
    retrieveUrl = server + std::string(RETRIEVE_PATH);
}

void HighScore::update() { poster.poll(); }

void HighScore::Submit(std::string_view playerName, std::int32_t score, std::int32_t time_based) {
    // The score is stored before the post starts, so repeating the call while the transfer runs
    // sends nothing. With 500 stored, 500 stops here and 501 goes out; with nothing stored, a
    // score of 0 or less is not sent.
    if (engine::Settings::getInt(LAST_SCORE_SUBMITTED, 0) >= score) return;
    engine::Settings::setInt(LAST_SCORE_SUBMITTED, score);
    engine::Settings::save();
    SubmitScore(playerName, score, time_based);
}

void HighScore::Retrieve(std::int32_t minRank) { LoadHighScores(minRank); }

void HighScore::LoadHighScores(std::int32_t minRank) {
    isLoaded = false;
    poster.post(
        retrieveUrl,
        {{"game_name", gameIdentifier}, {"min_rank", std::to_string(minRank)}, {"time_based", "0"}},
        [this](const std::string& reply) {
            // An empty reply, which is also what a failed transfer delivers, parses to an empty
            // page, so isLoaded still becomes true and a waiting panel is released.
            if (auto page = ParseScoreData(reply)) {
                highScores = std::move(*page);
                isLoaded = true;
            }
        });
}

void HighScore::SubmitScore(std::string_view playerName, std::int32_t score,
                            std::int32_t time_based) {
    // The flag means that the transfer has ended; the reply is not looked at.
    isSubmitted = false;
    poster.post(submitUrl,
                {{"data_string", GetScoreData(playerName, score)},
                 {"time_based", std::to_string(time_based)}},
                [this](const std::string&) { isSubmitted = true; });
}

std::string HighScore::GetScoreData(std::string_view username, std::int32_t score) {
    std::string name(username);
    // The default plain alphabet has no capitals, and the cipher takes an unknown character as
    // position 0, so an unlowered 'A' would encode like '*'. The unsigned char parameter keeps
    // std::tolower defined for bytes above 127.
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return encryptString(arKey, std::to_string(score) + "_" + gameIdentifier + "_" + name);
}

// Records are rank, score and name: "result=1_900_ann|2_750_bob" gives ann with 900 at rank 1 and
// bob with 750 at rank 2.
std::optional<std::vector<HighScore::Score>> HighScore::ParseScoreData(std::string data) {
    constexpr std::string_view marker = "result=";
    // One pass, as a text replace does: what two removals join stays.
    for (std::size_t at = 0; (at = data.find(marker, at)) != std::string::npos;)
        data.erase(at, marker.size());
    engine::Log::write("raw data = " + data);
    std::vector<Score> scores;
    for (std::string_view record : split(data, '|')) {
        const auto fields = split(record, '_');
        // Tested before the numbers are read, so the empty record after a closing '|' is skipped
        // instead of rejecting the page.
        if (fields.size() < 3 || fields[2] == "n") continue;
        const auto rank = engine::parseNumber<std::int32_t>(fields[0]);
        const auto value = engine::parseNumber<std::int32_t>(fields[1]);
        if (!rank || !value) return std::nullopt;
        scores.push_back({std::string(fields[2]), *value, *rank});
    }
    return scores;
}

}  // namespace quorvex
