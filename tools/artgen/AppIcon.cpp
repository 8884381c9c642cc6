/*
 * Composes a 16 by 16 icon from two key drawings and writes it at several sizes. The bust is
 * assembled and outlined on its own image, then laid over a painted backdrop. That one picture is
 * the source both for the PNG files, each enlarged by a whole factor, and for an SVG in which runs
 * of equal pixels become rectangles.
 */
#include "artgen/AppIcon.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "artgen/Characters.hpp"
#include "artgen/PngFile.hpp"

namespace artgen {

namespace {

// A window onto a room: the navy backdrop with a lighter glow behind the
// head, the wall's bright lip below; rounded at the corners like the
// desktop's other icons. The head rises over the top edge.
Image backdrop() {
    const int n = AppIcon::kSize;
    Image img(n, n);
    img.fillRect(0, 3, n, n - 3, pal::NAVY);
    img.fillCircle(7.5, 8.5, 7, pal::BLUE);
    img.fillRect(0, 13, n, 3, pal::STEEL);
    img.fillRect(0, 13, n, 1, pal::SILVER);
    img.fillRect(3, 14, 1, 2, pal::SHADOW);
    img.fillRect(12, 14, 1, 2, pal::SHADOW);
    // Row 3 is the backdrop's top row, so clearing its ends and those of row 15 rounds all four
    // corners; rows 0 to 2 are left unpainted for the head.
    for (int x : {0, n - 1})
        for (int y : {3, n - 1}) img.set(x, y, pal::CLEAR);
    return img;
}

}  // namespace

Image AppIcon::draw(PixelSources& src) {
    const Costume& rosy = costumeOf(0);  // ROSY_BOY, the character a new player runs as
    Image bust(kSize, kSize);
    const Image& head = src.get("actors/heads.txt", rosy.head);
    const Image& torso = src.get("actors/torsos.txt", rosy.torso);
    // Centred, the head over the shoulders as the figure model places it.
    const int headX = (kSize - head.width()) / 2, headY = 1;
    bust.blit(torso, headX + 2, headY + head.height());
    bust.blit(head, headX, headY);
    // Outlining comes after both parts are joined and before the backdrop is added, so the line
    // follows the whole figure and not the wall.
    bust.outline(pal::INK);
    Image img = backdrop();
    img.blit(bust, 0, 0);
    return img;
}

std::string AppIcon::svg(const Image& image) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(image.width()) + " " + std::to_string(image.height()) +
                      "\" width=\"" + std::to_string(image.width()) + "\" height=\"" +
                      std::to_string(image.height()) + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const Rgba c = image.at(x, y);
            // Colours A A B in a row give one rectangle of width 2 at x 0 and one of width 1 at x
            // 2; clear runs are stepped over without output.
            int run = 1;
            while (x + run < image.width() && image.at(x + run, y) == c) ++run;
            if (c.opaque()) {
                char fill[48];
                std::snprintf(fill, sizeof fill, "#%02x%02x%02x\"", c.r, c.g, c.b);
                out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(run) + "\" height=\"1\" fill=\"" + fill;
                if (c.a != 255) out += " fill-opacity=\"" + std::to_string(c.a / 255.0) + "\"";
                out += "/>\n";
            }
            x += run;
        }
    }
    return out + "</svg>\n";
}

void AppIcon::writeAll(PixelSources& src, const std::filesystem::path& dir,
                       const std::string& name) {
    const Image icon = draw(src);
    for (int size : kSizes) {
        const auto folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        // The integer division is exact only because each size is a multiple of kSize: 48 / 16
        // enlarges three times.
        writePng(folder / (name + ".png"), icon.enlarged(size / kSize));
    }
    const auto folder = dir / "scalable" / "apps";
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / (name + ".svg"));
    file << svg(icon);
    if (!file) throw std::runtime_error("cannot write " + (folder / (name + ".svg")).string());
}

}  // namespace artgen
