#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "soundgen/Patch.hpp"

namespace soundgen {

// A piece of music in a small tracker-like record:
//   [song]             tempo (beats per minute), steps_per_beat, order
//                      (pattern names in play order), loop (yes: seamless)
//   [instrument name]  a patch, as in an effect layer
//   [kit name]         token = instrument: one voice that plays several
//                      fixed sounds (drums), one token per step
//   [pattern name]     voice = steps, where a voice is an instrument (steps
//                      are notes such as C4, F#3, Bb2) or a kit; "-" holds
//                      the note before, "." is silence, "|" only reads well.
//                      A voice may take several lines; every voice of a
//                      pattern must come to the same number of steps.
struct Sequence {
    struct Event {
        std::string instrument;
        int step = 0;
        int steps = 0;    // held steps; 0 = the instrument's own sustain
        double freq = 0;  // Hz; 0 = the instrument's own pitch
    };
    struct Pattern {
        int steps = 0;
        std::vector<Event> events;
    };

    double tempo = 120;
    int stepsPerBeat = 4;
    bool loop = true;
    std::map<std::string, Patch, std::less<>> instruments;
    std::map<std::string, Pattern, std::less<>> patterns;
    std::vector<std::string> order;

    static Sequence parse(std::string_view text);  // throws RecordError
    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int totalSteps() const;
    std::vector<double> render() const;
};

// Hz of a note name ("A4" = 440, "C#5", "Bb2"); 0 when it is not one.
double noteFrequency(std::string_view name);

}  // namespace soundgen
