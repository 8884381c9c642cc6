/*
 * Turns atlas groups into PNG pages for viewing. render passes a group through the same layout
 * twice: first without a target, to learn the height, then onto a sheet of that height. The label
 * positions noted on the way are the places where the sheet may be cut into pages, and writeAll
 * enlarges and saves them. Both passes must move the cursor alike, or the sheet would not fit its
 * content.
 */
#include "artgen/ContactSheet.hpp"

#include <algorithm>

#include "artgen/PngFile.hpp"
#include "artgen/TinyFont.hpp"

namespace artgen {

namespace {

constexpr Rgba kBackground{40, 40, 48, 255};
constexpr Rgba kCheckA{92, 92, 104, 255};
constexpr Rgba kCheckB{112, 112, 124, 255};
constexpr Rgba kLabel{230, 230, 200, 255};
constexpr Rgba kPivot{255, 0, 255, 255};
constexpr int kLabelHeight = TinyFont::kGlyphHeight + 2;
constexpr int kEmptySize = 6;

// Lays pictures out left to right, wrapping at the sheet width. With no target
// it only measures, so the sheet can be sized before it is drawn.
class Flow {
public:
    explicit Flow(Image* target) : target_(target) {}

    void label(const std::string& text) {
        newRow();
        // Noted after the row is closed, so a cut here falls between the previous list's pictures
        // and this label.
        breaks_.push_back(y_);
        if (target_) TinyFont::draw(*target_, ContactSheet::kGap, y_ + 1, text, kLabel);
        y_ += kLabelHeight;
    }
    void picture(const Frame& f, const std::string& caption = {}) {
        const int w = f.image.empty() ? kEmptySize : f.image.width();
        const int h = f.image.empty() ? kEmptySize : f.image.height();
        const int captionH = caption.empty() ? 0 : kLabelHeight;
        const int cellW = std::max(w, caption.empty() ? 0 : TinyFont::width(caption));
        // The second test lets a picture wider than the sheet stay in an empty row, where wrapping
        // would gain nothing. At x 500 a 20-pixel cell needs 522 of 520 pixels and wraps.
        if (x_ + cellW + ContactSheet::kGap > ContactSheet::kSheetWidth &&
            x_ > ContactSheet::kGap) {
            y_ += rowH_ + ContactSheet::kGap;
            x_ = ContactSheet::kGap;
            rowH_ = 0;
        }
        if (target_) draw(f, w, h, caption);
        x_ += cellW + ContactSheet::kGap;
        rowH_ = std::max(rowH_, h + captionH);
    }
    void newRow() {
        // An empty row adds no height, so calling this twice in succession leaves no extra gap.
        if (rowH_ > 0) y_ += rowH_ + ContactSheet::kGap;
        x_ = ContactSheet::kGap;
        rowH_ = 0;
    }
    int height() const { return y_ + rowH_ + ContactSheet::kGap; }
    const std::vector<int>& breaks() const { return breaks_; }

private:
    void draw(const Frame& f, int w, int h, const std::string& caption) {
        Image& t = *target_;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                t.set(x_ + i, y_ + j, ((i / 4 + j / 4) % 2) ? kCheckA : kCheckB);
        if (f.image.empty()) {
            t.rect(x_, y_, w, h, kLabel);
            t.line(x_, y_, x_ + w - 1, y_ + h - 1, kLabel);
        } else {
            t.blit(f.image, x_, y_);
            // Set after the picture, which would otherwise hide it.
            t.set(x_ + static_cast<int>(f.pivotX), y_ + static_cast<int>(f.pivotY), kPivot);
        }
        if (!caption.empty()) TinyFont::draw(t, x_, y_ + h + 1, caption, kLabel);
    }

    // Not owned; null while measuring.
    Image* target_;
    // x_ and y_ are the next cell's top left corner; rowH_ is the tallest cell of the open row, 0
    // when it is empty.
    int x_ = ContactSheet::kGap, y_ = ContactSheet::kGap, rowH_ = 0;
    std::vector<int> breaks_;
};

void layout(const AtlasGroup& group, Flow& flow) {
    for (const auto& [name, frames] : group.frameLists()) {
        flow.label(name + " (" + std::to_string(frames.size()) + ")");
        for (const auto& f : frames) flow.picture(f);
    }
    if (!group.sprites().empty()) {
        flow.label("sprites");
        for (const auto& [name, f] : group.sprites()) flow.picture(f, name);
    }
    flow.newRow();
}

}  // namespace

std::vector<Image> ContactSheet::render(const AtlasGroup& group) {
    Flow measure(nullptr);
    layout(group, measure);
    Image sheet(kSheetWidth, measure.height());
    sheet.fill(kBackground);
    Flow draw(&sheet);
    layout(group, draw);
    // Pages end where a list's label starts, so no list is cut in two unless
    // it alone is taller than a page.
    std::vector<Image> pages;
    std::vector<int> cuts = draw.breaks();
    cuts.push_back(sheet.height());
    int top = 0, last = 0;
    for (int cut : cuts) {
        // With cuts at 2, 200, 400 and 500, the cut at 400 is too far from 0, so the first page
        // ends at 200 and the second runs from 200 to 500. Requiring last > top prevents an empty
        // page before a list that is too tall.
        if (cut - top > kPageHeight && last > top) {
            pages.push_back(sheet.cropped(0, top, kSheetWidth, last - top));
            top = last;
        }
        last = cut;
    }
    pages.push_back(sheet.cropped(0, top, kSheetWidth, sheet.height() - top));
    return pages;
}

void ContactSheet::writeAll(const AtlasBuilder& atlas, const std::filesystem::path& dir,
                            int scale) {
    std::filesystem::create_directories(dir);
    // A scale below 1 counts as 1.
    const int s = std::max(scale, 1);
    for (const auto& [name, group] : atlas.groups()) {
        const auto pages = render(group);
        for (size_t p = 0; p < pages.size(); ++p) {
            writePng(dir / (name + "-" + std::to_string(p + 1) + ".png"), pages[p].enlarged(s));
        }
    }
}

}  // namespace artgen
