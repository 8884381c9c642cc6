/*
 * Reads a song record into instruments, patterns and a play order, then renders it to one buffer
 * of samples. Parsing resolves every name, so rendering can look up patterns and instruments
 * without checking; a Sequence filled in by hand has to keep that promise itself. Pattern text
 * becomes events counted in steps, and only render() turns steps into seconds. Kits vanish during
 * parsing: their tokens are replaced by the instruments they stand for.
 */
#include "soundgen/Sequence.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "soundgen/Mixdown.hpp"
#include "soundgen/RecordReader.hpp"
#include "soundgen/Voice.hpp"

namespace soundgen {

namespace {

using Kit = std::map<std::string, std::string, std::less<>>;

void setSongKey(Sequence& seq, const RecordLine& line) {
    if (line.key == "tempo") {
        seq.tempo = parseNumber(line);
        // stepSeconds() divides by the tempo, so zero has to stop here.
        if (seq.tempo <= 0) throw RecordError(line.number, "tempo must be above zero");
    } else if (line.key == "steps_per_beat") {
        const double steps = parseNumber(line);
        if (steps < 1 || steps != std::floor(steps)) {
            throw RecordError(line.number, "steps_per_beat wants a whole number of at least 1");
        }
        seq.stepsPerBeat = static_cast<int>(steps);
    } else if (line.key == "order") {
        // A pattern may be listed several times. The names are checked at the end of parse(), once
        // the patterns have been read.
        seq.order = splitWords(line.value);
    } else if (line.key == "loop") {
        seq.loop = parseFlag(line);
    } else {
        throw RecordError(line.number, "unknown song key '" + line.key + "'");
    }
}

// Appends one line of a voice to the pattern; `held` is the voice's last
// event still open for "-", carried across its lines.
void readVoiceLine(const Sequence& seq, const std::map<std::string, Kit, std::less<>>& kits,
                   const RecordLine& line, int& step, Sequence::Event*& held,
                   Sequence::Pattern& pattern) {
    const auto kit = kits.find(line.key);
    const bool melodic = seq.instruments.count(line.key) > 0;
    if (!melodic && kit == kits.end()) {
        throw RecordError(line.number, "no instrument or kit called '" + line.key + "'");
    }
    for (const auto& token : splitWords(line.value)) {
        // Bar marks skip the increment at the bottom of the loop and so take up no time.
        if (token == "|") continue;
        if (token == "-") {
            // With nothing held, "-" is simply a silent step.
            if (held) ++held->steps;
        } else if (token == ".") {
            held = nullptr;
        } else if (melodic) {
            const double freq = noteFrequency(token);
            if (freq <= 0) throw RecordError(line.number, "not a note: '" + token + "'");
            pattern.events.push_back({line.key, step, 1, freq});
            // Later "-" tokens lengthen this event in place: "C4 - - ." leaves one event of 3
            // steps and moves the voice on by 4.
            held = &pattern.events.back();
        } else {
            const auto sound = kit->second.find(token);
            if (sound == kit->second.end()) {
                throw RecordError(line.number, "kit " + line.key + " has no '" + token + "'");
            }
            // Zero steps and zero frequency make the sound play with the instrument's own sustain
            // and pitch. It cannot be held, so a "-" after it is silence.
            pattern.events.push_back({sound->second, step, 0, 0});
            held = nullptr;
        }
        ++step;
    }
}

Sequence::Pattern readPattern(const Sequence& seq,
                              const std::map<std::string, Kit, std::less<>>& kits,
                              const RecordSection& section) {
    Sequence::Pattern pattern;
    // Events are only appended; reserve so that `held` pointers stay valid.
    size_t tokens = 0;
    // Each token adds at most one event, so the token count is enough room, bar marks and rests
    // included.
    for (const auto& line : section.lines) tokens += splitWords(line.value).size();
    pattern.events.reserve(tokens);
    std::map<std::string, std::pair<int, Sequence::Event*>> voices;  // step reached, held note
    for (const auto& line : section.lines) {
        // Bound by reference to the voice's entry: a further line of the same voice goes on at the
        // step where the last one stopped, and may open with "-" to lengthen its note.
        auto& [step, held] = voices[line.key];
        readVoiceLine(seq, kits, line, step, held, pattern);
    }
    for (const auto& [voice, state] : voices) {
        // The first voice with any steps sets the pattern's length and the later ones must match
        // it; 16 steps against 12 throws.
        if (pattern.steps == 0) pattern.steps = state.first;
        if (state.first != pattern.steps) {
            throw RecordError(section.number, "pattern " + section.name + ": voice " + voice +
                                                  " has " + std::to_string(state.first) +
                                                  " steps, another " +
                                                  std::to_string(pattern.steps));
        }
    }
    if (pattern.steps == 0)
        throw RecordError(section.number, "pattern " + section.name + " is empty");
    return pattern;
}

// The pointers lead into `all`, which must stay alive and unchanged while they are used. File
// order is kept.
std::vector<const RecordSection*> sectionsOf(const std::vector<RecordSection>& all,
                                             std::string_view kind) {
    std::vector<const RecordSection*> found;
    for (const auto& s : all) {
        if (s.kind == kind) found.push_back(&s);
    }
    return found;
}

void requireName(const RecordSection& s, std::set<std::string>& seen) {
    if (s.name.empty()) throw RecordError(s.number, "[" + s.kind + "] needs a name");
    // The kind is part of the entry, so a pattern may share its name with an instrument.
    if (!seen.insert(s.kind + " " + s.name).second) {
        throw RecordError(s.number, s.kind + " " + s.name + " is defined twice");
    }
}

}  // namespace

double noteFrequency(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#')
        semitone += 1, ++pos;
    else if (name[pos] == 'b')
        semitone -= 1, ++pos;
    // Exactly one octave digit must be left. The length is tested first, so "Bb", which has used
    // up its characters, returns before name[pos] is read.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return 0;
    // A4 gives 12 * 5 + 9 = 69, the reference pitch. Flats and sharps may cross the octave: Cb4
    // gives 60 - 1 = 59, the same as B3.
    const int midi = 12 * (name[pos] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Works kind by kind, not in file order: kits need the instruments and patterns need both, yet the
// record may list its sections in any order.
Sequence Sequence::parse(std::string_view text) {
    Sequence seq;
    const auto sections = readRecord(text);
    std::set<std::string> seen;
    for (const auto& s : sections) {
        if (s.kind.empty() && !s.lines.empty()) {
            throw RecordError(s.lines.front().number, "lines before the first section");
        }
        if (!s.kind.empty() && s.kind != "song" && s.kind != "instrument" && s.kind != "kit" &&
            s.kind != "pattern") {
            throw RecordError(s.number, "unknown section '" + s.kind + "'");
        }
    }
    for (const auto* s : sectionsOf(sections, "song")) {
        for (const auto& line : s->lines) setSongKey(seq, line);
    }
    for (const auto* s : sectionsOf(sections, "instrument")) {
        requireName(*s, seen);
        // Starts from the Patch defaults, so an instrument lists only what differs.
        Patch& patch = seq.instruments[s->name];
        for (const auto& line : s->lines) patch.set(line);
    }
    std::map<std::string, Kit, std::less<>> kits;
    for (const auto* s : sectionsOf(sections, "kit")) {
        requireName(*s, seen);
        // A voice name is looked up among both instruments and kits, so a shared name would be
        // ambiguous.
        if (seq.instruments.count(s->name)) {
            throw RecordError(s->number, "kit " + s->name + " shares its name with an instrument");
        }
        for (const auto& line : s->lines) {
            if (!seq.instruments.count(line.value)) {
                throw RecordError(line.number, "no instrument called '" + line.value + "'");
            }
            kits[s->name][line.key] = line.value;
        }
    }
    for (const auto* s : sectionsOf(sections, "pattern")) {
        requireName(*s, seen);
        seq.patterns[s->name] = readPattern(seq, kits, *s);
    }
    if (seq.order.empty()) throw RecordError(0, "the song has no order");
    for (const auto& name : seq.order) {
        if (!seq.patterns.count(name)) throw RecordError(0, "order names unknown pattern " + name);
    }
    return seq;
}

int Sequence::totalSteps() const {
    int steps = 0;
    for (const auto& name : order) steps += patterns.find(name)->second.steps;
    return steps;
}

std::vector<double> Sequence::render() const {
    const double step = stepSeconds();
    struct Placed {
        const Patch* patch;
        Note note;
    };
    std::vector<Placed> placed;
    // Starting from the song's length keeps the silence of closing rests; notes that ring on can
    // only push the end later.
    double end = totalSteps() * step;
    const double songLength = end;
    int offset = 0;
    for (const auto& name : order) {
        const Pattern& pattern = patterns.find(name)->second;
        for (const auto& e : pattern.events) {
            const Patch& patch = instruments.find(e.instrument)->second;
            // A sustain of -1 asks renderPatch for the patch's own. For held notes the attack is
            // taken off, so the decay begins on a step boundary: 2 steps of 0.125 s with an attack
            // of 0.002 s leave 0.248 s.
            Note note{(offset + e.step) * step, e.freq, -1, 1};
            // A held note sounds for its steps and then decays, like a released key.
            if (e.steps > 0) note.sustain = std::max(0.0, e.steps * step - patch.attack);
            // Must pick the sustain as renderPatch does, or `end` would not match what is
            // rendered.
            const double sustain = note.sustain >= 0 ? note.sustain : patch.sustain;
            end = std::max(end, note.start + patch.length(sustain));
            // The pointer stays valid because nothing changes the instruments while rendering.
            placed.push_back({&patch, note});
        }
        offset += pattern.steps;
    }
    std::vector<double> mix(static_cast<size_t>(std::ceil(end * kSampleRate)), 0.0);
    for (const auto& p : placed) renderPatch(*p.patch, p.note, mix);
    // Takes the length in steps, not `end`, so the tails past the last step do not count as part
    // of the loop.
    if (loop) wrapLoop(mix, static_cast<size_t>(std::lround(songLength * kSampleRate)));
    return mix;
}

}  // namespace soundgen
