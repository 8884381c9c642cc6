// The continue panel in the headless game: the price over a run, the paid
// continue back into the room of the death, the rewarded video once per run,
// and declining.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "game/RunStart.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomData.hpp"
#include "services/AdServiceImplementation.hpp"
#include "services/AdvertService.hpp"
#include "ui/ContinuePanel.hpp"
#include "ui/PanelGame.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// Opens the continue offer over a running game and follows each way out of it: paying, watching a
// video or declining. Paying and the video's reward both fade into a freshly loaded game scene,
// while the run's own record carries over, and the tests compare that record, the coins and the
// settings before and after. The panel belongs to its offer, so each new offer needs a new
// reference. No real video is played: the test reports its reward and its closing itself.
constexpr int RELOADED = 30;  // frames after a continue by which the fade has loaded the scene

class ContinuePanelTest : public PanelGame {
protected:
    // Opens the offer directly, without a death, and waits until it has arrived. The reference is
    // good for this offer and must not be used once the panel has closed or the scene has been
    // reloaded.
    ContinuePanel& offer() {
        popup().open(InGamePopup::CONTINUE);
        frames(ARRIVED);
        return *popup().currentPanel->get<ContinuePanel>();
    }
    // Needs a current room, as neither pointer is checked, and gives a different one after a
    // reload.
    static Room& roomOf(GameController& c) { return *c.currentRoom->get<Room>(); }
    // The advert service with a video ready, which the test plays itself.
    static void videoReady() {
        // The player does nothing, so the video stays open until the test reports how it ended.
        AdvertService::setPlayer([] {});
        AdServiceImplementation::Init("test-app-key");
    }
};

TEST_F(ContinuePanelTest, PricesOverOneRunDoubleUpToFourHundredAndEighty) {
    frames(2);
    // Enough for the whole list, which adds up to 1425.
    int coins = 2000;
    GameController::totalCoins = coins;
    // The price starts at 15 and doubles with each paid continue. The second 480 shows the limit,
    // where doubling would give 960.
    for (const int price : {15, 30, 60, 120, 240, 480, 480}) {
        SCOPED_TRACE(price);
        ContinuePanel& panel = offer();
        EXPECT_EQ(panel.cost, price);
        EXPECT_EQ(panel.textCost->getValue(), price);
        click("payButton");
        coins -= price;
        EXPECT_EQ(GameController::totalCoins, coins);
        EXPECT_EQ(engine::Settings::getInt("total coins"), coins);
        frames(RELOADED);
        // Stops the loop, as the next offer needs a running scene under it.
        ASSERT_EQ(controller().currentPanelId(), PanelHost::NONE) << "a new game scene";
    }
    // The count survived seven reloads, which is what lets the price rise from one scene to the
    // next.
    EXPECT_EQ(run().totalUsedContinue, 7);
}

TEST_F(ContinuePanelTest, APaidContinueResumesTheSameRoomAsItWasAfterTheCountdown) {
    std::string error;
    // Chosen before the app starts, so that the run begins in this room, in its hard and mirrored
    // form.
    RunStart::chosen = RunStart::parseRoom("LT_rb_4_dressed:hard:mirror", error);
    ASSERT_TRUE(RunStart::chosen) << error;
    startApp();
    frames(3);  // the room's coins join the run at step 2
    const RoomData* layout = run().currentRoomData;
    const int roomCoins = roomOf(controller()).totalActiveCoins;
    ASSERT_EQ(run().totalCoinsInRun, roomCoins);
    run().totalCoinsInRun += 10;  // rooms before this one
    run().totalCoinsCollectedInRun = 5;
    // Two of the five coins collected came from this room. Paying takes them back, which leaves 3,
    // just as the room's own coins leave the total until it is rebuilt.
    controller().coinsCollectedInLastRoom = 2;
    GameController::totalCoins = 15;
    GameController::hasSwipedLeft = 1;
    run().score = 7;

    offer();
    click("payButton");
    EXPECT_EQ(GameController::totalCoins, 0) << "exactly the price";
    EXPECT_EQ(run().totalUsedContinue, 1);
    EXPECT_EQ(run().totalCoinsInRun, 10) << "the room's coins come back with its rebuild";
    EXPECT_EQ(run().totalCoinsCollectedInRun, 3);
    EXPECT_EQ(engine::Settings::getInt("has swiped left"), 1);
    EXPECT_TRUE(fadingToGame());

    frames(RELOADED);
    // Compares pointers: it is the very same layout, not one that merely looks alike.
    EXPECT_EQ(run().currentRoomData, layout);
    EXPECT_TRUE(roomOf(controller()).hard);
    EXPECT_TRUE(roomOf(controller()).flipped);
    EXPECT_EQ(run().score, 7);
    // The scene is loaded but its time stands still until the countdown has run out.
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the countdown";
    EXPECT_EQ(controller().countdown->getValue(), 3);
    frames(100);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(controller().countdown->getValue(), 1);
    frames(40);
    EXPECT_GT(engine::Time::timeScale(), 0) << "play resumes";
    frames(2);
    // The rebuilt room adds its coins once, on top of the 10 from earlier rooms. They join after
    // play resumes, as they did at the start.
    EXPECT_EQ(run().totalCoinsInRun, 10 + roomOf(controller()).totalActiveCoins);
}

TEST_F(ContinuePanelTest, PayingNeedsTheWholePriceAndPaysOnceAnOffer) {
    frames(2);
    // One coin short of the first price.
    GameController::totalCoins = 14;
    offer();
    click("payButton");
    EXPECT_EQ(GameController::totalCoins, 14);
    EXPECT_FALSE(fadingToGame());
    EXPECT_EQ(popup().getCurrentPanelId(), PanelHost::CONTINUE);

    GameController::totalCoins = 40;
    click("payButton");
    EXPECT_EQ(GameController::totalCoins, 25);
    // The 25 coins left would cover this offer's 15 again, so it is the payment already made that
    // stops the second click.
    click("payButton");  // while the screen fades out
    EXPECT_EQ(GameController::totalCoins, 25);
    EXPECT_EQ(run().totalUsedContinue, 1);
}

TEST_F(ContinuePanelTest, HoldingPayLowersThePriceFourPixelsAndSlidingOffPaysNothing) {
    frames(2);
    GameController::totalCoins = 100;
    ContinuePanel& panel = offer();
    const auto priceY = [&] { return panel.textCost->gameObject().localPosition().y; };
    EXPECT_FLOAT_EQ(priceY(), panel.payButton->gameObject().localPosition().y + 0.048f);
    const engine::Vec2 pay = SimpleButton::clickableCentres().at("payButton");
    // Pressed without a release, so the button stays held over the following frames.
    pointerFrame([&] { engine::Input::pointerPress(pay); });
    frames(1);
    // Four pixels at 64 to the unit, 0.0625 below the resting height.
    EXPECT_FLOAT_EQ(priceY(), panel.costPosY - 4.0f / 64);
    pointerFrame([&] { engine::Input::pointerMove({pay.x, pay.y + 200}); });
    // The release comes 200 away from the button's centre, which ends the press without counting
    // as a click.
    pointerFrame([&] { engine::Input::pointerRelease({pay.x, pay.y + 200}); });
    frames(1);
    EXPECT_FLOAT_EQ(priceY(), panel.costPosY);
    EXPECT_EQ(GameController::totalCoins, 100);
}

TEST_F(ContinuePanelTest, WithoutAVideoTheButtonIsCoveredAndDecliningOpensTheScorePanel) {
    frames(2);
    ContinuePanel& panel = offer();
    // No video was made ready in this test, so the cover shows from the start.
    EXPECT_TRUE(panel.noAdAvailable->activeSelf());
    EXPECT_FALSE(clickable("watchAdButton"));
    EXPECT_FALSE(controller().darkBackground->activeSelf());
    click("closeButton");
    EXPECT_EQ(popup().getCurrentPanelId(), PanelHost::SCORE);
    EXPECT_TRUE(clickable("playButton"));
}

TEST_F(ContinuePanelTest, ARewardedContinueLeavesThePriceAndCoversTheVideoAtTheNextOffer) {
    videoReady();
    frames(2);
    GameController::totalCoins = 100;
    ContinuePanel& panel = offer();
    EXPECT_FALSE(panel.noAdAvailable->activeSelf());
    click("watchAdButton");
    EXPECT_TRUE(popup().isOpen());
    // The popup already names the score panel, but its panel object is gone by the next frame, so
    // currentPanel has to be checked separately from the id.
    EXPECT_EQ(popup().getCurrentPanelId(), PanelHost::SCORE);
    frames(1);
    EXPECT_FALSE(popup().currentPanel) << "no panel while the video plays";
    AdvertService::reportRewarded();
    AdvertService::reportClosed();
    EXPECT_TRUE(fadingToGame());
    frames(RELOADED);
    EXPECT_TRUE(run().hasWatchedAd);
    // A rewarded continue is not counted as a paid one, which is why the next offer still costs
    // 15.
    EXPECT_EQ(run().totalUsedContinue, 0);
    EXPECT_EQ(GameController::totalCoins, 100);

    ContinuePanel& next = offer();
    EXPECT_EQ(next.cost, 15);
    // The video has been used for this run, so its button stays covered and paying is the way left
    // to continue.
    EXPECT_TRUE(next.noAdAvailable->activeSelf());
    EXPECT_FALSE(clickable("watchAdButton"));
    EXPECT_TRUE(clickable("payButton"));
}

}  // namespace
}  // namespace quorvex::test
