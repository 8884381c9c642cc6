/*
 * Splits a text record into sections of key and value strings, and converts single values on
 * request. Reading checks only the shape of the text; which kinds and keys exist is for the caller
 * to decide. Each section and line keeps its line number, so that a failure found later can still
 * name the place.
 */
#include "soundgen/RecordReader.hpp"

#include <sstream>

#include "engine/Text.hpp"

namespace soundgen {

RecordError::RecordError(int line, const std::string& message)
    : std::runtime_error(message), line_(line) {}

std::vector<RecordSection> readRecord(std::string_view text) {
    // The headerless section is there from the start, so back() below is valid before any header,
    // and even empty text yields one section.
    std::vector<RecordSection> sections(1);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = engine::trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // A lone "[" fails here as well, so the length passed to substr below cannot wrap
            // round.
            if (line.back() != ']') throw RecordError(number, "unclosed section header");
            const auto words = splitWords(line.substr(1, line.size() - 2));
            if (words.empty() || words.size() > 2) {
                throw RecordError(number, "section header wants a kind and at most one name");
            }
            sections.push_back({number, words[0], words.size() > 1 ? words[1] : "", {}});
            continue;
        }
        // Only the first "=" divides the line: "a = b = c" gives key "a" and value "b = c". An
        // empty value is accepted, an empty key is not.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) throw RecordError(number, "expected key = value");
        const auto key = engine::trim(line.substr(0, eq));
        if (key.empty()) throw RecordError(number, "missing key before '='");
        sections.back().lines.push_back(
            {number, std::string(key), std::string(engine::trim(line.substr(eq + 1)))});
    }
    return sections;
}

double parseNumber(const RecordLine& line) {
    const auto value = engine::parseNumber<double>(line.value);
    if (!value) throw RecordError(line.number, line.key + ": not a number: '" + line.value + "'");
    return *value;
}

bool parseFlag(const RecordLine& line) {
    if (line.value == "yes" || line.value == "true" || line.value == "1") return true;
    if (line.value == "no" || line.value == "false" || line.value == "0") return false;
    throw RecordError(line.number, line.key + ": expected yes or no, got '" + line.value + "'");
}

// Any run of whitespace separates words, so blank text gives an empty list, not one empty word.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) words.push_back(std::move(w));
    return words;
}

}  // namespace soundgen
