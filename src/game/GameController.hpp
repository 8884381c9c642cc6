#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Vec.hpp"
#include "engine/World.hpp"
#include "game/GameSceneObjects.hpp"
#include "game/PlayerCharacter.hpp"
#include "game/PooledBullet.hpp"
#include "game/SavedProgress.hpp"
#include "rooms/RoomBuilder.hpp"
#include "rooms/WorldUnits.hpp"

namespace quorvex {

class RoomData;
class Persistent;

// The hub of the game scene: launches the run's room, builds neighbours
// behind its exits, follows the character from room to room with the camera,
// keeps the counters on screen and pauses. Every other component reaches it
// through `instance`. The saved progress lives in the class-wide `progress`
// for the whole program and is reloaded from the settings store at every
// scene start.
//
// Split by concern: start-up and the loops (GameController.cpp), room
// sequencing (GameControllerRooms.cpp), progress (GameProgress.cpp), the
// bullet pool (GameControllerBullets.cpp).
class GameController : public engine::Component, public GameSceneObjects {
public:
    // World units (rooms/WorldUnits.hpp), under the names the rest of the
    // game's design reads them by.
    static constexpr float pixelsPerUnit = WorldUnits::PIXELS_PER_UNIT;
    static constexpr std::int32_t tileSizeInPixels = WorldUnits::TILE_SIZE_IN_PIXELS;
    static constexpr std::int32_t tilesPerUnit = WorldUnits::TILES_PER_UNIT;
    static constexpr float tileSize = WorldUnits::TILE_SIZE;
    static constexpr std::int32_t ROOM_WIDTH_IN_TILES = WorldUnits::ROOM_WIDTH_IN_TILES;
    static constexpr std::int32_t ROOM_HEIGHT_IN_TILES = WorldUnits::ROOM_HEIGHT_IN_TILES;
    static constexpr float roomXOffset = WorldUnits::ROOM_X_OFFSET;
    static constexpr float roomYOffset = WorldUnits::ROOM_Y_OFFSET;
    static constexpr std::int32_t refWidth = 640;  // reference screen, pixels
    static constexpr std::int32_t refHeight = 960;
    static constexpr float cameraDepth = -10;
    static constexpr std::int32_t totalCharacters = SavedProgress::totalCharacters;

    // Where a neighbour room lies.
    enum DIRECTIONS : std::int32_t { LEFT = 0, RIGHT = 1, BOTTOM = 2 };

    // One entry of a room pool: a layout in its normal or hard version.
    struct OrderedRoomInfo {
        float difficulty = 0;
        bool hard = false;
        RoomData* roomData = nullptr;
    };

    // One bullet of the pool (GameControllerBullets.cpp).
    struct BulletInfo {
        bool available = false;  // in the pool, inactive
        engine::Ref<PooledBullet> bulletScript;
    };
    static constexpr std::size_t BULLET_POOL_SIZE = 16;

    // Steps of the room-change sequence (changingRoomTimer values).
    static constexpr std::int32_t STEP_SCORE = 1;
    static constexpr std::int32_t STEP_COINS = 2;
    static constexpr std::int32_t STEP_SCORE_POP = 17;
    static constexpr std::int32_t STEP_CLOSE_DOORS = 18;
    static constexpr std::int32_t STEP_TELEPORT = 30;
    static constexpr std::int32_t STEP_MUSIC = 40;
    static constexpr std::int32_t STEP_NEIGHBOURS = 45;

    // The controller of the running game scene; empty between scenes.
    static inline engine::Ref<GameController> instance;

    // Saved progress (loaded at every scene start, written by the panels); a
    // test starts afresh with `progress = {}`. Each field goes by its own name
    // here too.
    static inline SavedProgress progress;
    static inline std::int32_t& totalCoins = progress.totalCoins;
    static inline std::int32_t& bestScore = progress.bestScore;
    static inline std::int32_t& currentCharacterID = progress.currentCharacterID;
    static inline SavedProgress::PerCharacter& unlocked = progress.unlocked;
    static inline SavedProgress::PerCharacter& upgraded = progress.upgraded;
    static inline SavedProgress::PerCharacter& activated = progress.activated;
    static inline std::int32_t& hasSwipedUp = progress.hasSwipedUp;
    static inline std::int32_t& hasSwipedLeft = progress.hasSwipedLeft;
    static inline std::int32_t& hasSwipedRight = progress.hasSwipedRight;
    static inline std::int32_t& hasSeenContinue = progress.hasSeenContinue;
    static inline std::int32_t& hasEverSeenBonusRoom = progress.hasEverSeenBonusRoom;
    static inline std::int32_t& roomLayoutsCompleted = progress.roomLayoutsCompleted;
    // Nothing switches it; the player's sound switch is the sound manager's.
    static inline bool sfxEnabled = true;

    explicit GameController(GameSceneObjects scene);
    ~GameController() override;

    std::int32_t screenWidth = 0, screenHeight = 0;  // pixels: the screen laid out for
    RoomBuilder builder;
    float scoreScale = 1;
    std::int32_t showBestLabelTimer = 0;  // steps of the best-label blink; 0 = off
    std::int32_t timer = 0;  // fixed steps since the scene started: the rooms' animation clock
    std::int32_t nRoomsSinceRestarted = 0;
    std::int32_t currentTheme = 1;
    std::int32_t nRoomsInCurrentTheme = 0;
    bool paused = false;
    std::map<DIRECTIONS, engine::Ref<engine::GameObject>> newRooms;
    engine::Ref<engine::GameObject> currentRoom, previousRoom;
    engine::Ref<PlayerCharacter> character;  // set by the character on creation
    engine::Vec3 cameraTarget;               // the current room's centre
    // Steps since the last room change, 0 = none running. A scene starts as if
    // its room had just been entered, so the first neighbours are built at
    // step 45 and the room's coins join the run at step 2.
    std::int32_t changingRoomTimer = STEP_SCORE;
    bool cameraOnTarget = true;
    float screenShakeXValue = 0, screenShakeYValue = 0;  // units, decaying
    std::vector<OrderedRoomInfo> sideTopRoomsOrdered, sideBottomRoomsOrdered, topRoomsOrdered;
    std::int32_t cointTimer = 0;       // frames of the coin counter
    std::int32_t coinCounterStep = 0;  // coins per tick while running down; 0 = idle
    std::int32_t displayedCoins = 0;
    std::int32_t countdownTimer = 0;  // frames of the resume countdown; 0 = none
    std::int32_t coinsCollectedInLastRoom = 0;
    std::array<BulletInfo, BULLET_POOL_SIZE> bullets;

    void onCreate() override;
    void update() override;
    void fixedUpdate() override;

    void pauseGame();
    void unpauseGame();
    bool isPaused() const { return paused; }
    // The window lost focus or the app went to the background.
    void onApplicationPause();
    // Amplitudes in pixels; yValue -1 takes xValue.
    void screenShake(float xValue, float yValue = -1);
    static bool isSfxEnabled() { return sfxEnabled; }
    PanelHost::POPUP_ID currentPanelId() const;

    // Half the visible height, units, for a screen of that shape: 2.5 on the
    // reference screen; taller screens see more rows, never less width.
    static float viewHalfHeight(float screenWidthPx, float screenHeightPx);

    // Building, forwarded to the builder.
    static const engine::ObjectTemplate* getTilePrefab(std::string_view name) {
        return RoomBuilder::getTilePrefab(name);
    }
    engine::GameObject* createAutoTile(int type, std::string_view name, bool flipped) {
        return builder.createAutoTile(type, name, flipped);
    }
    void updateRoomCreations();

    // Room sequencing.
    void moveToNewRoom(DIRECTIONS direction);
    void pickNextRoom(const std::vector<OrderedRoomInfo>& list, float roomDifficulty, bool flipped,
                      DIRECTIONS dir, std::int32_t theme);
    // Sorts by difficulty, ascending; entries of equal difficulty keep their order.
    static std::vector<OrderedRoomInfo>& order(std::vector<OrderedRoomInfo>& list);
    // Layout name + "_e" or "_h": the key of the layout version's completion record.
    static std::string getRoomId(const engine::GameObject& roomObj);
    // Difficulty 0 to 9 aimed at for the next room at this score, drawn.
    static float targetDifficulty(std::int32_t score);
    // The rank a difficulty selects in a sorted pool of `count` entries.
    static std::size_t indexForDifficulty(std::size_t count, float roomDifficulty);
    // The entry pickNextRoom takes: at the difficulty's rank, or the next one
    // up of another layout than `current` and of the wanted theme, else a
    // random one of that theme.
    static std::size_t chooseEntry(const std::vector<OrderedRoomInfo>& list, float roomDifficulty,
                                   std::int32_t theme, const RoomData* current);

    // The bullet pool, made once at the scene's start. A bullet is lent at
    // `pos` in the current room, turned by `r` degrees, or none while all
    // are in use; a room change takes every one back.
    void createBulletPool();
    engine::GameObject* createBullet(engine::Vec3 pos, std::int32_t r);
    void destroyBullet(const PooledBullet& bullet);
    void destroyAllBullets();

    // Progress from the settings store into the class-wide fields.
    static void loadProgress();
    // Scores the move just made: one point, the best label, the speed-up.
    void scoreMove();

private:
    bool screenChanged() const;
    // Sizes the camera for the screen, places the score and lays out every
    // interface piece under the view.
    void layOutForScreen();
    void startRun(Persistent& persistent);
    void runPauseInput();
    void runCountdown();
    void runCoinCounter();
    void runBestLabel();
    void runRoomChange();
    void leaveRoomAtEdges();
    void slideCamera();
    void shakeCamera();
    void showLevelTick();
    void hideTutorialOnceSwiped();
    void fillPools();
    void updateTheme();
    void buildNeighbours();
    void recordCompletion();
    void setCameraPosition(engine::Vec3 p);
    engine::Vec3 cameraPosition() const;

    bool beginsRun_ = false;  // no run was under way before this scene: nothing to count down
};

}  // namespace quorvex
