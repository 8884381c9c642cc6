/*
 * Turns a text record into a sound effect and renders it to samples. Parsing collects the
 * top-level keys and one patch per layer section, and checks how they fit together only once
 * everything is read, so keys may come in any order. Rendering adds all layers into one buffer,
 * and a loop is rendered longer than its clip so that the surplus can be folded over the start.
 */
#include "soundgen/Effect.hpp"

#include <algorithm>
#include <cmath>

#include "soundgen/Mixdown.hpp"
#include "soundgen/RecordReader.hpp"
#include "soundgen/Voice.hpp"

namespace soundgen {

namespace {

void setEffectKey(Effect& effect, const RecordLine& line) {
    if (line.key == "loop") {
        effect.loop = parseFlag(line);
    } else if (line.key == "length" || line.key == "crossfade") {
        const double value = parseNumber(line);
        // Zero is refused because a length of zero means that none was given.
        if (value <= 0) throw RecordError(line.number, line.key + ": must be above zero");
        (line.key == "length" ? effect.length : effect.crossfade) = value;
    } else {
        throw RecordError(line.number, "unknown effect key '" + line.key + "'");
    }
}

// Rounds up, so a fraction of a sample at the end still gets a place.
size_t samplesFor(double seconds) { return static_cast<size_t>(std::ceil(seconds * kSampleRate)); }

}  // namespace

Effect Effect::parse(std::string_view text) {
    Effect effect;
    for (const auto& section : readRecord(text)) {
        if (section.kind.empty()) {
            for (const auto& line : section.lines) setEffectKey(effect, line);
        } else if (section.kind == "layer") {
            Patch patch;
            for (const auto& line : section.lines) patch.set(line);
            effect.layers.push_back(patch);
        } else {
            throw RecordError(section.number, "unknown section '" + section.kind + "'");
        }
    }
    if (effect.layers.empty()) throw RecordError(0, "an effect needs at least one [layer]");
    if (effect.loop && effect.length <= 0) throw RecordError(0, "a loop needs a length");
    if (!effect.loop && effect.length > 0) {
        throw RecordError(0, "length is for loops; a one-shot lasts until its last layer fades");
    }
    // The default crossfade counts too: a loop of 0.2 seconds without its own value fails against
    // 0.25.
    if (effect.loop && effect.crossfade >= effect.length) {
        throw RecordError(0, "the crossfade must be shorter than the loop");
    }
    return effect;
}

std::vector<double> Effect::render() const {
    double seconds = length;
    if (seconds <= 0) {
        // For a one-shot the layer with the greatest length sets the clip's duration.
        for (const auto& layer : layers) seconds = std::max(seconds, layer.length());
    }
    const size_t clipSamples = samplesFor(seconds);
    // A 2.0 second loop with a 0.3 second crossfade is rendered for 2.3 seconds, and crossfadeLoop
    // then cuts it back to 2.0.
    std::vector<double> mix(loop ? clipSamples + samplesFor(crossfade) : clipSamples, 0.0);
    for (const auto& layer : layers) renderPatch(layer, Note{}, mix);
    if (loop) crossfadeLoop(mix, clipSamples);
    return mix;
}

}  // namespace soundgen
