#pragma once
#include <map>
#include <string>

#include "engine/App.hpp"
#include "game/GameReport.hpp"
#include "player/CharacterReport.hpp"
#include "ui/SimpleButton.hpp"

namespace testing_support {

// Gives `app` the game's keys of the --report JSON, as the program does.
inline void reportAsTheProgram(engine::App& app) {
    app.reportFields = [](std::map<std::string, std::string>& fields) {
        quorvex::addGameReportFields(fields);
        quorvex::addCharacterReportFields(fields);
        fields["buttons"] = quorvex::SimpleButton::reportJson();
    };
}

}  // namespace testing_support
