#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

// A malformed record, with the line it was found on (1-based; 0 = the file as a whole).
class RecordError : public std::runtime_error {
public:
    RecordError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

struct RecordLine {
    int number = 0;
    std::string key;
    std::string value;
};

// "[kind name]" opens a section; "key = value" lines fill it; "#" starts a
// comment. Lines before the first header belong to a section with empty kind.
struct RecordSection {
    int number = 0;
    std::string kind;
    std::string name;
    std::vector<RecordLine> lines;
};

std::vector<RecordSection> readRecord(std::string_view text);

// Value helpers that throw RecordError naming the line.
double parseNumber(const RecordLine& line);
bool parseFlag(const RecordLine& line);
std::vector<std::string> splitWords(std::string_view text);

}  // namespace soundgen
