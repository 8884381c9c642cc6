#pragma once
#include <string_view>

#include "services/ServiceScreens.hpp"

namespace quorvex {

// The platform services' screens as this desktop build draws them: the
// local leaderboard and achievements as lists, the share notice, the exit
// question, and the advert simulator as the advert service's player.
class DesktopServiceScreens : public ServiceScreens {
public:
    static constexpr std::string_view EXIT_QUESTION = "LEAVE THE GAME";
    static constexpr std::string_view NO_SCORES = "NO SCORES YET";

    void showLeaderboard() override;
    void showAchievements() override;
    void showNotice(std::string_view text) override;
    void confirmExit() override;

    // Makes these the screens the services show, and the simulator their adverts.
    static void install();
};

}  // namespace quorvex
