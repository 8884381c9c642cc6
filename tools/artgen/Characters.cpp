/*
 * Draws the frame lists of the running characters and files them in the "actors" group. A table
 * pairs a name prefix with a costume and a running style; pose functions turn a frame number into
 * limb offsets, and figureList or onBoard renders those into frames. drawCharacters sends six
 * prefixes through standardLists, draws the idle loops by table index, then calls separate
 * functions for the four characters whose lists differ. It ends with a single hit frame built from
 * two layers. The table's order matters, because a character's id is its index.
 */
#include "artgen/Characters.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "artgen/CharacterPoses.hpp"
#include "artgen/Figure.hpp"

namespace artgen {

namespace {

const std::string kTemplate = "blue_rodent.";

struct Runner {
    // Ends in an underscore so that a list name can follow directly; idleTemplate relies on that
    // and cuts the last character off.
    const char* prefix;
    Costume costume;
    // Running style: foot travel either side of the hips, forward lean and
    // how low the body rides, in pixels.
    int stride = 3, lean = 0, crouch = 0;
};

// In CHARACTERS order; CLIVE is not a figure (his lists are drawn apart).
const std::array<Runner, kCharacterCount>& runners() {
    using namespace pal;
    static const std::array<Runner, kCharacterCount> table{{
        {"rosy_", {"rosy", "rosy", SKY, SKIN, BROWN, RED}},
        {"knight_", {"knight", "knight", SILVER, STEEL, STEEL, SHADOW}},
        {"radd_bradd_", {"radd_bradd", "radd_bradd", ORANGE, SKIN, BLUE, WHITE}},
        {"blue_", {"blue", "blue", SKY, WHITE, SKY, RED, true}},
        {"spacegirl_", {"spacegirl", "spacegirl", WHITE, SILVER, WHITE, MAGENTA}},
        {"clive_", {}},
        {"plumber_", {"plumber", "plumber", ORANGE, WHITE, TEAL, BROWN}, 4},
        {"ninja_", {"ninja", "ninja", SHADOW, SHADOW, SHADOW, INK}, 4, 1, 1},
        {"mr_smooth_", {"mr_smooth", "mr_smooth", PURPLE, TAN, PURPLE, BROWN}, 2},
    }};
    return table;
}

// Kept out of the table because a row there would take an id. It therefore gets run, jump, fall,
// dead and hit frames but no idle loop.
const Runner kNakedKnight{
    "naked_knight_", {"naked_knight", "naked_knight", pal::SKIN, pal::SKIN, pal::SKIN, pal::BROWN}};

// Compares text, trailing underscore included. An unknown prefix throws, so a misspelt name stops
// the run instead of yielding empty lists. The references point to static data and stay valid.
const Runner& runner(std::string_view prefix) {
    if (prefix == kNakedKnight.prefix) return kNakedKnight;
    for (const auto& r : runners())
        if (prefix == r.prefix) return r;
    throw std::runtime_error("no runner " + std::string(prefix));
}

// Calls pose once per frame with 0 to n - 1. The template parameter lets plain functions such as
// jumpPose and capturing lambdas both serve.
template <typename PoseFn>
std::vector<Frame> figureList(PixelSources& src, const Costume& c, int n, PoseFn pose) {
    std::vector<Frame> out;
    for (int i = 0; i < n; ++i) out.push_back(figureFrame(drawFigure(src, c, pose(i))));
    return out;
}

// Only one picture is drawn, the hurt pose; spinFrames makes the whole list from it, about the
// figure's pivot.
std::vector<Frame> deadList(PixelSources& src, const Costume& c) {
    return spinFrames(drawFigure(src, c, hurtPose()), FigureGeometry::kPivotX,
                      FigureGeometry::kPivotY);
}

void standardLists(AtlasGroup& g, PixelSources& src, const Runner& r, int runFrames = kRunFrames) {
    const std::string p = kTemplate + r.prefix;
    g.frames(p + "runSprites", figureList(src, r.costume, runFrames, [&](int i) {
                 Pose pose = runPose(i, runFrames, r.stride);
                 // The style is added after runPose has placed the limbs, so it changes only the
                 // body's position: the ninja's 1 and 1 move it one pixel across and one down.
                 pose.bodyX += r.lean;
                 pose.bodyY += r.crouch;
                 return pose;
             }));
    g.frames(p + "jumpSprites", figureList(src, r.costume, kJumpFrames, jumpPose));
    g.frames(p + "fallSprites", figureList(src, r.costume, kFallFrames, fallPose));
    g.frames(p + "deadSprites", deadList(src, r.costume));
}

// --- RADD_BRADD rides a board: the figure stands 3 pixels higher on it ---

constexpr int kBoardCanvasH = 28;
// The ground line is thus row 26 of the 28-row canvas.
constexpr int kBoardPivotY = 18;  // still 8 pixels above the ground line

Frame onBoard(PixelSources& src, const Costume& c, Pose pose, double boardTilt) {
    Image img(FigureGeometry::kCanvas, kBoardCanvasH);
    const Image& board = src.get("actors/creatures.txt", "skateboard");
    // A square canvas with two spare pixels at either end gives the tilted board room above and
    // below; the board alone would be clipped when turned.
    Image deck(board.width() + 4, board.width() + 4);
    deck.blit(board, 2, (deck.height() - board.height()) / 2);
    if (boardTilt != 0) deck = deck.rotated(boardTilt, deck.width() / 2.0, deck.height() / 2.0);
    // Puts the deck's centre at (12, 24) whatever the board's size. The figure is drawn
    // afterwards, so its feet cover the deck.
    img.blit(deck, 12 - deck.width() / 2, 24 - deck.height() / 2);
    drawFigureInto(img, src, c, pose, 0, 1);
    // Outlined once, after both are drawn, so that the ink runs round rider and board as one
    // shape.
    img.outline(pal::INK);
    return {std::move(img), FigureGeometry::kPivotX, kBoardPivotY, {}};
}

void drawRadd(AtlasGroup& g, PixelSources& src) {
    const Runner& r = runner("radd_bradd_");
    const std::string p = kTemplate + r.prefix;
    std::vector<Frame> run, jump, fall;
    for (int i = 0; i < kRunFrames; ++i) {
        // Front foot planted on the deck; the back foot kicks the floor for
        // the first half of the cycle and rides for the second.
        Pose pose{0, 0, -3, 0, 2, 0, -3, 2, 3, 1, 1};
        if (i < kRunFrames / 2) {
            // The kicking foot slides back a pixel per frame from -2, and its lift of -3 cancels
            // the three pixels the board adds, which brings it down to the floor.
            pose.backFootX = -2 - i;
            pose.backLift = -3;
            pose.bodyY = 1;
        }
        pose.frontHandY = i % 2 ? 2 : 1;
        run.push_back(onBoard(src, r.costume, pose, 0));
    }
    // Board tilt in degrees for each jump frame. The array is sized by kJumpFrames: a larger count
    // would leave the added frames level, a smaller one would not compile.
    static constexpr std::array<double, kJumpFrames> kOllie{-8, -16, -8, 0};
    for (int i = 0; i < kJumpFrames; ++i) {
        Pose pose = jumpPose(i);
        // jumpPose would pull the feet up off the board. Fixing both on the deck keeps only its
        // body and arm movement.
        pose.backLift = pose.frontLift = 0;
        pose.backFootX = -3;
        pose.frontFootX = 2;
        jump.push_back(onBoard(src, r.costume, pose, kOllie[i]));
    }
    for (int i = 0; i < kFallFrames; ++i) {
        Pose pose = fallPose(i);
        pose.backLift = pose.frontLift = 0;
        pose.backFootX = -3;
        pose.frontFootX = 2;
        // Odd frames tip the board by 4 degrees, so it wobbles while he falls.
        fall.push_back(onBoard(src, r.costume, pose, i % 2 ? 4 : 0));
    }
    g.frames(p + "runSprites", std::move(run));
    g.frames(p + "jumpSprites", std::move(jump));
    g.frames(p + "fallSprites", std::move(fall));
    // The board flies off on its own (skateSprites), so he dies without it.
    g.frames(p + "deadSprites", deadList(src, r.costume));
}

// --- BLUE_RODENT curls into a spinning ball while rising ---

Image rodentBall(int turn) {
    // The ball is drawn and outlined upright, then turned as a finished picture about its own
    // centre, so the ball stays in place while its markings go round.
    Image img(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    const double cx = 12, cy = 15;
    img.fillCircle(cx, cy, 6.5, pal::SKY);
    img.fillCircle(cx + 1, cy + 1, 4.0, pal::BLUE);
    // Spines and the white belly stripe show the rotation.
    img.fillEllipse(cx + 2, cy + 2, 2.5, 1.5, pal::WHITE);
    // Two nubs on the rim, at (5, 14) and (11, 7), break the circle's edge so that the turning
    // shows in the silhouette too.
    img.fillRect(static_cast<int>(cx) - 7, static_cast<int>(cy) - 1, 2, 2, pal::SKY);
    img.fillRect(static_cast<int>(cx) - 1, static_cast<int>(cy) - 8, 2, 2, pal::SKY);
    img.set(static_cast<int>(cx) + 3, static_cast<int>(cy) - 3, pal::WHITE);
    img.outline(pal::INK);
    // Turns 0 to 7 give 0 to -315 degrees; the next step would be a full circle, so the loop
    // closes without a repeated frame.
    return img.rotated(-45.0 * turn, cx, cy);
}

void drawBlue(AtlasGroup& g, PixelSources& src) {
    const Runner& r = runner("blue_");
    const std::string p = kTemplate + r.prefix;
    // Calls runPose without a stride, so its default applies and the table's value is not read
    // here.
    g.frames(p + "runSprites",
             figureList(src, r.costume, kRunFrames, [](int i) { return runPose(i, kRunFrames); }));
    std::vector<Frame> ball;
    for (int i = 0; i < 8; ++i) ball.push_back(figureFrame(rodentBall(i)));
    g.frames(p + "jumpSprites", std::move(ball));
    // Its fall loops too: a two-beat flail, arms up.
    g.frames(p + "fallSprites", figureList(src, r.costume, kFallFrames, [](int i) {
                 // Alternates fall poses 2 and 3; from frame 2 on the hands swap heights, so
                 // frames 2 and 3 differ from 0 and 1.
                 Pose pose = fallPose(2 + i % 2);
                 if (i >= 2) std::swap(pose.backHandY, pose.frontHandY);
                 return pose;
             }));
    g.frames(p + "deadSprites", deadList(src, r.costume));
}

// --- CLIVE: a hopping blob with stubby legs, run frames only ---

Image cliveFrame(PixelSources& src, int i, int n) {
    Image img(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    const Image& body = src.get("actors/creatures.txt", "clive");
    // Two hops per cycle: squashed on landing, stretched at the top.
    static constexpr std::array<int, 4> kHop{0, -1, -2, -1};
    static constexpr std::array<double, 4> kSquash{0.84, 1.0, 1.1, 1.0};
    // Scales the frame number to eight steps, two hops of four. With n = 16, frames 4 and 5 both
    // give step 2, the top of the first hop.
    const int phase = (i * 8 / n) % 4;
    const int lift = kHop[phase];
    // The feet point outwards during the first hop and inwards during the second, so the two hops
    // look different.
    const int legSpread = (i * 8 / n) < 4 ? 1 : -1;
    for (int leg = 0; leg < 2; ++leg) {
        const int hipX = leg ? 13 : 9;
        const int footX = hipX + (leg ? legSpread : -legSpread);
        const Rgba c = leg ? pal::PURPLE : pal::SHADOW;
        // Only the hip end follows the lift. The foot stays on row 20, so the legs lengthen as the
        // body rises.
        img.line(hipX, 17 + lift, footX, 20, c);
        img.line(hipX + 1, 17 + lift, footX + 1, 20, c);
        img.fillRect(footX - (leg ? 0 : 1), 21, 3, 1, c);
    }
    Image b(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    b.blit(body, 6, 6 + lift);
    const double s = kSquash[phase];
    // The body has its own layer so that the squash leaves the legs alone. Width takes the inverse
    // factor, so 0.84 high means about 1.19 wide, and scaling about row 17 + lift keeps the
    // underside at the hips.
    img.blit(b.scaledAbout(1.0 / s, s, 12, 17 + lift), 0, 0);
    img.outline(pal::INK);
    return img;
}

void drawClive(AtlasGroup& g, PixelSources& src) {
    std::vector<Frame> run;
    for (int i = 0; i < kRunFrames; ++i) run.push_back(figureFrame(cliveFrame(src, i, kRunFrames)));
    g.frames(kTemplate + "clive_runSprites", std::move(run));
    g.frames(kTemplate + "clive_deadSprites",
             spinFrames(cliveFrame(src, 2, kRunFrames), FigureGeometry::kPivotX,
                        FigureGeometry::kPivotY));
}

// --- MR_SMOOTH: a gliding run, a get-up after landing and the dash ---

constexpr int kSmoothRunFrames = 16;
constexpr int kGetUpFrames = 6;
constexpr int kDashFrames = 20;
constexpr int kDashLead = 12;  // extra canvas behind him for the streaks

Frame dashFrame(PixelSources& src, const Costume& c, int i) {
    // The canvas grows on the left only; the figure and the pivot both move right by kDashLead, so
    // he does not jump sideways when the dash begins.
    const int w = FigureGeometry::kCanvas + kDashLead;
    Image img(w, FigureGeometry::kCanvas);
    // Steps through the run three poses at a time, with a stride of 4 where his table entry has 2,
    // so the legs race.
    Pose pose = runPose((i * 3) % kRunFrames, kRunFrames, 4);
    pose.bodyX = 1;
    pose.backHandX = -4;
    pose.backHandY = 1;
    pose.frontHandX = 2;
    pose.frontHandY = 1;
    // Afterimages trail him and thin out as the burst ends.
    const int kept = std::max(0, 10 - i / 2);
    // Goes from far to near, so the nearer ghost lies on top where they overlap, and the solid
    // figure covers both later.
    for (int ghost = 2; ghost >= 1; --ghost) {
        Image echo(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
        drawFigureInto(echo, src, c, pose, 0, 0);
        echo.recolour(pal::PURPLE, pal::LILAC);
        img.blit(echo.ditherFaded(std::max(0, kept - 4 * ghost)), kDashLead - 5 * ghost, 0);
    }
    const int streak = std::max(0, 12 - i / 2);
    for (int row : {9, 14, 18})
        img.fillRect(kDashLead - streak + (row % 3), row, streak, 1, pal::WHITE);
    drawFigureInto(img, src, c, pose, kDashLead, 0);
    img.outline(pal::INK);
    return {std::move(img),
            static_cast<float>(FigureGeometry::kPivotX + kDashLead),
            FigureGeometry::kPivotY,
            {}};
}

void drawSmooth(AtlasGroup& g, PixelSources& src) {
    const Runner& r = runner("mr_smooth_");
    const std::string p = kTemplate + r.prefix;
    standardLists(g, src, r, kSmoothRunFrames);
    g.frames(p + "getUpSprites", figureList(src, r.costume, kGetUpFrames, [](int i) {
                 // Six frames use crouch poses 0, 0, 1, 1, 2, 2.
                 Pose pose = crouchPose(std::min(2, i / 2));
                 if (i == kGetUpFrames - 1) pose.frontHandY = -1;  // a little flourish
                 return pose;
             }));
    std::vector<Frame> dash;
    for (int i = 0; i < kDashFrames; ++i) dash.push_back(dashFrame(src, r.costume, i));
    g.frames(p + "dashSprites", std::move(dash));
}

// Standing, breathing: the body sinks a pixel on every other beat.
Pose idlePose(int i) {
    Pose p{0, 0, -2, 0, 1, 0, -2, 4, 2, 4, 0};
    // In the loop of eight the body is low in frames 2, 3, 6 and 7.
    if ((i / 2) % 2) {
        p.bodyY = 1;
        p.frontHandY = p.backHandY = 3;
    }
    return p;
}

}  // namespace

// The reference is into the static table. An id outside 0 to 8 throws std::out_of_range, as it
// does in the two functions below.
const Costume& costumeOf(int id) { return runners().at(id).costume; }

std::string idleTemplate(int id) {
    const std::string prefix = runners().at(id).prefix;
    return "idle_" + prefix.substr(0, prefix.size() - 1);
}

Frame idleFrame(PixelSources& src, int id, int i) {
    const Runner& r = runners().at(id);
    // Must come before the general case, since this row's costume is empty. The string_view makes
    // the comparison one of text, not of addresses. Run frames 0 and 1 alternate, each held for
    // two frames.
    if (std::string_view(r.prefix) == "clive_")
        return figureFrame(cliveFrame(src, (i / 2) % 2, kRunFrames));
    if (std::string_view(r.prefix) == "radd_bradd_") return onBoard(src, r.costume, idlePose(i), 0);
    return figureFrame(drawFigure(src, r.costume, idlePose(i)));
}

void drawCharacters(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("actors");
    PixelSources& src = atlas.sources();
    for (const char* prefix :
         {"rosy_", "knight_", "naked_knight_", "spacegirl_", "plumber_", "ninja_"})
        standardLists(g, src, runner(prefix));
    for (int id = 0; id < kCharacterCount; ++id) {
        std::vector<Frame> idle;
        for (int i = 0; i < kIdleFrames; ++i) idle.push_back(idleFrame(src, id, i));
        g.frames(idleTemplate(id) + ".animSprites", std::move(idle));
    }
    drawRadd(g, src);
    drawBlue(g, src);
    drawClive(g, src);
    drawSmooth(g, src);

    // The armoured knight's death frame: stripped to his underwear mid-air as
    // the plates burst off (the plates themselves are debrisSprites).
    Image flash(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    flash.fillCircle(12, 13, 8, pal::CREAM);
    flash.fillCircle(12, 13, 5, pal::WHITE);
    for (int a = 0; a < 8; ++a) {
        // Eight rays 45 degrees apart, turned by 0.4 radians so that none lies flat or upright.
        // The first ends at (22, 17), as the casts drop the fractions.
        const double t = a * 3.14159265 / 4 + 0.4;
        flash.line(12, 13, 12 + static_cast<int>(11.5 * std::cos(t)),
                   13 + static_cast<int>(11.5 * std::sin(t)), pal::GOLD);
    }
    // The knight is outlined on a separate layer, so the flash gets no ink edge. The flash alone
    // is dithered, then the solid figure goes on top.
    Image knight(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    drawFigureInto(knight, src, kNakedKnight.costume, hurtPose(), 0, 0);
    knight.outline(pal::INK);
    Image hit = flash.ditherFaded(12);
    hit.blit(knight, 0, 0);
    g.frames(kTemplate + "naked_knight_hitSprites", {figureFrame(std::move(hit))});
}

}  // namespace artgen
