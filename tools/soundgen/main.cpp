// soundgen <record> <output.wav|output.ogg>: renders one effect (.sfx) or piece
// of music (.seq) record, peak-normalised, to a WAV file or, for the output's
// .ogg extension, Ogg Vorbis. Errors name the record's line.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "soundgen/Effect.hpp"
#include "soundgen/Mixdown.hpp"
#include "soundgen/OggFile.hpp"
#include "soundgen/Sequence.hpp"
#include "soundgen/WavFile.hpp"

namespace {
// Vorbis's VBR scale: about 60 kbit/s for a mono track, where the synthesised
// music loses nothing a phone's speaker could tell.
constexpr float kOggQuality = 0.2f;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <record.sfx|record.seq> <output.wav|output.ogg>\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", input.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<double> samples;
    try {
        if (input.extension() == ".seq") {
            samples = soundgen::Sequence::parse(text.str()).render();
        } else if (input.extension() == ".sfx") {
            samples = soundgen::Effect::parse(text.str()).render();
        } else {
            std::fprintf(stderr, "%s: expected a .sfx or .seq record\n", input.c_str());
            return 1;
        }
    } catch (const soundgen::RecordError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", input.c_str(), e.line(), e.what());
        return 1;
    }
    soundgen::normalise(samples);
    std::error_code ec;
    std::filesystem::create_directories(output.parent_path(), ec);
    const bool written = output.extension() == ".ogg"
                             ? soundgen::writeOgg(output, samples, kOggQuality)
                             : soundgen::writeWav(output, samples);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 1;
    }
    return 0;
}
