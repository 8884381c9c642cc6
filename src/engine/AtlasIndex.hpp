#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One named region of an atlas image, in art pixels. The pivot is where the
// owning object's position sits, measured from the region's top-left corner
// (x right, y down). An empty region (w or h 0) draws nothing.
struct SpriteRegion {
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0, pivotY = 0;
    std::string name;  // optional for frames: lists searched by sprite name carry one
};

// The text index written beside each atlas image:
//
//   image NAME.png
//   sprite NAME X Y W H PIVOTX PIVOTY
//   frame LIST INDEX X Y W H PIVOTX PIVOTY [SPRITENAME]
//
// One entry per line, '#' starts a comment. Single sprites are looked up by
// NAME (resource paths such as "zandovo_intro/intro0001" are names too); frame
// lists by LIST, whose frames must run from 0 without holes.
struct AtlasIndex {
    std::string image;
    std::map<std::string, SpriteRegion, std::less<>> sprites;
    std::map<std::string, std::vector<SpriteRegion>, std::less<>> frameLists;

    // Parses index text. Errors name the source and the line and are returned
    // in `errors`; a faulty line is skipped, the rest is kept.
    static AtlasIndex parse(std::string_view text, std::string_view sourceName,
                            std::vector<std::string>& errors);
    std::string serialize() const;
};

}  // namespace engine
