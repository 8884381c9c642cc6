/*
 * Turns the text of a ".room" file into a RoomSource, or throws a SourceError at the first thing
 * wrong. A single cursor, next_, walks the stored lines: run() takes one directive per line, and
 * grid() moves the same cursor over the rows it reads, so parsing resumes right after the grid.
 * Line numbers count from 1, because CharGrid::present() takes a zero in its first line entry to
 * mean that the grid was not given. Completeness is checked after the last line, so directives may
 * come in any order.
 */
#include "levels/RoomSource.hpp"

#include <fstream>
#include <sstream>

#include "engine/Text.hpp"

namespace levels {

namespace {

using engine::BLANKS;
using engine::trim;

// The directive part of a line: everything before a '#' comment.
std::string_view stripComment(std::string_view s) {
    // Only directive lines go through here. Grid rows are read raw, because '#' can be a cell
    // character there.
    const auto hash = s.find('#');
    return trim(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// Splits on runs of blanks. The views point into the caller's text, so that text must outlive
// them; blank input gives an empty list.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        const auto end = s.find_first_of(BLANKS);
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) break;
        s = s.substr(end);
    }
    return out;
}

class Parser {
public:
    // Stores all lines up front. Directive words and grid rows are views into lines_, so it must
    // not change once parsing starts.
    Parser(const std::string& text, const std::filesystem::path& file) : file_(file) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
        room_.file = file;
        room_.name = file.stem().string();
    }

    // Works once per Parser, since the result is moved out of room_ at the end.
    RoomSource run() {
        while (next_ < lines_.size()) {
            // The increment makes the number 1-based and already points next_ at the following
            // line, which is where grid() expects its first row.
            const std::size_t number = ++next_;
            const std::string_view line = stripComment(lines_[number - 1]);
            if (line.empty()) continue;
            directive(words(line), static_cast<int>(number));
        }
        requireGrid(room_.tiles, "tiles");
        requireGrid(room_.active, "active");
        requireGrid(room_.flags, "flags");
        // The default of -1 marks a missing directive, so a negative D1 is refused with the same
        // message.
        if (room_.difficulty1 < 0) fail(0, "missing 'difficulty D1 D2'");
        if (room_.theme == 0) fail(0, "missing 'theme 1' or 'theme 2'");
        return std::move(room_);
    }

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw SourceError(file_.string() + ":" + std::to_string(line) + ": " + what);
    }

    int number(std::string_view word, int line) const {
        const auto value = engine::parseNumber<int>(word);
        if (!value) fail(line, "not a number: '" + std::string(word) + "'");
        return *value;
    }

    // Parses "x,y", allowing blanks around the comma, and accepts columns 0 to ROOM_W-1 and rows 0
    // to ROOM_H-1. Owner cells, path points and connection ends all come through here, so stored
    // points are inside the grid.
    GridPoint point(std::string_view text, int line) const {
        const auto comma = text.find(',');
        if (comma == std::string_view::npos)
            fail(line, "expected x,y but found '" + std::string(text) + "'");
        GridPoint p{number(trim(text.substr(0, comma)), line),
                    number(trim(text.substr(comma + 1)), line)};
        if (p.x < 0 || p.x >= ROOM_W || p.y < 0 || p.y >= ROOM_H)
            fail(line, "point " + std::to_string(p.x) + "," + std::to_string(p.y) +
                           " is outside the 14x32 grid");
        return p;
    }

    void requireGrid(const CharGrid& g, const char* name) const {
        if (!g.present()) fail(0, std::string("missing the '") + name + "' grid");
    }

    void directive(const std::vector<std::string_view>& w, int line) {
        const std::string_view key = w[0];
        // The keyword is itself a word in w, hence n + 1.
        auto args = [&](std::size_t n) {
            if (w.size() != n + 1)
                fail(line,
                     "'" + std::string(key) + "' takes " + std::to_string(n) + " argument(s)");
        };
        if (key == "difficulty") {
            args(2);
            room_.difficulty1 = number(w[1], line);
            room_.difficulty2 = number(w[2], line);
        } else if (key == "theme") {
            args(1);
            room_.theme = number(w[1], line);
            if (room_.theme != 1 && room_.theme != 2) fail(line, "theme must be 1 or 2");
        } else if (key == "legend") {
            // The comment strip already removed anything after '#', so '#'
            // itself can never be redefined.
            args(2);
            if (w[1].size() != 1) fail(line, "a legend character must be a single character");
            if (w[1][0] == '.') fail(line, "'.' is always the empty cell");
            // A repeated legend character replaces the earlier entry, and its recorded line moves
            // with it.
            room_.legend[w[1][0]] = std::string(w[2]);
            room_.legendLine[w[1][0]] = line;
        } else if (key == "tiles") {
            grid(room_.tiles, w, line);
        } else if (key == "active") {
            grid(room_.active, w, line);
        } else if (key == "flags") {
            grid(room_.flags, w, line);
        } else if (key == "back") {
            grid(room_.back, w, line);
        } else if (key == "path") {
            path(line);
        } else if (key == "conn") {
            args(4);
            // The four numbers are joined into two "x,y" texts so that point() applies the same
            // number and range checks.
            room_.conns.push_back({point(std::string(w[1]) + "," + std::string(w[2]), line),
                                   point(std::string(w[3]) + "," + std::string(w[4]), line), line});
        } else {
            fail(line, "unknown directive '" + std::string(key) + "'");
        }
    }

    void path(int line) {
        // Re-read the raw line: points are written "x,y > x,y" with free spacing.
        std::string_view rest = stripComment(lines_[line - 1]);
        // Skips the four letters of "path"; directive() has already matched that keyword.
        rest = trim(rest.substr(4));
        const auto w = words(rest);
        if (w.size() < 3) fail(line, "'path X Y x,y > x,y ...' needs the owner cell and points");
        SourcePath p;
        p.line = line;
        p.owner = point(std::string(w[0]) + "," + std::string(w[1]), line);
        // Joining the words removes the free spacing: "path 3 4 [5,6] > [5,9]" has owner 3,4 and
        // leaves "5,6>5,9", which is then cut at each '>'.
        std::string pts;
        // Brackets around points, as in the level file's own path text, are allowed.
        for (std::size_t i = 2; i < w.size(); ++i)
            for (const char ch : w[i])
                if (ch != '[' && ch != ']') pts += ch;
        std::string_view list = pts;
        while (!list.empty()) {
            const auto gt = list.find('>');
            p.points.push_back(point(list.substr(0, gt), line));
            if (gt == std::string_view::npos) break;
            list = list.substr(gt + 1);
        }
        if (p.points.size() < 2) fail(line, "a path needs at least two points");
        room_.paths.push_back(std::move(p));
    }

    // Reads exactly ROOM_H rows below the keyword. Blank lines between rows are skipped, but a
    // line holding just a comment is taken as a row and fails.
    void grid(CharGrid& g, const std::vector<std::string_view>& w, int line) {
        if (w.size() != 1) fail(line, "'" + std::string(w[0]) + "' stands alone on its line");
        if (g.present()) fail(line, "second '" + std::string(w[0]) + "' grid");
        int rows = 0;
        while (rows < ROOM_H) {
            if (next_ >= lines_.size())
                fail(static_cast<int>(next_), "the '" + std::string(w[0]) + "' grid ends after " +
                                                  std::to_string(rows) + " of " +
                                                  std::to_string(ROOM_H) + " rows");
            const int number = static_cast<int>(++next_);
            const std::string_view raw = trim(lines_[number - 1]);
            if (raw.empty()) continue;
            const auto end = raw.find_first_of(BLANKS);
            const std::string_view row = raw.substr(0, end);
            // The line is already trimmed, so a blank inside it means more text follows and index
            // 0 exists.
            if (end != std::string_view::npos && trim(raw.substr(end))[0] != '#')
                fail(number, "only a '#' comment may follow a grid row");
            if (row.size() != ROOM_W)
                fail(number, "grid row has " + std::to_string(row.size()) + " characters, not " +
                                 std::to_string(ROOM_W));
            // Storing the first row's line number is what makes present() true, and with it the
            // check for a second grid.
            g.lines[rows] = number;
            g.rows[rows++] = std::string(row);
        }
    }

    std::filesystem::path file_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    RoomSource room_;
};

}  // namespace

RoomSource parseRoomSource(const std::string& text, const std::filesystem::path& file) {
    return Parser(text, file).run();
}

RoomSource parseRoomSource(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are. An empty file opens without error and then fails in
    // run() for its missing grids.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string() + ":0: cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseRoomSource(text.str(), file);
}

}  // namespace levels
