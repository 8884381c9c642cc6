#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/World.hpp"
#include "services/FormPoster.hpp"
#include "services/ScoreCipher.hpp"

namespace quorvex {

// The client of the online high-score table: fetches a page of ten by rank
// and submits a best score under a player's name, scrambled by the score
// cipher. One instance lives for the whole program; its transfers move on
// in its per-frame update, and the high-score panel watches its two flags.
// Whatever goes wrong on the way yields an empty page, never a stop.
class HighScore : public engine::Component, public ScoreCipher {
public:
    struct Score {
        std::string userName;
        std::int32_t value = 0;
        std::int32_t rank = 0;  // 1 = best
        bool operator==(const Score&) const = default;
    };

    static constexpr std::string_view OBJECT_NAME = "highscore";
    static constexpr std::string_view SUBMIT_PATH = "/php/submit_score.php";
    static constexpr std::string_view RETRIEVE_PATH = "/php/retrieve_scores.php";
    // The server's address, a setting; --scores-url overrides it for a run.
    static constexpr std::string_view SERVER_KEY = "high score server";
    static constexpr std::string_view SERVER_DEFAULT = "http://127.0.0.1:8390";
    static constexpr std::string_view GAME_IDENTIFIER = "quorvex";
    // The highest score this device has submitted.
    static constexpr std::string_view LAST_SCORE_SUBMITTED = "lastScoreSubmitted";

    static inline engine::Ref<HighScore> instance;
    // Set from the command line: the server for this run, whatever is stored.
    static inline std::optional<std::string> serverOverride;

    HighScore();

    std::string submitUrl, retrieveUrl;
    std::string gameIdentifier{GAME_IDENTIFIER};
    bool isLoaded = false;
    bool isSubmitted = false;
    std::vector<Score> highScores;
    FormPoster poster;

    // The program's one client, made on first use and kept across scene loads.
    static HighScore& ensure();

    void onCreate() override;
    void update() override;

    // Submits only a score above the last one this device submitted.
    void Submit(std::string_view playerName, std::int32_t score, std::int32_t time_based);
    void Retrieve(std::int32_t minRank);
    void LoadHighScores(std::int32_t minRank);
    void SubmitScore(std::string_view playerName, std::int32_t score, std::int32_t time_based);
    // "<score>_<game>_<lower-case name>", encrypted.
    std::string GetScoreData(std::string_view username, std::int32_t score);
    // The records of a fetch reply; null when a rank or score is not a number.
    static std::optional<std::vector<Score>> ParseScoreData(std::string data);
};

}  // namespace quorvex
