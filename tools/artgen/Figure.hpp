#pragma once
#include <string>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// What a character is made of: key drawings for head and torso (from
// assets/art/actors/) and the colours of the limbs the figure model draws.
struct Costume {
    std::string head;   // grid name in actors/heads.txt
    std::string torso;  // grid name in actors/torsos.txt
    Rgba sleeve, hand, legs, shoes;
    bool tail = false;  // a curled tail behind the hips, in the leg colour
};

// One pose of the figure, facing right. Offsets are art pixels from the
// figure's rest position (x right, y down); "lift" raises a foot off the
// ground line.
struct Pose {
    int bodyY = 0;  // whole upper body; -1 bobs it up
    int bodyX = 0;  // lean forward (+) or back (-)
    int backFootX = -1, backLift = 0;
    int frontFootX = 1, frontLift = 0;
    int backHandX = -1, backHandY = 3;  // hand relative to the shoulder
    int frontHandX = 1, frontHandY = 3;
    int kneeForward = 1;    // how far bent knees push forward
    bool eyesShut = false;  // squeezed shut, for the death tumble
};

// Figure frames are kCanvas square with the pivot at (kPivotX, kPivotY): the
// horizontal centre of the body, 8 pixels above the ground line the feet stand
// on (row kGround). The character's colliders are laid out around that point.
struct FigureGeometry {
    static constexpr int kCanvas = 24;
    static constexpr int kPivotX = 12, kPivotY = 14;
    static constexpr int kGround = 22;  // first row below the feet
};

// Draws the outlined figure on its own kCanvas square.
Image drawFigure(PixelSources& src, const Costume& costume, const Pose& pose);
// Draws the figure without outline into a larger canvas, its kCanvas square
// placed at (ox, oy), so props (a board, smoke) can join it before the outline.
void drawFigureInto(Image& canvas, PixelSources& src, const Costume& costume, const Pose& pose,
                    int ox, int oy);
Frame figureFrame(Image image);

// The running cycle sampled at frame i of n: feet on an ellipse, the body
// bobbing up while a foot passes under it, arms swinging against the legs.
Pose runPose(int i, int n, int stride = 3);

// Darker partner of a palette colour, for limbs on the far side.
Rgba shadeOf(Rgba c);

}  // namespace artgen
