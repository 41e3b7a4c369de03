// Variable bit rate encoding at a middle quality, as oggenc does by default.
#include "tests/pflib/sdl/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

// Interleaved float samples become a complete Ogg Vorbis stream in memory. The encoder turns
// blocks of samples into packets, the stream state gathers packets into pages, and each page is
// appended to one byte vector. The three header packets go in before any audio, and a zero-length
// write ends the stream.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    // A page only points into the stream's own buffers, so its bytes are copied before the next
    // libogg call.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, long rate,
                                     int serial) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A channel count or rate the encoder refuses gives an empty vector.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet id, com, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &com, &code);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &com);
    ogg_stream_packetin(&stream, &code);
    ogg_page page;
    // Flushing forces the headers out now, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page)) {
        Append(out, page);
    }
    // Samples short of a whole last frame are dropped.
    const long frames = long(interleaved.size()) / channels;
    for (long at = 0;; at += 1024) {
        const long count = std::min(1024L, frames - at);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (long i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = interleaved[size_t((at + i) * channels + c)];
                }
            }
        }
        // 2500 frames go in as 1024, 1024 and 452; then count is -572, and the 0 written marks the
        // end.
        vorbis_analysis_wrote(&dsp, int(std::max(0L, count)));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                }
            }
        }
        if (count <= 0) {
            break;
        }
    }
    while (ogg_stream_flush(&stream, &page)) {
        Append(out, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // Cleared last, since the encoder state refers to it.
    vorbis_info_clear(&info);
    return out;
}
