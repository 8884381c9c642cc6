#pragma once
#include <vector>

#include "artgen/Figure.hpp"

namespace artgen {

// The shared key poses of the figure model. Jump and fall lists play once and
// hold their last frame, so the last pose of each is the one seen longest.
inline constexpr int kRunFrames = 8, kJumpFrames = 4, kFallFrames = 4, kDeadFrames = 4;

Pose jumpPose(int i);
Pose fallPose(int i);
// Limbs flung out; the dead lists spin it by quarter turns.
Pose hurtPose();
// Both hands together in front of the chest: the ninja's seal.
Pose sealPose();
// Landing crouch; depth 0 (deepest) to 2.
Pose crouchPose(int depth);

// The four quarter turns of a picture, for tumbling deaths.
std::vector<Frame> spinFrames(const Image& img, float pivotX, float pivotY);

}  // namespace artgen
