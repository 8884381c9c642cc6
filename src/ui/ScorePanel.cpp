/*
 * Settles a finished run when the panel is created, then polls its buttons on each update. The
 * template builder at the end makes all the parts first and moves them into the panel as one
 * ScorePanelObjects, the struct the panel inherits from. The run's score is read from Persistent,
 * while best score, coins and unlocks are statics of GameController, so they outlast any one
 * panel. Progress is written out from those statics.
 */
#include "ui/ScorePanel.hpp"

#include <array>
#include <utility>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"
#include "game/SceneFader.hpp"
#include "rooms/WorldUnits.hpp"
#include "services/Achievements.hpp"
#include "services/GameServices.hpp"
#include "services/SoundManager.hpp"
#include "ui/CharacterCosts.hpp"
#include "ui/InGamePopup.hpp"
#include "ui/PanelParts.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"
#include "ui/UiLayers.hpp"

namespace quorvex {

namespace {

using engine::GameObject;

// Score thresholds and what each reports, in reporting order.
constexpr std::array<std::pair<std::int32_t, Achievements::ACHIEVEMENTS>, 4> scoreAchievements{{
    {5, Achievements::SCORE_5},
    {10, Achievements::SCORE_10},
    {20, Achievements::SCORE_20},
    {30, Achievements::SCORE_30},
}};
// Parallel to scoreAchievements: the same index must name the same achievement, so a new threshold
// needs an entry in both. Used only for the log.
constexpr const char* achievementNames[] = {"SCORE_5", "SCORE_10", "SCORE_20", "SCORE_30"};

// Without a Persistent object the run counts as 0 points.
std::int32_t runScore() { return Persistent::instance ? Persistent::instance->score : 0; }

}  // namespace

ScorePanel::ScorePanel(ScorePanelObjects objects) : ScorePanelObjects(std::move(objects)) {}

std::string ScorePanel::shareMessage(std::int32_t score) {
    return "Got " + std::to_string(score) + " at Quorvex! Can you beat me?! " +
           GameServices::makerAddress() + " #Zandovo #Retro #Quorvex";
}

// The order matters: the best score is raised before it is displayed and before saveProgress
// stores it. With a score of 10 and a best of 7, the best becomes 10, and both the text and the
// saved value show 10.
void ScorePanel::onCreate() {
    if (GameController* controller = GameController::instance.get()) {
        if (controller->darkBackground) controller->darkBackground->setActive(true);
        if (controller->scoreText) controller->scoreText->setVisible(false);
    }
    showCharacter();
    const std::int32_t score = runScore();
    if (score > GameController::bestScore) GameController::bestScore = score;
    // A score of 0 leaves the score text as the template made it; the best score is written even
    // when it is 0.
    if (score > 0 && scoreText) scoreText->setValue(score);
    if (bestText) bestText->setValue(GameController::bestScore);
    saveProgress();
    announceNewCharacter();
    reportScoreAchievements(score);
    settleButtons(score);
    if (characterSelectButton) {
        GameObject& button = characterSelectButton->gameObject();
        // Only x is replaced; y and z stay as laid out.
        const engine::Vec3 p = button.localPosition();
        button.setLocalPosition({CHARACTER_BUTTON_X, p.y, p.z});
    }
    if (SoundManager* sound = SoundManager::instance.get())
        sound->playMusic(sound->musicAudioClip, SoundManager::MUSIC_VOLUME);
}

// Picks the frame for the current character and records the two positions update moves the picture
// between. The down position is 2 art pixels lower, 0.03125 units at 64 pixels to the unit.
void ScorePanel::showCharacter() {
    if (!characterOnButton) return;
    engine::showFrame(characterOnButton.get(), characterSprites,
                      GameController::currentCharacterID);
    characterPosUp = characterOnButton->localPosition();
    characterPosDown = characterPosUp;
    characterPosDown.y -= WorldUnits::pixels(PICTURE_SINK);
}

// Values are set one by one and then written with a single save at the end, so a new key belongs
// before that call.
void ScorePanel::saveProgress() const {
    using K = ProgressKeys;
    engine::Settings::setInt(K::BEST_SCORE, GameController::bestScore);
    engine::Settings::setInt(K::TOTAL_COINS, GameController::totalCoins);
    engine::Settings::setInt(K::HAS_SWIPED_UP, GameController::hasSwipedUp);
    engine::Settings::setInt(K::HAS_SWIPED_LEFT, GameController::hasSwipedLeft);
    engine::Settings::setInt(K::HAS_SWIPED_RIGHT, GameController::hasSwipedRight);
    engine::Settings::save();
}

// Looks for a character that is still locked and costs no more than the coins held; a cost equal
// to the coins counts. The label is hidden here, and showNewLabel tells update to bring it up.
void ScorePanel::announceNewCharacter() {
    if (newCharacter) newCharacter->setActive(false);
    showNewLabel = false;
    for (std::size_t i = 0; i < characterCosts.size(); ++i) {
        if (GameController::unlocked[i] == 0 && characterCosts[i] <= GameController::totalCoins) {
            showNewLabel = true;
            if (SoundManager::instance && Persistent::instance)
                SoundManager::instance->playSound(Persistent::instance->newBestAudioClip,
                                                  NEW_CHARACTER_VOLUME, false);
            // One match is enough. Going on would play the sound again for each further affordable
            // character.
            break;
        }
    }
}

// Reports each threshold reached, not just the highest: a score of 12 reports SCORE_5 and SCORE_10
// and skips the other two. A score equal to a threshold reaches it.
void ScorePanel::reportScoreAchievements(std::int32_t score) const {
    for (std::size_t i = 0; i < scoreAchievements.size(); ++i) {
        if (score < scoreAchievements[i].first) continue;
        engine::Log::write(std::string("Achievement: ") + achievementNames[i]);
        Achievements::report(scoreAchievements[i].second);
    }
}

// Hides the optional buttons, submits the score and then shows sharing again. The share button is
// also in the hidden list, so showing it has to come after the loop.
void ScorePanel::settleButtons(std::int32_t score) const {
    for (const auto* b :
         {&appStoreButton, &playStoreButton, &mobileButton, &highscoreButton, &shareButton})
        PanelParts::setShown(*b, false);
    GameServices::SubmitScore(GameServices::leaderboardId(), score);
    PanelParts::setShown(shareButton, true);
    PanelParts::setShown(facebookButton, false);
    PanelParts::setShown(twitterButton, false);
}

void ScorePanel::update() {
    if (showNewLabel && newCharacter) {
        newCharacter->setActive(true);
        if (auto* sprite = newCharacter->get<engine::SpriteRenderer>();
            sprite && !newCharSprites.empty())
            sprite->setSprite(
                newCharSprites[static_cast<std::size_t>(timer) % newCharSprites.size()]);
    }
    ++timer;
    // The picture goes back up on each update and is lowered again further down only while its
    // button is held, so a release needs no handling of its own.
    if (characterOnButton) characterOnButton->setLocalPosition(characterPosUp);

    // Space starts the next run even when there is no play button. The run state is reset before
    // the fade to the game scene begins.
    if ((playButton && playButton->isPressed()) || engine::Input::keyDown(engine::Key::Space)) {
        engine::Log::write("space");
        if (Persistent::instance) Persistent::instance->resetGame();
        if (GameController* controller = GameController::instance.get();
            controller && controller->transition)
            controller->transition->fadeIn(SceneFader::GAME);
    }
    if (characterSelectButton) {
        if (characterSelectButton->isPressed()) {
            if (InGamePopup* host = PanelParts::hostOf(*this))
                host->switchPanel(InGamePopup::CHARACTER);
        }
        if (characterSelectButton->isDown() && characterOnButton)
            characterOnButton->setLocalPosition(characterPosDown);
    }
    if (leaderboardButton && leaderboardButton->isPressed())
        GameServices::ShowLeaderboard(GameServices::leaderboardId());
    if (achievementsButton && achievementsButton->isPressed()) GameServices::ShowAchievements();
    if (shareButton && shareButton->isPressed())
        GameServices::SocialShareWithScreenshot("", shareMessage(runScore()));
    if (zandovoButton && zandovoButton->isPressed()) GameServices::OpenMoreZandovo();
    if (highscoreButton && highscoreButton->isPressed()) {
        if (InGamePopup* host = PanelParts::hostOf(*this))
            host->switchPanel(InGamePopup::HIGHSCORES);
    }
}

// ---- the template: the panel laid out on the popup frame ----

namespace {

// Art pixels from the frame's centre, y up.
constexpr float SCORE_LABEL_Y = 104, SCORE_Y = 86, BEST_LABEL_Y = 62, BEST_Y = 44;
constexpr float NEW_LABEL_Y = 14;
constexpr float PLAY_X = -30, BIG_BUTTONS_Y = -28;
constexpr float PICTURE_Y = -2;  // the figure's pivot sits below its middle
// Four buttons spread evenly about the centre: offsets of -1.5, -0.5, 0.5 and 1.5 pitches put them
// at x -51, -17, 17 and 51.
constexpr float SMALL_BUTTONS_Y = -80, SMALL_BUTTON_PITCH = 34;
constexpr float DIGIT_PITCH = 16;  // the panel digits are 14 pixels wide

using PanelParts::picture;

engine::Ref<TextComponent> number(GameObject& parent, const char* name, float y) {
    return PanelParts::number(parent, name, {0, y}, "panel_text.numberSprites", DIGIT_PITCH);
}

// The field name also selects the button's sprites, so renaming one means renaming its
// "score_panel." sprites too.
engine::Ref<SimpleButton> button(GameObject& panel, const char* field, float x, float y) {
    return PanelParts::button(panel, ScorePanel::TEMPLATE, field, {x, y});
}

// Makes the children first and adds the ScorePanel component last, because its onCreate uses the
// parts straight away.
void buildScorePanel(GameObject& panel) {
    ScorePanelObjects parts;
    picture(panel, "scoreLabel", {0, SCORE_LABEL_Y},
            engine::Resources::sprite("score_panel.scoreLabel"));
    parts.scoreText = number(panel, "scoreText", SCORE_Y);
    picture(panel, "bestLabel", {0, BEST_LABEL_Y},
            engine::Resources::sprite("score_panel.bestLabel"));
    parts.bestText = number(panel, "bestText", BEST_Y);
    parts.newCharSprites = engine::Resources::frameList("score_panel.newCharSprites");
    parts.newCharacter.reset(&picture(panel, "newCharacter", {0, NEW_LABEL_Y},
                                      engine::firstFrame(parts.newCharSprites)));

    parts.playButton = button(panel, "playButton", PLAY_X, BIG_BUTTONS_Y);
    // CHARACTER_BUTTON_X is in units while button takes art pixels, hence the multiplication; at
    // 64 pixels to the unit, 0.568 becomes about 36.35.
    parts.characterSelectButton =
        button(panel, "characterSelectButton",
               ScorePanel::CHARACTER_BUTTON_X * WorldUnits::PIXELS_PER_UNIT, BIG_BUTTONS_Y);
    parts.characterSprites = engine::Resources::frameList("score_panel.characterSprites");
    // A child of the button, so its position is relative to the button's centre and it moves along
    // when onCreate places the button. It starts without a sprite because showCharacter chooses
    // one when the panel opens.
    parts.characterOnButton.reset(&picture(parts.characterSelectButton->gameObject(),
                                           "characterOnButton", {0, PICTURE_Y}, nullptr,
                                           UiLayers::LABEL_ORDER));

    // The small buttons share one row; those hidden at opening sit in it too.
    const float row = SMALL_BUTTONS_Y;
    parts.leaderboardButton = button(panel, "leaderboardButton", -1.5f * SMALL_BUTTON_PITCH, row);
    parts.achievementsButton = button(panel, "achievementsButton", -0.5f * SMALL_BUTTON_PITCH, row);
    parts.shareButton = button(panel, "shareButton", 0.5f * SMALL_BUTTON_PITCH, row);
    parts.zandovoButton = button(panel, "zandovoButton", 1.5f * SMALL_BUTTON_PITCH, row);
    parts.highscoreButton = button(panel, "highscoreButton", 0, row);
    parts.appStoreButton = button(panel, "appStoreButton", 0, row);
    parts.playStoreButton = button(panel, "playStoreButton", 0, row);
    parts.mobileButton = button(panel, "mobileButton", 0, row);
    parts.facebookButton = button(panel, "facebookButton", 0, row);
    parts.twitterButton = button(panel, "twitterButton", 0, row);
    panel.add<ScorePanel>(std::move(parts));
}

}  // namespace

// Hands over the builder function under the template's name. That name must stay equal to
// InGamePopup::SCORE_PANEL, the id the popup uses for this panel.
void ScorePanel::registerTemplate() {
    engine::Templates::add(std::string(TEMPLATE), buildScorePanel);
}

}  // namespace quorvex
