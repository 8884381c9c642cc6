#pragma once
#include <string_view>

namespace quorvex {

// The screens the platform's services show over the game: on a desktop the
// interface draws them itself and installs its implementation here. Without
// one the services still keep their records and only the screens are missing.
class ServiceScreens {
public:
    virtual ~ServiceScreens() = default;

    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;
    // A short message that goes away by itself.
    virtual void showNotice(std::string_view text) = 0;
    // Asks the player whether to leave the game; yes ends the program.
    virtual void confirmExit() = 0;

    static inline ServiceScreens* installed = nullptr;
};

}  // namespace quorvex
