/*
 * Turns "key = value" lines into the fields of a Patch and works out how long the result sounds.
 * Plain numbers go through one table of member pointers, while waves, offset lists, flags and
 * whole numbers have branches of their own. Lines are applied one at a time on top of whatever the
 * patch already holds, so a later line for the same key wins. The lengths use the same edge
 * minimum as the voice renderer, so a buffer sized from them holds the last strike's fade.
 */
#include "soundgen/Patch.hpp"

#include <algorithm>
#include <map>
#include <string_view>

namespace soundgen {

namespace {

using Field = double Patch::*;

const std::map<std::string_view, Field>& numberFields() {
    // Built on the first call and kept; the string_view keys point at literals, which outlive it.
    static const std::map<std::string_view, Field> fields{
        {"duty", &Patch::duty},
        {"duty_slide", &Patch::dutySlide},
        {"freq", &Patch::freq},
        {"slide", &Patch::slide},
        {"slide_accel", &Patch::slideAccel},
        {"vibrato_depth", &Patch::vibratoDepth},
        {"vibrato_rate", &Patch::vibratoRate},
        {"vibrato_delay", &Patch::vibratoDelay},
        {"arp_step", &Patch::arpStep},
        {"attack", &Patch::attack},
        {"sustain", &Patch::sustain},
        {"decay", &Patch::decay},
        {"punch", &Patch::punch},
        {"damping", &Patch::damping},
        {"lowpass", &Patch::lowpass},
        {"lowpass_slide", &Patch::lowpassSlide},
        {"resonance", &Patch::resonance},
        {"highpass", &Patch::highpass},
        {"highpass_slide", &Patch::highpassSlide},
        {"every", &Patch::every},
        {"jitter", &Patch::jitter},
        {"pitch_step", &Patch::pitchStep},
        {"gain_step", &Patch::gainStep},
        {"delay", &Patch::delay},
        {"gain", &Patch::gain},
    };
    return fields;
}

Wave parseWave(const RecordLine& line) {
    static const std::map<std::string_view, Wave> waves{{"square", Wave::Square},
                                                        {"saw", Wave::Saw},
                                                        {"triangle", Wave::Triangle},
                                                        {"sine", Wave::Sine},
                                                        {"noise", Wave::Noise}};
    const auto it = waves.find(line.value);
    if (it == waves.end()) throw RecordError(line.number, "unknown wave '" + line.value + "'");
    return it->second;
}

// The round trip through int rejects fractions: 3 passes, 2.5 becomes 2 and throws.
int parseCount(const RecordLine& line) {
    const double n = parseNumber(line);
    if (n < 1 || n != static_cast<int>(n)) {
        throw RecordError(line.number, line.key + ": wants a whole number of at least 1");
    }
    return static_cast<int>(n);
}

}  // namespace

void Patch::set(const RecordLine& line) {
    if (const auto it = numberFields().find(line.key); it != numberFields().end()) {
        const double value = parseNumber(line);
        // Times, frequencies and levels below zero have no meaning; slides may be negative.
        const bool signedField =
            line.key.ends_with("slide") || line.key == "slide_accel" || line.key == "pitch_step";
        // "slide", "duty_slide" and both filter slides match by suffix, so freq = -1 throws while
        // slide = -1 is stored.
        if (value < 0 && !signedField) {
            throw RecordError(line.number, line.key + ": must not be negative");
        }
        this->*(it->second) = value;
    } else if (line.key == "wave") {
        wave = parseWave(line);
    } else if (line.key == "arp") {
        // A second "arp" line replaces the first instead of extending it.
        arp.clear();
        for (const auto& word : splitWords(line.value)) {
            // Each word is wrapped as a line of its own with the original number and key, so a bad
            // offset is reported where it stands. Offsets may be negative.
            arp.push_back(parseNumber({line.number, line.key, word}));
        }
    } else if (line.key == "arp_loop") {
        arpLoop = parseFlag(line);
    } else if (line.key == "count") {
        count = parseCount(line);
    } else if (line.key == "seed") {
        seed = static_cast<unsigned>(parseCount(line));
    } else {
        throw RecordError(line.number, "unknown parameter '" + line.key + "'");
    }
    // Runs after every key, but the earlier lines passed it already, so the key named is the one
    // that broke the limit. Negative values were refused above.
    if (duty > 1 || resonance > 1 || jitter > 1) {
        throw RecordError(line.number, line.key + ": duty, resonance and jitter are fractions");
    }
}

double Patch::strikeLength(double sustainTime) const {
    return std::max(attack, kMinEdge) + sustainTime + std::max(decay, kMinEdge);
}

// An upper bound: the last strike starts count - 1 intervals in and at most `jitter` of an
// interval late. With count 3, every 0.1 and jitter 0.5 that is 0.25 s plus one strike.
double Patch::length(double sustainTime) const {
    return delay + (count - 1 + jitter) * every + strikeLength(sustainTime);
}

}  // namespace soundgen
