/*
 * Replays stored solutions and lays out pictures of them as one PNG sheet per room pool, a row for
 * each layout and a column for each moment. For every room tried, the game is restarted with the
 * solution as its script, and frames are captured and shrunk until the character leaves. Evenly
 * spread pictures from that replay form the row, and the finished rows are pasted into the sheet.
 */
#include "bot/Gallery.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/ImageFile.hpp"
#include "engine/Renderer.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace bot {

namespace {

constexpr std::uint64_t LONGEST_FRAMES = 3600;  // a replay that has not left by then is cut
constexpr std::uint64_t FRAMES_PER_PICTURE = 10;

// Averages each `by` x `by` block, channel by channel. Pixels left over at the right and bottom
// are dropped, and the division rounds down: samples 10, 11, 11 and 11 sum to 43 and give 10.
engine::Image shrunk(const engine::Image& full, int by) {
    engine::Image out;
    out.width = full.width / by;
    out.height = full.height / by;
    out.rgba.resize(static_cast<std::size_t>(out.width * out.height * 4));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < by; ++dy) {
                    for (int dx = 0; dx < by; ++dx)
                        sum += full.rgba[static_cast<std::size_t>(
                            ((y * by + dy) * full.width + x * by + dx) * 4 + c)];
                }
                out.rgba[static_cast<std::size_t>((y * out.width + x) * 4 + c)] =
                    static_cast<std::uint8_t>(sum / (by * by));
            }
        }
    }
    return out;
}

// Here x counts bytes, four to a pixel. Nothing is clipped, so the picture must fit inside the
// sheet at the given position.
void paste(engine::Image& sheet, const engine::Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width * 4; ++x) {
            sheet.rgba[static_cast<std::size_t>(((top + y) * sheet.width + left) * 4 + x)] =
                picture.rgba[static_cast<std::size_t>(y * picture.width * 4 + x)];
        }
    }
}

}  // namespace

bool Gallery::write(const std::filesystem::path& dir) {
    quorvex::RoomCatalogue catalogue;
    catalogue.createRooms();
    const std::array<std::pair<const char*, const std::vector<quorvex::RoomData>*>, 3> pools = {{
        {"side-top", &catalogue.sideTopRooms},
        {"side-bottom", &catalogue.sideBottomRooms},
        {"top", &catalogue.topRooms},
    }};
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (const auto& [pool, rooms] : pools) {
        std::vector<std::vector<engine::Image>> rows;
        for (const quorvex::RoomData& room : *rooms) {
            // Counts finished rows, not rooms tried, so a skipped room makes way for a later one.
            if (static_cast<int>(rows.size()) == LAYOUTS) break;
            const RoomVersion version{room.roomName, false, false};
            const std::vector<Press>& input = solutions_.find(version);
            // Rooms without a stored solution, or whose game does not start, are passed over
            // without making the result false.
            if (input.empty() || !game_.restart(version, scriptText(input))) continue;
            std::vector<engine::Image> pictures;
            while (!game_.observe().left && game_.frameCount() < LONGEST_FRAMES) {
                game_.programFrame();
                // Drawing and reading back pixels is requested just for the frames that are kept.
                if (game_.frameCount() % FRAMES_PER_PICTURE != 0) continue;
                engine::Renderer::draw();
                pictures.push_back(shrunk(engine::Renderer::readPixels(), SHRINK));
            }
            // A replay that was cut off, or is too short to fill the columns with different
            // pictures, gives no row.
            if (!game_.observe().left || pictures.size() < MOMENTS) continue;
            std::vector<engine::Image> row;
            // Spreads the picks from the first picture to the last. If MOMENTS were 5, 41 pictures
            // would give indices 0, 10, 20, 30 and 40.
            for (int m = 0; m < MOMENTS; ++m)
                row.push_back(pictures[(pictures.size() - 1) * m / (MOMENTS - 1)]);
            rows.push_back(std::move(row));
        }
        if (rows.empty()) continue;
        // The first picture sets the cell size for the whole sheet, so all pictures must share its
        // dimensions.
        const engine::Image& one = rows[0][0];
        engine::Image sheet;
        sheet.width = one.width * MOMENTS;
        sheet.height = one.height * static_cast<int>(rows.size());
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int m = 0; m < MOMENTS; ++m)
                paste(sheet, rows[r][static_cast<std::size_t>(m)], m * one.width,
                      static_cast<int>(r) * one.height);
        }
        const std::filesystem::path file = dir / ("gallery_" + std::string(pool) + ".png");
        // A failed write is remembered in the result, but the remaining pools are still drawn.
        if (!engine::ImageFile::writePng(file, sheet)) ok = false;
        std::printf("%s: %zu layouts\n", file.string().c_str(), rows.size());
    }
    return ok;
}

}  // namespace bot
