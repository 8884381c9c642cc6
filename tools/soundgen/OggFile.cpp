/*
 * Writes mono samples as an Ogg Vorbis file and reads such files back. Writing sends the three
 * header packets first, then feeds the encoder in chunks and drains finished pages after each one,
 * so the encoded file never has to be held in memory. Failures are reported by the return value,
 * and open handles and codec state are released by their owners on every return.
 */
#include "soundgen/OggFile.hpp"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "soundgen/Patch.hpp"

namespace soundgen {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// libvorbis's encoder state, torn down in the order it asks for.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Tells the destructor whether the stream, block and dsp states were set up, so a failed
    // encoder setup clears only the comment and info.
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A short write of either the header or the body counts as failure.
bool writePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) ==
               static_cast<size_t>(page.body_len);
}

// Hands the analysed blocks to the stream and writes every page it fills.
bool drain(Encoder& e, std::FILE* out) {
    ogg_packet packet;
    ogg_page page;
    // Each level is emptied before the next is asked for more: blocks give packets and packets
    // fill pages. A partly filled page stays in the stream for a later call.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) {
                if (!writePage(out, page)) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool writeOgg(const std::filesystem::path& path, const std::vector<double>& samples,
              float quality) {
    File out(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!out) return false;
    Encoder e;
    // Also fails when the encoder has no mode for this rate and quality; nothing has been written
    // by then.
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) return false;
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial keeps the build's output the same from one build to the next.
    ogg_stream_init(&e.stream, 1);
    e.started = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even if their last page is not full, because Vorbis audio
    // must begin on a fresh page.
    while (ogg_stream_flush(&e.stream, &page)) {
        if (!writePage(out.get(), page)) return false;
    }

    // Small chunks bound the encoder's analysis buffer; the last one holds whatever remains.
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const size_t count = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            // Samples beyond full scale are clipped here, before encoding.
            buffer[0][i] = static_cast<float>(std::clamp(samples[at + i], -1.0, 1.0));
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        if (!drain(e, out.get())) return false;
    }
    // A count of zero marks the end, which lets the encoder release the blocks it was still
    // holding back.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    if (!drain(e, out.get())) return false;
    while (ogg_stream_flush(&e.stream, &page)) {
        if (!writePage(out.get(), page)) return false;
    }
    // Buffered bytes can still fail to reach the file, so the result waits for the flush.
    return std::fflush(out.get()) == 0;
}

std::optional<std::vector<double>> readOgg(const std::filesystem::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    // Created only after a successful open, so every return from here on closes the file once.
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&file, &ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    // Only mono is accepted, as the loop below reads channel 0 alone.
    if (info == nullptr || info->channels != 1) return std::nullopt;
    std::vector<double> samples;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long count = ov_read_float(&file, &pcm, 4096, &section);
        // A negative count reports a gap or damaged data; the whole file is then refused and the
        // samples read so far are dropped.
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        // The decoder owns the pcm buffer and reuses it, so the samples are copied out before the
        // next read.
        samples.insert(samples.end(), pcm[0], pcm[0] + count);
    }
    return samples;
}

}  // namespace soundgen
