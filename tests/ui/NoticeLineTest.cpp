#include <gtest/gtest.h>

#include <fstream>

#include "engine/Notice.hpp"
#include "engine/Settings.hpp"
#include "game/GameFixture.hpp"
#include "ui/NoticeLine.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

class NoticeGame : public GameFixture {
protected:
    void SetUp() override {
        engine::Notice::clear();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Notice::clear();
    }
    NoticeLine& line() {
        EXPECT_TRUE(NoticeLine::instance);
        return *NoticeLine::instance;
    }
};

// A store damaged before the start is told in one line on the game screen,
// for a few seconds, once: a reload of the scene does not repeat it.
TEST_F(NoticeGame, ADamagedStoreIsToldOnScreenOnce) {
    engine::Settings::close();
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / engine::Settings::FILE_NAME) << "not a store";
    startApp();
    frames(1);
    NoticeLine& shown = line();
    ASSERT_TRUE(shown.text->gameObject().activeInHierarchy());
    EXPECT_EQ(shown.text->getStringValue(), "SAVED PROGRESS WAS DAMAGED. 0 VALUES RECOVERED");
    frames(NoticeLine::SHOW_FRAMES);
    EXPECT_FALSE(line().text->gameObject().activeInHierarchy());
    reloadScene();
    frames(1);
    EXPECT_FALSE(line().text->gameObject().activeInHierarchy());

    // A save that fails later is told again, while play goes on.
    engine::Notice::post("Progress could not be saved: database or disk is full");
    frames(1);
    EXPECT_TRUE(line().text->gameObject().activeInHierarchy());
    EXPECT_EQ(line().text->getStringValue(),
              "PROGRESS COULD NOT BE SAVED, DATABASE OR DISK IS FULL");
}

TEST_F(NoticeGame, NothingToTellShowsNothing) {
    frames(2);
    EXPECT_FALSE(line().text->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace quorvex::test
