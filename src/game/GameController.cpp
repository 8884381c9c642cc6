// Start-up, the per-frame loop and the fixed step of the game scene.
#include "game/GameController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/App.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "game/Persistent.hpp"
#include "game/RoomDoor.hpp"
#include "game/RunStart.hpp"
#include "game/SceneFader.hpp"
#include "game/ScreenLayout.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "services/SoundManager.hpp"

namespace quorvex {

namespace {
using engine::GameObject;

// Score counter placement below the top of the view: taller screens push it
// a little lower so it clears the rounded corners of long phones.
constexpr float SCORE_TOP_MARGIN = 0.375f;       // units below the top edge on a 4:3 shape
constexpr float SCORE_MARGIN_PER_ASPECT = 0.3f;  // extra units per unit of height/width
constexpr float SCORE_MARGIN_BASE_ASPECT = 1.333f;
constexpr float SCORE_POP_SCALE = 1.2f;
constexpr float SCORE_POP_SHRINK = 0.07f;  // per step

// Best label: a pause, then six blinks of 10 steps on and 8 off.
constexpr std::int32_t BEST_LABEL_START = 30;
constexpr std::int32_t BEST_LABEL_PERIOD = 18;
constexpr std::int32_t BEST_LABEL_ON = 9;  // (t - start) mod period up to this: shown
constexpr std::int32_t BEST_LABEL_END = 132;
constexpr float NEW_BEST_VOLUME = 0.7f;

constexpr std::int32_t COUNTDOWN_FROM = 3;
constexpr std::int32_t COUNTDOWN_DIGIT_FRAMES = 45;
constexpr std::int32_t COUNTDOWN_LAST_FRAME = 134;
constexpr std::int32_t COUNTDOWN_BLINK_FRAMES = 5;  // the waiting character blinks

constexpr std::int32_t COIN_TICK_FRAMES = 5;      // frames between two steps down
constexpr std::int32_t COIN_RUN_DOWN_STEPS = 20;  // large spends take about this many ticks
constexpr std::int32_t COIN_FRAME_TIME = 2;       // frames per coin picture

constexpr float TRAPDOOR_FALL_VOLUME = 0.5f;
constexpr std::int32_t CLIVE_HEAD_START = 3;

constexpr float CAMERA_SLIDE = 0.25f;          // of the remaining way per step
constexpr float CAMERA_ARRIVED_SQ = 0.00097f;  // squared units
constexpr float SHAKE_PERIOD = 2.8f;           // steps per half wave, with pi as 3.14
constexpr float SHAKE_DECAY = 0.002f;          // units per step

void setShown(const engine::Ref<GameObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

bool isShown(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }

// Parents before their children, hidden pieces too: a menu shown later must
// already fit the screen.
void layOutTree(GameObject& o) {
    if (auto* piece = o.get<ScreenLayout>()) piece->layOut();
    for (GameObject* child : o.children()) layOutTree(*child);
}

void playSound(const Persistent::Clip& clip, float volume) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playSound(clip, volume, false);
}
}  // namespace

GameController::GameController(GameSceneObjects scene) : GameSceneObjects(std::move(scene)) {}

GameController::~GameController() {
    // The old scene goes before the next one is built, so this never takes
    // the handler of a newer controller.
    engine::App::setFocusHandler(nullptr);
}

float GameController::viewHalfHeight(float screenWidthPx, float screenHeightPx) {
    constexpr float referenceHalfHeight = 2.5f;
    constexpr float referenceAspect = 1.5f;
    return screenHeightPx / screenWidthPx / referenceAspect * referenceHalfHeight;
}

void GameController::onCreate() {
    instance.reset(this);
    layOutForScreen();

    loadProgress();
    displayedCoins = totalCoins;
    // The program's first game scene begins a run, wherever the command line put it.
    beginsRun_ = !Persistent::instance;
    Persistent& run = Persistent::create();
    if (beginsRun_) RunStart::apply(run);
    fillPools();
    cameraTarget = {roomXOffset, -roomYOffset, cameraDepth};
    setCameraPosition(cameraTarget);
    startRun(run);
    createBulletPool();

    if (scoreText) scoreText->setValue(run.score);
    if (coinText) coinText->setValue(totalCoins);
    if (run.score > 0) hideTutorialOnceSwiped();

    const bool startRoom = RoomCatalogue::isStartRoom(run.currentRoomData->roomName);
    if (run.totalUsedContinue == 0 && !run.isPlayingLongFall && startRoom)
        playSound(run.trapdoorFallShortAudioClip, TRAPDOOR_FALL_VOLUME);
    run.isPlayingLongFall = false;
    if (!startRoom) showLevelTick();

    // Only leaving pauses: a window gets the focus when it opens, and coming
    // back leaves the pause menu up for the player to dismiss.
    engine::App::setFocusHandler([](bool focused) {
        GameController* c = instance.get();
        if (c && !focused) c->onApplicationPause();
    });
}

bool GameController::screenChanged() const {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    return static_cast<std::int32_t>(screen.x) != screenWidth ||
           static_cast<std::int32_t>(screen.y) != screenHeight;
}

void GameController::layOutForScreen() {
    const engine::Vec2 screen = engine::Renderer::screenSize();
    screenWidth = static_cast<std::int32_t>(screen.x);
    screenHeight = static_cast<std::int32_t>(screen.y);
    const float halfHeight = viewHalfHeight(screen.x, screen.y);
    if (camera) {
        if (auto* cam = camera->get<engine::Camera>()) cam->orthographicSize = halfHeight;
    }
    if (scoreText) {
        GameObject& score = scoreText->gameObject();
        const float aspect = screen.y / screen.x;
        const float margin =
            (aspect - SCORE_MARGIN_BASE_ASPECT) * SCORE_MARGIN_PER_ASPECT + SCORE_TOP_MARGIN;
        score.setLocalPosition({0, halfHeight - margin, score.localPosition().z});
    }
    if (camera) layOutTree(*camera);
}

void GameController::startRun(Persistent& run) {
    // The head start comes before the build: the room's coins are thinned by
    // the score.
    constexpr auto clive = static_cast<std::size_t>(PlayerCharacter::CLIVE);
    if (currentCharacterID == PlayerCharacter::CLIVE && upgraded[clive] == 1 &&
        activated[clive] == 1 && run.score == 0)
        run.score = CLIVE_HEAD_START;

    GameObject& room = builder.launchRoomCreation(
        *run.currentRoomData, 0, 0, run.currentRoomIsFlipped, run.currentRoomIsHard, true);
    currentRoom.reset(&room);
    if (Room* r = room.get<Room>()) {
        r->flipped = run.currentRoomIsFlipped;
        r->hard = run.currentRoomIsHard;
    }
    // Built now rather than in the first frame's pass: the scene's first fixed
    // step runs before that pass, and its room-change step 2 must find the
    // room's coins already thinned out (a continue relies on it).
    updateRoomCreations();

    if (beginsRun_ || RoomCatalogue::isStartRoom(run.currentRoomData->roomName)) {
        engine::Time::setTimeScale(run.timeScale);
        if (countdown) countdown->setVisible(false);
    } else {
        // A continue or the knight's extra hit: the run resumes after a 3-2-1 countdown.
        engine::Time::setTimeScale(0);
        paused = true;
        countdownTimer = 1;
        if (countdown) {
            countdown->setValue(COUNTDOWN_FROM);
            countdown->setVisible(true);
        }
    }
    previousRoom.reset();
}

void GameController::updateRoomCreations() {
    builder.updateRoomCreations(Persistent::instance ? Persistent::instance->score : 0);
}

PanelHost::POPUP_ID GameController::currentPanelId() const {
    return popup ? popup->getCurrentPanelId() : PanelHost::NONE;
}

void GameController::pauseGame() {
    engine::Time::setTimeScale(0);
    paused = true;
}

void GameController::unpauseGame() {
    engine::Time::setTimeScale(Persistent::instance->timeScale);
    paused = false;
}

void GameController::onApplicationPause() {
    if (countdownTimer != 0 || currentPanelId() != PanelHost::NONE) return;
    setShown(pauseMenu, true);
    pauseGame();
}

void GameController::screenShake(float xValue, float yValue) {
    screenShakeXValue = xValue / pixelsPerUnit;
    screenShakeYValue = (yValue == -1 ? xValue : yValue) / pixelsPerUnit;
}

// ---- each rendered frame ----

void GameController::update() {
    if (screenChanged()) layOutForScreen();
    runPauseInput();
    updateRoomCreations();
    if (countdownTimer > 0) {
        if (!character) return;
        runCountdown();
    }
    runCoinCounter();
}

void GameController::runPauseInput() {
    const bool cog = cogButton && cogButton->isPressed();
    if (!cog && !engine::Input::keyDown(engine::Key::Escape)) return;
    if (isShown(pauseMenu) && countdownTimer == 0) {
        setShown(pauseMenu, false);
        unpauseGame();
    } else if (currentPanelId() != PanelHost::NONE) {
        if (transition) transition->fadeIn(SceneFader::TITLE);
    } else if (countdownTimer == 0) {
        setShown(pauseMenu, true);
        pauseGame();
    }
}

void GameController::runCountdown() {
    ++countdownTimer;
    GameObject& body = character->gameObject();
    if (countdownTimer % COUNTDOWN_BLINK_FRAMES == 0) body.setActive(!body.activeSelf());
    const std::int32_t a = countdownTimer - 1;
    if (a % COUNTDOWN_DIGIT_FRAMES != 0) return;
    if (a > COUNTDOWN_LAST_FRAME) {
        countdownTimer = 0;
        if (countdown) countdown->setVisible(false);
        body.setActive(true);
        unpauseGame();
    } else if (countdown) {
        countdown->setValue(COUNTDOWN_FROM - a / COUNTDOWN_DIGIT_FRAMES);
    }
}

// Gains show at once; spending runs the count down in ticks while the coin turns.
void GameController::runCoinCounter() {
    ++cointTimer;
    if (totalCoins > displayedCoins) {
        displayedCoins = totalCoins;
        if (coinText) coinText->setValue(displayedCoins);
    }
    if (displayedCoins <= totalCoins) return;
    if (coinText) coinText->setValue(displayedCoins);
    engine::showFrame(coinSymbol.get(), coinSprites, (cointTimer / COIN_FRAME_TIME) % 8);
    if (coinCounterStep == 0) {
        const std::int32_t owed = displayedCoins - totalCoins;
        coinCounterStep = owed >= COIN_RUN_DOWN_STEPS ? owed / COIN_RUN_DOWN_STEPS : 1;
    }
    if (cointTimer % COIN_TICK_FRAMES != 0) return;
    displayedCoins -= coinCounterStep;
    if (displayedCoins <= totalCoins) {
        displayedCoins = totalCoins;
        coinCounterStep = 0;
        engine::showFrame(coinSymbol.get(), coinSprites, 0);
        if (coinText) coinText->setValue(displayedCoins);
    }
}

// ---- each fixed step ----

void GameController::fixedUpdate() {
    ++timer;
    if (scoreScale > 1) {
        scoreScale = std::max(1.0f, scoreScale - SCORE_POP_SHRINK);
        if (scoreText) scoreText->setScale(scoreScale);
    }
    runBestLabel();
    runRoomChange();
    if (!character) return;

    if (character->isDead()) {
        setCameraPosition(cameraTarget);
    } else {
        leaveRoomAtEdges();
        if (changingRoomTimer == STEP_SCORE) {
            scoreMove();
            character->enterRoomPos = character->gameObject().position();
            destroyAllBullets();
        }
        if (changingRoomTimer == STEP_SCORE_POP && nRoomsSinceRestarted > 0) {
            if (scoreText) {
                scoreText->setValue(Persistent::instance->score);
                scoreText->setScale(SCORE_POP_SCALE);
            }
            scoreScale = SCORE_POP_SCALE;
        }
        slideCamera();
    }
    shakeCamera();
}

void GameController::runBestLabel() {
    if (showBestLabelTimer <= 0) return;
    const std::int32_t t = ++showBestLabelTimer;
    if (t < BEST_LABEL_START) return;
    if (t == BEST_LABEL_START) playSound(Persistent::instance->newBestAudioClip, NEW_BEST_VOLUME);
    const bool on = (t - BEST_LABEL_START) % BEST_LABEL_PERIOD <= BEST_LABEL_ON;
    setShown(bestLabel, on);
    if (on) engine::showFrame(bestLabel.get(), bestLabelSprites, 0);
    if (t == BEST_LABEL_END) {
        setShown(bestLabel, false);
        showBestLabelTimer = 0;
    }
}

void GameController::runRoomChange() {
    if (changingRoomTimer <= 0) return;
    Room* room = currentRoom ? currentRoom->get<Room>() : nullptr;
    switch (++changingRoomTimer) {
        case STEP_COINS:
            coinsCollectedInLastRoom = 0;
            if (room) Persistent::instance->totalCoinsInRun += room->totalActiveCoins;
            break;
        case STEP_CLOSE_DOORS:
            if (!room) break;
            for (const auto& door : room->doorTiles) {
                if (RoomDoor* d = door ? door->get<RoomDoor>() : nullptr) d->close();
            }
            break;
        case STEP_TELEPORT:
            if (character && character->hasPowerup(PlayerCharacter::TELEPORT) &&
                character->ninjutsuSign && !character->ninjutsuSign->activeSelf()) {
                if (++character->teleportRoomCounter >= PlayerCharacter::TELEPORT_ROOMS)
                    character->ninjutsuSign->setActive(true);
            }
            break;
        case STEP_MUSIC:
            if (SoundManager* sound = SoundManager::instance.get())
                sound->playMusic(sound->musicAudioClip, SoundManager::MUSIC_VOLUME);
            break;
        case STEP_NEIGHBOURS:
            changingRoomTimer = 0;
            for (auto& [dir, r] : newRooms) {
                if (r && r.get() != currentRoom.get()) r->setActive(false);
            }
            if (previousRoom) previousRoom->setActive(false);
            newRooms.clear();
            updateTheme();
            buildNeighbours();
            break;
        default:
            break;
    }
}

void GameController::leaveRoomAtEdges() {
    GameObject& body = character->gameObject();
    const engine::Vec3 p = body.position();
    const engine::Vec3 eye = cameraPosition();
    if (p.x > eye.x + roomXOffset) {
        moveToNewRoom(RIGHT);
    } else if (p.x < eye.x - roomXOffset) {
        moveToNewRoom(LEFT);
    } else if (p.y < eye.y - roomYOffset) {
        moveToNewRoom(BOTTOM);
    } else if (p.y > eye.y + roomYOffset) {
        body.setPosition({p.x, eye.y + roomYOffset, p.z});
        character->blockCeiling();
    }
}

void GameController::slideCamera() {
    if (cameraOnTarget) return;
    const engine::Vec3 p = cameraPosition();
    const engine::Vec3 next = p + engine::Vec3{(cameraTarget.x - p.x) * CAMERA_SLIDE,
                                               (cameraTarget.y - p.y) * CAMERA_SLIDE,
                                               (cameraTarget.z - p.z) * CAMERA_SLIDE};
    const float dx = cameraTarget.x - next.x, dy = cameraTarget.y - next.y;
    if (dx * dx + dy * dy < CAMERA_ARRIVED_SQ) {
        setCameraPosition(cameraTarget);
        cameraOnTarget = true;
    } else {
        setCameraPosition(next);
    }
}

void GameController::shakeCamera() {
    if (changingRoomTimer != 0 || (screenShakeXValue <= 0 && screenShakeYValue <= 0)) return;
    constexpr float pi = 3.14f;  // the wave the shake was tuned with
    const float f = std::sin(static_cast<float>(timer) * pi / SHAKE_PERIOD);
    setCameraPosition({cameraTarget.x + screenShakeXValue * f,
                       cameraTarget.y + screenShakeYValue * f, cameraTarget.z});
    screenShakeXValue = std::max(0.0f, screenShakeXValue - SHAKE_DECAY);
    screenShakeYValue = std::max(0.0f, screenShakeYValue - SHAKE_DECAY);
}

void GameController::setCameraPosition(engine::Vec3 p) {
    if (camera) camera->setPosition(p);
}

engine::Vec3 GameController::cameraPosition() const {
    return camera ? camera->position() : cameraTarget;
}

}  // namespace quorvex
