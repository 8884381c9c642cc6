/*
 * Builds a small character in pixels from a costume and a pose: limbs are drawn as lines, while
 * head and torso are looked up as named grids in the pixel sources. runPose turns a frame index
 * into a pose, drawFigureInto layers the parts from far to near on a scratch image, and drawFigure
 * adds the ink outline last, once everything is in place. The constants below are rest positions
 * on the canvas, to which the pose adds its offsets.
 */
#include "artgen/Figure.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace artgen {

namespace {

constexpr int kHipY = 17;  // row of the hips at rest
constexpr int kShoulderY = 13;
constexpr int kTorsoX = 9, kTorsoY = 12;
constexpr int kBackHipX = 10, kFrontHipX = 12;
constexpr int kShoulderX = 11;

// The second line is shifted sideways, so upright strokes come out two pixels wide while level
// ones only grow one pixel longer.
void thickLine(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    img.line(x0, y0, x1, y1, c);
    img.line(x0 + 1, y0, x1 + 1, y1, c);
}

void drawLeg(Image& img, int hipX, int hipY, int footX, int lift, int kneeForward, Rgba legs,
             Rgba shoes) {
    // The shoe fills the row just above kGround: a planted foot is on row 21, and a lift of 2 puts
    // it on row 19.
    const int footY = FigureGeometry::kGround - 1 - lift;
    // The knee is halfway between hip and foot; it is pushed forward only when the foot is raised,
    // and from lift 2 it also rises a row.
    const int kneeX = (hipX + footX) / 2 + (lift > 0 ? kneeForward : 0);
    const int kneeY = (hipY + footY) / 2 - (lift > 1 ? 1 : 0);
    thickLine(img, hipX, hipY, kneeX, kneeY, legs);
    thickLine(img, kneeX, kneeY, footX, footY - 1, legs);
    img.fillRect(footX, footY, 3, 1, shoes);
}

// Eyes are two-pixel columns of ink inside a face; shut, each becomes a
// short line on its lower pixel. Shades and visors (wider ink) stay as they are.
Image shutEyes(const Image& head) {
    // The tests read head and the edits go to out, so an eye already shut cannot affect the test
    // of a later pixel.
    Image out = head;
    auto face = [&](int x, int y) { return head.opaque(x, y) && !(head.at(x, y) == pal::INK); };
    for (int y = 0; y + 1 < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x) {
            const bool eye = head.at(x, y) == pal::INK && head.at(x, y + 1) == pal::INK &&
                             face(x - 1, y) && face(x + 1, y) && face(x, y - 1) &&
                             face(x - 1, y + 1) && face(x + 1, y + 1);
            if (!eye) continue;
            // The upper pixel takes the colour to its left and the lower one stays ink and is
            // widened to the left: an eye at x = 5 becomes a line over x = 4 and 5.
            out.set(x, y, head.at(x - 1, y));
            out.set(x - 1, y + 1, pal::INK);
        }
    return out;
}

void drawArm(Image& img, int shoulderX, int shoulderY, int dx, int dy, Rgba sleeve, Rgba hand) {
    const int hx = shoulderX + dx, hy = shoulderY + dy;
    const int ex = shoulderX + dx / 2, ey = shoulderY + dy / 2;
    thickLine(img, shoulderX, shoulderY, ex, ey, sleeve);
    thickLine(img, ex, ey, hx, hy, sleeve);
    img.fillRect(hx, hy, 2, 2, hand);
}

}  // namespace

Rgba shadeOf(Rgba c) {
    // Each lookup goes a single step, so SKIN gives TAN and not BROWN. The array size is fixed at
    // 20 and must change with the number of rows.
    static const std::array<std::pair<Rgba, Rgba>, 20> table{{
        {pal::SKIN, pal::TAN},       {pal::TAN, pal::BROWN},    {pal::SKY, pal::BLUE},
        {pal::BLUE, pal::NAVY},      {pal::RED, pal::BLOOD},    {pal::SILVER, pal::STEEL},
        {pal::STEEL, pal::SHADOW},   {pal::WHITE, pal::SILVER}, {pal::ORANGE, pal::BRICK},
        {pal::GOLD, pal::ORANGE},    {pal::BROWN, pal::UMBER},  {pal::PURPLE, pal::SHADOW},
        {pal::MAGENTA, pal::PURPLE}, {pal::LILAC, pal::PURPLE}, {pal::GREEN, pal::MOSS},
        {pal::SHADOW, pal::INK},     {pal::CYAN, pal::SKY},     {pal::TEAL, pal::DEEP_TEAL},
        {pal::BRICK, pal::UMBER},    {pal::NAVY, pal::INK},
    }};
    for (const auto& [from, to] : table)
        if (from == c) return to;
    // A colour without a row, such as INK, is its own shade.
    return c;
}

Image drawFigure(PixelSources& src, const Costume& costume, const Pose& pose) {
    Image img(FigureGeometry::kCanvas, FigureGeometry::kCanvas);
    drawFigureInto(img, src, costume, pose, 0, 0);
    img.outline(pal::INK);
    return img;
}

void drawFigureInto(Image& canvas, PixelSources& src, const Costume& costume, const Pose& pose,
                    int ox, int oy) {
    // The 8 spare pixels to the right and below keep a far-reaching limb for a larger canvas;
    // anything at negative coordinates is cut off here.
    Image img(FigureGeometry::kCanvas + 8, FigureGeometry::kCanvas + 8);
    const int by = pose.bodyY, bx = pose.bodyX;
    const int hipY = kHipY + by;

    if (costume.tail) {
        const Rgba t = shadeOf(costume.legs);
        img.line(kBackHipX + bx - 1, hipY - 1, kBackHipX + bx - 4, hipY - 2, t);
        img.line(kBackHipX + bx - 4, hipY - 2, kBackHipX + bx - 5, hipY - 5, t);
        img.set(kBackHipX + bx - 4, hipY - 6, t);
    }

    // Far side first so the near limbs overlap it.
    drawArm(img, kShoulderX + bx, kShoulderY + by, pose.backHandX, pose.backHandY,
            shadeOf(costume.sleeve), shadeOf(costume.hand));
    // The foot is placed from the resting hip, without bx or by, so a lean or bob moves the hips
    // over planted feet.
    drawLeg(img, kBackHipX + bx, hipY, kBackHipX + pose.backFootX, pose.backLift, pose.kneeForward,
            shadeOf(costume.legs), shadeOf(costume.shoes));

    const Image& torso = src.get("actors/torsos.txt", costume.torso);
    img.blit(torso, kTorsoX + bx, kTorsoY + by);
    const Image& grid = src.get("actors/heads.txt", costume.head);
    const Image head = pose.eyesShut ? shutEyes(grid) : grid;
    // The head's last row sits directly on the torso's first. A head 8 wide starts at x = 9 + 3 -
    // 4 + 1 = 9 when there is no lean.
    img.blit(head, kTorsoX + 3 + bx - head.width() / 2 + 1, kTorsoY + by - head.height());

    drawLeg(img, kFrontHipX + bx, hipY, kFrontHipX + pose.frontFootX, pose.frontLift,
            pose.kneeForward, costume.legs, costume.shoes);
    // The near arm gets its own outline so it reads over a same-coloured torso.
    Image arm(img.width(), img.height());
    drawArm(arm, kShoulderX + 1 + bx, kShoulderY + by, pose.frontHandX, pose.frontHandY,
            costume.sleeve, costume.hand);
    arm.outline(pal::INK);
    img.blit(arm, 0, 0);
    canvas.blit(img, ox, oy);
}

Frame figureFrame(Image image) {
    return {std::move(image), FigureGeometry::kPivotX, FigureGeometry::kPivotY, {}};
}

// One cycle is a full turn, so i = n gives the same pose as i = 0; n must not be zero.
Pose runPose(int i, int n, int stride) {
    const double a = 2 * std::numbers::pi * i / n;
    auto foot = [&](double phase, int& x, int& lift) {
        x = static_cast<int>(std::lround(stride * std::cos(phase)));
        // The foot is lifted only in the half of the turn where the sine is negative, which is
        // when it travels forward; on the way back it stays on the ground. The lift peaks at 2,
        // from 2.4 rounded.
        lift = static_cast<int>(std::lround(std::max(0.0, -std::sin(phase)) * 2.4));
    };
    Pose p;
    foot(a, p.frontFootX, p.frontLift);
    foot(a + std::numbers::pi, p.backFootX, p.backLift);
    p.frontFootX -= 1;
    p.backFootX -= 1;
    // Up while the feet pass each other, down at full stride.
    p.bodyY = std::abs(std::cos(a)) < 0.5 ? -1 : 0;
    // Each hand mirrors the foot on its own side. At i = 0 with stride 3 the front foot is at 2
    // and the front hand at -2, the back foot at -4 and the back hand at 3.
    p.frontHandX = -p.frontFootX;
    p.backHandX = -p.backFootX - 1;
    p.frontHandY = 3;
    p.backHandY = 3;
    return p;
}

}  // namespace artgen
