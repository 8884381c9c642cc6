#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: one line per call, no levels. Lines go to standard error
// unless silenced; tests capture them to assert on what the game reported.
class Log {
public:
    static void write(std::string_view line);

    // While a Capture lives, every line is also appended to it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return lines_; }
        bool contains(std::string_view line) const;
        void clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<std::string> lines_;
        Capture* previous_ = nullptr;
    };

    // Headless runs used by tools and benchmarks can keep standard error quiet.
    static void setEcho(bool echo);
};

}  // namespace engine
