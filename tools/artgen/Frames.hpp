#pragma once
#include <utility>
#include <vector>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// n frames from a per-index drawing function returning Frame or Image.
template <class F>
std::vector<Frame> makeFrames(int n, F&& draw) {
    std::vector<Frame> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(std::forward<F>(draw)(i));
    return out;
}

// Centre-pivoted frame of an image.
inline Frame centred(Image img) {
    const float px = img.width() / 2.0f, py = img.height() / 2.0f;
    return {std::move(img), px, py, {}};
}

// Top-left pivoted frame: the convention for anything placed on a cell.
inline Frame atCell(Image img) { return {std::move(img), 0, 0, {}}; }

}  // namespace artgen
